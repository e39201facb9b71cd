// Each board of the game as a child sees it: the game's own content, the title played out, the
// board opened from its menu button, and then one frame's update (everything but drawing) and
// one headless software draw of the whole board at 1280 x 720. Board 0 is the menu, board n the
// activity numbered n in the registry. Run from the source folder, or set TAPLAND_SOURCE to it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/driver.hpp"
#include "app/register.hpp"
#include "app/script.hpp"
#include "boards/registry.hpp"
#include "platform/core/ads.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui_events.hpp"
#include "platform/sdl/display.hpp"

namespace tapland {
namespace {

// The activities, numbered 1 to n.
int board_count() { return int(game_activities().size()); }

std::string content_dir() {
    const char* src = std::getenv("TAPLAND_SOURCE");
    return std::string(src ? src : ".") + "/content";
}

const ComponentRegistry& registry() {
    static const ComponentRegistry r = [] {
        ComponentRegistry reg;
        register_all_types(reg);
        return reg;
    }();
    return r;
}

// The game at board `board` (0: the menu), one second after it opened.
struct Game {
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<ContentLoader> loader;
    std::unique_ptr<Display> display;
    std::unique_ptr<Driver> driver;
    std::function<void()> draw;
    std::string error;

    explicit Game(int board) {
        RuntimeOptions o;
        o.content_dir = content_dir();
        o.seed = 1;
        rt = std::make_unique<Runtime>(registry(), std::move(o));
        rt->ads().set_fill(AdFill::Off);  // an app-open ad would cover the menu and take the tap
        loader = std::make_unique<ContentLoader>(*rt, content_dir());
        DisplayOptions d;
        d.headless = true;
        d.always_redraw = true;  // every draw below is a whole frame
        display = Display::create(*rt, d, error);
        if (!display) return;
        ContentError e;
        if (!loader->load_scene_list(e) || !loader->load_scene(0, e)) {
            error = e.formatted();
            return;
        }
        rt->scene_loader = [this](int n) {
            ContentError e2;
            loader->load_scene(n, e2);
        };
        bind_ui_events(*rt);
        const Activity* activity = board > 0 ? game_activities().find(board) : nullptr;
        if (board > 0 && !activity) {
            error = "no activity " + std::to_string(board);
            return;
        }
        ScriptError se;
        const std::string text = activity ? "7.0 tap " + activity->menu_button + "\n" : "";
        auto commands = parse_script(text, se);
        if (!commands) {
            error = se.message;
            return;
        }
        driver = std::make_unique<Driver>(*rt, "board_bench", std::move(*commands), DriverHooks{});
        driver->bind();
        draw = rt->draw;
        rt->draw = nullptr;  // the title and the opening are played out without drawing
        rt->step_seconds(7.5);
        rt->draw = draw;
        rt->step_frames(30);  // the board's pictures and labels are made outside the timing
        if (driver->failed()) error = driver->failure();
        const GameObject* shown = rt->find(activity ? activity->name : "Category1");
        if (error.empty() && !(shown && shown->active_in_hierarchy())) error = "the board did not open";
    }
};

void BM_BoardUpdate(benchmark::State& state) {
    Game g(int(state.range(0)));
    if (!g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    g.rt->draw = nullptr;
    for (auto _ : state) g.rt->step();
}
BENCHMARK(BM_BoardUpdate)->ArgName("board")->DenseRange(0, board_count())->Unit(benchmark::kMicrosecond);

void BM_BoardDraw(benchmark::State& state) {
    Game g(int(state.range(0)));
    if (!g.error.empty()) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    for (auto _ : state) g.draw();
}
BENCHMARK(BM_BoardDraw)->ArgName("board")->DenseRange(0, board_count())->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapland
