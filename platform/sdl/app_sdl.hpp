#pragma once
// The application services on SDL: links open in the system browser, vibration through the
// first haptic device that can rumble, and where the executable lives. No SDL type appears here.

#include <memory>
#include <string>

namespace tapland {

class AppServices;
class Log;

// Binds `app`'s url opener and vibrator to SDL for as long as it lives (it owns the haptic
// device). `app` and `log` must outlive it. Without a haptic device vibration stays trace-only.
class SdlAppBindings {
public:
    SdlAppBindings(AppServices& app, Log& log);
    ~SdlAppBindings();
    SdlAppBindings(const SdlAppBindings&) = delete;
    SdlAppBindings& operator=(const SdlAppBindings&) = delete;

private:
    struct Haptic;
    std::unique_ptr<Haptic> haptic_;
};

// The folder of the running executable with a trailing slash, or "" when SDL cannot tell.
std::string executable_folder();

}  // namespace tapland
