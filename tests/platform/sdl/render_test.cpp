// Drawing a frame headless and reading its pixels back: draw order, pictures (SVG at the drawn
// size, crops), fills, clipping, labels and screenshots; frames drawn only when something drawn
// changed; the picture cache's rasters and budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include <unistd.h>

#include <SDL.h>
#include <functional>

#include "platform/sdl/display.hpp"
#include "platform/sdl/picture_cache.hpp"
#include "platform/sdl/render_sdl.hpp"
#include "platform/sdl/text_cache.hpp"
#include "platform/sdl/texture_pixels.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGreen = 0x00ff00ff, kWhite = 0xffffffff;

std::string hex(uint32_t c) {
    char b[16];
    std::snprintf(b, sizeof b, "#%08x", c);
    return b;
}

// True if every channel of `a` is within `tol` of `b`.
bool near(uint32_t a, uint32_t b, int tol = 10) {
    for (int s = 0; s < 32; s += 8)
        if (std::abs(int((a >> s) & 0xff) - int((b >> s) & 0xff)) > tol) return false;
    return true;
}
#define EXPECT_COLOR(actual, expected) \
    EXPECT_PRED2([](uint32_t a, uint32_t b) { return near(a, b); }, actual, expected) << hex(actual) << " vs " << hex(expected)

void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Andika, the game's font, copied into the content folder `dir` as "fonts/Andika-Regular.ttf";
// false where it is not installed.
bool copy_andika(const fs::path& dir) {
    const fs::path andika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    if (!fs::exists(andika)) return false;
    fs::create_directories(dir / "fonts");
    fs::copy_file(andika, dir / "fonts" / "Andika-Regular.ttf", fs::copy_options::overwrite_existing);
    return true;
}

// A headless 640 x 360 display over a temporary content folder with a few small pictures.
// On that screen one reference pixel of the 1920 x 1080 canvas is a third of a pixel.
struct RenderScene : ::testing::Test {
    RenderScene() {
        write(dir / "white.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ffffff"/></svg>)");
        // A stripe a fiftieth of the width: only a raster at the drawn size keeps it solid.
        write(dir / "stripe.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#ffffff"/>)"
              R"(<rect x="4.9" y="0" width="0.2" height="10" fill="#000000"/></svg>)");
        register_ui_types(registry);
        std::string error;
        EXPECT_TRUE(open_display(error)) << error;
        rt.log().add_sink(&log);
        rt.root().set_local_scale({10.0f / 1080, 10.0f / 1080, 1});
    }
    ~RenderScene() override {
        display.reset();
        fs::remove_all(dir);
    }

    // A fresh headless display, with nothing of the last one's (rasters, labels) kept.
    bool open_display(std::string& error) {
        display.reset();
        DisplayOptions o;
        o.headless = true;
        o.width_px = 640;
        o.height_px = 360;
        display = Display::create(rt, o, error);
        return display != nullptr;
    }
    GameObject& sprite(const std::string& name, const char* picture, float x, float y, Vec2 size, int order, Color tint) {
        GameObject& o = rt.root().add_child(name);
        o.set_local_position({x, y, 0});
        auto& s = o.add<SpriteRenderer>();
        s.sprite = rt.assets().picture(picture);
        s.size = size;
        s.sorting_order = order;
        s.tint = tint;
        return o;
    }
    Image& image(const std::string& name, float x, float y, Vec2 size, Color color, GameObject* parent = nullptr) {
        GameObject& o = (parent ? *parent : rt.root()).add_child(name);
        o.set_local_position({x, y, 0});
        Image& img = o.add<Image>();
        img.size = size;
        img.color = color;
        return img;
    }
    // Draws a frame and keeps its pixels.
    void draw() {
        rt.step();
        std::string error;
        ASSERT_TRUE(display->read_frame(frame, error)) << error;
    }
    // The drawn colour at canvas point (x, y), reference px from the centre, y up.
    uint32_t at(float x, float y) {
        const Vec2 s = rt.camera().world_to_screen(rt.root().world_matrix().transform_point({x, y, 0}));
        return frame.pixel(int(s.x), int(s.y));
    }
    uint32_t sky() const { return frame.pixel(0, 0); }

    fs::path dir = fs::temp_directory_path() / ("tapland_render_" + std::to_string(::getpid()) + "_" + test_name());
    static std::string test_name() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : n)
            if (c == '/') c = '_';  // parameterised tests
        return n;
    }
    ComponentRegistry registry;
    Runtime rt{registry, [this] {
                   RuntimeOptions o;
                   o.content_dir = dir.string();
                   return o;
               }()};
    CaptureSink log;
    std::unique_ptr<Display> display;
    FrameImage frame;
    std::vector<uint8_t> still_frame;
};

TEST_F(RenderScene, AnEmptyFrameIsSkyBlue) {
    draw();
    ASSERT_EQ(frame.width_px, 640);
    ASSERT_EQ(frame.height_px, 360);
    const uint32_t c = sky();
    const int r = int(c >> 24), g = int((c >> 16) & 0xff), b = int((c >> 8) & 0xff);
    EXPECT_GT(b, r + 40) << hex(c);
    EXPECT_GT(b, g) << hex(c);
    EXPECT_EQ(frame.pixel(639, 359), c);
}

TEST_F(RenderScene, SpritesDrawBySortingOrderThenTreeOrder) {
    sprite("red", "white.svg", 0, 0, {300, 300}, 2, {1, 0, 0, 1});
    sprite("blue", "white.svg", 100, 0, {300, 300}, 1, {0, 0, 1, 1});  // later in the tree, lower order
    sprite("green", "white.svg", -400, 0, {300, 300}, 0, {0, 1, 0, 1});
    sprite("white", "white.svg", -300, 0, {300, 300}, 0, {1, 1, 1, 1});  // same order, later: on top
    draw();
    EXPECT_COLOR(at(50, 0), kRed);
    EXPECT_COLOR(at(200, 0), kBlue);
    EXPECT_COLOR(at(-350, 0), kWhite);
    EXPECT_COLOR(at(-500, 0), kGreen);
}

TEST_F(RenderScene, UiImagesDrawOverEverySprite) {
    image("panel", 0, 0, {200, 200}, {0, 1, 0, 1});
    sprite("top", "white.svg", 0, 0, {400, 400}, 32000, {1, 0, 0, 1});  // later in the tree, huge order
    draw();
    EXPECT_COLOR(at(0, 0), kGreen);
    EXPECT_COLOR(at(150, 0), kRed);
}

TEST_F(RenderScene, OnlyObjectsActiveInTheHierarchyDraw) {
    GameObject& group = rt.root().add_child("group");
    image("shown", 0, 0, {200, 200}, {0, 1, 0, 1}, &group);
    group.set_active(false);
    draw();
    EXPECT_EQ(at(0, 0), sky());
    group.set_active(true);
    draw();
    EXPECT_COLOR(at(0, 0), kGreen);
}

TEST_F(RenderScene, AnSvgIsRasterisedAtTheSizeItIsDrawn) {
    // 10 px of picture drawn 900 reference px (300 screen px) wide: the stripe is 6 px of black.
    sprite("stripe", "stripe.svg", 0, 0, {900, 900}, 0, {1, 1, 1, 1});
    draw();
    EXPECT_COLOR(at(0, 0), 0x000000ff);
    EXPECT_COLOR(at(30, 0), kWhite);  // 10 screen px beside it: clean white, no blur
    EXPECT_COLOR(at(-30, 0), kWhite);
}

TEST_F(RenderScene, ACardTurnedAboutYNarrowsAndVanishesEdgeOn) {
    GameObject& card = sprite("card", "white.svg", 0, 0, {600, 300}, 0, {1, 0, 0, 1});
    card.set_local_euler({0, 60, 0});  // cos 60 = 0.5: 300 wide on screen
    draw();
    EXPECT_COLOR(at(120, 0), kRed);
    EXPECT_EQ(at(180, 0), sky());
    card.set_local_euler({0, 90, 0});
    draw();
    EXPECT_EQ(at(20, 0), sky());
    EXPECT_EQ(at(-20, 0), sky());
}

