#pragma once
// A small game scene built in code for the shell's tests: the root with GameController, a sound
// registry whose clips are tiny WAV files written for the test, and the objects GameController switches
// ("Title", "Category1", "Exit", "sound/on", "sound/off", "black12", "level1".."level6" with
// their children), each in the start state the game's content gives it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/core/platform_types.hpp"
#include "platform/core/runtime_control.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/register.hpp"
#include "shell/sound_registry.hpp"

namespace tapland::shell_test {

// A PCM WAV of `seconds` at 1000 bytes a second: enough for the clip's length to be read.
inline void write_wav(const std::filesystem::path& file, double seconds) {
    const uint32_t rate = 1000, data = uint32_t(seconds * rate);
    auto u32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff); };
    auto u16 = [](std::string& s, uint16_t v) { s += char(v & 0xff); s += char(v >> 8); };
    std::string b = "RIFF";
    u32(b, 36 + data);
    b += "WAVEfmt ";
    u32(b, 16);
    u16(b, 1);      // PCM
    u16(b, 1);      // mono
    u32(b, rate);   // sample rate
    u32(b, rate);   // byte rate (8-bit mono)
    u16(b, 1);      // block align
    u16(b, 8);      // bits per sample
    b += "data";
    u32(b, data);
    b.append(data, char(0x80));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << b;
}

// A content folder of its own for each test, removed afterwards.
struct TempContent {
    std::filesystem::path dir;
    TempContent() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tapland_shell_XXXXXX").string();
        dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string("/tmp/tapland_shell_fallback");
        std::filesystem::create_directories(dir);
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline ComponentRegistry shell_registry() {
    ComponentRegistry r;
    register_platform_types(r);
    register_shell_types(r);
    return r;
}

inline RuntimeOptions options_for(const TempContent& content, uint64_t seed) {
    RuntimeOptions o;
    o.seed = seed;
    o.content_dir = content.dir.string();
    return o;
}

struct SoundSpec {
    std::string name;
    std::string file;  // under the content folder
    double seconds;
    bool loop = false;
};

// The registry entries the controller plays, with clip lengths long enough to check what sounds.
inline std::vector<SoundSpec> game_sounds() {
    return {
        {"play_ball", "sounds/play_ball.wav", 8.0},
        {"Title_play", "sounds/title_play.wav", 2.0},
        {"bg", "sounds/bg.wav", 1.0, true},
        {"bg1", "sounds/bg1.wav", 1.0, true},
        {"chat_level", "sounds/chat_level.wav", 1.0},
        {"back1", "sounds/back1.wav", 1.0},
        {"Song", "sounds/song.wav", 20.0},
        {"Song2", "sounds/song2.wav", 20.0},
    };
}

// Runtime, content folder and log capture, with helpers to build registries from specs.
struct ShellRuntime : ::testing::Test {
    TempContent content;
    ComponentRegistry registry = shell_registry();
    CaptureSink log;  // outlives the runtime, which may log while it goes
    std::unique_ptr<RuntimeControl> runtime;
    RuntimeControl& rt;

    // The seed of the runtime's generators: boards that shuffle take theirs from it.
    explicit ShellRuntime(uint64_t seed = 7)
        : runtime(make_runtime(registry, options_for(content, seed))), rt(*runtime) {
        rt.log().add_sink(&log);
        rt.log().set_tracing(true);
    }

    Clip clip(const SoundSpec& s) {
        write_wav(content.dir / s.file, s.seconds);
        std::string err;
        Clip c = rt.assets().clip(s.file, &err);
        EXPECT_TRUE(c) << err;
        return c;
    }
    // A registry with these entries on a new child of `parent`; its sources are made at once
    // when the child is active.
    SoundRegistry& add_registry(GameObject& parent, const std::vector<SoundSpec>& specs, bool active = true) {
        GameObject& o = parent.add_child("Audio", active);
        auto am = std::make_unique<SoundRegistry>();
        for (const SoundSpec& s : specs) {
            SoundEntry e;
            e.name = s.name;
            e.clip = clip(s);
            e.loop = s.loop;
            am->sounds.push_back(std::move(e));
        }
        return static_cast<SoundRegistry&>(o.attach(std::move(am)));
    }

    GameObject& at(std::string_view path) {
        GameObject* o = rt.find(path);
        if (!o) ADD_FAILURE() << "no object at " << path;
        return o ? *o : rt.root();
    }
    bool shown(std::string_view path) { return at(path).active_self(); }

    int lines_at(LogLevel level) const {
        int n = 0;
        for (const LogLine& l : log.lines) n += l.level == level;
        return n;
    }
    // The texts of the lines at `level` since the log was last cleared, in order.
    std::vector<std::string> texts_at(LogLevel level) const {
        std::vector<std::string> out;
        for (const LogLine& l : log.lines)
            if (l.level == level) out.push_back(l.text);
        return out;
    }
};

// The whole shell scene of the game, in its start state.
struct ShellScene : ShellRuntime {
    GameController* global = nullptr;
    SoundRegistry* audio = nullptr;

    // `extra_sounds` join the registry after the game's own.
    explicit ShellScene(uint64_t seed = 7, const std::vector<SoundSpec>& extra_sounds = {}) : ShellRuntime(seed) {
        GameObject& root = rt.root();
        std::vector<SoundSpec> sounds = game_sounds();
        sounds.insert(sounds.end(), extra_sounds.begin(), extra_sounds.end());
        audio = &add_registry(root, sounds);
        for (const char* hidden : {"Title", "Category1", "Exit", "black12", "back", "Back_Room", "jigsaw_Back",
                                   "exitpanel", "star", "go", "correct", "success", "circle"})
            root.add_child(hidden, false);
        root.add_child("Exit_game");
        GameObject& sound = root.add_child("sound", false);
        sound.add_child("on");
        sound.add_child("off", false);
        for (int n = 1; n <= 6; ++n) root.add_child("level" + std::to_string(n), false);
        GameObject& level1 = at("level1");
        level1.add_child("Scroll_View1");
        level1.add_child("lev1", false);
        level1.add_child("lev2", false);
        for (const char* page : {"level2", "level3"}) {
            at(page).add_child("Play");
            at(page).add_child("Stop", false);
        }
        GameObject& level6 = at("level6");
        level6.add_child("jigsaw");
        level6.add_child("match_puz1", false).add_child("win1", false);
        level6.add_child("match_puz2", false).add_child("win2", false);

        // GameController's references are set before its first start, as the loader does.
        global = &root.add<GameController>();
        global->back_control = &at("back");
        global->class_room_back_control = &at("Back_Room");
        global->jigsaw_back_control = &at("jigsaw_Back");
        global->exit_panel = &at("exitpanel");
        global->exit_control = &at("Exit_game");
        global->sound_control = &at("sound");
        global->star_burst = &at("star");
        global->go_arrow = &at("go");
        global->correct_mark = &at("correct");
        global->success_effect = &at("success");
        global->circle_mark = &at("circle");
        global->songs = {"Song", "Song2"};
    }

    bool playing(const std::string& name) {
        SoundEntry* e = audio->entry(name);
        if (!e || !e->source) ADD_FAILURE() << "no playable entry " << name;
        return e && e->source && e->source->is_playing();
    }
    // Runs the start-up to the menu (6.2 s) and forgets its log lines.
    void to_menu() {
        rt.step_seconds(6.25);
        ASSERT_TRUE(shown("Category1"));
        log.lines.clear();
    }
};

}  // namespace tapland::shell_test
