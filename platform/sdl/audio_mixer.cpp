// SDL2_mixer binding. Every clip is decoded once into a chunk in the device's format and kept
// in its ClipData::audio_cache; a pitch other than 1 is a resampled copy of that chunk, made
// once per (clip, pitch). Voices are ids of our own, not mixer channels: a channel is reused
// once its sound ends, and a source stopping its old voice must never cut a newer sound that
// happens to play on the same channel.
//
// Headroom: the device runs in float, so the sum of many voices is kept whole, and a limiter
// after the mix brings it under full scale (limiter.hpp). Short one-shot clips (words, taps,
// effects) sound at most kMaxShortVoices at once: a child mashing tiles hears the newest few
// words, not a choir of eighteen; music and long clips are never cut for them.

#include "platform/sdl/audio_mixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/sdl/limiter.hpp"

namespace tapland {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kStartVoices = 64;
constexpr size_t kMaxShortVoices = 4;
constexpr double kShortClip_s = 8.0;  // shorter one-shots count as taps' voices

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

// A chunk over samples we own (Mix_QuickLoad_RAW does not copy them).
struct Resampled {
    std::vector<Uint8> bytes;
    ChunkPtr chunk;
};

// What the mixer keeps per clip. `decoded` is null when the file could not be decoded.
struct ClipAudio {
    ChunkPtr decoded;
    std::map<int, std::unique_ptr<Resampled>> by_pitch;  // key: pitch in hundredths
};

template <class Sample> Sample to_sample(double v);
template <> Sint16 to_sample<Sint16>(double v) { return Sint16(std::clamp(v, -32768.0, 32767.0)); }
template <> float to_sample<float>(double v) { return float(v); }

// Pitch as playback speed: the clip resampled by linear interpolation to 1 / pitch its length.
template <class Sample>
std::unique_ptr<Resampled> resample(const Mix_Chunk& src, int channels, double pitch) {
    const auto* in = reinterpret_cast<const Sample*>(src.abuf);
    const size_t in_frames = src.alen / (sizeof(Sample) * channels);
    auto out = std::make_unique<Resampled>();
    if (in_frames == 0) return out;
    const size_t out_frames = std::max<size_t>(1, size_t(double(in_frames) / pitch));
    out->bytes.resize(out_frames * channels * sizeof(Sample));
    auto* samples = reinterpret_cast<Sample*>(out->bytes.data());
    for (size_t i = 0; i < out_frames; ++i) {
        const double at = double(i) * pitch;
        const size_t i0 = std::min(size_t(at), in_frames - 1);
        const size_t i1 = std::min(i0 + 1, in_frames - 1);
        const double f = at - double(i0);
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = to_sample<Sample>(in[i0 * channels + c] * (1 - f) + in[i1 * channels + c] * f);
    }
    out->chunk.reset(Mix_QuickLoad_RAW(out->bytes.data(), Uint32(out->bytes.size())));
    return out;
}

class MixerAudio : public AudioBackend {
public:
    MixerAudio(Log& log, int frequency, int channels, Uint16 format)
        : log_(log), frequency_(frequency), device_channels_(channels), format_(format),
          limiter_(channels, frequency) {
        grow(kStartVoices);
        if (format_ == AUDIO_F32SYS) Mix_SetPostMix(&MixerAudio::limit, this);
    }
    ~MixerAudio() override {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool has_device() const override { return true; }

    int play(const Clip& clip, float volume, float pitch, bool loop, bool start_paused) override {
        Mix_Chunk* chunk = chunk_for(clip, pitch);
        if (!chunk) return -1;
        const int ch = free_channel();
        // The channel starts silent and is paused before it is heard, so a sound started
        // during the global pause waits for the pause to end.
        Mix_Volume(ch, 0);
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            log_.warning("audio: cannot play \"" + clip.name() + "\": " + Mix_GetError());
            return -1;
        }
        if (start_paused) Mix_Pause(ch);
        Mix_Volume(ch, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        const int voice = next_voice_++;
        if (channel_voice_[ch] >= 0) voice_channel_.erase(channel_voice_[ch]);
        channel_voice_[ch] = voice;
        voice_channel_[voice] = ch;
        if (!loop && seconds_of(*chunk) < kShortClip_s) keep_short_voices_few(voice);
        return voice;
    }

    void stop(int voice) override {
        auto it = voice_channel_.find(voice);
        if (it == voice_channel_.end()) return;
        Mix_HaltChannel(it->second);
        channel_voice_[it->second] = -1;
        voice_channel_.erase(it);
    }

    bool is_playing(int voice) const override {
        auto it = voice_channel_.find(voice);
        return it != voice_channel_.end() && Mix_Playing(it->second) != 0;
    }

    void set_paused(bool paused) override {
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    // The mixer's post-mix hook, on the audio thread: the whole mix through the limiter.
    static void limit(void* self, Uint8* stream, int len) {
        auto& me = *static_cast<MixerAudio*>(self);
        me.limiter_.process(reinterpret_cast<float*>(stream), size_t(len) / (sizeof(float) * me.device_channels_));
    }

    double seconds_of(const Mix_Chunk& chunk) const {
        const int bytes_per_frame = int(SDL_AUDIO_BITSIZE(format_) / 8) * device_channels_;
        return double(chunk.alen) / (double(bytes_per_frame) * frequency_);
    }

    // The newest short voices stay; the oldest still sounding beyond the few is cut.
    void keep_short_voices_few(int voice) {
        std::erase_if(short_voices_, [&](int v) { return !is_playing(v); });
        short_voices_.push_back(voice);
        while (short_voices_.size() > kMaxShortVoices) {
            stop(short_voices_.front());
            short_voices_.pop_front();
        }
    }

    void grow(int count) {
        Mix_AllocateChannels(count);
        channel_voice_.resize(count, -1);
    }

    // A channel with nothing on it (a paused sound still holds its channel); more channels
    // when all are busy, so any number of sounds can play at once.
    int free_channel() {
        const int n = int(channel_voice_.size());
        for (int k = 0; k < n; ++k) {
            const int ch = (cursor_ + k) % n;
            if (!Mix_Playing(ch)) {
                cursor_ = (ch + 1) % n;
                return ch;
            }
        }
        grow(n * 2);
        cursor_ = n + 1;
        return n;
    }

    Mix_Chunk* chunk_for(const Clip& clip, float pitch) {
        ClipData* data = clip.data();
        if (!data) return nullptr;
        if (!data->audio_cache) {
            auto audio = std::make_shared<ClipAudio>();
            audio->decoded.reset(Mix_LoadWAV_RW(SDL_RWFromFile(data->file.c_str(), "rb"), 1));
            if (!audio->decoded) log_.warning("audio: cannot decode \"" + data->name + "\": " + Mix_GetError());
            data->audio_cache = audio;
        }
        auto& audio = *std::static_pointer_cast<ClipAudio>(data->audio_cache);
        if (!audio.decoded) return nullptr;
        const int key = int(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100));
        if (key == 100 || (format_ != AUDIO_S16SYS && format_ != AUDIO_F32SYS)) return audio.decoded.get();
        auto& slot = audio.by_pitch[key];
        if (!slot)
            slot = format_ == AUDIO_F32SYS ? resample<float>(*audio.decoded, device_channels_, key / 100.0)
                                           : resample<Sint16>(*audio.decoded, device_channels_, key / 100.0);
        return slot->chunk ? slot->chunk.get() : audio.decoded.get();
    }

    Log& log_;
    int frequency_;
    int device_channels_;
    Uint16 format_;
    SoftLimiter limiter_;
    std::deque<int> short_voices_;               // live short one-shots, oldest first
    std::vector<int> channel_voice_;             // voice on each channel, -1 for none
    std::unordered_map<int, int> voice_channel_;  // live voices and their channels
    int next_voice_ = 0;
    int cursor_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> make_mixer_audio(Log& log, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Float: a sum of voices above full scale stays whole until the limiter brings it down.
    if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kChunkBytes) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer marks a paused channel with the tick count of the pause, and a count of 0
    // reads as "not paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerAudio>(log, frequency, channels, format);
}

}  // namespace tapland