struct FillCase {
    const char* name;
    FillMethod method;
    float amount;
    Vec2 point;  // in the 600 x 600 image, reference px from its centre
    bool filled;
};
struct ImageFill : RenderScene, ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ShowsThePartOfTheImageItsAmountSays) {
    const FillCase& c = GetParam();
    Image& img = image("fill", 0, 0, {600, 600}, {0, 1, 0, 1});
    img.fill_method = c.method;
    img.fill_amount = c.amount;
    draw();
    if (c.filled) {
        EXPECT_COLOR(at(c.point.x, c.point.y), kGreen);
    } else {
        EXPECT_EQ(at(c.point.x, c.point.y), sky());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFill,
    ::testing::Values(FillCase{"radial_quarter_top_right", FillMethod::Radial360, 0.25f, {150, 150}, true},
                      FillCase{"radial_quarter_near_top", FillMethod::Radial360, 0.25f, {20, 280}, true},
                      FillCase{"radial_quarter_top_left", FillMethod::Radial360, 0.25f, {-150, 150}, false},
                      FillCase{"radial_quarter_bottom_right", FillMethod::Radial360, 0.25f, {150, -150}, false},
                      FillCase{"radial_quarter_bottom_left", FillMethod::Radial360, 0.25f, {-150, -150}, false},
                      FillCase{"radial_three_quarters_bottom_left", FillMethod::Radial360, 0.75f, {-150, -150}, true},
                      FillCase{"radial_three_quarters_top_left", FillMethod::Radial360, 0.75f, {-150, 150}, false},
                      FillCase{"radial_empty", FillMethod::Radial360, 0.0f, {150, 150}, false},
                      FillCase{"horizontal_half_left", FillMethod::Horizontal, 0.5f, {-150, 0}, true},
                      FillCase{"horizontal_half_right", FillMethod::Horizontal, 0.5f, {150, 0}, false},
                      FillCase{"no_fill_ignores_amount", FillMethod::None, 0.0f, {150, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Content and tweens can make any transform: a picture tweened to thousands of times its size
// and turned, one sent far away, one scaled by infinity. The frame is drawn all the same, what
// lies on screen shows, and a second picture drawn after it is unharmed.
enum class Centre { Covered, Sky, Either };
struct WildCase {
    const char* name;
    Vec3 position;  // reference px
    float scale;
    float turn_deg;
    bool ui;            // a UI image with a radial fill, else a sprite
    Centre centre;      // what the middle of the screen shows
};
struct WildTransform : RenderScene, ::testing::WithParamInterface<WildCase> {};

TEST_P(WildTransform, IsDrawnOnlyWhereItLiesOnScreen) {
    const WildCase& c = GetParam();
    // The small window where a child's number strip first broke the frame.
    display.reset();
    DisplayOptions small;
    small.headless = true;
    small.width_px = 320;
    small.height_px = 180;
    std::string error;
    display = Display::create(rt, small, error);
    ASSERT_TRUE(display) << error;
    GameObject* o;
    if (c.ui) {
        Image& img = image("wild", c.position.x, c.position.y, {480, 480}, {1, 0, 0, 1});
        img.picture = rt.assets().picture("white.svg");
        img.fill_method = FillMethod::Radial360;
        img.fill_amount = 0.9f;
        o = &img.object();
    } else {
        o = &sprite("wild", "white.svg", c.position.x, c.position.y, {480, 480}, 0, {1, 0, 0, 1});
    }
    o->set_local_scale({c.scale, c.scale, c.scale});
    o->set_local_euler({0, 0, c.turn_deg});
    image("marker", 800, 400, {60, 60}, {0, 0, 1, 1});
    draw();
    draw();  // and again, from the caches
    if (c.centre == Centre::Covered) {
        EXPECT_COLOR(at(0, -100), kRed);
    }
    if (c.centre == Centre::Sky) {
        EXPECT_EQ(at(0, -100), sky());
    }
    EXPECT_COLOR(at(800, 400), kBlue);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, WildTransform,
    ::testing::Values(WildCase{"huge_turned_sprite", {0, 40, 0}, 6566, 30, false, Centre::Covered},
                      WildCase{"huge_turned_fill", {0, 40, 0}, 6566, 30, true, Centre::Covered},
                      WildCase{"huge_upright_sprite", {0, 40, 0}, 1e6f, 0, false, Centre::Covered},
                      WildCase{"huge_upright_off_centre", {2e5f, 0, 0}, 1e3f, 0, false, Centre::Covered},
                      WildCase{"enormous_turned_sprite", {0, 0, 0}, 1e30f, 45, false, Centre::Either},
                      WildCase{"far_away_turned", {1e9f, -1e9f, 0}, 50, 30, false, Centre::Sky},
                      WildCase{"infinite_scale", {0, 0, 0}, INFINITY, 30, false, Centre::Sky},
                      WildCase{"infinite_scale_fill", {0, 0, 0}, INFINITY, 0, true, Centre::Sky},
                      WildCase{"not_a_number_scale", {0, 0, 0}, NAN, 10, false, Centre::Sky},
                      WildCase{"not_a_number_position", {NAN, 0, 0}, 1, 0, true, Centre::Sky}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderScene, AScrollViewClipsItsViewportsChildren) {
    GameObject& sv = rt.root().add_child("Scroll View");
    auto& view = sv.add<ScrollView>();
    view.size = {300, 300};
    GameObject& vp = sv.add_child("Viewport");
    vp.add<Image>().size = {300, 300};
    vp.get<Image>()->color = {1, 1, 1, 1};
    GameObject& content = vp.add_child("Content");
    image("wide", 0, 0, {1200, 100}, {1, 0, 0, 1}, &content);
    view.content = &content;
    view.viewport = &vp;
    image("after", 400, 100, {100, 100}, {0, 0, 1, 1});  // outside the scroll view: not clipped
    draw();
    EXPECT_COLOR(at(100, 0), kRed);
    EXPECT_COLOR(at(0, 100), kWhite);
    EXPECT_EQ(at(300, 0), sky());
    EXPECT_COLOR(at(400, 100), kBlue);
}

TEST_F(RenderScene, ACroppedPictureDrawsItsPart) {
    // Make a PNG of a red left half and a blue right half from a screenshot of a 40 x 20 frame.
    {
        ComponentRegistry reg;
        register_ui_types(reg);
        Runtime maker(reg);
        DisplayOptions o;
        o.headless = true;
        o.width_px = 40;
        o.height_px = 20;
        std::string error;
        auto d = Display::create(maker, o, error);
        ASSERT_TRUE(d) << error;
        // The root is unscaled here: 20 px high is 10 world units, so each image is a 20 px half.
        for (auto [name, x, c] : {std::tuple{"l", -5.0f, Color{1, 0, 0, 1}}, std::tuple{"r", 5.0f, Color{0, 0, 1, 1}}}) {
            GameObject& g = maker.root().add_child(name);
            g.set_local_position({x, 0, 0});
            auto& img = g.add<Image>();
            img.size = {10, 10};
            img.color = c;
        }
        maker.step();
        ASSERT_TRUE(d->screenshot((dir / "halves.png").string(), error)) << error;
    }
    GameObject& o = rt.root().add_child("piece");
    auto& s = o.add<SpriteRenderer>();
    std::string error;
    s.sprite = rt.assets().picture_crop("halves.png", 20, 0, 20, 20, &error);
    ASSERT_TRUE(s.sprite) << error;
    s.size = {300, 300};
    draw();
    EXPECT_COLOR(at(-100, 0), kBlue);
    EXPECT_COLOR(at(100, 0), kBlue);
    EXPECT_EQ(at(200, 0), sky());
}

TEST_F(RenderScene, ALabelDrawsInItsColourAndAMissingFontWarnsOnce) {
    if (!copy_andika(dir)) GTEST_SKIP() << "Andika is not installed";
    GameObject& label = rt.root().add_child("label");
    Text& t = label.add<Text>();
    t.text = "HHHH";
    t.size = {1200, 300};
    t.font_size = 200;
    t.color = {1, 0, 0, 1};
    GameObject& other = rt.root().add_child("broken");
    other.set_local_position({0, -400, 0});
    Text& bad = other.add<Text>();
    bad.text = "gone";
    bad.font = "fonts/None.ttf";
    draw();
    int red = 0, drawn_row_min = 360, drawn_row_max = 0;
    for (int y = 0; y < frame.height_px; ++y)
        for (int x = 0; x < frame.width_px; ++x)
            if (near(frame.pixel(x, y), kRed, 30)) {
                ++red;
                drawn_row_min = std::min(drawn_row_min, y);
                drawn_row_max = std::max(drawn_row_max, y);
            }
    EXPECT_GT(red, 200);
    // Capital H of a 200 px font on a third-scale screen: about 45 screen px tall, centred.
    EXPECT_NEAR((drawn_row_min + drawn_row_max) / 2.0, 180, 12);
    EXPECT_NEAR(drawn_row_max - drawn_row_min, 45, 12);
    draw();
    draw();
    EXPECT_EQ(log.lines.size(), 1u);
    if (!log.lines.empty()) {
        EXPECT_NE(log.lines[0].text.find("fonts/None.ttf"), std::string::npos) << log.lines[0].text;
    }
}

// The screen box of every pixel near `colour`, in screen px; empty (min > max) when none.
struct PixelBox {
    int min_x = 1 << 30, max_x = -1, min_y = 1 << 30, max_y = -1;
};
PixelBox box_of(const FrameImage& frame, uint32_t colour) {
    PixelBox b;
    for (int y = 0; y < frame.height_px; ++y)
        for (int x = 0; x < frame.width_px; ++x)
            if (near(frame.pixel(x, y), colour, 40)) {
                b.min_x = std::min(b.min_x, x), b.max_x = std::max(b.max_x, x);
                b.min_y = std::min(b.min_y, y), b.max_y = std::max(b.max_y, y);
            }
    return b;
}

TEST_F(RenderScene, ALabelTooLongForItsBoxWrapsAndShrinksToStayInside) {
    if (!copy_andika(dir)) GTEST_SKIP() << "Andika is not installed";
    // The typing board's paper: 86 characters at 60 px in 1100 x 210 reference px; and one word
    // wider than its small tile.
    struct Case {
        std::string text;
        Vec2 size;
        float font_size;
    };
    for (const Case& c : {Case{std::string(43, 'w') + std::string(43, 'm'), {1100, 210}, 60},
                          Case{"Wwwww", {150, 130}, 110}}) {
        SCOPED_TRACE(c.text);
        GameObject& label = rt.root().add_child("label");
        Text& t = label.add<Text>();
        t.text = c.text;
        t.size = c.size;
        t.font_size = c.font_size;
        t.align = TextAlign::Left;
        t.color = {1, 0, 0, 1};
        draw();
        const PixelBox b = box_of(frame, kRed);
        ASSERT_GE(b.max_x, b.min_x) << "nothing drawn";
        // The box on this third-scale screen, centred, with a pixel for rounding.
        const float hw = c.size.x / 6 + 1, hh = c.size.y / 6 + 1;
        EXPECT_GE(b.min_x, 320 - hw);
        EXPECT_LE(b.max_x, 320 + hw);
        EXPECT_GE(b.min_y, 180 - hh);
        EXPECT_LE(b.max_y, 180 + hh);
        // Still a readable size: at least half of its box's height is used.
        EXPECT_GT(b.max_y - b.min_y, hh);
        label.set_active(false);
    }
}

// A short label in a wide box lies at the side its alignment says, or in the middle: the
// rendering keeps only the columns its lines reach, and that must not move it.
TEST_F(RenderScene, AShortLabelLiesWhereItsAlignmentPutsIt) {
    if (!copy_andika(dir)) GTEST_SKIP() << "Andika is not installed";
    struct Case {
        TextAlign align;
        const char* text;
    };
    // The box is 1500 reference px wide: 500 screen px, from 70 to 570.
    for (const Case& c : {Case{TextAlign::Left, "Hi"}, Case{TextAlign::Center, "Hi"}, Case{TextAlign::Right, "Hi"},
                          Case{TextAlign::Center, "Hello there\nHi"}}) {
        SCOPED_TRACE(std::string(c.text) + " aligned " + std::to_string(int(c.align)));
        GameObject& label = rt.root().add_child("label");
        Text& t = label.add<Text>();
        t.text = c.text;
        t.size = {1500, 400};
        t.font_size = 90;
        t.align = c.align;
        t.color = {1, 0, 0, 1};
        draw();
        const PixelBox b = box_of(frame, kRed);
        ASSERT_GE(b.max_x, b.min_x) << "nothing drawn";
        EXPECT_LT(b.max_x - b.min_x, 250) << "a short label, not the whole box";
        switch (c.align) {
            case TextAlign::Left: EXPECT_NEAR(b.min_x, 70, 6); break;
            case TextAlign::Right: EXPECT_NEAR(b.max_x, 570, 6); break;
            case TextAlign::Center: EXPECT_NEAR((b.min_x + b.max_x) / 2.0, 320, 3); break;
        }
        label.set_active(false);
    }
}

TEST_F(RenderScene, AScreenshotWritesTheFrameAsAPng) {
    image("mark", -600, 200, {300, 300}, {0, 1, 0, 1});
    draw();
    std::string error;
    const std::string png = (dir / "shot.png").string();
    fs::create_directories(dir);
    ASSERT_TRUE(display->screenshot(png, error)) << error;
    FrameImage back;
    ASSERT_TRUE(load_png(png, back, error)) << error;
    EXPECT_EQ(back.width_px, 640);
    EXPECT_EQ(back.height_px, 360);
    EXPECT_EQ(back.rgba, frame.rgba);
    EXPECT_FALSE(display->screenshot((dir / "no" / "such" / "dir.png").string(), error));
    EXPECT_NE(error.find("dir.png"), std::string::npos) << error;
}

// Moves its object right a little in each of its first `frames` frames, then stands still.
struct Mover : Component {
    int frames = 0;
    void on_frame() override {
        if (frames <= 0) return;
        --frames;
        Vec3 p = object().local_position();
        object().set_local_position({p.x + 30, p.y, p.z});
    }
};

// Every kind of change to what is drawn draws the very frame it happens in; a frame with no
// change draws nothing and leaves the last picture in place.
TEST_F(RenderScene, AFrameIsDrawnExactlyWhenSomethingDrawnChanged) {
    GameObject& card = sprite("card", "white.svg", -300, 0, {300, 300}, 0, {1, 0, 0, 1});
    Image& panel = image("panel", 600, 0, {300, 300}, {0, 0, 1, 1});
    const bool has_font = copy_andika(dir);
    GameObject& label_object = rt.root().add_child("label");
    label_object.set_local_position({0, -300, 0});
    Text& label = label_object.add<Text>();
    label.text = "";
    label.size = {600, 120};
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> check;
    };
    const std::vector<Case> cases{
        {"a sprite moves", [&] { card.set_local_position({-200, 0, 0}); }, [&] { EXPECT_COLOR(at(-80, 0), kRed); }},
        {"a sprite's tint", [&] { card.get<SpriteRenderer>()->tint = {0, 1, 0, 1}; }, [&] { EXPECT_COLOR(at(-200, 0), kGreen); }},
        {"a sprite's size", [&] { card.get<SpriteRenderer>()->size = {500, 500}; }, [&] { EXPECT_COLOR(at(-200, 230), kGreen); }},
        {"a sprite's picture", [&] { card.get<SpriteRenderer>()->sprite = rt.assets().picture("stripe.svg"); },
         [&] { EXPECT_COLOR(at(-200, 0), 0x000000ff); }},
        {"a sprite's turn", [&] { card.set_local_euler({0, 0, 45}); }, [&] { EXPECT_COLOR(at(40, 240), sky()); }},
        {"an image's colour", [&] { panel.color = {1, 1, 1, 1}; }, [&] { EXPECT_COLOR(at(600, 0), kWhite); }},
        {"an image's fill", [&] {
             panel.fill_method = FillMethod::Horizontal;
             panel.fill_amount = 0.5f;
         }, [&] { EXPECT_COLOR(at(700, 0), sky()); }},
        {"an object hidden", [&] { panel.object().set_active(false); }, [&] { EXPECT_COLOR(at(550, 0), sky()); }},
        {"an object shown", [&] { panel.object().set_active(true); }, [&] { EXPECT_COLOR(at(550, 0), kWhite); }},
        {"a label's text", [&] { label.text = "Hello"; }, [&] { EXPECT_NE(frame.rgba, still_frame); }},
        {"a label's colour", [&] { label.color = {1, 0, 0, 1}; }, [&] { EXPECT_NE(frame.rgba, still_frame); }},
        {"a dialog over the game", [&] { rt.dialogs().show_info("Hello", "A dialog", "OK", [] {}); },
         [&] { EXPECT_NE(frame.rgba, still_frame); }},
    };
    draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!has_font && std::string(c.what).find("label") != std::string::npos) continue;
        draw();  // nothing changed since the last frame
        const long long before = display->frames_drawn();
        still_frame = frame.rgba;
        draw();
        EXPECT_EQ(display->frames_drawn(), before) << "a frame with no change was drawn";
        EXPECT_EQ(frame.rgba, still_frame);
        c.change();
        draw();
        EXPECT_EQ(display->frames_drawn(), before + 1) << "the change was not drawn in its frame";
        c.check();
    }
}

// Something that moves for a while is drawn in each of its frames and no longer once it stops;
// --always-redraw draws every frame and shows the same pictures.
TEST_F(RenderScene, AnAnimationIsDrawnWhileItMovesAndTheStillFramesAreTheSame) {
    auto run = [&](bool always) {
        Runtime r(registry, [&] {
            RuntimeOptions o;
            o.content_dir = dir.string();
            return o;
        }());
        DisplayOptions o;
        o.headless = true;
        o.width_px = 640;
        o.height_px = 360;
        o.always_redraw = always;
        std::string error;
        auto d = Display::create(r, o, error);
        EXPECT_TRUE(d) << error;
        r.root().set_local_scale({10.0f / 1080, 10.0f / 1080, 1});
        GameObject& card = r.root().add_child("card");
        card.add<SpriteRenderer>().sprite = r.assets().picture("white.svg");
        card.get<SpriteRenderer>()->size = {200, 200};
        card.add<Mover>().frames = 10;
        std::vector<std::vector<uint8_t>> frames;
        std::vector<long long> drawn;
        for (int i = 0; i < 20; ++i) {
            r.step();
            FrameImage f;
            EXPECT_TRUE(d->read_frame(f, error)) << error;
            frames.push_back(f.rgba);
            drawn.push_back(d->frames_drawn());
        }
        return std::make_pair(frames, drawn);
    };
    const auto [changes, drawn] = run(false);
    const auto [always, drawn_always] = run(true);
    EXPECT_EQ(changes, always) << "skipping still frames changed what is shown";
    EXPECT_EQ(drawn_always.back(), 20);
    // The ten frames that move it (the first frame is the first move) are drawn; the rest show
    // the same picture undrawn.
    EXPECT_EQ(drawn[9], 10);
    EXPECT_EQ(drawn.back(), 10);
}

// A picture or a label whose drawn size changes a little is drawn from its old texture at
// first, and once the new size has held for a few frames it gets a texture of its own: the
// settled frame is the one a fresh display draws at that size.
TEST_F(RenderScene, AResizedPictureOrLabelSettlesAtItsNewSize) {
    const bool has_font = copy_andika(dir);
    struct Case {
        const char* what;
        std::function<std::function<void()>(GameObject&)> make;  // builds it, returns the resize
    };
    const std::vector<Case> cases{
        {"an SVG 7 % larger (within a raster step)", [&](GameObject& o) -> std::function<void()> {
             auto& s = o.add<SpriteRenderer>();
             s.sprite = rt.assets().picture("stripe.svg");
             s.size = {900, 900};
             return [&s] { s.size = {960, 960}; };
         }},
        {"a label 4 % larger (within a label step)", [&](GameObject& o) -> std::function<void()> {
             auto& t = o.add<Text>();
             t.text = "Hello";
             t.size = {1200, 300};
             t.font_size = 150;
             return [&t] { t.font_size = 156; };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!has_font && std::string(c.what).find("label") != std::string::npos) continue;
        GameObject& o = rt.root().add_child(c.what);
        const auto resize = c.make(o);
        draw();
        resize();
        long long drawn = display->frames_drawn();
        int settling_frames = 0;
        for (int i = 0; i < 20; ++i) {
            draw();
            if (display->frames_drawn() > drawn) ++settling_frames;
            drawn = display->frames_drawn();
        }
        EXPECT_GE(settling_frames, 2) << "the new size was never made";
        EXPECT_LE(settling_frames, 10) << "the frames kept drawing after the size held";
        const std::vector<uint8_t> settled = frame.rgba;
        std::string error;
        ASSERT_TRUE(open_display(error)) << error;
        draw();
        EXPECT_EQ(frame.rgba, settled);
        o.set_active(false);
        draw();
    }
}

// A background larger than the screen is drawn from a raster of the part that shows: the frame
// is the one its whole raster draws, placed to the pixel, flipped or not, at a fractional
// offset or not. The whole raster is drawn once the picture has moved far and come back.
TEST_F(RenderScene, ABackgroundLargerThanTheScreenLooksTheSameMadeInPartOrWhole) {
    write(dir / "scenery.svg",
          R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">)svg"
          R"svg(<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#4af"/>)svg"
          R"svg(<stop offset="1" stop-color="#fea"/></linearGradient></defs><rect width="1920" height="1080" fill="url(#sky)"/>)svg"
          R"svg(<circle cx="700" cy="420" r="130" fill="#fff" stroke="#333" stroke-width="9"/>)svg"
          R"svg(<path d="M0 900 C 500 700, 1300 1000, 1920 820 L 1920 1080 L 0 1080 Z" fill="#3b5"/>)svg"
          R"svg(<rect x="955" y="200" width="3" height="700" fill="#000"/></svg>)svg");
    struct Case {
        const char* what;
        float x, y;  // reference px
        Vec2 size;
    };
    for (const Case& c : {Case{"centred", 0, 0, {2668, 1500}}, Case{"flipped", 0, 0, {-2668, 1500}},
                          Case{"a fraction of a pixel off", 100.5f, -40.3f, {2668, 1500}}}) {
        SCOPED_TRACE(c.what);
        std::string error;
        ASSERT_TRUE(open_display(error)) << error;  // no raster of the picture yet
        GameObject& bg = sprite(c.what, "scenery.svg", c.x, c.y, c.size, 0, {1, 1, 1, 1});
        draw();
        const FrameImage in_part = frame;
        int dark = 0;  // the stripe and the circle's outline
        for (int x = 0; x < frame.width_px; ++x) dark += (frame.pixel(x, 125) >> 24) < 0x60;
        ASSERT_GE(dark, 3) << "the picture was not drawn";
        bg.set_local_position({c.x + 700, c.y, 0});
        draw();
        bg.set_local_position({c.x, c.y, 0});
        draw();
        ASSERT_EQ(frame.rgba.size(), in_part.rgba.size());
        int worst = 0;
        for (size_t i = 0; i < frame.rgba.size(); ++i) worst = std::max(worst, std::abs(int(frame.rgba[i]) - int(in_part.rgba[i])));
        EXPECT_LE(worst, 2);
        bg.set_active(false);
        draw();
    }
}

// The cache keeps its textures within its budget by dropping the least recently drawn, never one
// drawn in the current frame; a dropped picture is decoded again when it is drawn again.
// A picture of four flat quarters: red top left, green top right, blue bottom left, yellow
// bottom right.
constexpr uint32_t kQuarterRed = 0xe03020ff, kQuarterGreen = 0x20a040ff, kQuarterBlue = 0x2040e0ff, kQuarterYellow = 0xf0d020ff;
void write_quarters_to(const fs::path& file) {
    write(file, R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">)"
                R"(<rect width="10" height="10" fill="#e03020"/><rect x="10" width="10" height="10" fill="#20a040"/>)"
                R"(<rect y="10" width="10" height="10" fill="#2040e0"/><rect x="10" y="10" width="10" height="10" fill="#f0d020"/></svg>)");
}

// Turned by exactly a quarter, a picture shows its quarters turned. (SDL's software renderer
// draws such a pair of triangles as a mirrored copy instead; our rasteriser draws it.)
TEST_F(RenderScene, APictureTurnedByAQuarterIsTurnedNotMirrored) {
    write_quarters_to(dir / "quarters.svg");
    sprite("left", "quarters.svg", -400, 0, {300, 240}, 0, {1, 1, 1, 1}).set_local_euler({0, 0, 90});
    sprite("right", "quarters.svg", 400, 0, {300, 240}, 0, {1, 1, 1, 1}).set_local_euler({0, 0, -90});
    draw();
    // A quarter turn anticlockwise brings the top right quarter to the top left.
    EXPECT_COLOR(at(-460, 80), kQuarterGreen);
    EXPECT_COLOR(at(-340, 80), kQuarterYellow);
    EXPECT_COLOR(at(-460, -80), kQuarterRed);
    EXPECT_COLOR(at(-340, -80), kQuarterBlue);
    // Clockwise, the bottom left quarter.
    EXPECT_COLOR(at(340, 80), kQuarterBlue);
    EXPECT_COLOR(at(460, 80), kQuarterRed);
    EXPECT_COLOR(at(340, -80), kQuarterYellow);
    EXPECT_COLOR(at(460, -80), kQuarterGreen);
}

// A frame drawn by a FrameDrawer of its own into a 640 x 360 software-rendered surface, with
// our quad rasteriser or with SDL's triangles alone.
struct SoftwareFrame {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<FrameDrawer> drawer;
    SoftwareFrame(Runtime& rt, bool ours, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          drawer(std::make_unique<FrameDrawer>(renderer, rt)) {
        if (ours) drawer->set_software_target(surface);
    }
    ~SoftwareFrame() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw() {
        drawer->draw(true);
        SDL_RenderFlush(renderer);
    }
    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
    }
};

// Turned, mirrored, tinted, faded, turning about y, clipped by a scroll view: every quad our
// rasteriser draws lands where SDL's triangles put it, the right way round and in the same
// colours. They sample differently (SDL takes the nearest texel, we mix four) and may place an
// edge half a pixel apart, so the frames are compared in 4 x 4 blocks.
TEST_F(RenderScene, OurQuadsDrawWhatSdlsTrianglesDraw) {
    write_quarters_to(dir / "quarters.svg");
    sprite("turned", "quarters.svg", -600, 200, {300, 300}, 0, {1, 1, 1, 1}).set_local_euler({0, 0, 30});
    GameObject& mirrored = sprite("mirrored", "quarters.svg", 200, 200, {300, 300}, 0, {1, 1, 1, 1});
    mirrored.set_local_scale({-1, 1, 1});
    mirrored.set_local_euler({0, 0, 15});
    sprite("tinted", "quarters.svg", 600, 200, {300, 300}, 0, {0.5f, 1, 0.8f, 0.6f}).set_local_euler({0, 0, -20});
    sprite("turning", "quarters.svg", -600, -250, {300, 300}, 0, {1, 1, 1, 1}).set_local_euler({0, 50, 10});
    sprite("upside_down", "quarters.svg", -200, -250, {300, 300}, 0, {1, 1, 1, 1}).set_local_scale({1, -1, 1});
    GameObject& sv = rt.root().add_child("Scroll View");
    sv.set_local_position({400, -250, 0});
    auto& view = sv.add<ScrollView>();
    view.size = {500, 300};
    GameObject& content = sv.add_child("Content");
    view.content = &content;
    Image& inside = image("inside", -150, 0, {400, 400}, {1, 1, 1, 1}, &content);
    inside.picture = rt.assets().picture("quarters.svg");
    inside.object().set_local_euler({0, 0, 40});
    rt.step();

    SoftwareFrame ours(rt, true), sdl(rt, false);
    ours.draw();
    sdl.draw();
    // Wherever SDL's frame is flat over a 4 x 4 block and the blocks round it, ours shows the
    // same colour. (Nearer an edge the two differ: SDL rounds corners to its fixed-point grid
    // and may cover a pixel more or less along an edge, where ours covers exactly the pixels
    // whose centre is inside; and the lines between the quarters are mixed.) The two cover
    // about as many pixels.
    constexpr int kBlock = 4, kColumns = 640 / kBlock, kRows = 360 / kBlock;
    std::vector<int64_t> flat_colour(size_t(kColumns * kRows), -1);  // SDL's colour of a flat block
    int covered_ours = 0, covered_sdl = 0, differing_pixels = 0;
    const uint32_t sky = sdl.pixel(0, 0);
    for (int by = 0; by < kRows; ++by)
        for (int bx = 0; bx < kColumns; ++bx) {
            const uint32_t first = sdl.pixel(bx * kBlock, by * kBlock);
            bool is_flat = true;
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x) {
                    const uint32_t a = ours.pixel(x, y), b = sdl.pixel(x, y);
                    is_flat = is_flat && b == first;
                    covered_ours += a != sky, covered_sdl += b != sky, differing_pixels += a != b;
                }
            if (is_flat) flat_colour[size_t(by * kColumns + bx)] = first;
        }
    int checked = 0, differing = 0;
    for (int by = 1; by + 1 < kRows; ++by)
        for (int bx = 1; bx + 1 < kColumns; ++bx) {
            const int64_t colour = flat_colour[size_t(by * kColumns + bx)];
            bool interior = colour >= 0;
            for (int n = 0; n < 9 && interior; ++n) interior = flat_colour[size_t((by + n / 3 - 1) * kColumns + bx + n % 3 - 1)] == colour;
            if (!interior) continue;
            ++checked;
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y)
                for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x)
                    if (!near(ours.pixel(x, y), uint32_t(colour), 12) && ++differing <= 10)
                        ADD_FAILURE() << "at " << x << ", " << y << ": " << hex(ours.pixel(x, y)) << " where SDL draws " << hex(uint32_t(colour));
        }
    EXPECT_GT(checked, 10000);
    EXPECT_NEAR(covered_ours, covered_sdl, covered_sdl / 50);
    // Our rasteriser drew these quads: without it the frames would be the same.
    EXPECT_GT(differing_pixels, 1000);
}

// An opaque picture (a background, a plate) drawn at its own size is copied by us, not by SDL's
// blitter: at whole and fractional places, partly off the screen and clipped by a scroll view,
// into either pixel format of a window, ours gives SDL's very pixels.
TEST_F(RenderScene, AnOpaqueCopyGivesTheBlittersPixels) {
    // Stripes one reference pixel apart in x and y: a pixel out of place shows.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 40"><rect width="60" height="40" fill="#2a6b3c"/>)";
    for (int i = 0; i < 60; i += 4) svg += "<rect x=\"" + std::to_string(i) + "\" y=\"0\" width=\"2\" height=\"40\" fill=\"#f0c81e\"/>";
    for (int i = 1; i < 40; i += 5) svg += "<rect x=\"0\" y=\"" + std::to_string(i) + "\" width=\"60\" height=\"3\" fill=\"#7b1fa2\"/>";
    write(dir / "plate.svg", svg + "</svg>");
    sprite("whole", "plate.svg", -600, 250, {300, 200}, 0, {1, 1, 1, 1});
    sprite("fraction", "plate.svg", -199.6f, 251.3f, {300, 200}, 0, {1, 1, 1, 1});
    sprite("off_the_left", "plate.svg", -1000.4f, -20.7f, {300, 200}, 0, {1, 1, 1, 1});
    sprite("off_the_bottom", "plate.svg", 100.5f, -500.5f, {300, 200}, 0, {1, 1, 1, 1});
    GameObject& sv = rt.root().add_child("Scroll View");
    sv.set_local_position({500, 100, 0});
    auto& view = sv.add<ScrollView>();
    view.size = {300, 250};
    GameObject& content = sv.add_child("Content");
    view.content = &content;
    Image& inside = image("inside", 40.3f, -30.6f, {300, 200}, {1, 1, 1, 1}, &content);
    inside.picture = rt.assets().picture("plate.svg");
    rt.step();

    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SoftwareFrame ours(rt, true, format), sdl(rt, false, format);
        ours.draw();
        sdl.draw();
        const uint32_t sky = sdl.pixel(0, 0) & 0xffffff;
        int drawn = 0, differing = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) {
                const uint32_t a = ours.pixel(x, y) & 0xffffff, b = sdl.pixel(x, y) & 0xffffff;
                drawn += b != sky;
                if (a != b && ++differing <= 5)
                    ADD_FAILURE() << SDL_GetPixelFormatName(format) << " at " << x << ", " << y << ": " << hex(a) << " where SDL copies " << hex(b);
            }
        EXPECT_GT(drawn, 20000) << SDL_GetPixelFormatName(format);
        EXPECT_EQ(differing, 0) << SDL_GetPixelFormatName(format);
    }
}

// A folder of small SVG circles, a runtime reading it and a software renderer to make textures
// with: what a picture cache needs, and no more.
struct CacheFixture {
    // `names`: circles; `pictures`: name and SVG text.
    explicit CacheFixture(const std::string& tag, std::initializer_list<const char*> names,
                          std::initializer_list<std::pair<const char*, std::string>> pictures = {})
        : dir(fs::temp_directory_path() / ("tapland_" + tag + "_" + std::to_string(::getpid()))) {
        for (const char* name : names)
            write(dir / (std::string(name) + ".svg"),
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#ff0000"/></svg>)");
        for (const auto& [name, text] : pictures) write(dir / (std::string(name) + ".svg"), text);
        RuntimeOptions ro;
        ro.content_dir = dir.string();
        rt = std::make_unique<Runtime>(registry, std::move(ro));
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    }
    ~CacheFixture() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
    const PictureData* picture(const char* name) { return rt->assets().picture(std::string(name) + ".svg").data(); }

    fs::path dir;
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST(PictureCacheBudget, DropsTheLeastRecentlyDrawnFirst) {
    CacheFixture f("budget", {"a", "b", "c"});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        constexpr size_t kOne = 100 * 100 * 4;
        PictureCache cache(f.renderer, f.rt->log(), 2 * kOne);  // room for two 100 x 100 rasters
        const PictureData *a = f.picture("a"), *b = f.picture("b"), *c = f.picture("c");
        ASSERT_TRUE(a && b && c);
        PictureCache::View v;
        auto frame = [&](std::initializer_list<const PictureData*> drawn) {
            for (const PictureData* p : drawn) EXPECT_TRUE(cache.get(*p, 100, 100, v));
            cache.end_frame();
        };
        frame({a});
        frame({b});
        frame({a});  // b is now the least recently drawn
        EXPECT_EQ(cache.raster_count(), 2);
        frame({c});  // over budget: b goes
        EXPECT_EQ(cache.texture_bytes(), 2 * kOne);
        frame({a});
        EXPECT_EQ(cache.raster_count(), 3) << "a was dropped instead of b";
        frame({b});
        EXPECT_EQ(cache.raster_count(), 4) << "b was still held";
        frame({a, b, c});  // all on screen at once: held over budget for this frame
        EXPECT_EQ(cache.raster_count(), 5);
        EXPECT_EQ(cache.texture_bytes(), 3 * kOne);
        frame({c});
        EXPECT_LE(cache.texture_bytes(), 2 * kOne);
    }
}

// A background larger than the screen is held as the part that shows. The next screen's
// background makes the last one's part go, however roomy the budget; two drawn in one frame
// (layers of one screen) are both kept.
TEST(PictureCacheBudget, ANewBackgroundsPartLetsTheLastScreensGo) {
    CacheFixture f("parts", {"bg_a", "bg_b"});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    PictureCache cache(f.renderer, f.rt->log(), size_t(64) << 20);
    const PictureData *a = f.picture("bg_a"), *b = f.picture("bg_b");
    ASSERT_TRUE(a && b);
    const PictureCache::Part shown{0.2f, 0.2f, 0.6f, 0.6f};
    PictureCache::View v;
    ASSERT_TRUE(cache.get(*a, 1000, 1000, v, &shown));
    ASSERT_LT(v.part.x1 - v.part.x0, 0.5f) << "not a part";
    cache.end_frame();
    const size_t one = cache.texture_bytes();
    ASSERT_TRUE(cache.get(*b, 1000, 1000, v, &shown));  // the next screen
    EXPECT_EQ(cache.texture_bytes(), one) << "both screens' backgrounds held at once";
    cache.end_frame();
    ASSERT_TRUE(cache.get(*b, 1000, 1000, v, &shown));
    ASSERT_TRUE(cache.get(*a, 1000, 1000, v, &shown));  // a second layer on the same screen
    cache.end_frame();
    ASSERT_TRUE(cache.get(*b, 1000, 1000, v, &shown));
    ASSERT_TRUE(cache.get(*a, 1000, 1000, v, &shown));
    EXPECT_EQ(cache.texture_bytes(), 2 * one);
    EXPECT_EQ(cache.raster_count(), 3) << "a layer drawn every frame was made again";
}

// Going from one screen to the next, the last screen's pictures make room for the new ones as
// they are made, not only at the end of the frame: the two screens' pictures are never held at
// once past the budget. Of a screen just left, the biggest picture goes first.
TEST(PictureCacheBudget, MakesRoomBeforeAPictureIsMade) {
    CacheFixture f("room", {"big", "small", "next"});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        constexpr size_t kBig = 100 * 100 * 4, kSmall = 50 * 50 * 4;
        PictureCache cache(f.renderer, f.rt->log(), 2 * kBig);
        const PictureData *big = f.picture("big"), *small = f.picture("small"), *next = f.picture("next");
        ASSERT_TRUE(big && small && next);
        PictureCache::View v;
        ASSERT_TRUE(cache.get(*big, 100, 100, v));
        ASSERT_TRUE(cache.get(*small, 50, 50, v));
        cache.end_frame();  // one screen: big and small
        ASSERT_TRUE(cache.get(*next, 100, 100, v));  // the next screen's picture, in its first frame
        EXPECT_LE(cache.texture_bytes(), 2 * kBig) << "both screens held at once";
        EXPECT_EQ(cache.texture_bytes(), kSmall + kBig) << "the big one should have gone, the small one stayed";
        cache.end_frame();
        ASSERT_TRUE(cache.get(*small, 50, 50, v));
        EXPECT_EQ(cache.raster_count(), 3) << "the small one was made again";
        ASSERT_TRUE(cache.get(*big, 100, 100, v));
        EXPECT_EQ(cache.raster_count(), 4);
    }
}

