#pragma once
// The whole game on its own content, headless with a virtual clock, stepped to the menu.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/register.hpp"
#include "platform/core/ads.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_control.hpp"
#include "platform/core/ui_events.hpp"

namespace tapland {

inline std::string game_content_dir() {
    const char* source = std::getenv("TAPLAND_SOURCE");
    return std::string(source ? source : ".") + "/content";
}

struct GameOnMenu : ::testing::Test {
    static constexpr double kMenuShown_s = 6.5;  // the title hands over to the menu at 6.2 s

    GameOnMenu() : GameOnMenu(game_content_dir(), nullptr) {}

    // The game on another content folder, with more types where `add_types` adds them.
    GameOnMenu(const std::string& content_dir, void (*add_types)(ComponentRegistry&)) {
        register_all_types(registry);
        if (add_types) add_types(registry);
        RuntimeOptions o;
        o.seed = 11;
        o.content_dir = content_dir;
        rt = make_runtime(registry, std::move(o));
        // No ad ever loads: a test ad over the game would take the taps these tests make.
        rt->ads().set_fill(AdFill::Off);
        rt->log().add_sink(&log);
        ContentLoader loader(*rt, content_dir);
        ContentError error;
        EXPECT_TRUE(loader.load_scene_list(error) && loader.load_scene(0, error)) << error.formatted();
        bind_ui_events(*rt);
        rt->step_seconds(kMenuShown_s);
    }

    ComponentRegistry registry;
    std::unique_ptr<RuntimeControl> rt;
    CaptureSink log;
};

}  // namespace tapland
