#pragma once
// A small game scene built in code for the tap-to-learn boards' tests: the root with GameController and a
// sound registry whose entries have no clip (nothing sounds, but every play and stop is traced),
// the star burst object, and helpers to lay out boards of sprite items and tap them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boards/learn/register.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/platform_types.hpp"
#include "platform/core/runtime_control.hpp"
#include "platform/core/ui.hpp"
#include "shell/sound_registry.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/register.hpp"

namespace tapland::learn_test {

inline ComponentRegistry learn_registry() {
    ComponentRegistry r;
    register_platform_types(r);
    register_shell_types(r);
    register_learn_types(r);
    return r;
}

inline RuntimeOptions seeded(uint64_t seed) {
    RuntimeOptions o;
    o.seed = seed;
    return o;
}

// Every sound the boards of this layer play, as registry entries without clips.
inline std::vector<std::string> learn_sounds() {
    std::vector<std::string> names{"drum", "no", "apple", "bat and ball", "dog", "elephant", "del", "remove",
                                   "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
                                   "key", "pop", "moo"};
    for (int k = 1; k <= 27; ++k) names.push_back(std::to_string(k));  // the picture book counts to 27
    for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
    return names;
}

struct LearnScene : ::testing::Test {
    ComponentRegistry registry = learn_registry();
    CaptureSink log;  // outlives the runtime, which may log while it goes
    std::unique_ptr<RuntimeControl> runtime;
    RuntimeControl& rt;
    GameController* controller = nullptr;
    SoundRegistry* audio = nullptr;
    GameObject* star = nullptr;

    explicit LearnScene(uint64_t seed = 11) : runtime(make_runtime(registry, seeded(seed))), rt(*runtime) {
        rt.log().add_sink(&log);
        rt.log().set_tracing(true);
        GameObject& root = rt.root();
        auto registry_component = std::make_unique<SoundRegistry>();
        for (const std::string& name : learn_sounds()) registry_component->sounds.push_back(SoundEntry{name});
        audio = static_cast<SoundRegistry*>(&root.add_child("Audio").attach(std::move(registry_component)));
        star = &root.add_child("star", false);
        // What GameController's own start-up switches, so that its steps find their objects.
        for (const char* shown_later : {"Title", "Category1", "Exit"}) root.add_child(shown_later, false);
        GameObject& sound = root.add_child("sound", false);
        controller = &root.add<GameController>();
        controller->star_burst = star;
        controller->sound_control = &sound;
        rt.step();  // GameController starts; its start-up steps are not what these tests look at
        log.lines.clear();
    }

    // An activity container under the root, inactive like every level at start.
    GameObject& level(const std::string& name) { return rt.root().add_child(name, false); }

    // A picture item: a sprite of `size` local units at (x, y) under `parent`.
    GameObject& picture(GameObject& parent, const std::string& name, float x, float y, Vec3 scale = {1, 1, 1},
                        Vec2 size = {1, 1}) {
        GameObject& o = parent.add_child(name);
        o.set_local_position({x, y, 0});
        o.set_local_scale(scale);
        o.add<SpriteRenderer>().size = size;
        return o;
    }
    // Items "b1" to "b"+count in a row, 1.5 units apart from x = -6, at y = 0.
    void row_of_items(GameObject& board, int count, Vec3 scale = {1, 1, 1}) {
        for (int k = 1; k <= count; ++k) picture(board, "b" + std::to_string(k), -6.0f + 1.5f * float(k - 1), 0, scale);
    }

    // Presses and releases at a world point: the press is seen in the first of the two frames.
    void tap_at(Vec3 world) {
        rt.input().queue_press(rt.camera().world_to_screen(world));
        rt.step();
        rt.input().queue_release();
        rt.step();
    }
    void tap(const GameObject& item) { tap_at(item.world_position()); }
    // Only the press frame, for checks that count time from the tap.
    void press(const GameObject& item) {
        rt.input().queue_press(rt.camera().world_to_screen(item.world_position()));
        rt.step();
        rt.input().queue_release();
    }

    // The names of the registry's plays ("sound play NAME") since the last take, in order.
    std::vector<std::string> take_sounds(std::string_view verb = "play") {
        const std::string prefix = "sound " + std::string(verb) + " ";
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

// A field of a component's table as the driver's `get` prints it, and set as the content sets it
// (for the fields that take no reference).
inline std::string table_get(const Component& c, std::string_view field) {
    const FieldDesc* f = c.type() ? c.type()->field(field) : nullptr;
    if (!f) ADD_FAILURE() << "no field " << field;
    return f ? f->get(c) : "";
}
inline void table_set(Component& c, std::string_view field, const nlohmann::json& value) {
    struct NoReferences : FieldContext {
        GameObject* object(const std::string&) override { return nullptr; }
        Picture picture(const nlohmann::json&, std::string&) override { return {}; }
        Clip clip(const std::string&, std::string&) override { return {}; }
    } context;
    const FieldDesc* f = c.type() ? c.type()->field(field) : nullptr;
    if (!f) ADD_FAILURE() << "no field " << field;
    else EXPECT_EQ(f->set(c, value, context), "") << field;
}

// Scales compared to a thousandth: tweens advance by whole frames of 1/60 s in float.
inline void expect_scale(const GameObject& o, Vec3 want, const char* what = "") {
    const Vec3 s = o.local_scale();
    EXPECT_NEAR(s.x, want.x, 1e-3f) << what << " " << o.name();
    EXPECT_NEAR(s.y, want.y, 1e-3f) << what << " " << o.name();
    EXPECT_NEAR(s.z, want.z, 1e-3f) << what << " " << o.name();
}

}  // namespace tapland::learn_test
