/*
 * Plays clips through whichever backend the system holds and tracks enough to tell whether a clip
 * still sounds when no device is open. A source keeps the voice id from its last play and the game
 * time it began. With a device the backend decides when the sound is over, otherwise elapsed game
 * time does. The pause flag lives in AudioSystem and goes along with each play.
 */
#include "platform/core/audio.hpp"

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"

namespace tapland {

namespace {
class SilentAudio : public AudioBackend {
public:
    bool has_device() const override { return false; }
    int play(const Clip&, float, float, bool, bool) override { return -1; }
    void stop(int) override {}
    bool is_playing(int) const override { return false; }
    void set_paused(bool) override {}
};
}  // namespace

std::unique_ptr<AudioBackend> make_silent_audio() { return std::make_unique<SilentAudio>(); }

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Log* log) : backend_(std::move(backend)), log_(log) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::set_paused(bool paused) {
    // Repeated calls with the same state reach neither the backend nor the trace.
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->set_paused(paused);
    if (log_) log_->trace(paused ? "audio pause on" : "audio pause off");
}

bool AudioSystem::has_device() const { return backend_->has_device(); }

void AudioSystem::end_frame() { backend_->end_frame(); }

void AudioSystem::replace_backend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    // The new backend has not been told of a pause set earlier.
    if (paused_) backend_->set_paused(true);
}

AudioSource::~AudioSource() {
    // Sources live as long as their objects; a scene being torn down silences them.
    if (voice >= 0 && object().runtime().audio().has_device()) object().runtime().audio().backend().stop(voice);
}

void AudioSource::on_started() {
    if (play_on_start) play();
}

void AudioSource::on_activated() {
    if (play_on_enable) play();
}

void AudioSource::play(bool traced) {
    RuntimeServices& rt = runtime();
    if (!clip) return;
    if (traced) rt.log().trace("clip play " + clip.name());
    AudioSystem& audio = rt.audio();
    // The old voice must stop before its id is overwritten, or this source could no longer stop
    // it.
    if (voice >= 0) audio.backend().stop(voice);
    voice = audio.backend().play(clip, volume, pitch, loop, audio.paused());
    started_at_s = rt.time_s();
}

void AudioSource::stop() {
    if (voice >= 0) runtime().audio().backend().stop(voice);
    voice = -1;
    // A negative start time makes is_playing() false, which also ends a silent loop.
    started_at_s = -1;
}

bool AudioSource::is_playing() const {
    if (started_at_s < 0 || !clip) return false;
    AudioSystem& audio = runtime().audio();
    if (audio.has_device()) return voice >= 0 && audio.backend().is_playing(voice);
    // Silent: a clip sounds for its length (pitch speeds it up), a loop until stopped.
    if (loop) return true;
    // A 3 s clip at pitch 1.5 lasts 2 s; the floor of 0.01 prevents division by zero.
    const double length = clip.duration_s() / (pitch > 0.01f ? pitch : 0.01f);
    return runtime().time_s() - started_at_s < length;
}

}  // namespace tapland
