/*
 * Works out which parts of a frame need drawing again, and paints rounded cards with soft edges.
 * FrameOps::add turns a step into a key of 32-bit words plus a hash, and same compares two steps
 * by these. changed_regions skips the steps both lists share at their ends, finds the longest
 * common order of the rest, and collects the bounds of the steps left over. Those rectangles are
 * merged and grown until they settle, or dropped in favour of a full redraw. fill_rounded_rect
 * stands apart: it writes pixels directly and reads no step list.
 */
#include "platform/sdl/draw_ops.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tapland {

namespace {

// A changed region covering more than this share of the target is drawn whole.
constexpr double kFullShare = 0.6;
// Two regions are drawn as one when their union is at most this much larger than the two.
constexpr double kMergeSlack = 1.25;
constexpr long long kMergeSlackPx = 64 * 64;
constexpr size_t kMaxRegions = 16;
// Beyond this many steps that differ in both frames, comparing them costs more than drawing.
constexpr size_t kMaxCompared = 1u << 18;

// Unused bytes of the last word stay zero, so a one-byte value gives a repeatable word. Floats end
// up compared by their bits: 0.0 and -0.0 count as different.
void put_words(std::vector<uint32_t>& out, const void* p, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) {
        uint32_t w = 0;
        std::memcpy(&w, static_cast<const char*>(p) + i, std::min<size_t>(4, bytes - i));
        out.push_back(w);
    }
}
template <class T>
void put(std::vector<uint32_t>& out, const T& v) {
    put_words(out, &v, sizeof v);
}

long long area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? (long long)r.w * r.h : 0; }
// Right and bottom edges are exclusive, so rectangles that only touch do not meet: x 0 with width
// 10 against x 10 tests 10 < 10.
bool meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}
SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Joins regions that overlap or that are cheaper drawn as one, and any beyond kMaxRegions.
// True when it joined any.
bool merge(std::vector<SDL_Rect>& rects) {
    bool any = false;
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < rects.size() && !again; ++i)
            for (size_t j = i + 1; j < rects.size() && !again; ++j) {
                const SDL_Rect u = join(rects[i], rects[j]);
                // Two 10 x 10 regions join while their union is at most 200 * 1.25 + 4096 = 4346
                // pixels. Side by side with starts 400 apart they make 410 x 10 = 4100 and join;
                // 430 apart they make 4400 and stay separate.
                if (meets(rects[i], rects[j]) ||
                    double(area(u)) <= double(area(rects[i]) + area(rects[j])) * kMergeSlack + double(kMergeSlackPx)) {
                    // The union may now meet a rectangle already passed over, and the erase shifts
                    // the indices, so the search restarts from the first pair.
                    rects[i] = u;
                    rects.erase(rects.begin() + long(j));
                    again = any = true;
                }
            }
    }
    // A union made here can overlap a third region. Returning true makes changed_regions call
    // merge again, which joins those.
    while (rects.size() > kMaxRegions) {
        // The pair whose union adds the least.
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long extra = area(join(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || extra < best) best = extra, bi = i, bj = j;
            }
        rects[bi] = join(rects[bi], rects[bj]);
        rects.erase(rects.begin() + long(bj));
        any = true;
    }
    return any;
}

