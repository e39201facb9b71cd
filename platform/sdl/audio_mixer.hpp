#pragma once
// The audio backend on SDL2_mixer. No SDL type appears here.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/core/audio.hpp"

namespace tapland {

class Log;

// Opens the audio device (44100 Hz, stereo) and returns a backend that plays any number of
// clips at once. Returns null and fills `error` when no device can be opened; the caller then
// plays silently (make_silent_audio). `log` gets a warning for a clip that cannot be decoded
// and must outlive the backend. Decoded clips are kept within `decoded_budget_bytes`.
constexpr size_t kDecodedClipBudgetBytes = size_t(8) << 20;
std::unique_ptr<AudioBackend> make_mixer_audio(Log& log, std::string& error,
                                               size_t decoded_budget_bytes = kDecodedClipBudgetBytes);

}  // namespace tapland
