// The sound registry: one source per entry in list order, lookup by the first exact name, the
// not-found warning, restarts, and reading its entries from content.
#include <nlohmann/json.hpp>

#include "tests/shell/scenes/shell_scene.hpp"

namespace tapland::shell_test {
namespace {

// Checks that a SoundRegistry turns its list of entries into audio sources and drives them by
// name. The tests build a registry on a scene object through the ShellRuntime fixture, call play
// and stop, then read the result from each entry's source and from the captured log. Later tests
// skip the scene object and feed JSON to the "sounds" field's setter, with ClipContext resolving
// clip names through the runtime's assets. Clip files have to be written to the test's content
// folder before anything asks for them by name.
struct SoundRegistryTest : ShellRuntime {};

TEST_F(SoundRegistryTest, CreationAttachesOneSourcePerEntryInListOrder) {
    // The parent starts inactive so that the moment of creation can be observed: attaching alone
    // must make no source, and activating the object must make them all.
    GameObject& o = rt.root().add_child("Audio", false);
    auto am = std::make_unique<SoundRegistry>();
    const std::vector<SoundSpec> specs = {{"a", "s/a.wav", 1}, {"b", "s/b.wav", 2, true}, {"c", "s/c.wav", 3}};
    for (const auto& s : specs) {
        SoundEntry e;
        e.name = s.name;
        e.clip = clip(s);
        e.loop = s.loop;
        // Volumes come out as 0.25, 0.5 and 0.75 and pitches as 0.5, 1.5 and 2.5, so a source
        // paired with the wrong entry shows up in the comparisons below.
        e.volume = 0.25f * float(am->sounds.size() + 1);
        e.pitch = 0.5f + float(am->sounds.size());
        am->sounds.push_back(std::move(e));
    }
    // The object takes ownership of the registry here, so the test goes on through the returned
    // reference; am is empty after the move.
    SoundRegistry& reg = static_cast<SoundRegistry&>(o.attach(std::move(am)));
    EXPECT_EQ(o.get<AudioSource>(), nullptr);  // nothing before on_created
    o.set_active(true);
    std::vector<AudioSource*> sources;
    // Collects the sources in component order, which is what lets the loop below match source i to
    // entry i.
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
    // Stops the test on a wrong count, since the loop indexes three sources.
    ASSERT_EQ(sources.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const SoundEntry& e = reg.sounds[i];
        EXPECT_EQ(e.source, sources[i]) << e.name;
        EXPECT_EQ(sources[i]->clip, e.clip) << e.name;
        EXPECT_EQ(sources[i]->volume, e.volume) << e.name;
        EXPECT_EQ(sources[i]->pitch, e.pitch) << e.name;
        EXPECT_EQ(sources[i]->loop, e.loop) << e.name;
    }
}

// Lookup by name ends at the first match, so the second "a" can be started only through its own
// source. Stopping "a" must then silence entry 0 and leave entry 1 sounding.
TEST_F(SoundRegistryTest, OfTwoEntriesWithOneNameOnlyTheFirstIsPlayedAndStopped) {
    SoundRegistry& reg = add_registry(rt.root(), {{"a", "s/a1.wav", 2}, {"a", "s/a2.wav", 2}});
    reg.play("a");
    EXPECT_TRUE(reg.sounds[0].source->is_playing());
    EXPECT_FALSE(reg.sounds[1].source->is_playing());
    reg.sounds[1].source->play();  // sounding on its own
    reg.stop("a");
    EXPECT_FALSE(reg.sounds[0].source->is_playing());
    EXPECT_TRUE(reg.sounds[1].source->is_playing());
}

TEST_F(SoundRegistryTest, DifferentEntriesSoundTogetherEachWithItsOwnVoice) {
    SoundRegistry& reg = add_registry(rt.root(), {{"bg", "s/bg.wav", 1, true}, {"dog", "s/dog.wav", 1}});
    reg.play("bg");
    rt.step_seconds(0.5);
    reg.play("dog");
    EXPECT_TRUE(reg.entry("bg")->source->is_playing());
    EXPECT_TRUE(reg.entry("dog")->source->is_playing());
}

// The clip lasts 1 s. Played at 0 and again at 0.75, it runs until 1.75, so at 1.25 it still
// sounds and its start time reads 0.75.
TEST_F(SoundRegistryTest, PlayingAPlayingEntryRestartsItFromTheBeginning) {
    SoundRegistry& reg = add_registry(rt.root(), {{"dog", "s/dog.wav", 1}});
    reg.play("dog");
    rt.step_seconds(0.75);
    reg.play("dog");
    rt.step_seconds(0.5);  // 1.25 s after the first play: over, were it not restarted
    EXPECT_TRUE(reg.entry("dog")->source->is_playing());
    EXPECT_NEAR(reg.entry("dog")->source->started_at_s, 0.75, 1e-9);
}

// Compares the whole log, so building the registry must leave no lines of its own. The fixture has
// already turned tracing on.
TEST_F(SoundRegistryTest, EveryPlayAndStopIsTracedByEntryNameOnly) {
    SoundRegistry& reg = add_registry(rt.root(), {{"dog", "s/dog.wav", 1}});
    reg.play("dog");
    reg.stop("dog");
    reg.stop("dog");  // not playing: nothing but the trace
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"sound play dog", "sound stop dog", "sound stop dog"}));
}

// One call with a name the registry lacks: play chooses between play and stop, and warning is the
// exact text expected.
struct Missing {
    bool play;
    std::string name;
    std::string warning;
};
struct MissingName : SoundRegistryTest, ::testing::WithParamInterface<Missing> {};

