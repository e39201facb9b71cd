#pragma once
// The sound device behind AudioSystem (audio.hpp): SDL2_mixer in the binding, or silence.

#include <cstddef>
#include <memory>

namespace tapland {

class Clip;

// Behind AudioSystem: SDL2_mixer or silence.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool has_device() const = 0;
    // Starts a clip; returns a voice id or -1.
    virtual int play(const Clip& clip, float volume, float pitch, bool loop, bool start_paused) = 0;
    virtual void stop(int voice) = 0;
    virtual bool is_playing(int voice) const = 0;
    virtual void set_paused(bool paused) = 0;
    // Called once a frame, after the frame's logic: a backend may decide at the end of a frame
    // how to start what was asked to play during it (it counts as playing meanwhile).
    virtual void end_frame() {}
    // Bytes of decoded sound the backend holds (benchmarks and tests).
    virtual size_t decoded_bytes() const { return 0; }
};
// No device: every play returns -1; the sources keep time themselves.
std::unique_ptr<AudioBackend> make_silent_audio();

}  // namespace tapland
