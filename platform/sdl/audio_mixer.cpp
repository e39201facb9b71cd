// SDL2_mixer binding. A clip is decoded into a chunk in the device's format when it is first
// played and kept for the next time; a pitch other than 1 is a resampled copy of that chunk, made
// once per (clip, pitch). Decoded, a second of sound takes some 350 KB (float, stereo, 44.1 kHz:
// eight times its 22 kHz mono file), and a child going through every letter and animal would
// pile up tens of megabytes: the chunks kept stay within a budget, the least recently played
// going first (never one that is sounding). Long clips (the music) are streamed from their file
// instead, on the mixer's one music stream, so that half a minute of music never sits decoded in
// memory: an Ogg Vorbis file by our own decoder, a block at a time (ogg_music.hpp), on SDL_mixer's
// music hook; any other by SDL_mixer's music. A long clip asked for while the stream is taken
// waits for the end of the frame: when the music it replaces stops in that frame, it takes the
// stream; when not (two at once), or at another pitch, it is decoded as a chunk after all.
// Voices are ids of our own, not mixer channels: a channel is reused once its sound ends, and a
// source stopping its old voice must never cut a newer sound that happens to play on the same
// channel. SDL_mixer itself is looked up when the device opens (mixer_library.hpp).
//
// Headroom: the device runs in float, so the sum of many voices is kept whole, and a limiter
// after the mix (music included) brings it under full scale (limiter.hpp). Short one-shot clips
// (words, taps, effects) sound at most kMaxShortVoices at once: a child mashing tiles hears the
// newest few words, not a choir of eighteen; music and long clips are never cut for them.

#include "platform/sdl/audio_mixer.hpp"
#include "platform/sdl/content_parts.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/log.hpp"
#include "platform/sdl/limiter.hpp"
#include "platform/sdl/mixer_library.hpp"
#include "platform/sdl/ogg_music.hpp"