TEST_P(MissingName, LogsTheNotFoundWarningAndChangesNothing) {
    const Missing m = GetParam();
    SoundRegistry& reg = add_registry(rt.root(), {{"Dog", "s/dog.wav", 1}});
    if (m.play) reg.play(m.name);
    else reg.stop(m.name);
    // Tracing is on, so a single line also proves that a failed lookup writes no "sound play" or
    // "sound stop" trace beside its warning.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text, m.warning);
    EXPECT_FALSE(reg.sounds[0].source->is_playing());
}

// The warning joins the name to its text without a space. In the "Dog " case the space before
// "not" belongs to the name, which also shows that names are not trimmed.
INSTANTIATE_TEST_SUITE_P(Names, MissingName,
                         ::testing::Values(Missing{true, "dog", "Sound:dognot found!"},  // case-sensitive
                                           Missing{false, "cat", "Sound:catnot found!"},
                                           Missing{true, "", "Sound:not found!"},
                                           Missing{true, "Dog ", "Sound:Dog not found!"}));

TEST_F(SoundRegistryTest, TheGlobalPauseSilencesEveryEntryWhileTheRegistryKeepsNoPausedState) {
    SoundRegistry& reg = add_registry(rt.root(), {{"bg", "s/bg.wav", 1, true}, {"dog", "s/dog.wav", 1}});
    reg.play("bg");
    // The pause falls between the two plays, covering both an entry already sounding and one
    // started while paused. No time is stepped, so the 1 s "dog" clip cannot run out before the
    // checks.
    rt.audio().set_paused(true);
    reg.play("dog");  // held by the platform until the pause ends
    rt.audio().set_paused(false);
    EXPECT_TRUE(reg.entry("bg")->source->is_playing());
    EXPECT_TRUE(reg.entry("dog")->source->is_playing());
}

// --- reading entries from content ---------------------------------------------------------------

struct ClipContext : FieldContext {
    RuntimeServices& rt;
    explicit ClipContext(RuntimeServices& r) : rt(r) {}
    GameObject* object(const std::string& path) override { return rt.find(path); }
    // Sound entries hold no pictures, so a request for one gets an error.
    Picture picture(const nlohmann::json&, std::string& error) override {
        error = "no pictures here";
        return {};
    }
    // Names are resolved relative to the runtime's content folder, and a failed load reports its
    // reason through error.
    Clip clip(const std::string& name, std::string& error) override { return rt.assets().clip(name, &error); }
};

TEST_F(SoundRegistryTest, ContentWritesEntriesAsObjectsWithDefaultsForWhatItLeavesOut) {
    // Writes the WAV into the content folder first; an entry naming a clip file that does not
    // exist is refused.
    clip({"bg", "sounds/music/bg.wav", 1});
    SoundRegistry reg;
    ClipContext ctx(rt);
    const FieldDesc* f = SoundRegistry::describe().field("sounds");
    ASSERT_NE(f, nullptr);
    const auto j = nlohmann::json::parse(R"([
        {"name": "bg", "clip": "sounds/music/bg.wav", "volume": 0.5, "loop": true},
        {"name": "quiet", "pitch": 2}
    ])");
    // An empty string means the setter accepted the content; otherwise it returns the error
    // message.
    ASSERT_EQ(f->set(reg, j, ctx), "");
    ASSERT_EQ(reg.sounds.size(), 2u);
    EXPECT_EQ(reg.sounds[0].name, "bg");
    EXPECT_EQ(reg.sounds[0].clip.name(), "sounds/music/bg.wav");
    EXPECT_EQ(reg.sounds[0].volume, 0.5f);
    EXPECT_EQ(reg.sounds[0].pitch, 1.0f);
    EXPECT_TRUE(reg.sounds[0].loop);
    EXPECT_FALSE(reg.sounds[1].clip);
    EXPECT_EQ(reg.sounds[1].volume, 1.0f);
    EXPECT_EQ(reg.sounds[1].pitch, 2.0f);
    EXPECT_FALSE(reg.sounds[1].loop);
}

// A faulty entry list and a fragment its error message must contain.
struct BadEntry {
    const char* json;
    const char* error_part;
};
struct BadContent : SoundRegistryTest, ::testing::WithParamInterface<BadEntry> {};

TEST_P(BadContent, IsRefusedWithAMessageNamingTheEntryAndWhatIsWrong) {
    SoundRegistry reg;
    ClipContext ctx(rt);
    // Each list holds one faulty element, so the message must also point to "entry 0".
    const std::string err = SoundRegistry::describe().field("sounds")->set(reg, nlohmann::json::parse(GetParam().json), ctx);
    EXPECT_NE(err.find(GetParam().error_part), std::string::npos) << err;
    EXPECT_NE(err.find("entry 0"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadContent,
    ::testing::Values(BadEntry{R"([{"clip": "a.wav"}])", "\"name\" must be a text"},
                      BadEntry{R"([{"name": "a", "volume": 2}])", "\"volume\" must be from 0 to 1"},
                      BadEntry{R"([{"name": "a", "pitch": 0}])", "\"pitch\" must be from 0.1 to 3"},
                      BadEntry{R"([{"name": "a", "loop": 1}])", "\"loop\" must be true or false"},
                      BadEntry{R"([{"name": "a", "volum": 1}])", "unknown key \"volum\""},
                      BadEntry{R"([{"name": "a", "clip": "nowhere.wav"}])", "missing clip file"},
                      BadEntry{R"(["bg"])", "expected {"}));

}  // namespace
}  // namespace tapland::shell_test