// A picture changing size on screen (a pulse, a star's burst) gets its new raster without
// pushing out the rest of the screen it moves on, drawn in the last frame: they would only be
// made again in the same frame. The size it left goes at the end of the frame instead.
TEST(PictureCacheBudget, APictureChangingSizeOnScreenLeavesTheRestOfTheScreen) {
    CacheFixture f("resize", {"a", "b", "star"});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        constexpr size_t kOne = 100 * 100 * 4, kStar = 60 * 60 * 4, kGrown = 80 * 80 * 4;
        PictureCache cache(f.renderer, f.rt->log(), 2 * kOne + kStar);  // the screen fills it
        const PictureData *a = f.picture("a"), *b = f.picture("b"), *star = f.picture("star");
        ASSERT_TRUE(a && b && star);
        PictureCache::View v;
        auto frame = [&](float star_size) {
            EXPECT_TRUE(cache.get(*star, star_size, star_size, v));  // drawn first, under the rest
            EXPECT_TRUE(cache.get(*a, 100, 100, v));
            EXPECT_TRUE(cache.get(*b, 100, 100, v));
            cache.end_frame();
        };
        frame(60);
        frame(60);
        EXPECT_EQ(cache.raster_count(), 3);
        frame(80);  // a third bigger: a raster of its own at once
        EXPECT_EQ(cache.raster_count(), 4) << "a or b was pushed out and made again";
        EXPECT_EQ(cache.texture_bytes(), 2 * kOne + kGrown) << "the size it left should go at the end of the frame";
        frame(80);
        EXPECT_EQ(cache.raster_count(), 4);
    }
}