// The steps of before[b0, b1) and after[a0, a1) in their longest common order (equal steps,
// same order): marks those kept.
void common_order(const FrameOps& before, size_t b0, size_t b1, const FrameOps& after, size_t a0, size_t a1,
                  std::vector<char>& kept_before, std::vector<char>& kept_after) {
    const size_t n = b1 - b0, m = a1 - a0;
    // at(i, j) is the length of the longest common order of the steps from i and from j onwards.
    // The extra row and column stay 0 for a list that has run out, and filling backwards has the
    // needed neighbours ready.
    std::vector<uint32_t> len((n + 1) * (m + 1), 0);
    auto at = [&](size_t i, size_t j) -> uint32_t& { return len[i * (m + 1) + j]; };
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            at(i, j) = before.same(before.ops[b0 + i], after, after.ops[a0 + j]) ? at(i + 1, j + 1) + 1
                                                                                   : std::max(at(i + 1, j), at(i, j + 1));
    // For A B C against B A C the first steps differ and both ways on promise 2, so the tie skips
    // A in the first list. B and C are then kept, and A stays unmarked in both.
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (before.same(before.ops[b0 + i], after, after.ops[a0 + j])) {
            kept_before[b0 + i] = kept_after[a0 + j] = 1;
            ++i, ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

// One opaque rectangle must cover r alone; two that cover it only together do not count.
bool DrawOp::hides(const SDL_Rect& r) const {
    for (const SDL_Rect& o : opaque)
        if (area(o) > 0 && holds(o, r)) return true;
    return false;
}

// For Geometry, the vertices must already be in `vertices`, as their values are copied into the
// key. That lets equal triangles match at different offsets. Bounds, exact and opaque are not part
// of the key.
void FrameOps::add(DrawOp op, uint32_t texture_serial) {
    op.first_key = keys.size();
    put(keys, op.kind), put(keys, texture_serial), put(keys, op.blend);
    put(keys, op.color), put(keys, op.clipped);
    // Keyed only when in use, so a leftover clip on an unclipped step makes no difference.
    if (op.clipped) put(keys, op.clip);
    switch (op.kind) {
        case DrawOp::Kind::Copy: put(keys, op.src), put(keys, op.dst), put(keys, op.flip); break;
        case DrawOp::Kind::Raster: put(keys, op.corners); break;
        case DrawOp::Kind::Geometry:
            for (size_t i = 0; i < op.vertex_count; ++i) put(keys, vertices[op.first_vertex + i]);
            break;
        case DrawOp::Kind::Fill: put(keys, op.dst); break;
        case DrawOp::Kind::Rounded: put(keys, op.dst), put(keys, op.radius); break;
    }
    op.key_count = keys.size() - op.first_key;
    uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
    for (size_t i = op.first_key; i < keys.size(); ++i) h = (h ^ keys[i]) * 1099511628211ull;
    op.hash = h;
    ops.push_back(op);
}

bool FrameOps::same(const DrawOp& a, const FrameOps& other, const DrawOp& b) const {
    // The hash only rejects quickly; the words decide. The counts must match first, since
    // std::equal takes its length from the first range alone.
    return a.hash == b.hash && a.key_count == b.key_count &&
           std::equal(keys.begin() + long(a.first_key), keys.begin() + long(a.first_key + a.key_count),
                      other.keys.begin() + long(b.first_key));
}

Regions changed_regions(const FrameOps& before, const FrameOps& after, int width, int height) {
    Regions out;
    const size_t n = before.ops.size(), m = after.ops.size();
    // The tail stops where the head ended, so no step is counted twice: A against A A gives head
    // 1, tail 0 and one new step.
    size_t head = 0, tail = 0;
    while (head < n && head < m && before.same(before.ops[head], after, after.ops[head])) ++head;
    while (tail < n - head && tail < m - head && before.same(before.ops[n - 1 - tail], after, after.ops[m - 1 - tail])) ++tail;
    if (head == n && head == m) return out;
    const size_t bn = n - head - tail, am = m - head - tail;
    // The product is the size of the table common_order allocates. 511 steps against 511 give
    // exactly 262144 and are still compared.
    if ((bn + 1) * (am + 1) > kMaxCompared) {
        out.full = true;
        return out;
    }
    std::vector<char> kept_before(n, 1), kept_after(m, 1);
    std::fill(kept_before.begin() + long(head), kept_before.begin() + long(n - tail), 0);
    std::fill(kept_after.begin() + long(head), kept_after.begin() + long(m - tail), 0);
    common_order(before, head, n - tail, after, head, m - tail, kept_before, kept_after);

    // A step that moved adds its old bounds, to be cleared of it, and its new ones.
    std::vector<SDL_Rect>& rects = out.rects;
    for (size_t i = 0; i < n; ++i)
        if (!kept_before[i]) rects.push_back(before.ops[i].bounds);
    for (size_t j = 0; j < m; ++j)
        if (!kept_after[j]) rects.push_back(after.ops[j].bounds);
    // Steps that are not cut are drawn whole inside one region.
    for (bool grew = true; grew;) {
        // Growing a region can make it meet another region or an inexact step already checked, so
        // both passes repeat until neither changes anything.
        grew = merge(rects);
        for (const DrawOp& op : after.ops) {
            if (op.exact) continue;
            for (SDL_Rect& r : rects)
                if (meets(r, op.bounds) && !holds(r, op.bounds)) r = join(r, op.bounds), grew = true;
        }
    }
    // The last merge left no overlaps, so the sum counts no pixel twice.
    long long changed = 0;
    for (const SDL_Rect& r : rects) changed += area(r);
    if (double(changed) > kFullShare * double(width) * double(height)) {
        out.full = true;
        out.rects.clear();
    }
    return out;
}

void fill_rounded_rect(const PixelView& target, PixelRect clip, const SDL_FRect& rect, float radius, SDL_Color color) {
    if (!target.pixels || color.a == 0 || !(rect.w > 0) || !(rect.h > 0)) return;
    // At most half the shorter side, so the corner centres never cross: a 100 x 40 card with
    // radius 30 gets 20.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const double x0 = rect.x, y0 = rect.y, x1 = double(rect.x) + rect.w, y1 = double(rect.y) + rect.h;
    // Rounds outwards to take in partly covered pixels: x from 10.25 to 15.75 gives columns 10 to
    // 15. Limiting it to the target also keeps the row writes below in bounds.
    clip = {std::max({clip.x0, 0, int(std::floor(x0))}), std::max({clip.y0, 0, int(std::floor(y0))}),
            std::min({clip.x1, target.width, int(std::ceil(x1))}), std::min({clip.y1, target.height, int(std::ceil(y1))})};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    // The corner circles' centres.
    const double cx0 = x0 + radius, cx1 = x1 - radius, cy0 = y0 + radius, cy1 = y1 - radius;
    const uint32_t src_r = color.r, src_g = color.g, src_b = color.b;
    auto blend = [&](uint32_t& px, double coverage) {
        const uint32_t a = coverage >= 1.0 ? color.a : uint32_t(double(color.a) * coverage + 0.5);
        if (a == 0) return;
        if (a == 255) {
            px = 0xff000000u | (src_r << 16) | (src_g << 8) | src_b;
            return;
        }
        const uint32_t ia = 255 - a;
        // The weights add up to 255, so no channel spills into the next: 200 over 50 at alpha 100
        // gives 27750 / 255 = 108.
        const uint32_t r = (src_r * a + ((px >> 16) & 0xff) * ia) / 255;
        const uint32_t g = (src_g * a + ((px >> 8) & 0xff) * ia) / 255;
        const uint32_t b = (src_b * a + (px & 0xff) * ia) / 255;
        const uint32_t al = a + ((px >> 24) & 0xff) * ia / 255;
        px = (al << 24) | (r << 16) | (g << 8) | b;
    };
    // Columns fully inside the straight part of every row: [inner_x0, inner_x1).
    const int inner_x0 = std::max(clip.x0, int(std::ceil(std::max(x0, cx0 - 0.5)))),
              inner_x1 = std::min(clip.x1, int(std::floor(std::min(x1, cx1 + 0.5))));
    for (int y = clip.y0; y < clip.y1; ++y) {
        const double cover_y = std::clamp(std::min(double(y + 1), y1) - std::max(double(y), y0), 0.0, 1.0);
        const double py = y + 0.5;
        const bool corner_row = py < cy0 || py > cy1;
        // Meaningful only in a corner row, the one case where edge_pixel reads it.
        const double dy = py < cy0 ? cy0 - py : py - cy1;
        uint32_t* row = target.pixels + int64_t(y) * target.pitch_px;
        auto edge_pixel = [&](int x) {
            double cover = cover_y * std::clamp(std::min(double(x + 1), x1) - std::max(double(x), x0), 0.0, 1.0);
            const double px = x + 0.5;
            if (corner_row && (px < cx0 || px > cx1)) {
                const double dx = px < cx0 ? cx0 - px : px - cx1;
                // A ramp one pixel wide across the arc: with radius 8, a pixel centre 7.5 away is
                // fully covered, 8 away half, 8.5 away not at all.
                cover = std::min(cover, std::clamp(double(radius) - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0));
            }
            blend(row[x], cover);
        };
        // The empty-span test also protects the clip: with columns 0 to 5 wanted and the inside
        // starting at 8, the first loop below would run past the clip.
        if (corner_row || cover_y < 1.0 || inner_x0 >= inner_x1) {
            for (int x = clip.x0; x < clip.x1; ++x) edge_pixel(x);
            continue;
        }
        for (int x = clip.x0; x < inner_x0; ++x) edge_pixel(x);
        // The row's inside: one colour at one alpha.
        if (color.a == 255) {
            std::fill(row + inner_x0, row + inner_x1, 0xff000000u | (src_r << 16) | (src_g << 8) | src_b);
        } else {
            // Coverage is exactly 1 here, as edge_pixel would find, so a pixel's colour does not
            // depend on which loop reaches it.
            for (int x = inner_x0; x < inner_x1; ++x) blend(row[x], 1.0);
        }
        for (int x = inner_x1; x < clip.x1; ++x) edge_pixel(x);
    }
}

}  // namespace tapland
