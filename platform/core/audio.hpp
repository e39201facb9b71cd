#pragma once
// Audio: playback sources and a global pause of all audio. The binding plays through
// SDL2_mixer; without a device the game plays on silently with the same trace.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/assets.hpp"
#include "platform/core/audio_backend.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

struct ComponentType;

// A playback source on a scene object: one voice playing one clip at a time.
class AudioSource : public Component {
public:
    // Type "AudioSource": fields clip, volume, pitch, loop, play_on_start, play_on_enable;
    // ops "Play", "Stop".
    static const ComponentType& describe();

    Clip clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // 0.1..3, playback speed factor
    bool loop = false;
    bool play_on_start = false;  // starts playing at the component's first start
    bool play_on_enable = false; // starts playing each time its object becomes active

    ~AudioSource() override;
    void on_started() override;
    void on_activated() override;
    // Starts the clip from its beginning (restarting it if it plays). No clip: nothing plays.
    // Traces "clip play CLIP" unless `traced` is false (the registry traces by entry name).
    void play(bool traced = true);
    // Stops it; nothing happens if it is not playing.
    void stop();
    // True while the clip sounds (or, silently, until its length has passed), pause included.
    bool is_playing() const;

    int voice = -1;             // backend voice, -1 when silent
    double started_at_s = -1;   // game time of the last play
};

class AudioSystem {
public:
    // `log` (may be null) receives "trace: audio pause on/off".
    AudioSystem(std::unique_ptr<AudioBackend> backend, class Log* log = nullptr);
    ~AudioSystem();
    // Pauses or resumes every source at once, music included. Sounds started while paused are
    // held (they start paused and sound when the pause ends).
    void set_paused(bool paused);
    bool paused() const { return paused_; }
    // True when a real device is open.
    bool has_device() const;
    AudioBackend& backend() { return *backend_; }
    // Puts `backend` in place of the one it was made with, before anything plays (the device
    // opens after the window has shown its first picture); the pause carries over.
    void replace_backend(std::unique_ptr<AudioBackend> backend);
    // The end of a frame's logic: what the backend holds back until then starts now.
    void end_frame();

private:
    std::unique_ptr<AudioBackend> backend_;
    class Log* log_ = nullptr;
    bool paused_ = false;
};

}  // namespace tapland
