#pragma once
// The two finding boards in a small game scene: the shell scene (GameController, the sound registry,
// the shared effects) with activity 14 holding the memory cards and activity 15 holding
// find-the-object, laid out in world units. Pictures and clips are named handles only, the
// registry's board sounds have no clip (each play and stop is traced), and the clock is virtual.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boards/find/find_the_object.hpp"
#include "boards/find/memory_cards.hpp"
#include "boards/find/register.hpp"
#include "platform/core/audio.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/ui.hpp"
#include "shell/countdown_label.hpp"
#include "tests/shell/scenes/shell_scene.hpp"

namespace tapland::find_test {

using shell_test::ShellScene;

inline Picture test_picture(int i) {
    auto d = std::make_shared<PictureData>();
    d->name = "pictures/p" + std::to_string(i) + ".svg";
    return Picture(d);
}
inline Clip test_clip(int i) {
    auto d = std::make_shared<ClipData>();
    d->name = "sounds/find" + std::to_string(i) + ".wav";
    d->duration_s = 0.8;
    return Clip(d);
}
// The index of a test picture from its name, -1 for none or a foreign one.
inline int picture_index(const Picture& p) {
    const std::string& n = p.name();
    if (n.rfind("pictures/p", 0) != 0) return -1;
    return std::stoi(n.substr(10));
}

inline bool near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol;
}

struct FindScene : ShellScene {
    MemoryCards* cards = nullptr;
    FindTheObject* finder = nullptr;
    GameObject* memory = nullptr;  // level14/board
    GameObject* find = nullptr;    // level15/board
    Text* prompt = nullptr;
    long long entry_frame = 0;

    FindScene() {
        register_find_types(registry);
        for (const char* name : {"card_multi", "count", "open_obj", "card_sing", "good job", "wrong", "corr", "nooo", "praise"})
            audio->sounds.push_back(SoundEntry{name});
        build_memory();
        build_find();
    }

    // Activity 14: "b1" and the target above, six cards in a row two units apart at y = -1.
    void build_memory() {
        GameObject& level = rt.root().add_child("level14", false);
        memory = &level.add_child("board");
        GameObject& b1 = memory->add_child("b1");
        b1.set_local_position({0, 3, 0});
        GameObject& ans1 = memory->add_child("ans1");
        ans1.set_local_position({0, 3, 0});
        ans1.set_local_scale({0, 0, 0});
        ans1.add<SpriteRenderer>().sprite = test_picture(1);
        for (int k = 2; k <= 7; ++k) {
            GameObject& c = memory->add_child("b" + std::to_string(k));
            c.set_local_position({-7.0f + 2.0f * float(k - 1), -1, 0});
            c.add<SpriteRenderer>();
            c.add<Collider>();
            c.add<ItemProperty>().flag = k == 2 ? 1 : 0;
            GameObject& face = c.add_child("ans" + std::to_string(k));
            face.set_local_scale({0, 0, 0});
            face.add<SpriteRenderer>().sprite = test_picture(k == 2 ? 1 : 30 + k - 3);
        }
        memory->add_child("timer", false);
        GameObject& time = memory->add_child("Time_Text", false);
        auto& label = time.add<Text>();
        time.add<CountdownLabel>().label = &label;
        cards = &memory->add<MemoryCards>();
        for (int i = 0; i < 36; ++i) cards->pictures.push_back(test_picture(i));  // the pool, 0 to 35
    }

    // Activity 15: four pictures in a row three units apart, the label, "next" and "tic".
    void build_find() {
        GameObject& level = rt.root().add_child("level15", false);
        prompt = &level.add_child("Prompt").add<Text>();
        find = &level.add_child("board");
        for (int k = 1; k <= 4; ++k) {
            GameObject& p = find->add_child("b" + std::to_string(k));
            p.set_local_position({-4.5f + 3.0f * float(k - 1), 0, 0});
            p.add<SpriteRenderer>().sprite = test_picture(k == 1 ? 1 : 10 + k);
            p.add<Collider>();
            p.add<ItemProperty>();
        }
        GameObject& b1 = at("level15/board/b1");
        first_property(b1)->sound_name = "praise";
        auto& source = b1.add<AudioSource>();
        source.clip = test_clip(1);
        source.play_on_enable = true;
        find->add_child("next", false).set_local_scale({0, 0, 0});
        find->add_child("tic", false).add<Image>().fill_amount = 0;
        finder = &find->add<FindTheObject>();
        for (int i = 0; i <= 26; ++i) {  // entry 0 unused, then the prompts 1 to 26
            finder->pictures.push_back(test_picture(i));
            finder->prompt_clips.push_back(test_clip(i));
        }
        finder->prompt_label = prompt;
    }

    // From the menu into activity n; entry_frame is the entry's frame.
    void enter(int n) {
        to_menu();
        open(n);
    }
    void open(int n) {
        global->open_activity(n);
        entry_frame = rt.frame_index();
    }
    // Steps to `seconds` after the entry (whole frames of 1/60 s).
    void until(double seconds) {
        const long long target = entry_frame + std::llround(seconds * 60.0);
        while (rt.frame_index() < target) rt.step();
    }
    double since_entry() const { return double(rt.frame_index() - entry_frame) / 60.0; }
    // A press on the object's world position in the next frame, released in the frame after.
    void tap(GameObject& o) {
        const Vec3 p = o.world_position();
        rt.input().queue_press(rt.camera().world_to_screen({p.x, p.y, 0}));
        rt.step();
        rt.input().queue_release();
        rt.step();
    }

    // Seconds after the entry of every line with this text (traces included).
    std::vector<double> times_of(const std::string& text) const {
        std::vector<double> out;
        const double entry_s = double(entry_frame) / 60.0;
        for (const LogLine& l : log.lines)
            if (l.text == text) out.push_back(std::round((l.time_s - entry_s) * 1000.0) / 1000.0);
        return out;
    }
    // Seconds after the entry at which a registry sound started.
    std::vector<double> plays_at(const std::string& sound) const { return times_of("sound play " + sound); }
    int plays(const std::string& sound) const { return log.count("sound play " + sound); }

    GameObject& card(int k) { return at("level14/board/b" + std::to_string(k)); }
    GameObject& face(int k) { return at("level14/board/b" + std::to_string(k) + "/ans" + std::to_string(k)); }
    int face_picture(int k) { return picture_index(face(k).get<SpriteRenderer>()->sprite); }
    int shown_faces() {
        int n = 0;
        for (int k = 2; k <= 7; ++k) n += face(k).local_scale().x > 0.5f;
        return n;
    }
    GameObject& item(int k) { return at("level15/board/b" + std::to_string(k)); }
    int item_picture(int k) { return picture_index(item(k).get<SpriteRenderer>()->sprite); }
};

}  // namespace tapland::find_test