namespace tapland {

namespace {

// SDL_mixer, loaded when the first backend is made (mixer_library.hpp).
const MixerLibrary* g_mixer = nullptr;
const MixerLibrary& mix() { return *g_mixer; }

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 1024;
constexpr int kStartVoices = 64;
// Clips at least this long are streamed when the stream is free: the music, and the title's 5 s
// jingle, which would otherwise sit decoded (1.7 MB) when the menu's pictures are made.
constexpr double kStreamFromSeconds = 4.5;
constexpr size_t kMaxShortVoices = 4;
constexpr double kShortClip_s = 8.0;  // shorter one-shots count as taps' voices

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { mix().FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;
struct MusicFree {
    void operator()(Mix_Music* m) const { mix().FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicFree>;

// A chunk over samples we own (Mix_QuickLoad_RAW does not copy them).
struct Resampled {
    std::vector<Uint8> bytes;
    ChunkPtr chunk;
};

// What the mixer keeps per clip file. `decoded` is null when the file could not be decoded (so
// that it is tried, and reported, once).
struct ClipAudio {
    ChunkPtr decoded;
    std::map<int, std::unique_ptr<Resampled>> by_pitch;  // key: pitch in hundredths
    uint64_t last_played = 0;

    size_t bytes() const {
        size_t n = decoded ? decoded->alen : 0;
        for (const auto& [key, r] : by_pitch) n += r->bytes.size();
        return n;
    }
    bool holds(const Mix_Chunk* c) const {
        if (c == decoded.get()) return true;
        for (const auto& [key, r] : by_pitch)
            if (c == r->chunk.get()) return true;
        return false;
    }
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
    out->chunk.reset(mix().QuickLoad_RAW(out->bytes.data(), Uint32(out->bytes.size())));
    return out;
}

class MixerAudio : public AudioBackend {
public:
    MixerAudio(Log& log, int frequency, int channels, Uint16 format, size_t decoded_budget_bytes)
        : log_(log), frequency_(frequency), device_channels_(channels), format_(format),
          limiter_(channels, frequency), decoded_budget_(decoded_budget_bytes) {
        grow(kStartVoices);
        if (format_ == AUDIO_F32SYS) mix().SetPostMix(&MixerAudio::limit, this);
    }
    ~MixerAudio() override {
        mix().SetPostMix(nullptr, nullptr);
        mix().HookMusic(nullptr, nullptr);
        mix().HaltMusic();
        music_.clear();
        mix().HaltChannel(-1);
        mix().CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool has_device() const override { return true; }
    size_t decoded_bytes() const override { return decoded_bytes_; }

    int play(const Clip& clip, float volume, float pitch, bool loop, bool start_paused) override {
        const int voice = next_voice_++;
        if (wants_stream(clip, pitch) && stream_taken()) {
            waiting_.push_back({voice, clip, volume, pitch, loop});
            return voice;
        }
        return start(voice, clip, volume, pitch, loop, start_paused) ? voice : -1;
    }

    void stop(int voice) override {
        if (voice >= 0 && voice == music_voice_) {
            halt_stream();
            music_voice_ = -1;
            // The music swapped for it in this frame takes the stream it leaves.
            if (!waiting_.empty()) {
                const Waiting w = waiting_.front();
                waiting_.erase(waiting_.begin());
                start(w.voice, w.clip, w.volume, w.pitch, w.loop, paused_);
            }
            return;
        }
        if (std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice; })) return;
        auto it = voice_channel_.find(voice);
        if (it == voice_channel_.end()) return;
        mix().HaltChannel(it->second);
        channel_voice_[it->second] = -1;
        voice_channel_.erase(it);
    }

    bool is_playing(int voice) const override {
        if (voice >= 0 && voice == music_voice_) return stream_playing();
        if (std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.voice == voice; })) return true;
        auto it = voice_channel_.find(voice);
        return it != voice_channel_.end() && mix().Playing(it->second) != 0;
    }

    void set_paused(bool paused) override {
        paused_ = paused;
        {
            const std::lock_guard lock(own_.mutex);
            own_.paused = paused;
        }
        if (paused) {
            mix().Pause(-1);
            mix().PauseMusic();
        } else {
            mix().Resume(-1);
            mix().ResumeMusic();
        }
    }

    // Long clips still waiting for the stream at the end of the frame start now: on the stream
    // if it came free after all, decoded otherwise (two pieces of music at once).
    void end_frame() override {
        std::vector<Waiting> waiting;
        waiting.swap(waiting_);
        for (const Waiting& w : waiting) start(w.voice, w.clip, w.volume, w.pitch, w.loop, paused_);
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
        mix().AllocateChannels(count);
        channel_voice_.resize(count, -1);
    }

    // A channel with nothing on it (a paused sound still holds its channel); more channels
    // when all are busy, so any number of sounds can play at once.
    int free_channel() {
        const int n = int(channel_voice_.size());
        for (int k = 0; k < n; ++k) {
            const int ch = (cursor_ + k) % n;
            if (!mix().Playing(ch)) {
                cursor_ = (ch + 1) % n;
                return ch;
            }
        }
        grow(n * 2);
        cursor_ = n + 1;
        return n;
    }

    // Starts `clip` as `voice`: on the music stream when it is long and the stream is free,
    // decoded on a channel otherwise. False when it cannot be played.
    bool start(int voice, const Clip& clip, float volume, float pitch, bool loop, bool start_paused) {
        if (start_own_stream(clip, volume, pitch, loop, start_paused)) {
            music_voice_ = voice;
            return true;
        }
        if (Mix_Music* music = stream_for(clip, pitch)) {
            // As with a channel: silent and paused before it is heard.
            mix().VolumeMusic(0);
            if (mix().PlayMusic(music, loop ? -1 : 1) == 0) {
                if (start_paused) mix().PauseMusic();
                mix().VolumeMusic(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
                music_voice_ = voice;
                return true;
            }
            log_.warning("audio: cannot stream \"" + clip.name() + "\": " + SDL_GetError() + "; decoding it");
        }
        Mix_Chunk* chunk = chunk_for(clip, pitch);
        if (!chunk) return false;
        const int ch = free_channel();
        // The channel starts silent and is paused before it is heard, so a sound started
        // during the global pause waits for the pause to end.
        mix().Volume(ch, 0);
        if (mix().PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1) < 0) {
            log_.warning("audio: cannot play \"" + clip.name() + "\": " + SDL_GetError());
            return false;
        }
        if (start_paused) mix().Pause(ch);
        mix().Volume(ch, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (channel_voice_[ch] >= 0) voice_channel_.erase(channel_voice_[ch]);
        channel_voice_[ch] = voice;
        voice_channel_[voice] = ch;
        if (!loop && seconds_of(*chunk) < kShortClip_s) keep_short_voices_few(voice);
        return true;
    }

    bool wants_stream(const Clip& clip, float pitch) const {
        const ClipData* data = clip.data();
        return data && data->duration_s >= kStreamFromSeconds && std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100) == 100;
    }
    bool stream_taken() const { return music_voice_ >= 0 && stream_playing(); }
    bool stream_playing() const {
        if (!hooked_) return mix().PlayingMusic() != 0;
        const std::lock_guard lock(own_.mutex);
        return own_.playing;
    }
    void halt_stream() {
        if (!hooked_) {
            mix().HaltMusic();
            return;
        }
        const std::lock_guard lock(own_.mutex);
        ++own_.generation;
        own_.music.reset();
        own_.playing = false;
    }

    // A long Ogg Vorbis clip on the stream through our own decoder, on SDL_mixer's music hook;
    // false for any other clip, which SDL_mixer's music plays (the hook is taken off for it).
    bool start_own_stream(const Clip& clip, float volume, float pitch, bool loop, bool start_paused) {
        if (format_ != AUDIO_F32SYS || !wants_stream(clip, pitch) || stream_taken()) return false;
        std::unique_ptr<OggMusic> music = OggMusic::open(clip.data()->file, frequency_, device_channels_);
        if (!music) {
            if (hooked_) mix().HookMusic(nullptr, nullptr);
            hooked_ = false;
            return false;
        }
        if (!hooked_) {
            mix().HaltMusic();
            mix().HookMusic(&MixerAudio::mix_own_stream, this);
            hooked_ = true;
        }
        const std::lock_guard lock(own_.mutex);
        ++own_.generation;
        own_.music = std::move(music);
        own_.playing = true;
        own_.volume = std::clamp(volume, 0.0f, 1.0f);
        own_.loop = loop;
        own_.paused = start_paused;
        return true;
    }
    // The music hook, on the audio thread, before the channels are mixed in. The clip is taken
    // out to be decoded and mixed, so that the game's thread never waits for a block's decoding;
    // one stopped or replaced meanwhile is let go here.
    static void mix_own_stream(void* self, Uint8* stream, int len) {
        OwnStream& own = static_cast<MixerAudio*>(self)->own_;
        const size_t frames = size_t(len) / (sizeof(float) * size_t(static_cast<MixerAudio*>(self)->device_channels_));
        std::unique_ptr<OggMusic> music;
        float volume = 1;
        bool loop = false;
        uint64_t generation = 0;
        {
            const std::lock_guard lock(own.mutex);
            if (!own.playing || own.paused || !own.music) return;
            music = std::move(own.music);
            volume = own.volume, loop = own.loop, generation = own.generation;
        }
        const bool more = music->mix(reinterpret_cast<float*>(stream), frames, volume, loop);
        const std::lock_guard lock(own.mutex);
        if (own.generation != generation) return;
        if (more) own.music = std::move(music);
        else own.playing = false;
    }

    // The stream for a long clip at pitch 1 while the music stream is free; null otherwise.
    Mix_Music* stream_for(const Clip& clip, float pitch) {
        if (!wants_stream(clip, pitch) || stream_taken()) return nullptr;
        ClipData* data = clip.data();
        if (!content_arrived(data->file)) return nullptr;  // not played: it is not here yet
        music_voice_ = -1;
        auto [it, fresh] = music_.try_emplace(data->file);
        if (fresh) {
            it->second.reset(mix().LoadMUS(data->file.c_str()));
            if (!it->second) log_.warning("audio: cannot stream \"" + data->name + "\": " + SDL_GetError() + "; decoding it");
        }
        return it->second.get();
    }

    Mix_Chunk* chunk_for(const Clip& clip, float pitch) {
        ClipData* data = clip.data();
        if (!data || !content_arrived(data->file)) return nullptr;
        auto [it, fresh] = decoded_.try_emplace(data->file);
        ClipAudio& audio = it->second;
        audio.last_played = ++plays_;
        const size_t held_before = audio.bytes();
        if (fresh) {
            audio.decoded.reset(mix().LoadWAV_RW(SDL_RWFromFile(data->file.c_str(), "rb"), 1));
            if (!audio.decoded) log_.warning("audio: cannot decode \"" + data->name + "\": " + SDL_GetError());
        }
        if (!audio.decoded) return nullptr;
        Mix_Chunk* chunk = audio.decoded.get();
        const int key = int(std::lround(std::clamp(pitch, 0.1f, 3.0f) * 100));
        if (key != 100 && (format_ == AUDIO_S16SYS || format_ == AUDIO_F32SYS)) {
            auto& slot = audio.by_pitch[key];
            if (!slot)
                slot = format_ == AUDIO_F32SYS ? resample<float>(*audio.decoded, device_channels_, key / 100.0)
                                               : resample<Sint16>(*audio.decoded, device_channels_, key / 100.0);
            if (slot->chunk) chunk = slot->chunk.get();
        }
        decoded_bytes_ += audio.bytes() - held_before;
        if (decoded_bytes_ > decoded_budget_) keep_decoded_within_budget(data->file);
        return chunk;
    }

    // Frees the least recently played chunks until the budget holds, except `keep` (about to
    // play) and whatever sounds on a channel now (a paused sound too): freeing a chunk cuts it.
    void keep_decoded_within_budget(const std::string& keep) {
        std::vector<const Mix_Chunk*> sounding;
        for (int ch = 0; ch < int(channel_voice_.size()); ++ch)
            if (mix().Playing(ch)) sounding.push_back(mix().GetChunk(ch));
        std::vector<std::unordered_map<std::string, ClipAudio>::iterator> candidates;
        for (auto it = decoded_.begin(); it != decoded_.end(); ++it) {
            if (it->first == keep || it->second.bytes() == 0) continue;
            if (std::none_of(sounding.begin(), sounding.end(), [&](const Mix_Chunk* c) { return it->second.holds(c); }))
                candidates.push_back(it);
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto& a, const auto& b) { return a->second.last_played < b->second.last_played; });
        for (auto it : candidates) {
            if (decoded_bytes_ <= decoded_budget_) break;
            decoded_bytes_ -= it->second.bytes();
            decoded_.erase(it);
        }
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
    std::unordered_map<std::string, ClipAudio> decoded_;  // decoded clips, by file
    size_t decoded_budget_;
    size_t decoded_bytes_ = 0;
    uint64_t plays_ = 0;
    std::unordered_map<std::string, MusicPtr> music_;  // long clips' streams, by file
    int music_voice_ = -1;                             // the voice on the music stream
    // Long clips asked for while the stream was taken, waiting for the end of the frame.
    struct Waiting {
        int voice;
        Clip clip;
        float volume, pitch;
        bool loop;
    };
    std::vector<Waiting> waiting_;
    bool paused_ = false;  // the global pause
    // The stream's clip when our own decoder plays it (`hooked_`): shared with the audio thread.
    struct OwnStream {
        mutable std::mutex mutex;
        std::unique_ptr<OggMusic> music;  // out while the audio thread mixes it
        uint64_t generation = 0;          // raised by every start and stop
        bool playing = false;
        float volume = 1;
        bool loop = false, paused = false;
    };
    OwnStream own_;
    bool hooked_ = false;

};

}  // namespace

std::unique_ptr<AudioBackend> make_mixer_audio(Log& log, std::string& error, size_t decoded_budget_bytes) {
    if (!g_mixer && !(g_mixer = mixer_library(error))) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    mix().Init(MIX_INIT_OGG);
    // Float: a sum of voices above full scale stays whole until the limiter brings it down.
    if (mix().OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kChunkBytes) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer marks a paused channel with the tick count of the pause, and a count of 0
    // reads as "not paused": a pause in SDL's first millisecond would be lost.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    mix().QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerAudio>(log, frequency, channels, format, decoded_budget_bytes);
}

}  // namespace tapland