// A big picture mostly off screen (a background larger than the screen) is made only as far as
// it shows, with a margin: a small move stays within it. One that moves out of it, shows
// mostly, is small, or was drawn at another size before gets its whole raster.
TEST(PictureCacheParts, ABigPictureMostlyOffScreenIsMadeAsFarAsItShows) {
    CacheFixture f("parts", {"bg", "other", "little", "resized"});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        // Each raster made in the frame that asks for it (a 1000 x 1000 one is more than a frame makes).
        PictureCache cache(f.renderer, f.rt->log(), PictureCache::kDefaultBudgetBytes, SIZE_MAX);
        PictureCache::View v;
        auto texture_size = [&] {
            int w = 0, h = 0;
            SDL_QueryTexture(v.texture, nullptr, nullptr, &w, &h);
            return std::pair{w, h};
        };
        const PictureData* bg = f.picture("bg");
        ASSERT_TRUE(bg);
        const PictureCache::Part middle{0.4f, 0.3f, 0.6f, 0.7f};
        ASSERT_TRUE(cache.get(*bg, 1000, 1000, v, &middle));
        cache.end_frame();
        // 16 px of margin round 200 x 400 px of 1000 x 1000.
        EXPECT_EQ(texture_size(), (std::pair{232, 432}));
        EXPECT_FLOAT_EQ(v.part.x0, 0.384f);
        EXPECT_FLOAT_EQ(v.part.y1, 0.716f);
        EXPECT_EQ(cache.texture_bytes(), size_t(232 * 432 * 4));
        const PictureCache::Part nudged{0.41f, 0.31f, 0.61f, 0.71f};  // 10 px: inside the margin
        ASSERT_TRUE(cache.get(*bg, 1000, 1000, v, &nudged));
        cache.end_frame();
        EXPECT_EQ(cache.raster_count(), 1);
        const PictureCache::Part moved{0.5f, 0.3f, 0.7f, 0.7f};  // out of it: the whole picture
        ASSERT_TRUE(cache.get(*bg, 1000, 1000, v, &moved));
        cache.end_frame();
        EXPECT_EQ(cache.raster_count(), 2);
        EXPECT_EQ(texture_size(), (std::pair{1000, 1000}));
        EXPECT_EQ(v.part.x0, 0.0f);
        EXPECT_EQ(v.part.x1, 1.0f);
        ASSERT_TRUE(cache.get(*bg, 1000, 1000, v, &middle));  // and from then on
        EXPECT_EQ(texture_size(), (std::pair{1000, 1000}));

        struct Whole {
            const char* what;
            const char* name;
            float first_size;  // drawn at this size first, whole (0: not)
            float size;
            PictureCache::Part shown;
        };
        for (const Whole& c : {Whole{"mostly shown", "other", 0, 1000, {0.05f, 0.05f, 0.95f, 0.95f}},
                               Whole{"small (under a megabyte)", "little", 0, 400, {0.4f, 0.4f, 0.6f, 0.6f}},
                               Whole{"drawn at another size before", "resized", 500, 1000, {0.4f, 0.4f, 0.6f, 0.6f}}}) {
            const PictureData* p = f.picture(c.name);
            ASSERT_TRUE(p);
            if (c.first_size > 0) {
                ASSERT_TRUE(cache.get(*p, c.first_size, c.first_size, v));
                cache.end_frame();
            }
            ASSERT_TRUE(cache.get(*p, c.size, c.size, v, &c.shown));
            cache.end_frame();
            EXPECT_EQ(texture_size(), (std::pair{int(c.size), int(c.size)})) << c.what;
        }
    }
}

