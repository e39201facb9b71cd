// The game's own sound files, as the sound registry plays them: what answers a wrong tap is never
// louder than the praise for a right one (a loud "nooo" over a quiet "good job" tells a child
// that failing is the bigger event). Measured on the committed clips, times their registry
// volume: the RMS over the whole clip and the peak sample.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/ogg_music.hpp"

namespace tapland {
namespace {

std::string content_dir() {
    const char* s = std::getenv("TAPLAND_SOURCE");
    return std::string(s ? s : ".") + "/content";
}

struct Level {
    double rms_db = -INFINITY;
    double peak_db = -INFINITY;
};

// Every registry entry's clip and volume, from content/scenes/sounds.json.
std::map<std::string, std::pair<std::string, double>> registry() {
    std::ifstream in(content_dir() + "/scenes/sounds.json");
    std::stringstream text;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("//", 0) != 0) text << line << '\n';
    std::map<std::string, std::pair<std::string, double>> out;
    const nlohmann::json doc = nlohmann::json::parse(text.str());
    for (const auto& e : doc["tables"]["sound_entries"])
        out[e["name"].get<std::string>()] = {e["clip"].get<std::string>(), e.value("volume", 1.0)};
    return out;
}

// The level of a sound as it is played: its clip decoded at its own rate, times its volume.
Level level_of(const std::string& name) {
    static const auto entries = registry();
    const auto it = entries.find(name);
    if (it == entries.end()) {
        ADD_FAILURE() << "no sound \"" << name << "\" in the registry";
        return {};
    }
    const auto& [clip, volume] = it->second;
    std::unique_ptr<OggMusic> decoder;
    for (int rate : {22050, 44100, 48000, 32000, 16000})
        if ((decoder = OggMusic::open(content_dir() + "/" + clip, rate, 1))) break;
    if (!decoder) {
        ADD_FAILURE() << clip << " does not decode as one-channel Ogg Vorbis";
        return {};
    }
    double sum = 0, peak = 0;
    size_t frames = 0;
    for (float sample = 0; decoder->mix(&sample, 1, float(volume), false); sample = 0) {
        sum += double(sample) * sample;
        peak = std::max(peak, double(std::fabs(sample)));
        ++frames;
    }
    if (frames == 0) return {};
    return {10 * std::log10(sum / double(frames)), 20 * std::log10(peak)};
}

const char* const kPraise[] = {"good job", "well done", "great"};
const char* const kWrongAnswers[] = {"wrong", "nooo", "no"};

TEST(SoundLevels, NoWrongAnswerSoundIsLouderThanThePraise) {
    Level quietest{INFINITY, INFINITY};
    for (const char* p : kPraise) {
        const Level l = level_of(p);
        quietest.rms_db = std::min(quietest.rms_db, l.rms_db);
        quietest.peak_db = std::min(quietest.peak_db, l.peak_db);
    }
    ASSERT_TRUE(std::isfinite(quietest.rms_db)) << "the praise is silent";
    for (const char* w : kWrongAnswers) {
        SCOPED_TRACE(w);
        const Level l = level_of(w);
        EXPECT_LE(l.rms_db, quietest.rms_db) << "RMS over the quietest praise's " << quietest.rms_db << " dB";
        EXPECT_LE(l.peak_db, quietest.peak_db) << "peak over the quietest praise's " << quietest.peak_db << " dB";
        EXPECT_GT(l.rms_db, quietest.rms_db - 12) << "so quiet that a child would not hear it";
    }
}

}  // namespace
}  // namespace tapland
