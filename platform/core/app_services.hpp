#pragma once
// Services of the application around the game: quit, links out, vibration, frame pacing,
// scenes by build number, platform kind, application id, local time.
// Every service traces what a player would see or feel ("trace: quit", "trace: vibrate").

#include <ctime>
#include <functional>
#include <string>

namespace tapland {

class Log;

enum class PlatformKind { Android, Ios, Desktop };

struct LocalTime {
    int year, month, day, hour, minute, second;
};

class AppServices {
public:
    explicit AppServices(Log& log) : log_(log) {}

    void quit();
    bool quit_requested() const { return quit_; }

    // Opens a web address in the system browser (when an opener is bound) and traces it.
    void open_url(const std::string& url);
    // Vibrates once where the device has haptics; always traced.
    void vibrate();

    void set_target_frame_rate(int fps) { target_fps_ = fps; }
    int target_frame_rate() const { return target_fps_; }
    void set_vsync_count(int n) { vsync_count_ = n; }
    int vsync_count() const { return vsync_count_; }

    // Asks for the scene with this build number; the switch happens between frames.
    // Returns false (and logs an error) when the content has no such scene.
    bool load_scene(int build_number);
    int active_scene() const { return active_scene_; }
    void set_active_scene(int n) { active_scene_ = n; }
    int scene_count() const { return scene_count_; }
    void set_scene_count(int n) { scene_count_ = n; }
    // The scene asked for and not yet loaded, or -1.
    int take_pending_scene() { int n = pending_scene_; pending_scene_ = -1; return n; }

    PlatformKind platform() const { return platform_; }
    void set_platform(PlatformKind k) { platform_ = k; }
    const std::string& app_id() const { return app_id_; }
    void set_app_id(std::string id) { app_id_ = std::move(id); }
    LocalTime local_time() const;
    // The local date-time as seconds since the epoch (a date-time the game can add hours to).
    double local_clock_s() const;
    // Replaces the system clock behind local_time() (tests, virtual-clock runs).
    void set_local_clock(std::function<double()> epoch_seconds) { local_clock_ = std::move(epoch_seconds); }
    // The broken-down local form of a date-time from local_clock_s().
    static LocalTime to_local(double epoch_s);

    // Bindings set by the application (SDL_OpenURL, haptics); unset means trace only.
    std::function<void(const std::string&)> url_opener;
    std::function<void()> vibrator;

private:
    Log& log_;
    bool quit_ = false;
    int target_fps_ = 60;
    int vsync_count_ = 1;
    int active_scene_ = 0;
    int scene_count_ = 1;
    int pending_scene_ = -1;
    PlatformKind platform_ = PlatformKind::Android;
    std::string app_id_ = "com.tapland.kids";
    std::function<double()> local_clock_;
};

}  // namespace tapland