// An opaque background with detail all over, and a badge with see-through corners (drawn out
// of its aspect below).
const std::string kScenerySvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">)svg"
    R"svg(<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="#4af"/>)svg"
    R"svg(<stop offset="1" stop-color="#fea"/></linearGradient></defs><rect width="1920" height="1080" fill="url(#sky)"/>)svg"
    R"svg(<circle cx="700" cy="420" r="130" fill="#fff" stroke="#333" stroke-width="9"/>)svg"
    R"svg(<path d="M0 900 C 500 700, 1300 1000, 1920 820 L 1920 1080 L 0 1080 Z" fill="#3b5"/>)svg"
    R"svg(<rect x="955" y="200" width="3" height="700" fill="#000"/></svg>)svg";
const std::string kBadgeSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60">)svg"
    R"svg(<rect x="2" y="2" width="96" height="56" rx="14" fill="#e84a5f" stroke="#222" stroke-width="4"/>)svg"
    R"svg(<circle cx="50" cy="30" r="18" fill="#fff"/></svg>)svg";

// How two textures' texels differ: the most in any channel, and how many texels differ by more
// than 2 in some channel; -1 when their sizes differ or they cannot be read.
struct TexelDifference {
    int worst = -1;
    size_t over_2 = 0, texels = 0;
};
TexelDifference texel_difference(SDL_Texture* a, SDL_Texture* b) {
    TexelLock la(a), lb(b);
    TexelDifference d;
    if (!la.ok() || !lb.ok() || la.view().width != lb.view().width || la.view().height != lb.view().height) return d;
    d.worst = 0;
    for (int y = 0; y < la.view().height; ++y)
        for (int x = 0; x < la.view().width; ++x, ++d.texels) {
            const uint32_t p = la.view().argb_at(x, y), q = lb.view().argb_at(x, y);
            int most = 0;
            for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
            d.worst = std::max(d.worst, most);
            d.over_2 += most > 2;
        }
    return d;
}

// A screen asking for more raster pixels than a frame makes is drawn at once, its big pictures
// from quick rasters at a fraction of their size, and gets its own rasters over the frames
// that follow, each frame making no more than its share. They come out as they would have
// been made at once (a background's part, packed; a picture stretched out of its aspect; a
// small picture, always made at once), and the quick ones go.
TEST(PictureCachePacing, AScreenOfMorePixelsThanAFrameMakesComesOverTheNextFramesAsIfMadeAtOnce) {
    CacheFixture f("pacing", {"dot"}, {{"scenery", kScenerySvg}, {"badge", kBadgeSvg}});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        constexpr size_t kFrame = 200000;
        PictureCache paced(f.renderer, f.rt->log(), size_t(64) << 20, kFrame);
        PictureCache at_once(f.renderer, f.rt->log(), size_t(64) << 20, SIZE_MAX);
        const PictureData *scenery = f.picture("scenery"), *badge = f.picture("badge"), *dot = f.picture("dot");
        ASSERT_TRUE(scenery && badge && dot);
        const PictureCache::Part shown{0.1f, 0.1f, 0.9f, 0.9f};  // 1280 x 720 of 1600 x 900
        struct Views {
            PictureCache::View scenery, badge, dot;
        };
        auto screen = [&](PictureCache& cache, Views& v) {
            EXPECT_TRUE(cache.get(*scenery, 1600, 900, v.scenery, &shown));
            EXPECT_TRUE(cache.get(*badge, 700, 300, v.badge));
            EXPECT_TRUE(cache.get(*dot, 100, 100, v.dot));
        };
        Views whole, v;
        screen(at_once, whole);
        at_once.end_frame();
        ASSERT_EQ(at_once.rasters_to_come(), 0u);
        ASSERT_LT(whole.scenery.part.x1 - whole.scenery.part.x0, 0.9f) << "the background should be held as a part";

        screen(paced, v);  // the first frame: quick rasters of the two big ones, the small one whole
        int w = 0, h = 0;
        SDL_QueryTexture(v.scenery.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(std::pair(w, h), std::pair(400, 225)) << "a quarter of the background, whole";
        EXPECT_EQ(v.scenery.part.x0, 0.0f);
        EXPECT_EQ(v.scenery.part.x1, 1.0f);
        SDL_QueryTexture(v.badge.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(std::pair(w, h), std::pair(350, 150)) << "half the badge";
        EXPECT_EQ(texel_difference(v.dot.texture, whole.dot.texture).worst, 0) << "a small picture is made at once";
        EXPECT_EQ(paced.rasters_to_come(), 2u);
        EXPECT_TRUE(paced.settling());
        int frames = 1;
        for (; paced.rasters_to_come() > 0 && frames < 50; ++frames) {
            paced.end_frame();
            // A band may run past the frame's share: at most by one of the smallest bands.
            EXPECT_LE(paced.pixels_made_last_frame(), kFrame + 128 * 1024) << "frame " << frames;
            EXPECT_TRUE(paced.settling()) << "frame " << frames << ": the frame after the last is drawn too, to show it";
            screen(paced, v);
        }
        EXPECT_GE(frames, 4) << "1.2 million pixels should take several frames of 200,000";
        EXPECT_LT(frames, 50);
        paced.end_frame();
        EXPECT_FALSE(paced.settling());

        EXPECT_EQ(v.scenery.part.x0, whole.scenery.part.x0);
        EXPECT_EQ(v.scenery.part.y1, whole.scenery.part.y1);
        EXPECT_TRUE(v.scenery.opaque);
        EXPECT_TRUE(is_packed(v.scenery.texture)) << "an opaque background's part is kept at three bytes a pixel";
        EXPECT_FALSE(v.badge.opaque);
        // Band by band, each band's edges fall where the whole's do, to a fraction of a pixel: an
        // outline crossing a band's edge may be smoothed a shade differently there.
        for (const auto& [what, made, at_once_made] : {std::tuple{"background", v.scenery.texture, whole.scenery.texture},
                                                        std::tuple{"badge", v.badge.texture, whole.badge.texture}}) {
            const TexelDifference d = texel_difference(made, at_once_made);
            EXPECT_GE(d.worst, 0) << what;
            EXPECT_LE(d.worst, 8) << what;
            EXPECT_LE(d.over_2 * 1000, d.texels) << what << ": more than one texel in a thousand differs";
        }
        EXPECT_EQ(paced.texture_bytes(), at_once.texture_bytes()) << "the quick rasters should have gone";
        EXPECT_EQ(paced.raster_count(), at_once.raster_count() + 2) << "the two quick ones, and each other raster once";
    }
}

// A raster being made over frames is given up with its quick stand-in when its picture is not
// drawn in a frame (its screen has gone), and made again for a new size when the size changes.
TEST(PictureCachePacing, ARasterInTheMakingIsGivenUpWhenItsPictureGoesOrChangesSize) {
    CacheFixture f("pacing_gone", {}, {{"scenery", kScenerySvg}});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        PictureCache cache(f.renderer, f.rt->log(), size_t(64) << 20, 200000);
        const PictureData* scenery = f.picture("scenery");
        ASSERT_TRUE(scenery);
        PictureCache::View v;
        ASSERT_TRUE(cache.get(*scenery, 1000, 560, v));
        cache.end_frame();
        ASSERT_EQ(cache.rasters_to_come(), 1u);
        cache.end_frame();  // a frame without it
        EXPECT_EQ(cache.rasters_to_come(), 0u);
        EXPECT_EQ(cache.texture_bytes(), 0u) << "the quick raster and the texture begun should both have gone";

        ASSERT_TRUE(cache.get(*scenery, 1000, 560, v));
        cache.end_frame();
        for (int frame = 0; frame < 50 && (frame == 0 || cache.rasters_to_come() > 0); ++frame) {
            ASSERT_TRUE(cache.get(*scenery, 1100, 616, v));  // it grew, and holds
            cache.end_frame();
        }
        ASSERT_EQ(cache.rasters_to_come(), 0u);
        ASSERT_TRUE(cache.get(*scenery, 1100, 616, v));
        int w = 0, h = 0;
        SDL_QueryTexture(v.texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(std::pair(w, h), std::pair(1100, 616));
        EXPECT_EQ(cache.texture_bytes(), size_t(1100 * 616 * 4)) << "nothing of the first size left";
    }
}

// Rasters off screen for a few seconds of game time give their memory back, whether frames
// are drawn in between or not (a resting screen draws none); one on screen is kept however
// long it stays, and the cache says when the next one will be due.
TEST(PictureCacheIdle, FreesRastersOffScreenForAWhile) {
    CacheFixture f("idle", {"a", "b"});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    {
        constexpr size_t kOne = 50 * 50 * 4;
        constexpr double kIdle = PictureCache::kIdle_s;
        PictureCache cache(f.renderer, f.rt->log());
        const PictureData *a = f.picture("a"), *b = f.picture("b");
        ASSERT_TRUE(a && b);
        PictureCache::View v;
        auto frame = [&](double at_s, std::initializer_list<const PictureData*> drawn) {
            cache.begin_frame(at_s);
            for (const PictureData* p : drawn) EXPECT_TRUE(cache.get(*p, 50, 50, v));
            cache.end_frame();
        };
        frame(0, {a, b});
        EXPECT_EQ(cache.next_release_s(), INFINITY) << "both are on screen";
        frame(1, {a});  // b leaves the screen, last drawn at 0
        EXPECT_DOUBLE_EQ(cache.next_release_s(), kIdle);
        EXPECT_FALSE(cache.release_idle(kIdle - 0.01));
        EXPECT_EQ(cache.texture_bytes(), 2 * kOne);
        EXPECT_TRUE(cache.release_idle(kIdle));  // no frame drawn since: still freed
        EXPECT_EQ(cache.texture_bytes(), kOne);
        EXPECT_EQ(cache.next_release_s(), INFINITY);
        EXPECT_FALSE(cache.release_idle(1000)) << "a is on screen: kept however long";
        EXPECT_EQ(cache.texture_bytes(), kOne);
        frame(1000, {b});  // made again when drawn again; now a is off screen
        EXPECT_EQ(cache.raster_count(), 3);
        EXPECT_DOUBLE_EQ(cache.next_release_s(), 1 + kIdle) << "a's idle time counts from its last drawn frame";
        frame(1001, {a, b});  // drawn again before anything freed it: kept
        EXPECT_FALSE(cache.release_idle(1001 + kIdle));
        EXPECT_EQ(cache.raster_count(), 3);
    }
}

// A label whose text changes every frame (a countdown in milliseconds) makes a new rendering
// each frame: those off screen stay within the labels' budget, the least recently drawn going
// first, and what is on screen is kept even past it. A label is only as wide as its lines.
TEST(TextCacheBudget, AChangingLabelHoldsNoMoreThanTheBudget) {
    CacheFixture f("labels", {});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    if (!copy_andika(f.dir)) GTEST_SKIP() << "Andika is not installed";
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true) << TTF_GetError();
    {
        constexpr size_t kBudget = size_t(256) << 10;
        TextCache texts(f.renderer, f.rt->log(), f.dir.string(), kBudget);
        auto frame = [&](double at_s, std::initializer_list<std::string> labels) {
            texts.begin_frame(at_s);
            for (const std::string& l : labels) EXPECT_TRUE(texts.get("fonts/Andika-Regular.ttf", 40, l, 1000, TextAlign::Center));
            texts.end_frame();
        };
        frame(0, {"00:05:000"});
        const size_t one = texts.texture_bytes();
        const TextCache::Rendered* r = texts.get("fonts/Andika-Regular.ttf", 40, "00:05:000", 1000, TextAlign::Center);
        ASSERT_TRUE(r);
        EXPECT_LT(r->width_px, 400) << "as wide as its text, not as its wrap width";
        ASSERT_GT(one, 0u);
        ASSERT_LT(4 * one, kBudget) << "the budget should hold a few";
        for (int k = 1; k <= 120; ++k) {  // two seconds of frames, each with a new text
            char text[32];
            std::snprintf(text, sizeof text, "00:%02d:%03d", (5000 - k * 17) / 1000, (5000 - k * 17) % 1000);
            frame(k / 60.0, {text});
            EXPECT_LE(texts.texture_bytes(), kBudget + one) << "frame " << k;
        }
        // Many labels on screen at once: all are kept, over the budget, while they are shown.
        std::vector<std::string> many;
        for (int k = 0; k < 40; ++k) many.push_back("label " + std::to_string(k));
        texts.begin_frame(3);
        for (const std::string& l : many) ASSERT_TRUE(texts.get("fonts/Andika-Regular.ttf", 40, l, 1000, TextAlign::Center));
        texts.end_frame();
        const size_t shown = texts.texture_bytes();
        EXPECT_GT(shown, kBudget);
        texts.begin_frame(3.02);
        for (const std::string& l : many) {
            const TextCache::Rendered* r = texts.get("fonts/Andika-Regular.ttf", 40, l, 1000, TextAlign::Center);
            ASSERT_TRUE(r && r->texture) << l;
        }
        texts.end_frame();
        EXPECT_EQ(texts.texture_bytes(), shown) << "a label on screen was made again or dropped";
    }
}

// A new screen lets the last one's labels and fonts go at once; its own labels are made again
// from the font, opened anew, the same pixels as before.
TEST(TextCacheBudget, ANewScreenLetsTheLastOnesLabelsAndFontsGo) {
    CacheFixture f("labels_cleared", {});
    ASSERT_TRUE(f.renderer) << SDL_GetError();
    if (!copy_andika(f.dir)) GTEST_SKIP() << "Andika is not installed";
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true) << TTF_GetError();
    TextCache texts(f.renderer, f.rt->log(), f.dir.string());
    auto pixels_of = [&](const std::string& text) {
        texts.begin_frame(0);
        const TextCache::Rendered* r = texts.get("fonts/Andika-Regular.ttf", 60, text, 2000, TextAlign::Center);
        texts.end_frame();
        std::vector<uint32_t> out;
        if (!r) return out;
        const TexelLock lock(r->texture);
        if (!lock.ok()) return out;
        for (int y = 0; y < lock.view().height; ++y)
            for (int x = 0; x < lock.view().width; ++x) out.push_back(lock.view().argb_at(x, y));
        return out;
    };
    const std::vector<uint32_t> before = pixels_of("Tapland");
    ASSERT_FALSE(before.empty());
    EXPECT_FALSE(TextCache(f.renderer, f.rt->log(), f.dir.string()).clear()) << "nothing held, nothing freed";
    EXPECT_TRUE(texts.clear());
    EXPECT_EQ(texts.texture_bytes(), 0u);
    EXPECT_EQ(pixels_of("Tapland"), before);
}

