// The SDL2_mixer backend on SDL's dummy audio driver (a device that consumes sound in real
// time without a sound card), and the AudioSource table.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <algorithm>
#include <cmath>
#include <fstream>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <SDL_mixer.h>

#include "platform/core/audio.hpp"
#include "platform/sdl/audio_mixer.hpp"
#include "platform/sdl/mixer_library.hpp"
#include "platform/sdl/ogg_music.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {
namespace {

std::string source_dir() {
    const char* s = std::getenv("TAPLAND_SOURCE");
    return s ? s : ".";
}

void sleep_s(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Waits until `done` holds, up to `limit_s` of real time: the mixer runs on its own thread, and
// a loaded machine (or a sanitizer build) may run it late, never early.
bool eventually(const std::function<bool()>& done, double limit_s = 10.0) {
    for (double waited = 0; waited < limit_s; waited += 0.02) {
        if (done()) return true;
        sleep_s(0.02);
    }
    return done();
}

// A 0.3 s clip of the driver test content.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = make_mixer_audio(log, error);
        ASSERT_TRUE(backend) << error;
        std::string clip_error;
        beep = assets.clip("sounds/beep.wav", &clip_error);
        ASSERT_TRUE(beep) << clip_error;
    }
    void TearDown() override {
        backend.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    Log log;
    CaptureSink capture;
    Assets assets{source_dir() + "/tests/driver/scenes"};
    Clip beep;
    std::unique_ptr<AudioBackend> backend;
};

TEST_F(MixerAudio, AClipPlaysForItsLengthAndStopsWhenAsked) {
    ASSERT_TRUE(backend->has_device());
    const int a = backend->play(beep, 1, 1, false, false);
    const int b = backend->play(beep, 1, 1, false, false);
    ASSERT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->is_playing(a));
    backend->stop(a);
    EXPECT_FALSE(backend->is_playing(a));
    EXPECT_TRUE(backend->is_playing(b));
    EXPECT_TRUE(eventually([&] { return !backend->is_playing(b); }));
}

TEST_F(MixerAudio, StoppingAFinishedVoiceNeverCutsANewerSound) {
    const int old_voice = backend->play(beep, 1, 1, false, false);
    ASSERT_TRUE(eventually([&] { return !backend->is_playing(old_voice); }));  // its channel is free again
    std::vector<int> fresh;
    for (int i = 0; i < 64; ++i) fresh.push_back(backend->play(beep, 1, 1, true, false));
    backend->stop(old_voice);
    for (int v : fresh) EXPECT_TRUE(backend->is_playing(v)) << v;
}

TEST_F(MixerAudio, AnyNumberOfSoundsPlayAtOnce) {
    std::vector<int> voices;
    for (int i = 0; i < 200; ++i) voices.push_back(backend->play(beep, 0.1f, 1, true, false));
    for (int v : voices) ASSERT_TRUE(backend->is_playing(v)) << v;
}

TEST_F(MixerAudio, ALoopPlaysUntilStopped) {
    const int v = backend->play(beep, 1, 1, true, false);
    sleep_s(0.8);
    EXPECT_TRUE(backend->is_playing(v));
    backend->stop(v);
    EXPECT_FALSE(backend->is_playing(v));
}

TEST_F(MixerAudio, TheGlobalPauseHoldsSoundsStartedBeforeAndDuringIt) {
    const int before = backend->play(beep, 1, 1, false, false);
    backend->set_paused(true);
    const int during = backend->play(beep, 1, 1, false, true);
    sleep_s(0.8);  // longer than the clip: held sounds are still there
    EXPECT_TRUE(backend->is_playing(before));
    EXPECT_TRUE(backend->is_playing(during));
    backend->set_paused(false);
    EXPECT_TRUE(eventually([&] { return !backend->is_playing(before) && !backend->is_playing(during); }));
}

TEST_F(MixerAudio, PitchChangesTheLengthAClipPlaysFor) {
    const int slow = backend->play(beep, 1, 0.1f, false, false);  // 3 s
    const int fast = backend->play(beep, 1, 3.0f, false, false);  // 0.1 s
    // Both lengths run on the mixer's clock: when the fast one is done the slow one still plays.
    ASSERT_TRUE(eventually([&] { return !backend->is_playing(fast); }));
    EXPECT_TRUE(backend->is_playing(slow));
}

