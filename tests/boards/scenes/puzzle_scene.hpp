#pragma once
// A small game scene built in code for the puzzle boards' tests: the root with Global, a sound
// registry whose entries have no clip (nothing sounds, but every play is traced), the shared
// effect objects, and helpers to tap, press, drag and release by world point.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "boards/puzzle/register.hpp"
#include "platform/core/platform_types.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "shell/AudioManager.hpp"
#include "shell/Global.hpp"
#include "shell/Property.hpp"
#include "shell/register.hpp"

namespace tapland::puzzle_test {

inline ComponentRegistry puzzle_registry() {
    ComponentRegistry r;
    register_platform_types(r);
    register_shell_types(r);
    register_puzzle_types(r);
    return r;
}

inline RuntimeOptions seeded(uint64_t seed) {
    RuntimeOptions o;
    o.seed = seed;
    return o;
}

struct PuzzleScene : ::testing::Test {
    ComponentRegistry registry = puzzle_registry();
    CaptureSink log;  // outlives the runtime, which may log while it goes
    Runtime rt;
    Global* global = nullptr;
    GameObject* star = nullptr;
    GameObject* go = nullptr;
    GameObject* success_effect = nullptr;

    explicit PuzzleScene(uint64_t seed = 5) : rt(registry, seeded(seed)) {
        // The registry's reset puts every class-wide field back, as a new game does.
        registry.reset_class_wide();
        rt.log().add_sink(&log);
        rt.log().set_tracing(true);
        GameObject& root = rt.root();
        auto sounds = std::make_unique<AudioManager>();
        for (const char* name : {"hit", "dog", "cat", "cow", "pig"}) sounds->sounds.push_back(SoundEntry{name});
        root.add_child("Audio").attach(std::move(sounds));
        star = &root.add_child("star", false);
        go = &root.add_child("go", false);
        success_effect = &root.add_child("success_fx", false);
        for (const char* shown_later : {"Title", "Category1", "Exit"}) root.add_child(shown_later, false);
        GameObject& sound = root.add_child("sound", false);
        global = &root.add<Global>();
        global->star_effect = star;
        global->go_effect = go;
        global->Success_effect = success_effect;
        global->sound = &sound;
        rt.step();  // Global starts; its start-up steps are not what these tests look at
        log.lines.clear();
    }

    GameObject& level(const std::string& name) { return rt.root().add_child(name, false); }

    // A sprite of `size` local units at (x, y) under `parent`.
    GameObject& sprite(GameObject& parent, const std::string& name, float x, float y, Vec2 size = {1, 1}) {
        GameObject& o = parent.add_child(name);
        o.set_local_position({x, y, 0});
        o.add<SpriteRenderer>().size = size;
        return o;
    }

    void press_at(Vec3 world) {
        rt.input().queue_press(rt.camera().world_to_screen(world));
        rt.step();
    }
    void move_to(Vec3 world) {
        rt.input().queue_move(rt.camera().world_to_screen(world));
        rt.step();
    }
    void release() {
        rt.input().queue_release();
        rt.step();
    }
    // Presses and releases at a world point: the press is seen in the first of the two frames.
    void tap_at(Vec3 world) {
        press_at(world);
        release();
    }
    void tap(const GameObject& item) { tap_at(item.world_position()); }
    // Presses on `from`, moves in `steps` frames in a straight line to `to` and lets go one frame
    // after the last step, as the game's driver does.
    void drag(Vec3 from, Vec3 to, int steps = 12) {
        press_at(from);
        for (int i = 1; i <= steps; ++i) {
            const float f = float(i) / float(steps);
            move_to({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, 0});
        }
        rt.step();
        release();
    }

    std::vector<std::string> take_sounds() {
        const std::string prefix = "sound play ";
        std::vector<std::string> out;
        for (const LogLine& l : log.lines)
            if (l.level == LogLevel::Trace && l.text.rfind(prefix, 0) == 0) out.push_back(l.text.substr(prefix.size()));
        return out;
    }
    std::vector<std::string> info_lines() const {
        std::vector<std::string> out;
        for (const LogLine& l : log.lines)
            if (l.level == LogLevel::Info) out.push_back(l.text);
        return out;
    }
    int errors() const {
        int n = 0;
        for (const LogLine& l : log.lines) n += l.level == LogLevel::Error;
        return n;
    }
    void forget_log() { log.lines.clear(); }

    GameObject& at(std::string_view path) {
        GameObject* o = rt.find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : rt.root();
    }
};

inline void expect_near3(Vec3 got, Vec3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

}  // namespace tapland::puzzle_test