// A background covers its whole view box, but its raster's size is the scaled size rounded up,
// so its last column (or row) is only partly covered: still it counts as opaque, whole, so that
// it is copied rather than blended over the screen every frame. A picture with transparent
// parts keeps them, edge included.
TEST(Rasterise, ABackgroundsRoundedEdgeIsClosed) {
    const fs::path dir = fs::temp_directory_path() / ("tapland_edge_" + std::to_string(::getpid()));
    write(dir / "bg.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080"><rect width="1920" height="1080" fill="#3a7"/></svg>)");
    write(dir / "dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080"><circle cx="960" cy="540" r="500" fill="#3a7"/></svg>)");
    auto alpha_at = [](SDL_Surface* s, int x, int y) {
        Uint32 p;
        std::memcpy(&p, static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4, 4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
        return a;
    };
    // 100 px high: 177.8 px wide, made 178.
    SDL_Surface* bg = rasterise((dir / "bg.svg").string(), 178, 100);
    ASSERT_TRUE(bg);
    ASSERT_EQ(bg->w, 178);
    int see_through = 0;
    for (int y = 0; y < bg->h; ++y)
        for (int x = 0; x < bg->w; ++x) see_through += alpha_at(bg, x, y) != 255;
    EXPECT_EQ(see_through, 0) << "the background's edge is not opaque";
    SDL_FreeSurface(bg);
    SDL_Surface* dot = rasterise((dir / "dot.svg").string(), 178, 100);
    ASSERT_TRUE(dot);
    EXPECT_EQ(alpha_at(dot, dot->w - 1, dot->h / 2), 0) << "a transparent edge was filled";
    EXPECT_EQ(alpha_at(dot, dot->w / 2, dot->h / 2), 255);
    SDL_FreeSurface(dot);
    fs::remove_all(dir);
}

// A part of a picture made on its own has the whole raster's pixels there: the game's
// backgrounds (larger than the screen, with gradients, curves and outlines) at the size they
// are drawn on a 1280 x 720 window, seen through windows at their middle, corners and edges.
TEST(Rasterise, APartHasTheWholeRastersPixels) {
    const char* source = std::getenv("TAPLAND_SOURCE");
    const fs::path content = fs::path(source ? source : ".") / "content";
    struct Window {
        int x0, y0, x1, y1;
    };
    const Window windows[] = {{233, 124, 1545, 876}, {0, 0, 700, 400}, {1000, 500, 1778, 1000}, {5, 0, 1778, 1000}};
    // And one whose size is not its view box's: its units are scaled to its size.
    const fs::path dir = fs::temp_directory_path() / ("tapland_part_" + std::to_string(::getpid()));
    write(dir / "half.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 1920 1080">)svg"
                            R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fc4"/>)svg"
                            R"svg(<stop offset="1" stop-color="#36c"/></linearGradient></defs><rect width="1920" height="1080" fill="url(#g)"/>)svg"
                            R"svg(<circle cx="1200" cy="700" r="333" fill="#fff" stroke="#222" stroke-width="17"/></svg>)svg");
    for (const std::string name : {"bg_menu", "bg_title", "bg_classroom", "bg_meadow", "half"}) {
        const std::string file =
            name == "half" ? (dir / "half.svg").string() : (content / "pictures/ui" / (name + ".svg")).string();
        // Drawn 1778.7 px wide: asked for at 1779 px, made 1778 (the aspect's rounding).
        SDL_Surface* whole = rasterise(file, 1779, 1000);
        ASSERT_TRUE(whole) << name;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
        for (const Window& window : windows) {
            RasterPart w{window.x0, window.y0, window.x1, window.y1};
            SCOPED_TRACE(testing::Message() << name << " at " << w.x0 << "," << w.y0 << " to " << w.x1 << "," << w.y1);
            SDL_Surface* part = rasterise_part(file, 1779, 1000, w);
            ASSERT_TRUE(part);
            EXPECT_EQ(w.whole_w, whole->w);
            EXPECT_EQ(w.whole_h, whole->h);
            ASSERT_EQ(part->w, w.x1 - w.x0);
            ASSERT_EQ(part->h, w.y1 - w.y0);
            SDL_Surface* mine = SDL_ConvertSurfaceFormat(part, SDL_PIXELFORMAT_ARGB8888, 0);
            double total = 0;
            int off = 0;  // pixels more than a few levels off
            for (int y = 0; y < mine->h; ++y)
                for (int x = 0; x < mine->w; ++x) {
                    const Uint8* p = static_cast<const Uint8*>(mine->pixels) + size_t(y) * size_t(mine->pitch) + size_t(x) * 4;
                    const Uint8* q = static_cast<const Uint8*>(argb->pixels) + size_t(y + w.y0) * size_t(argb->pitch) +
                                     size_t(x + w.x0) * 4;
                    int worst = 0;
                    for (int c = 0; c < 4; ++c) {
                        worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
                        total += std::abs(int(p[c]) - int(q[c]));
                    }
                    off += worst > 16;
                }
            // The part's coordinates are summed differently, so a level here and there differs.
            // One misplaced by a pixel, or scaled a hair off, is off along every edge.
            const double pixels = double(mine->w) * double(mine->h);
            EXPECT_LT(total / (4 * pixels), 0.01);
            EXPECT_LT(off / pixels, 1e-4) << off << " pixels off";
            SDL_FreeSurface(mine);
            SDL_FreeSurface(part);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(whole);
    }
    // A part reaching past the raster is kept within it; an empty one is not made, nor one of
    // a file not there. One of a picture drawn out of its aspect is stretched as the whole is.
    const std::string menu = (content / "pictures/ui/bg_menu.svg").string();
    RasterPart past{1700, 900, 1900, 1100};
    SDL_Surface* edge = rasterise_part(menu, 1779, 1000, past);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->w, 78);
    EXPECT_EQ(past.x1, 1778);
    EXPECT_EQ(past.y1, 1000);
    SDL_FreeSurface(edge);
    RasterPart empty{10, 10, 10, 20}, some{0, 0, 100, 100};
    EXPECT_EQ(rasterise_part(menu, 1779, 1000, empty), nullptr);
    SDL_Surface* stretched_part = rasterise_part(menu, 1778, 800, some);
    SDL_Surface* stretched = rasterise(menu, 1778, 800);
    ASSERT_TRUE(stretched_part && stretched);
    EXPECT_EQ(stretched->w, 1778);
    EXPECT_EQ(stretched->h, 800);
    EXPECT_EQ(std::pair(stretched_part->w, stretched_part->h), std::pair(100, 100));
    EXPECT_EQ(std::pair(some.whole_w, some.whole_h), std::pair(1778, 800));
    {
        SDL_Surface* a = SDL_ConvertSurfaceFormat(stretched_part, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* b = SDL_ConvertSurfaceFormat(stretched, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_TRUE(a && b);
        int worst = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const uint32_t p = static_cast<const uint32_t*>(a->pixels)[y * (a->pitch / 4) + x];
                const uint32_t q = static_cast<const uint32_t*>(b->pixels)[y * (b->pitch / 4) + x];
                for (int shift = 0; shift < 32; shift += 8) worst = std::max(worst, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
            }
        EXPECT_LE(worst, 2) << "the part is not the whole stretched picture's";
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    SDL_FreeSurface(stretched_part);
    SDL_FreeSurface(stretched);
    EXPECT_EQ(rasterise_part((content / "pictures/ui/none.svg").string(), 1778, 1000, some), nullptr);
    fs::remove_all(dir);
}

#if defined(__linux__) && !defined(__ANDROID__)
// Opening the window hands X's input method an empty compose table for the start-up only: the
// variable that does it is gone again afterwards (a browser the game opens inherits the
// environment), and one the user set is never touched.
TEST(WindowStart, LeavesTheComposeTableVariableAsItWas) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ComponentRegistry registry;
    Runtime rt(registry, RuntimeOptions{});
    for (const char* before : {static_cast<const char*>(nullptr), "/home/someone/.XCompose"}) {
        SCOPED_TRACE(before ? before : "unset");
        if (before) setenv("XCOMPOSEFILE", before, 1);
        else unsetenv("XCOMPOSEFILE");
        DisplayOptions o;
        o.width_px = 64;
        o.height_px = 36;
        std::string error;
        auto display = Display::create(rt, o, error);
        ASSERT_TRUE(display) << error;
        const char* after = std::getenv("XCOMPOSEFILE");
        if (before) {
            ASSERT_TRUE(after);
            EXPECT_STREQ(after, before);
        } else {
            EXPECT_EQ(after, nullptr) << after;
        }
    }
    unsetenv("XCOMPOSEFILE");
}
#endif

// The first picture fills a real window (SDL's dummy video driver, software renderer) at once,
// before anything is drawn; a screenshot then shows it, and the first drawn frame replaces it.
// A picture that cannot be read leaves the window as it was and says which file; headless
// there is no window to show it in.
TEST(FirstPicture, FillsTheWindowUntilTheFirstFrameIsDrawn) {
    const fs::path dir = fs::temp_directory_path() / ("tapland_first_" + std::to_string(::getpid()));
    write(dir / "red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9"><rect width="16" height="9" fill="#ff0000"/></svg>)");
    write(dir / "broken.svg", "<svg");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    ComponentRegistry registry;
    RuntimeOptions ro;
    ro.content_dir = dir.string();
    Runtime rt(registry, std::move(ro));
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        DisplayOptions o;
        o.headless = headless;
        o.width_px = 320;  // not the picture's aspect at the coarse raster: its edge still covers
        o.height_px = 180;
        std::string error;
        auto display = Display::create(rt, o, error);
        ASSERT_TRUE(display) << error;
        const auto centre = [&] {
            FrameImage f;
            std::string e;
            EXPECT_TRUE(display->read_frame(f, e)) << e;
            return std::pair{f.pixel(f.width_px / 2, f.height_px / 2), f.pixel(f.width_px - 1, f.height_px - 1)};
        };
        const auto before = centre();
        for (const char* bad : {"missing.svg", "broken.svg", "missing.png"}) {
            const std::string file = (dir / bad).string();
            error.clear();
            EXPECT_EQ(display->show_first_picture(file, error), headless) << bad;
            if (!headless) {
                EXPECT_NE(error.find(file), std::string::npos) << error;
            }
            EXPECT_EQ(centre(), before) << bad;
        }
        error.clear();
        EXPECT_TRUE(display->show_first_picture((dir / "red.svg").string(), error)) << error;
        const auto [middle, corner] = centre();
        if (headless) {
            EXPECT_EQ(std::pair(middle, corner), before);
            continue;
        }
        EXPECT_COLOR(middle, kRed);
        EXPECT_COLOR(corner, kRed);
        rt.step();  // the first frame: the empty scene's sky
        EXPECT_FALSE(near(centre().first, kRed, 60)) << hex(centre().first);
    }
    fs::remove_all(dir);
}

// The game ships the window's first picture as a small PNG made from the title's background
// (tools/art/first_picture.c): it must still be that picture, so that the window does not open
// on yesterday's title and jump when the title is drawn.
TEST(FirstPicture, TheShippedPictureIsTheTitleBackground) {
    const char* source = std::getenv("TAPLAND_SOURCE");
    const fs::path content = fs::path(source ? source : ".") / "content";
    std::ifstream settings(content / "settings.json");
    const std::string text((std::istreambuf_iterator<char>(settings)), std::istreambuf_iterator<char>());
    const std::string field = "\"first_picture\": \"";
    const size_t at = text.find(field);
    ASSERT_NE(at, std::string::npos) << "content/settings.json names no first picture";
    const std::string name = text.substr(at + field.size(), text.find('"', at + field.size()) - at - field.size());
    FrameImage shipped;
    std::string error;
    ASSERT_TRUE(load_png((content / name).string(), shipped, error)) << error;
    SDL_Surface* made = rasterise((content / "pictures/ui/bg_title.svg").string(), shipped.width_px, shipped.height_px);
    ASSERT_TRUE(made) << "cannot rasterise the title's background";
    FrameImage fresh;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(made);
    ASSERT_TRUE(rgba);
    ASSERT_EQ(rgba->w, shipped.width_px);
    ASSERT_EQ(rgba->h, shipped.height_px);
    double total = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch) + size_t(x) * 4;
            const uint32_t q = shipped.pixel(x, y);
            for (int c = 0; c < 3; ++c) total += std::abs(int(p[c]) - int((q >> (24 - 8 * c)) & 0xff));
        }
    SDL_FreeSurface(rgba);
    EXPECT_LT(total / (3.0 * shipped.width_px * shipped.height_px), 2.0)
        << name << " is not the title's background any more: run tools/art/build.sh";
}

}  // namespace
}  // namespace tapland
