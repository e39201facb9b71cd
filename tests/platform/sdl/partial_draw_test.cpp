// Drawing only what changed: the same scripted frames drawn whole and drawn only where they
// changed are the same pixels, frame after frame; and the regions found for a few changes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/input.hpp"
#include "platform/core/overlay.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "platform/sdl/draw_ops.hpp"
#include "platform/sdl/render_sdl.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders first. The stream is a temporary, so the file is flushed and
// closed by the end of the statement and can be read as soon as this returns.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A target surface with the software renderer and a frame drawer over it.
struct Target {
    // Any step that fails leaves drawer null, so a test needs to check only drawer before it uses
    // the target.
    Target(Runtime& rt, int w, int h, bool partial) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return;
        drawer = std::make_unique<FrameDrawer>(renderer, rt);
        drawer->set_software_target(surface);
        // This flag is set differently on the two targets of the frame-by-frame comparison, one
        // drawing whole and one in parts.
        drawer->set_partial(partial);
    }
    // The order matters: the drawer works through the renderer, and the software renderer writes
    // into the surface. The drawer is reset by hand because members are destroyed only after this
    // body has run, which would be after the renderer had gone.
    ~Target() {
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The first pixel (x, y) where the two targets differ; false when they are the same.
    bool differs(const Target& other, int& x, int& y) const {
        // Loops on the caller's own x and y, so a mismatch leaves them at its position. With no
        // mismatch they end one past the last column and row and must not be passed to at(). Only
        // this surface's size bounds the loops, so both targets must be equally large.
        for (y = 0; y < surface->h; ++y) {
            // The pitch is in bytes and may include padding, so the row is found on a byte pointer
            // before the cast to 32-bit pixels.
            const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            const auto* b =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(other.surface->pixels) + y * other.surface->pitch);
            for (x = 0; x < surface->w; ++x)
                if (a[x] != b[x]) return true;
        }
        return false;
    }
    // Takes x and y without a range check; the caller must keep them inside the surface.
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameDrawer> drawer;
};

// The platform's layer over the game, as the test's script says: a translucent backdrop with a
// card that slides, later a backdrop that hides everything.
struct ScriptedOverlay : OverlayProvider {
    // The test sets this before each step, and overlay_layers works out the whole layer from it.
    int frame = 0;
    void overlay_layers(std::vector<OverlayLayer>& out) const override {
        // The layer is there for frames 30 to 45 only, so a run of 80 frames sees it appear,
        // change and go away again.
        if (frame < 30 || frame >= 46) return;
        OverlayLayer layer;
        layer.modal = true;
        OverlayBox back;
        back.whole_window = true;
        // Frames 30 to 39 let the game show through at 0.6; from 40 on the backdrop is opaque and
        // hides it.
        back.fill = {0.1f, 0.1f, 0.2f, frame < 40 ? 0.6f : 1.0f};
        layer.boxes.push_back(back);
        OverlayBox card;
        // Slides 40 units a frame: -200 at frame 30, 0 at frame 35 and 400 at frame 45.
        card.centre = {float(frame - 35) * 40, 60};
        card.size = {900, 500};
        card.corner_px = 60;
        card.outline_px = 10;
        // The text changes every second frame: Bye at 30 and 31, Hello at 32 and 33. The frames
        // between change the card's place but not its words.
        card.text = frame % 4 < 2 ? "Hello" : "Bye";
        card.font_px = 90;
        layer.boxes.push_back(card);
        out.push_back(std::move(layer));
    }
    void overlay_button(int) override {}
};

// Gives each test its own content folder, runtime and scripted overlay. The members are built
// before the constructor body runs, so the runtime already points at the folder when the pictures
// are written into it; they must be written before a test asks the assets for them.
struct PartialDraw : ::testing::Test {
    PartialDraw() {
        // A picture with detail everywhere (a misplaced or mis-sampled pixel shows), edges
        // half transparent, and a large opaque background.
        write(dir / "quarters.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">)"
              R"(<rect width="10" height="10" fill="#e02030"/><rect x="10" width="10" height="10" fill="#20c040"/>)"
              R"(<rect y="10" width="10" height="10" fill="#2040e0"/><rect x="10" y="10" width="10" height="10" fill="#f0d020"/>)"
              R"(<circle cx="10" cy="10" r="6" fill="#ffffff" fill-opacity="0.5"/><rect x="3" y="3" width="1" height="14" fill="#000"/></svg>)");
        write(dir / "sky.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 60"><defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">)"
              R"(<stop offset="0" stop-color="#304080"/><stop offset="1" stop-color="#f0a040"/></linearGradient></defs>)"
              R"svg(<rect width="100" height="60" fill="url(#g)"/><circle cx="70" cy="20" r="9" fill="#fff8d0"/></svg>)svg");
        // The font is optional. Without it the folder gets no font and the drawing test leaves its
        // label out, while all its other checks still run.
        fonts = fs::exists(kAndika);
        if (fonts) {
            fs::create_directories(dir / "fonts");
            fs::copy_file(kAndika, dir / "fonts" / "Andika-Regular.ttf", fs::copy_options::overwrite_existing);
        }
        register_ui_types(registry);
        // Everything under the root is measured in units of which 1080 make 10 world units, so a
        // 2668 x 1500 background is about 24.7 x 13.9 in the world.
        rt.root().set_local_scale({10.0f / 1080, 10.0f / 1080, 1});
        rt.overlays().add(overlay);
    }
    ~PartialDraw() override { fs::remove_all(dir); }

    // The size is in the parent's units, and a higher order draws over a lower one. The caller
    // keeps the returned component to change it, and reaches its object's position and rotation
    // through it.
    SpriteRenderer& sprite(GameObject& parent, const std::string& name, const char* picture, Vec2 size, int order) {
        GameObject& o = parent.add_child(name);
        auto& s = o.add<SpriteRenderer>();
        s.sprite = rt.assets().picture(picture);
        s.size = size;
        s.sorting_order = order;
        return s;
    }
    // Without a picture the image keeps only its colour, as the scroll view's translucent viewport
    // does.
    Image& image(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, Color color, const char* picture = nullptr) {
        GameObject& o = parent.add_child(name);
        o.set_local_position({at.x, at.y, 0});
        Image& img = o.add<Image>();
        img.size = size;
        img.color = color;
        if (picture) img.picture = rt.assets().picture(picture);
        return img;
    }

    static constexpr const char* kAndika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("tapland_partial_" + std::to_string(::getpid()));
    bool fonts = false;
    ComponentRegistry registry;
    // The lambda reads dir, and the runtime is built on registry, so both must stay declared above
    // this member.
    Runtime rt{registry, [this] {
                   RuntimeOptions o;
                   o.content_dir = dir.string();
                   return o;
               }()};
    ScriptedOverlay overlay;
};

// Every frame of a script that moves, turns, fades, resizes, flips, scrolls, fills, hides and
// shows things, takes things off the screen and covers it with an overlay, drawn both ways.
TEST_F(PartialDraw, DrawsEveryFrameAsTheWholeFrameWouldBe) {
    // The font library is started only when there is a font for the label, and only if nothing in
    // this process has started it already.
    if (fonts) {
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    }
    // The second size has an odd width and other proportions than the first, so the same scene
    // lands on different pixel positions.
    for (auto [w, h] : {std::pair{640, 360}, std::pair{333, 250}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        rt.camera().set_viewport(w, h);
        GameObject& stage = rt.root().add_child("stage " + std::to_string(w));
        sprite(stage, "sky", "sky.svg", {2668, 1500}, -10);
        SpriteRenderer& mover = sprite(stage, "mover", "quarters.svg", {300, 300}, 0);
        SpriteRenderer& spinner = sprite(stage, "spinner", "quarters.svg", {380, 380}, 1);
        SpriteRenderer& fader = sprite(stage, "fader", "quarters.svg", {260, 260}, 2);
        SpriteRenderer& bouncer = sprite(stage, "bouncer", "quarters.svg", {250, 250}, 3);
        SpriteRenderer& flipper = sprite(stage, "flipper", "quarters.svg", {200, 200}, 4);
        GameObject& canvas = stage.add_child("Canvas");
        Image& pie = image(canvas, "pie", {-600, -330}, {260, 260}, {1, 1, 1, 0.8f}, "quarters.svg");
        pie.fill_method = FillMethod::Radial360;
        GameObject& view = canvas.add_child("Scroll View");
        view.set_local_position({450, -250, 0});
        auto& scroll = view.add<ScrollView>();
        scroll.size = {500, 300};
        // The content hangs under the viewport, which clips it. The tiles stand 220 apart from
        // -500 to 600, a far wider row than the 500 of the viewport, so some are cut off or hidden
        // as it scrolls.
        Image& viewport = image(view, "Viewport", {0, 0}, {500, 300}, {1, 1, 1, 0.3f});
        GameObject& content = viewport.object().add_child("Content");
        scroll.viewport = &viewport.object();
        scroll.content = &content;
        for (int i = 0; i < 6; ++i) image(content, "tile" + std::to_string(i), {float(i) * 220 - 500, 0}, {180, 180}, {1, 1, 1, 1}, "quarters.svg");
        Text* label = nullptr;
        if (fonts) {
            GameObject& l = canvas.add_child("label");
            l.set_local_position({0, 420, 0});
            label = &l.add<Text>();
            label->size = {900, 160};
            label->font_size = 80;
            label->color = {0.1f, 0.1f, 0.3f, 1};
        }

        // Both targets draw the same runtime after the same step, so a differing pixel comes from
        // how it was drawn and not from the scene.
        Target whole(rt, w, h, false), part(rt, w, h, true);
        ASSERT_TRUE(whole.drawer && part.drawer) << SDL_GetError();
        int partial_frames = 0, still_frames = 0;
        for (int f = 0; f < 80; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            overlay.frame = f;
            // Frame 62 is the last that changes anything, and the overlay has gone by 46. Frames
            // 63 to 79 therefore repeat the one before, 17 still frames where the check below asks
            // for at least 10.
            const int moving = std::min(f, 62);  // still from frame 62 on
            mover.object().set_local_position({-900 + 37.0f * float(moving), 120, 0});  // leaves at the right
            spinner.object().set_local_position({-350, -80, 0});
            spinner.object().set_local_euler({0, 0, 7.0f * float(moving)});
            spinner.tint = {1, 0.8f, 0.9f, 1};
            fader.object().set_local_position({250, 200, 0});
            // Loses 0.04 a frame: 1 at 0, 0.2 at 20, nothing left from 25 on, then a jump back to
            // 1 at 30. Without the max the alpha would reach -0.16 at 29.
            fader.tint = {1, 1, 1, std::max(0.0f, 1 - 0.04f * float(moving % 30))};
            bouncer.object().set_local_position({-100, -300, 0});
            // The width runs from 250 to 338 over 9 frames and the height from 250 down to 208
            // over 7. The pair repeats only after 63 frames, so each moving frame has a size of
            // its own.
            bouncer.size = {250 + 11.0f * float(moving % 9), 250 - 7.0f * float(moving % 7)};
            flipper.object().set_local_position({700, -500 + 25.0f * float(moving), 0});
            flipper.object().set_local_scale({-1, 1, 1});
            // Hidden for three frames in ten while its position moves on, so it comes back
            // elsewhere: it goes at y -350 and returns at -250.
            flipper.object().set_active(moving % 10 < 7);
            // Fills in steps of a twentieth up to 0.95, then starts again from empty.
            pie.fill_amount = float(moving % 20) / 20.0f;
            content.set_local_position({-13.0f * float(moving), 0, 0});  // scrolls under the viewport's clip
            if (label) label->text = "Step " + std::to_string(moving / 5);
            // Has to come after all the changes and before both draws, so that the two drawers see
            // one and the same state.
            rt.step();
            whole.drawer->draw(true);
            const bool drew = part.drawer->draw(false);
            int x = 0, y = 0;
            // The message, with its calls to at(), is evaluated only on failure, when x and y do
            // point at a pixel.
            ASSERT_FALSE(part.differs(whole, x, y)) << "at (" << x << ", " << y << "): " << std::hex << part.at(x, y) << " drawn in part, "
                                                    << whole.at(x, y) << " drawn whole";
            // Matching pixels alone would also pass if the second target redrew everything each
            // time. The regions show how it was drawn, and the counts are checked after the loop.
            const Regions& r = part.drawer->drawn_regions();
            if (!r.full && !r.empty()) ++partial_frames;
            if (!drew || r.empty()) ++still_frames;
        }
        // The script really was drawn in parts, and the still frames at the end not at all.
        EXPECT_GT(partial_frames, 30);
        EXPECT_GE(still_frames, 10);
        // The runtime is shared by both sizes, so this stage must be hidden or it would be drawn
        // along with the next one.
        stage.set_active(false);
    }
}

// Under an overlay that covers the whole window opaquely (a full-screen ad) the game's pictures
// are neither made nor drawn, and a change under it draws nothing; once it goes they are.
TEST_F(PartialDraw, NothingUnderAnOpaqueOverlayIsMadeOrDrawn) {
    rt.camera().set_viewport(320, 180);
    SpriteRenderer& card = sprite(rt.root(), "card", "quarters.svg", {600, 600}, 0);
    Target target(rt, 320, 180, true);
    ASSERT_TRUE(target.drawer) << SDL_GetError();
    overlay.frame = 40;  // the opaque backdrop and its card
    rt.step();
    // The first draw has the backdrop and its card to show, so it reports drawing even though the
    // sprite below is skipped.
    ASSERT_TRUE(target.drawer->draw());
    // Zero shows that the sprite's picture was not even rasterised, which is more than its not
    // being visible.
    EXPECT_EQ(target.drawer->pictures().raster_count(), 0);
    card.object().set_local_position({300, 0, 0});
    rt.step();
    EXPECT_FALSE(target.drawer->draw()) << "a change under the overlay was drawn";
    overlay.frame = 0;  // gone
    rt.step();
    ASSERT_TRUE(target.drawer->draw());
    // The one sprite's picture is made now, on the first frame that needs it.
    EXPECT_EQ(target.drawer->pictures().raster_count(), 1);
}

// Regions for a few changes between two frames of plain steps on a 100 x 100 target.
TEST(ChangedRegions, AreWhereStepsDiffer) {
    // Colour and kind are the same for all steps and the bounds equal the destination, so two
    // steps differ only in their rectangle and in exact, which is false for a step that cannot be
    // cut.
    auto fill = [](int x, int y, int w, int h, bool exact = true) {
        DrawOp op;
        op.kind = DrawOp::Kind::Fill;
        op.dst = {float(x), float(y), float(w), float(h)};
        op.color = {10, 20, 30, 255};
        op.bounds = {x, y, w, h};
        op.exact = exact;
        return op;
    };
    // All steps get serial 0, so only their own contents can make two frames differ.
    auto frame = [](std::initializer_list<DrawOp> ops) {
        FrameOps f;
        for (const DrawOp& op : ops) f.add(op, 0);
        return f;
    };
    struct Case {
        const char* what;
        FrameOps before, after;
        bool full;
        std::vector<SDL_Rect> rects;
    };
    // A region joins the old and new place: 50 to 60 and 52 to 62 give x 50, width 12. For the
    // step that cannot be cut, the change covers x 0 to 12 and touches the step starting at 8, so
    // the region grows to its far edge, 48 x 40. In the last case the join is 91 x 90 of 100 x
    // 100, and the answer is the full flag with no rectangles.
    const std::vector<Case> cases{
        {"nothing changed", frame({fill(0, 0, 10, 10), fill(50, 50, 10, 10)}), frame({fill(0, 0, 10, 10), fill(50, 50, 10, 10)}), false, {}},
        {"a step moved: where it was and where it is", frame({fill(0, 0, 10, 10), fill(50, 50, 10, 10)}),
         frame({fill(0, 0, 10, 10), fill(52, 50, 10, 10)}), false, {{50, 50, 12, 10}}},
        {"a step gone", frame({fill(0, 0, 10, 10), fill(50, 50, 10, 10)}), frame({fill(50, 50, 10, 10)}), false, {{0, 0, 10, 10}}},
        {"two steps swapped in order: one of them, over the other", frame({fill(0, 0, 10, 10), fill(5, 5, 10, 10)}),
         frame({fill(5, 5, 10, 10), fill(0, 0, 10, 10)}), false, {{0, 0, 10, 10}}},
        {"far apart: two regions", frame({fill(0, 0, 4, 4), fill(90, 90, 4, 4)}), frame({fill(1, 0, 4, 4), fill(91, 90, 4, 4)}), false,
         {{0, 0, 5, 4}, {90, 90, 5, 4}}},
        {"a step that cannot be cut is drawn whole", frame({fill(0, 0, 10, 10), fill(8, 0, 40, 40, false)}),
         frame({fill(0, 0, 12, 10), fill(8, 0, 40, 40, false)}), false, {{0, 0, 48, 40}}},
        {"most of the target: all of it", frame({fill(0, 0, 90, 90)}), frame({fill(1, 0, 90, 90)}), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Regions r = changed_regions(c.before, c.after, 100, 100);
        EXPECT_EQ(r.full, c.full);
        // Stops here on a wrong count, since the loop below indexes both lists. Regions are
        // compared by position, so their order counts too.
        ASSERT_EQ(r.rects.size(), c.rects.size());
        for (size_t i = 0; i < c.rects.size(); ++i) {
            EXPECT_EQ(r.rects[i].x, c.rects[i].x);
            EXPECT_EQ(r.rects[i].y, c.rects[i].y);
            EXPECT_EQ(r.rects[i].w, c.rects[i].w);
            EXPECT_EQ(r.rects[i].h, c.rects[i].h);
        }
    }
}

// A texture freed and a new one made at the same address is a change, though every other
// word of the step is the same.
TEST(ChangedRegions, TellTexturesApartBySerial) {
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.src = {0, 0, 10, 10};
    op.dst = {5, 5, 10, 10};
    // One pixel wider than the destination on each side, so the expected width of 12 shows that
    // the region comes from the bounds and not from the 10 of the destination.
    op.bounds = {4, 4, 12, 12};
    FrameOps a, b;
    a.add(op, 1);
    b.add(op, 2);
    const Regions r = changed_regions(a, b, 100, 100);
    ASSERT_EQ(r.rects.size(), 1u);
    EXPECT_EQ(r.rects[0].w, 12);
}

// Our card fill: the inside solid, the corners rounded off, and a pixel's colour the same
// however the card is clipped.
TEST(RoundedFill, IsSolidInsideRoundAtTheCornersAndTheSameClippedOrNot) {
    auto surface = [] {
        std::vector<uint32_t> px(64 * 48, 0xff000000u);
        return px;
    };
    std::vector<uint32_t> whole = surface(), parts = surface();
    // Fractional edges, x 4.3 to 54.5 and y 6.7 to 37.2, leave the border pixels partly covered,
    // where a clip could most easily change the result.
    const SDL_FRect card{4.3f, 6.7f, 50.2f, 30.5f};
    const SDL_Color c{200, 100, 50, 180};
    fill_rounded_rect({whole.data(), 64, 48, 64}, {0, 0, 64, 48}, card, 9, c);
    // The clips are given as left, top, right and bottom edges. They cover the 64 x 48 surface
    // without overlapping; an overlap would blend the translucent card twice there. The cuts at x
    // 17 and y 20 both run through the card.
    for (const PixelRect& clip : {PixelRect{0, 0, 17, 48}, PixelRect{17, 0, 64, 20}, PixelRect{17, 20, 64, 48}})
        fill_rounded_rect({parts.data(), 64, 48, 64}, clip, card, 9, c);
    EXPECT_EQ(whole, parts);
    // Pixels are found as y * 64 + x. The corner pixel (5, 7) lies within the card's rectangle but
    // about 11 from the centre of the rounding, beyond the radius of 9.
    const uint32_t inside = whole[20 * 64 + 30], corner = whole[7 * 64 + 5], outside = whole[2 * 64 + 2];
    // Over black, each channel is its colour times 180 / 255, rounded down: 200, 100 and 50 become
    // 141, 70 and 35. The mask leaves the alpha byte out.
    EXPECT_EQ(inside & 0xffffff, ((200u * 180 / 255) << 16) | ((100u * 180 / 255) << 8) | (50u * 180 / 255));
    EXPECT_EQ(corner, 0xff000000u) << "the corner is not rounded";
    EXPECT_EQ(outside, 0xff000000u);
}

}  // namespace
}  // namespace tapland
