/*
 * Turns the providers' box lists into one stack of layers, maps boxes from reference pixels to the
 * window and decides who owns a press. pointer() hit-tests at the press, keeps the result in
 * pressed_ until the release, and calls the provider back if the release hits the same button. Hit
 * tests ask for fresh layers and walk them last to first, the reverse of the drawing order.
 */
#include "platform/core/overlay.hpp"

#include <cmath>

#include "platform/core/input.hpp"

namespace tapland {

namespace {
constexpr float kRefHeight = 1080.0f;

bool inside(const OverlayBox& b, Vec2 window_px, const Camera& camera) {
    if (b.whole_window) return true;
    const Vec2 c = Overlays::to_window(camera, b.centre);
    const float k = Overlays::ref_to_px(camera);
    return std::fabs(window_px.x - c.x) <= b.size.x * k * 0.5f && std::fabs(window_px.y - c.y) <= b.size.y * k * 0.5f;
}
}  // namespace

float Overlays::ref_to_px(const Camera& camera) {
    return camera.pixels_per_unit() * Camera::kWorldHeight / kRefHeight;
}

Vec2 Overlays::to_window(const Camera& camera, Vec2 ref) {
    const float k = ref_to_px(camera);
    // Reference y points up and window y points down, hence the minus. With k = 0.5 in a 960 x 540
    // window, (100, 200) lands at (530, 170).
    return {camera.width_px() * 0.5f + ref.x * k, camera.height_px() * 0.5f - ref.y * k};
}

std::vector<OverlayLayer> Overlays::layers() const {
    std::vector<OverlayLayer> out;
    for (const OverlayProvider* p : providers_) p->overlay_layers(out);
    return out;
}

// The topmost layer decides: its button under the point, or the layer itself when it is modal or
// the point is on one of its boxes.
Overlays::Hit Overlays::hit(Vec2 window_px, const Camera& camera) const {
    for (auto p = providers_.rbegin(); p != providers_.rend(); ++p) {
        std::vector<OverlayLayer> mine;
        (*p)->overlay_layers(mine);
        for (auto layer = mine.rbegin(); layer != mine.rend(); ++layer) {
            Hit h{*p, -1, layer->modal};
            for (auto b = layer->boxes.rbegin(); b != layer->boxes.rend(); ++b) {
                if (!inside(*b, window_px, camera)) continue;
                h.taken = true;
                // A box without a button that lies over a button hides it, unless that box covers
                // the whole window; then the search goes on beneath it.
                if (b->button >= 0) {
                    h.button = b->button;
                    break;
                }
                if (!b->whole_window) break;  // a card over a backdrop: the card is what was hit
            }
            if (h.taken) return h;
        }
    }
    return {};
}

bool Overlays::any_modal() const {
    for (const OverlayLayer& l : layers())
        if (l.modal) return true;
    return false;
}

void Overlays::pointer(Input& input, const Camera& camera, double now_s) {
    const bool modal = any_modal();
    if (had_modal_ && !modal) modal_gone_s_ = now_s;
    had_modal_ = modal;
    const Input::Latched raw = input.latched();
    if (raw.went_down) {
        pressed_ = hit(input.down_position(), camera);
        // The null provider makes this press owned until its release but answers no button. With
        // the last modal gone at 2.0 s, a press at 2.2 s is swallowed and one at 2.4 s reaches the
        // game.
        if (!pressed_.taken && now_s - modal_gone_s_ < kAfterModal_s) pressed_ = {nullptr, -1, true};
        owns_press_ = pressed_.taken;
    }
    if (!owns_press_) return;
    input.hide_from_game();
    // A press and release latched in the same frame are both settled in this one call.
    if (!raw.went_up) return;
    owns_press_ = false;
    const Hit released = hit(input.screen_position(), camera);
    if (pressed_.provider && pressed_.button >= 0 && released.provider == pressed_.provider &&
        released.button == pressed_.button)
        pressed_.provider->overlay_button(pressed_.button);
    pressed_ = {};
}

}  // namespace tapland
