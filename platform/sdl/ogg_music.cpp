#include "platform/sdl/ogg_music.hpp"

#include <algorithm>

#if defined(TAPLAND_OGG_MUSIC)
#include <vorbis/vorbisfile.h>
#endif

namespace tapland {

#if defined(TAPLAND_OGG_MUSIC)

struct OggMusic::File {
    OggVorbis_File vf;
    bool open = false;  // a failed open leaves nothing to clear
    ~File() {
        if (open) ov_clear(&vf);
    }
};

std::unique_ptr<OggMusic> OggMusic::open(const std::string& file, int device_rate, int device_channels) {
    auto f = std::make_unique<File>();
    f->open = ov_fopen(file.c_str(), &f->vf) == 0;
    if (!f->open) return nullptr;  // missing, or not Ogg Vorbis
    const vorbis_info* info = ov_info(&f->vf, -1);
    if (!info || info->rate != device_rate || device_channels < 1 ||
        (info->channels != 1 && info->channels != device_channels))
        return nullptr;
    return std::unique_ptr<OggMusic>(new OggMusic(std::move(f), info->channels, device_channels));
}

// Vorbis hands out one run of samples per channel; the mix takes them interleaved.
void OggMusic::interleave(float* const* pcm, size_t n, float* __restrict out) const {
    const size_t ch = size_t(device_channels_);
    if (ch == 2) {  // the common case, kept simple enough to vectorise
        const float* __restrict left = pcm[0];
        const float* __restrict right = pcm[file_channels_ == 1 ? 0 : 1];
        for (size_t i = 0; i < n; ++i) out[2 * i] = left[i], out[2 * i + 1] = right[i];
        return;
    }
    for (size_t c = 0; c < ch; ++c) {
        const float* __restrict in = pcm[file_channels_ == 1 ? 0 : c];
        for (size_t i = 0; i < n; ++i) out[i * ch + c] = in[i];
    }
}

// The block is decoded here, on the audio thread, when the last one is used up.
bool OggMusic::refill(bool loop) {
    at_ = frames_ = 0;
    // A read error is skipped (a hole in the stream); this many in a row, or an end straight
    // after starting over (an empty clip), end it.
    int failures = 0;
    bool just_started_over = false;
    while (frames_ < kBlockFrames && !ended_) {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&file_->vf, &pcm, int(kBlockFrames - frames_), &section);
        if (n > 0) {
            interleave(pcm, size_t(n), block_.data() + frames_ * size_t(device_channels_));
            frames_ += size_t(n);
            failures = 0;
            just_started_over = false;
        } else if (n == 0) {
            if (!loop || just_started_over || ov_pcm_seek(&file_->vf, 0) != 0) ended_ = true;
            just_started_over = true;
        } else if (++failures >= 8) {
            ended_ = true;
        }
    }
    return frames_ > 0;
}

OggMusic::OggMusic(std::unique_ptr<File> file, int file_channels, int device_channels)
    : file_(std::move(file)), file_channels_(file_channels), device_channels_(device_channels),
      block_(kBlockFrames * size_t(device_channels)) {}

OggMusic::~OggMusic() = default;

namespace {
// out += in * volume, eight at a time where it can (a shape the compiler turns into vector code).
void add_scaled(float* __restrict out, const float* __restrict in, size_t n, float volume) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        for (size_t k = 0; k < 8; ++k) out[i + k] += in[i + k] * volume;
    for (; i < n; ++i) out[i] += in[i] * volume;
}
}  // namespace

bool OggMusic::mix(float* out, size_t frames, float volume, bool loop) {
    const size_t ch = size_t(device_channels_);
    while (frames > 0) {
        if (at_ == frames_ && !refill(loop)) return false;
        const size_t n = std::min(frames, frames_ - at_);
        add_scaled(out, block_.data() + at_ * ch, n * ch, volume);
        out += n * ch;
        frames -= n;
        at_ += n;
    }
    return true;
}

#else

// Nothing to decode with: SDL_mixer streams the music itself.
struct OggMusic::File {};
std::unique_ptr<OggMusic> OggMusic::open(const std::string&, int, int) { return nullptr; }
OggMusic::~OggMusic() = default;
bool OggMusic::mix(float*, size_t, float, bool) { return false; }

#endif

}  // namespace tapland
