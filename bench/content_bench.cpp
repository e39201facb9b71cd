// Start-up cost of the game's content: building scene 0 from content/ (parse, templates, every
// field, every picture and clip header) into a fresh runtime. Run from the source folder, or set
// TAPLAND_SOURCE to it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/register.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {
namespace {

std::string content_dir() {
    const char* src = std::getenv("TAPLAND_SOURCE");
    return std::string(src ? src : ".") + "/content";
}

int count_objects(const GameObject& o, int& components) {
    int n = 1;
    components += int(o.components().size());
    for (const auto& c : o.children()) n += count_objects(*c, components);
    return n;
}

void BM_LoadTheGamesScene(benchmark::State& state) {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        register_all_types(r);
        return r;
    }();
    const std::string dir = content_dir();
    for (auto _ : state) {
        RuntimeOptions options;
        options.content_dir = dir;
        Runtime rt(registry, std::move(options));
        ContentLoader loader(rt, dir);
        ContentError error;
        if (!loader.load_scene_list(error) || !loader.load_scene(0, error)) {
            state.SkipWithError(error.formatted().c_str());
            return;
        }
        int components = 0;
        state.counters["objects"] = count_objects(rt.root(), components);
        state.counters["components"] = components;
    }
}
BENCHMARK(BM_LoadTheGamesScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapland
