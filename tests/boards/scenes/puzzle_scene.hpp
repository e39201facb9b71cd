#pragma once
// The puzzle boards in a small game scene: the shell scene (GameController, the sound registry, the
// shared effects, activity 6 with its two jigsaw objects) with the puzzle types and the sounds
// they play as registry entries without clips (nothing sounds, but every play is traced), and
// helpers to tap, press, drag and release by world point.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "boards/puzzle/register.hpp"
#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "tests/shell/scenes/shell_scene.hpp"

namespace tapland::puzzle_test {

struct PuzzleScene : shell_test::ShellScene {
    GameObject* star = nullptr;
    GameObject* go = nullptr;
    GameObject* success_effect = nullptr;

    explicit PuzzleScene(uint64_t seed = 5) : ShellScene(seed) {
        register_puzzle_types(registry);
        for (const char* name : {"hit", "dog", "cat", "cow", "pig"}) audio->sounds.push_back(SoundEntry{name});
        star = global->star_burst;
        go = global->go_arrow;
        success_effect = global->success_effect;
        to_menu();  // the start-up and its sounds are not what these tests look at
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

    // The names the registry was asked to play ("sound play NAME"), in order.
    std::vector<std::string> take_sounds() {
        const std::string prefix = "sound play ";
        std::vector<std::string> out;
        for (const std::string& t : texts_at(LogLevel::Trace))
            if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
        return out;
    }
    std::vector<std::string> info_lines() const { return texts_at(LogLevel::Info); }
    int errors() const { return lines_at(LogLevel::Error); }
    void forget_log() { log.lines.clear(); }
};

inline void expect_near3(Vec3 got, Vec3 want, float tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

}  // namespace tapland::puzzle_test
