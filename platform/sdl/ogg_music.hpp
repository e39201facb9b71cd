#pragma once
// A long Ogg Vorbis clip (the music) decoded a block at a time, for the mixer's music stream.
// SDL_mixer decodes its music a device period at a time (23 ms), each time after the audio
// thread has slept and its caches have gone cold: on a still menu that cost about two thirds
// more CPU than the same music decoded in blocks of a few periods. A block is small enough that
// decoding it never holds the audio thread up (about 3 ms here).
//
// Built where libvorbisfile is at hand (desktop Linux); elsewhere `open` says no, and SDL_mixer
// streams the music itself.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tapland {

class OggMusic {
public:
    // Frames decoded at a time: about 0.37 s at 44.1 kHz.
    static constexpr size_t kBlockFrames = 16384;

    // The clip in `file`, ready to play into a device of `device_rate` Hz and `device_channels`
    // interleaved float channels; null when it is not Ogg Vorbis at that rate, with either one
    // channel or the device's number (SDL_mixer plays any other, converting it).
    static std::unique_ptr<OggMusic> open(const std::string& file, int device_rate, int device_channels);
    ~OggMusic();
    OggMusic(const OggMusic&) = delete;
    OggMusic& operator=(const OggMusic&) = delete;

    // Adds the next `frames` frames, times `volume`, to `out`; with `loop` the clip starts over
    // at its end. False once a clip that does not loop has ended (or cannot be read on): the
    // frames after its end are left as they were.
    bool mix(float* out, size_t frames, float volume, bool loop);

private:
    struct File;
    explicit OggMusic(std::unique_ptr<File> file, int file_channels, int device_channels);
    bool refill(bool loop);
    void interleave(float* const* pcm, size_t frames, float* out) const;

    std::unique_ptr<File> file_;
    int file_channels_, device_channels_;
    std::vector<float> block_;  // interleaved, device channels
    size_t at_ = 0, frames_ = 0;
    bool ended_ = false;
};

}  // namespace tapland