TEST_F(MixerAudio, AClipThatCannotBeDecodedWarnsOnceAndPlaysNothing) {
    log.add_sink(&capture);
    auto bad = std::make_shared<ClipData>();
    bad->name = "sounds/missing.ogg";
    bad->file = "/no/such/file.ogg";
    const Clip clip(bad);
    EXPECT_EQ(backend->play(clip, 1, 1, false, false), -1);
    EXPECT_EQ(backend->play(clip, 1, 1, false, false), -1);
    int warnings = 0;
    for (const auto& l : capture.lines) warnings += l.level == LogLevel::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

// Long clips (the music) play on the mixer's one music stream: an Ogg Vorbis file through our
// own decoder, any other through SDL_mixer's music. Both must behave as decoded clips do.
struct LongClipCase {
    const char* name;
    const char* dir;   // under the source tree
    const char* file;  // a short file (0.3 or 0.5 s), marked long so that it is streamed
    bool sdl_music;    // SDL_mixer's own music plays it
};
struct LongClips : MixerAudio, ::testing::WithParamInterface<LongClipCase> {
    Clip long_clip() {
        auto data = std::make_shared<ClipData>();
        data->name = std::string("sounds/") + GetParam().file;
        data->file = source_dir() + "/" + GetParam().dir + "/" + data->name;
        data->duration_s = 30;
        return Clip(data);
    }
};
INSTANTIATE_TEST_SUITE_P(Streams, LongClips,
                         ::testing::Values(LongClipCase{"SdlMixersMusic", "tests/driver/scenes", "beep.wav", true},
                                           LongClipCase{"OurOggDecoder", "tests/platform", "tone_stereo.ogg", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first takes the stream; a second while that is taken and kept to the end of the frame is
// decoded as any other. Either way they play, loop, stop, hold under the global pause and keep
// their voices apart.
TEST_P(LongClips, StreamAndBehaveAsDecodedOnes) {
    const Clip music = long_clip();
    log.add_sink(&capture);

    const int streamed = backend->play(music, 1, 1, false, false);
    EXPECT_EQ(backend->decoded_bytes(), 0u) << "streamed, not decoded";
    EXPECT_EQ(Mix_PlayingMusic() != 0, GetParam().sdl_music) << "on the other stream";
    const int decoded = backend->play(music, 1, 1, false, false);  // the stream is taken
    backend->end_frame();
    ASSERT_GE(streamed, 0);
    ASSERT_GE(decoded, 0);
    EXPECT_NE(streamed, decoded);
    EXPECT_GT(backend->decoded_bytes(), 0u);
    EXPECT_TRUE(backend->is_playing(streamed));
    backend->stop(streamed);
    EXPECT_FALSE(backend->is_playing(streamed));
    EXPECT_TRUE(backend->is_playing(decoded));
    EXPECT_TRUE(eventually([&] { return !backend->is_playing(decoded); }));

    // A stream that plays once ends by itself; its voice never stops the next music on the stream.
    const int first = backend->play(music, 1, 1, false, false);
    ASSERT_TRUE(eventually([&] { return !backend->is_playing(first); }));
    const int next = backend->play(music, 1, 1, true, false);
    backend->stop(first);
    EXPECT_TRUE(backend->is_playing(next));
    sleep_s(0.8);  // longer than the file: it loops
    EXPECT_TRUE(backend->is_playing(next));
    backend->stop(next);
    EXPECT_FALSE(backend->is_playing(next));

    // The global pause holds music started before and during it.
    const int before = backend->play(music, 1, 1, false, false);
    backend->set_paused(true);
    backend->stop(before);
    const int during = backend->play(music, 1, 1, false, true);  // on the stream again
    sleep_s(0.8);
    EXPECT_TRUE(backend->is_playing(during));
    backend->set_paused(false);
    EXPECT_TRUE(eventually([&] { return !backend->is_playing(during); }));
    for (const auto& l : capture.lines) ADD_FAILURE() << l.text;  // e.g. "cannot stream"
}

// The game swaps one piece of music for another by playing the new one and then stopping the
// old in the same frame. The new one waits for the end of the frame and takes the stream the old
// one leaves, so that it is never decoded whole into memory; it counts as playing meanwhile.
TEST_P(LongClips, MusicSwappedInOneFrameTakesTheStreamItsPredecessorLeaves) {
    const Clip music = long_clip();
    struct Case {
        const char* name;
        bool stop_old, stop_new, pause;
        bool old_plays, new_plays;
        bool decoded;
    };
    const Case cases[] = {
        {"swapped", true, false, false, false, true, false},
        {"swapped during the pause", true, false, true, false, true, false},
        {"both kept: two at once", false, false, false, true, true, true},
        {"the new one stopped before the frame ends", false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        backend.reset();
        backend = make_mixer_audio(log, error);
        ASSERT_TRUE(backend) << error;
        if (c.pause) backend->set_paused(true);
        const int old_voice = backend->play(music, 1, 1, true, c.pause);
        const int new_voice = backend->play(music, 1, 1, true, c.pause);
        ASSERT_GE(new_voice, 0);
        EXPECT_TRUE(backend->is_playing(new_voice)) << "a waiting voice counts as playing";
        if (c.stop_old) backend->stop(old_voice);
        if (c.stop_new) backend->stop(new_voice);
        backend->end_frame();
        EXPECT_EQ(backend->is_playing(old_voice), c.old_plays);
        EXPECT_EQ(backend->is_playing(new_voice), c.new_plays);
        EXPECT_EQ(backend->decoded_bytes() > 0, c.decoded);
        if (c.pause) {
            sleep_s(0.8);  // longer than the file: held, not run through
            EXPECT_TRUE(backend->is_playing(new_voice));
            backend->set_paused(false);
        }
        if (c.new_plays) {
            sleep_s(0.8);  // the swapped-in music loops on
            EXPECT_TRUE(backend->is_playing(new_voice));
        }
    }
}

// Our music decoder on its own: what it takes, and the samples it hands the mixer. The tones
// are 0.5 s (22,050 frames) at 44.1 kHz.
std::string tone(const char* name) { return source_dir() + "/tests/platform/sounds/" + name; }

TEST(OggMusic, OpensOnlyOggVorbisItCanPlayAsItIs) {
    namespace fs = std::filesystem;
    const fs::path cut = fs::temp_directory_path() / ("tapland_cut_" + std::to_string(::getpid()) + ".ogg");
    {
        std::ifstream in(tone("tone_stereo.ogg"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);  // not even the headers
    }
    struct Case {
        std::string file;
        int rate, channels;
        bool opens;
    } cases[] = {
        {tone("tone_stereo.ogg"), 44100, 2, true},
        {tone("tone_mono.ogg"), 44100, 2, true},  // one channel goes to both
        {tone("tone_stereo.ogg"), 48000, 2, false},
        {tone("tone_22k.ogg"), 44100, 2, false},
        {tone("tone_stereo.ogg"), 44100, 6, false},
        {source_dir() + "/tests/driver/scenes/sounds/beep.wav", 44100, 2, false},
        {"/no/such/file.ogg", 44100, 2, false},
        {cut.string(), 44100, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " at " + std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        EXPECT_EQ(OggMusic::open(c.file, c.rate, c.channels) != nullptr, c.opens);
    }
    fs::remove(cut);
}

// All of the clip's frames, once, then false; looping, the clip starts over sample for sample;
// the samples are added to what is there, times the volume; one channel sounds on both.
TEST(OggMusic, MixesEveryFrameOnceOrLoopsSeamlessly) {
    constexpr size_t kFrames = 22050;
    auto frames_of = [](const char* name, bool loop, size_t want, float volume, float base) {
        auto m = OggMusic::open(tone(name), 44100, 2);
        std::vector<float> out(want * 2, base);
        size_t mixed = 0;
        if (m)
            while (mixed < want && m->mix(out.data() + mixed * 2, 1, volume, loop)) ++mixed;
        out.resize(mixed * 2);
        return out;
    };
    const std::vector<float> once = frames_of("tone_stereo.ogg", false, 3 * kFrames, 1, 0);
    EXPECT_EQ(once.size(), kFrames * 2) << "frames mixed before the end";
    const std::vector<float> looped = frames_of("tone_stereo.ogg", true, 3 * kFrames, 1, 0);
    ASSERT_EQ(looped.size(), 3 * kFrames * 2);
    for (size_t i = 0; i < kFrames * 2; ++i) {
        ASSERT_EQ(looped[i], once[i]) << i;
        ASSERT_EQ(looped[i + 2 * kFrames * 2], once[i]) << "second start over, sample " << i;
    }
    float peak = 0;
    for (float v : once) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f) << "the tone is heard";
    const std::vector<float> quiet = frames_of("tone_stereo.ogg", false, kFrames, 0.5f, 0.25f);
    ASSERT_EQ(quiet.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) ASSERT_FLOAT_EQ(quiet[i], 0.25f + 0.5f * once[i]) << i;
    const std::vector<float> mono = frames_of("tone_mono.ogg", false, 3 * kFrames, 1, 0);
    ASSERT_EQ(mono.size(), kFrames * 2);
    for (size_t i = 0; i < kFrames; ++i) ASSERT_EQ(mono[2 * i], mono[2 * i + 1]) << i;

    // Mixed in pieces of any size, the samples are the same.
    auto m = OggMusic::open(tone("tone_stereo.ogg"), 44100, 2);
    ASSERT_TRUE(m);
    std::vector<float> pieces(kFrames * 2, 0);
    size_t at = 0;
    for (size_t n : {size_t(1), size_t(1023), size_t(16384), size_t(3000)}) {
        n = std::min(n, kFrames - at);
        ASSERT_TRUE(m->mix(pieces.data() + at * 2, n, 1, false));
        at += n;
    }
    ASSERT_TRUE(m->mix(pieces.data() + at * 2, kFrames - at, 1, false));
    EXPECT_EQ(pieces, once);
    float dummy[2] = {0, 0};
    EXPECT_FALSE(m->mix(dummy, 1, 1, false)) << "past the end";
}

// Decoded clips stay within the mixer's budget as more and more are played, the least recently
// played going first; a clip sounding now is never freed (that would cut it), and a freed one
// plays again when asked, decoded anew.
TEST(MixerAudioBudget, DecodedClipsStayWithinTheBudgetAndASoundingOneIsKept) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tapland_clips_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        fs::copy_file(source_dir() + "/tests/driver/scenes/sounds/beep.wav", dir / "sounds" / (std::string(name) + ".wav"),
                      fs::copy_options::overwrite_existing);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log log;
    Assets assets(dir.string());
    auto clip = [&](const char* name) { return assets.clip("sounds/" + std::string(name) + ".wav"); };
    // The beep is 0.3 s: about 106 KB decoded as float stereo at 44.1 kHz. Room for three.
    constexpr size_t kOne = 105840, kBudget = 3 * kOne;
    {
        std::string error;
        auto backend = make_mixer_audio(log, error, kBudget);
        ASSERT_TRUE(backend) << error;
        const int looping = backend->play(clip("a"), 1, 1, true, false);
        ASSERT_GE(looping, 0);
        for (const char* name : {"b", "c", "d", "e", "f", "g"}) {
            const int v = backend->play(clip(name), 1, 1, false, false);
            ASSERT_GE(v, 0) << name;
            backend->stop(v);
            EXPECT_LE(backend->decoded_bytes(), kBudget) << "after " << name;
        }
        EXPECT_GT(backend->decoded_bytes(), kBudget - kOne) << "freed more than the budget asks";
        EXPECT_TRUE(backend->is_playing(looping)) << "the sounding clip was freed";
        const int again = backend->play(clip("b"), 1, 0.5f, false, false);  // freed long ago; at another pitch
        EXPECT_GE(again, 0);
        EXPECT_TRUE(backend->is_playing(again));
        EXPECT_TRUE(backend->is_playing(looping));
        EXPECT_LE(backend->decoded_bytes(), kBudget + kOne) << "the budget keeps one resampled copy over at most";
    }
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
}

// SDL_mixer is looked up when the audio device opens. What cannot be found says which library
// or function is missing (the game then plays on silently, as without a device); what is found is
// the very library the tests link.
TEST(MixerLibrary, IsFoundWholeOrSaysWhatIsMissing) {
    struct Case {
        const char* library;
        bool found;
        const char* said;
    } cases[] = {
        {"libSDL2_mixer-2.0.so.0", true, ""},
        {"libno-such-mixer.so.0", false, "libno-such-mixer.so.0"},
        {"libSDL2-2.0.so.0", false, "Mix_Init"},  // a library, but not SDL_mixer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        MixerLibrary t{};
        std::string error;
        EXPECT_EQ(load_mixer_library(c.library, t, error), c.found) << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        if (c.found) {
            EXPECT_EQ(t.Init, &::Mix_Init);
            EXPECT_EQ(t.HaltMusic, &::Mix_HaltMusic);
        } else {
            EXPECT_EQ(t.Init, nullptr) << "left as it was";
        }
    }
}

TEST(MixerAudioDevice, NoDeviceGivesNullAndAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    std::string error;
    EXPECT_FALSE(make_mixer_audio(log, error));
    EXPECT_FALSE(error.empty());
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSourceTable, ListsTheContentFieldsAndOperations) {
    const ComponentType& t = AudioSource::describe();
    EXPECT_EQ(t.name, "AudioSource");
    for (const char* f : {"clip", "volume", "pitch", "loop", "play_on_start", "play_on_enable"}) EXPECT_TRUE(t.field(f)) << f;
    ASSERT_TRUE(t.op("Play"));
    ASSERT_TRUE(t.op("Stop"));
    EXPECT_EQ(t.op("Play")->arg, ArgKind::None);
}

TEST(AudioSourceTable, PlayByNameTracesTheClipAndStopEndsIt) {
    ComponentRegistry registry;
    registry.add(AudioSource::describe());
    Runtime rt(registry, RuntimeOptions{.content_dir = source_dir() + "/tests/driver/scenes"});
    CaptureSink capture;
    rt.log().add_sink(&capture);
    rt.log().set_tracing(true);
    auto& source = rt.root().add<AudioSource>();
    source.clip = rt.assets().clip("sounds/beep.wav");
    rt.step();
    ASSERT_TRUE(rt.call(source, "Play"));
    EXPECT_TRUE(capture.contains("clip play sounds/beep.wav"));
    EXPECT_EQ(AudioSource::describe().field("playing")->get(source), "true");
    ASSERT_TRUE(rt.call(source, "Stop"));
    EXPECT_FALSE(source.is_playing());
}

}  // namespace
}  // namespace tapland
