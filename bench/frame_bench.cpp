// One headless frame of a busy scene: 500 sprites, 50 labels and 200 colliders, updated and
// drawn by the software renderer at 1280 x 720. The "update only" case runs the same scene
// without a display, so the drawing's share can be read off.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/sdl/display.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "platform/core/ui_events.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

// Turns its object a little every frame, so that every sprite's matrix changes.
struct Spinner : Component {
    float degrees_per_s = 30;
    void on_frame() override {
        Vec3 e = object().local_euler();
        e.z += degrees_per_s * runtime().frame_time_s();
        object().set_local_euler(e);
    }
};

fs::path make_content() {
    const fs::path dir = fs::temp_directory_path() / "tapland_frame_bench";
    fs::create_directories(dir / "fonts");
    const char* colours[] = {"#e84a5f", "#2a9d8f", "#f4a261", "#457b9d", "#8ac926"};
    for (int i = 0; i < 5; ++i) {
        std::ofstream(dir / ("card" + std::to_string(i) + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 140">)"
            << R"(<rect x="4" y="4" width="92" height="132" rx="14" fill=")" << colours[i]
            << R"(" stroke="#222" stroke-width="6"/><circle cx="50" cy="70" r="28" fill="#fff"/></svg>)";
    }
    const fs::path andika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    if (fs::exists(andika) && !fs::exists(dir / "fonts/Andika-Regular.ttf")) fs::copy_file(andika, dir / "fonts/Andika-Regular.ttf");
    return dir;
}

// `spinning`: whether every sprite turns each frame (a rotated quad takes the software
// rasteriser's slow path) or they all stand upright.
void build_scene(Runtime& rt, bool spinning) {
    GameObject& root = rt.root();
    root.set_local_scale({10.0f / 1080, 10.0f / 1080, 1});
    GameObject& world = root.add_child("world");
    for (int i = 0; i < 500; ++i) {
        GameObject& o = world.add_child("s" + std::to_string(i));
        o.set_local_position({float(i % 25) * 76 - 912, float(i / 25) * 52 - 494, 0});
        auto& s = o.add<SpriteRenderer>();
        s.sprite = rt.assets().picture("card" + std::to_string(i % 5) + ".svg");
        s.size = {70, 98};
        s.sorting_order = i % 7;
        if (spinning) o.add<Spinner>().degrees_per_s = float(10 + i % 40);
        if (i < 200) o.add<Collider>().size = {70, 98};
    }
    for (int i = 0; i < 50; ++i) {
        GameObject& o = root.add_child("label" + std::to_string(i));
        o.set_local_position({float(i % 10) * 190 - 855, float(i / 10) * 200 - 400, 0});
        auto& t = o.add<Text>();
        t.text = "Apple " + std::to_string(i);
        t.size = {180, 60};
        t.font_size = 40;
    }
}

struct Bench {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<Display> display;
    Bench(bool draw, bool spinning) {
        register_ui_types(registry);
        registry.add(Collider::describe());
        RuntimeOptions o;
        o.content_dir = make_content().string();
        rt = std::make_unique<Runtime>(registry, std::move(o));
        bind_ui_events(*rt);
        if (draw) {
            DisplayOptions d;
            d.headless = true;
            d.always_redraw = true;  // every frame drawn whole, also when nothing moved
            std::string error;
            display = Display::create(*rt, d, error);
            if (!display) std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
        }
        build_scene(*rt, spinning);
        rt->step_frames(3);  // rasters and labels are made once, outside the timing
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Bench b(true, state.range(0) != 0);
    if (!b.display) {
        state.SkipWithError("no headless display");
        return;
    }
    for (auto _ : state) b.rt->step();
}
BENCHMARK(BM_HeadlessFrame)->ArgName("spinning")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameUpdateOnly(benchmark::State& state) {
    Bench b(false, true);
    for (auto _ : state) b.rt->step();
}
BENCHMARK(BM_HeadlessFrameUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapland
