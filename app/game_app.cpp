// Order of the run: everything that can reject the command line, the script or the content
// is checked before a window opens or a frame runs, so a bad run stops with one line and
// status 2 and a good run never stops half-way for those reasons.

#include "app/game_app.hpp"
#include "platform/core/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "app/content_folder.hpp"
#include "app/driver.hpp"
#include "app/monkey.hpp"
#include "app/options.hpp"
#include "app/register.hpp"
#include "app/script.hpp"
#include "platform/sdl/app_sdl.hpp"
#include "platform/sdl/audio_mixer.hpp"
#include "platform/sdl/dialogs_sdl.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/sdl/display.hpp"
#include "platform/sdl/video_driver.hpp"
#include "platform/sdl/frame_loop.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui_events.hpp"

namespace tapland {

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitNoDisplay = 1;

// Without --log only what needs attention reaches the terminal.
class WarningsOnlySink : public LogSink {
public:
    explicit WarningsOnlySink(std::unique_ptr<LogSink> inner) : inner_(std::move(inner)) {}
    void write(const LogLine& line) override {
        if (line.level == LogLevel::Warning || line.level == LogLevel::Error) inner_->write(line);
    }

private:
    std::unique_ptr<LogSink> inner_;
};

// The audio backend is made before the runtime (it is one of the runtime's options) but must
// log into the runtime's log with its time stamps: its lines are forwarded once it exists.
class ForwardSink : public LogSink {
public:
    Log* target = nullptr;
    void write(const LogLine& line) override {
        if (!target) return;
        switch (line.level) {
            case LogLevel::Info: target->info(line.text); break;
            case LogLevel::Warning: target->warning(line.text); break;
            case LogLevel::Error: target->error(line.text); break;
            case LogLevel::Trace: target->trace(line.text); break;
        }
    }
};


// What the environment says about displays, for the line that says none could be opened.
std::string display_variables() {
    const char* d = std::getenv("DISPLAY");
    std::string s = d ? (*d ? "DISPLAY=" + in_quotes(d) : std::string("DISPLAY is empty")) : std::string("DISPLAY is not set");
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) s += ", WAYLAND_DISPLAY=" + in_quotes(w);
    return s;
}

bool is_dir(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An application id is at most 255 characters on every store, and so is a file name.
constexpr size_t kMaxSetting = 255;

// content/settings.json: {"app_id": "...", "first_picture": "pictures/..."}; optional. The
// first picture is shown the moment the window opens, before the content loads (the first
// scene's own background, so that the start looks like the scene). Returns an error line or "".
std::string read_settings(const std::string& content_dir, AppServices& app, std::string& first_picture) {
    const std::string path = content_dir + "/settings.json";
    std::string text, why;
    if (!read_file(path, text, &why)) return why == std::strerror(ENOENT) ? "" : path + ": cannot read the file (" + why + ")";
    const auto doc = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (doc.is_discarded() || !doc.is_object()) return path + ": expected a JSON object like {\"app_id\": \"...\"}";
    if (auto it = doc.find("app_id"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty() || it->get_ref<const std::string&>().size() > kMaxSetting)
            return path + ": field app_id: expected a text of 1 to " + std::to_string(kMaxSetting) + " characters";
        app.set_app_id(it->get<std::string>());
    }
    if (auto it = doc.find("first_picture"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty() || it->get_ref<const std::string&>().size() > kMaxSetting)
            return path + ": field first_picture: expected a picture's path in the content folder (1 to " +
                   std::to_string(kMaxSetting) + " characters)";
        first_picture = it->get<std::string>();
    }
    return "";
}

class GameApp {
public:
    explicit GameApp(Options options) : options_(std::move(options)) {}
    ~GameApp();
    int run();
    // True when run() returned with the frames still to come (the browser calls them).
    bool frames_continue() const { return frames_continue_; }
    // The status to end with: a log that lost lines ends the run as a bad --log does.
    int after_run(int status);

    // The application-state notification (`app background` / `app foreground`), bound by the
    // layer that listens for it.
    std::function<void(bool foreground)> app_state;

private:
    bool read_script();
    bool open_log_sinks();
    void open_audio();
    void bind_app_services();
    bool load_first_scene(ContentLoader& loader);
    int dump_scene();
    int frame_loop();
    // One frame; false when the run ends, with exit_status_ set by end_run.
    bool frame();
    bool end_run(int status);
    // How long the loop may sleep past this frame when the screen is still (0: not at all).
    double rest_s() const;
    // Prints one line on standard error (and into a log file when there is one) and gives 2.
    int bad_input(const std::string& text);

    Options options_;
    std::string content_dir_;
    std::string first_picture_;  // content/settings.json's first_picture, or ""
    std::optional<std::vector<ScriptCommand>> script_;
    std::vector<std::unique_ptr<LogSink>> sinks_;
    ForwardSink audio_log_sink_;
    Log audio_log_;
    std::string audio_error_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<ContentLoader> loader_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Driver> driver_;
    std::unique_ptr<Monkey> monkey_;
    std::unique_ptr<Invariants> invariants_;
    // A breach of the invariants: what, the last events, the replay; gives status 1.
    int breach(const std::string& what);
    std::unique_ptr<SdlAppBindings> app_bindings_;
    int exit_status_ = 0;
    bool frames_continue_ = false;
    long long end_frame_ = -1;
};

GameApp::~GameApp() {
    monkey_.reset();
    driver_.reset();
    display_.reset();
    loader_.reset();
    app_bindings_.reset();
    runtime_.reset();
}

int GameApp::after_run(int status) {
    for (const auto& sink : sinks_) {
        const std::string lost = sink->lost();
        if (lost.empty()) continue;
        std::cerr << one_line("tapland: --log: lines were lost writing " +
                              (options_.log_file == "-" ? std::string("to standard output") : in_quotes(options_.log_file)) +
                              ": " + lost)
                  << std::endl;
        return status == 0 ? kExitBadInput : status;
    }
    return status;
}

int GameApp::bad_input(const std::string& text) {
    const std::string line = one_line(text);
    std::cerr << line << std::endl;
    if (runtime_ && !options_.log_file.empty() && options_.log_file != "-") runtime_->log().error(line);
    return kExitBadInput;
}

bool GameApp::read_script() {
    if (options_.script_file.empty()) return true;
    std::string text;
    if (is_dir(options_.script_file)) {
        bad_input("tapland: --script: " + in_quotes(options_.script_file) + " is a folder, not a script");
        return false;
    }
    std::string why;
    if (!read_file(options_.script_file, text, &why)) {
        bad_input("tapland: --script: cannot read " + in_quotes(options_.script_file) + ": " + why);
        return false;
    }
    ScriptError error;
    script_ = parse_script(text, error);
    if (!script_) {
        bad_input(options_.script_file + ":" + std::to_string(error.line) + ": " + error.message);
        return false;
    }
    return true;
}

bool GameApp::open_log_sinks() {
    if (options_.log_file == "-") {
        sinks_.push_back(make_stdout_sink());
    } else if (!options_.log_file.empty()) {
        auto file = make_file_sink(options_.log_file);
        if (!file) {
            bad_input("tapland: --log: cannot open " + in_quotes(options_.log_file) + " for writing: " + std::strerror(errno));
            return false;
        }
        sinks_.push_back(std::move(file));
    } else {
        sinks_.push_back(std::make_unique<WarningsOnlySink>(make_stderr_sink()));
    }
    return true;
}

// Headless runs have no audio device by definition; a window tries for one and plays on
// silently (with the same trace) when the machine has none. It opens once the window shows its
// first picture and before the content loads: a sound card can take a while to answer.
void GameApp::open_audio() {
    if (options_.headless) return;
    audio_log_.add_sink(&audio_log_sink_);
    if (auto backend = make_mixer_audio(audio_log_, audio_error_)) runtime_->audio().replace_backend(std::move(backend));
    else runtime_->log().warning("audio: no audio device (" + audio_error_ + "); playing silently");
}

void GameApp::bind_app_services() {
    AppServices& app = runtime_->app();
    app.set_platform(options_.platform);
    runtime_->ads().set_fill(options_.ads);
    runtime_->ads().set_audience_override(options_.ads_audience);
    app_state = [this](bool foreground) {
        runtime_->ads().notify_app_state(foreground ? AppState::Foreground : AppState::Background);
    };
    if (options_.headless) return;  // links and vibration are traced only
    // Under a script nobody is there to press a message box: the game draws its dialogs and the
    // driver answers them.
    if (!script_) bind_native_dialogs(runtime_->dialogs());
    app_bindings_ = std::make_unique<SdlAppBindings>(app, runtime_->log());
}

bool GameApp::load_first_scene(ContentLoader& loader) {
    ContentError error;
    if (!loader.load_scene_list(error) || !loader.load_scene(0, error)) {
        bad_input(error.formatted());
        return false;
    }
    return true;
}

int GameApp::dump_scene() {
    const std::string text = ContentLoader::dump(runtime_->root()).dump(2) + "\n";
    if (options_.dump_scene_file == "-") {
        std::cout << text << std::flush;
        if (!std::cout) return bad_input("tapland: --dump-scene: cannot write to standard output");
        return 0;
    }
    std::string why;
    if (!write_file(options_.dump_scene_file, text, &why))
        return bad_input("tapland: --dump-scene: cannot write " + in_quotes(options_.dump_scene_file) + ": " + why);
    return 0;
}

int GameApp::run() {
    if (!read_script()) return kExitBadInput;
    content_dir_ = options_.content_dir.empty() ? find_content_folder(executable_folder()) : options_.content_dir;
    if (!is_dir(content_dir_)) return bad_input("tapland: --content: no folder " + in_quotes(content_dir_));
    if (!open_log_sinks()) return kExitBadInput;

    RuntimeOptions ro;
    ro.virtual_clock = options_.headless;
    ro.seed = options_.seed;
    ro.content_dir = content_dir_;
    registry_ = std::make_unique<ComponentRegistry>();
    register_all_types(*registry_);
    runtime_ = std::make_unique<Runtime>(*registry_, std::move(ro));
    Log& log = runtime_->log();
    for (auto& s : sinks_) log.add_sink(s.get());
    log.set_tracing(options_.trace);
    audio_log_sink_.target = &log;
    audio_log_.set_tracing(options_.trace);

    if (std::string err = read_settings(content_dir_, runtime_->app(), first_picture_); !err.empty()) return bad_input(err);
    // The first picture passes the checks every picture passes (a picture of 20000 x 20000
    // pixels would take gigabytes to show); one that fails is left out, the game starts as well.
    if (std::string why; !first_picture_.empty() && !runtime_->assets().picture(first_picture_, &why)) {
        log.warning("cannot read the first picture " + in_quotes(content_dir_ + "/" + first_picture_) + " (" + why +
                    ", set in settings.json); the window opens without it");
        first_picture_.clear();
    }
    bind_app_services();

    loader_ = std::make_unique<ContentLoader>(*runtime_, content_dir_);
    if (!options_.dump_scene_file.empty()) return load_first_scene(*loader_) ? dump_scene() : kExitBadInput;

    DisplayOptions dopt;
    dopt.headless = options_.headless;
    dopt.fullscreen = options_.fullscreen;
    dopt.width_px = options_.window_width_px;
    dopt.height_px = options_.window_height_px;
    dopt.always_redraw = options_.always_redraw;
    std::string error;
    if (!options_.headless) only_real_displays();
    display_ = Display::create(*runtime_, dopt, error);
    if (display_ && !options_.headless && !on_real_display()) {
        display_.reset();
        error = "no display to show the window on";
    }
    if (!display_) {
        std::cerr << one_line("tapland: cannot open a display (" + display_variables() + "): " + error +
                              "; --headless runs without one")
                  << std::endl;
        return kExitNoDisplay;
    }
    display_->app_state = [this](bool foreground) { app_state(foreground); };
    // The window shows the first picture before the content loads: loading it all takes a
    // good part of a second, the picture a few milliseconds. The game's clock and its log are
    // untouched by it.
    if (!first_picture_.empty()) {
        std::string picture_error;
        if (!display_->show_first_picture(content_dir_ + "/" + first_picture_, picture_error)) log.warning(picture_error);
    }
    open_audio();
    if (!load_first_scene(*loader_)) return kExitBadInput;
    runtime_->scene_loader = [this](int n) {
        const int previous = runtime_->app().active_scene();
        ContentError e;
        if (loader_->load_scene(n, e)) return;
        runtime_->log().error(e.formatted());
        // Stay where we were: the failed load left an empty scene behind.
        ContentError again;
        if (!loader_->load_scene(previous, again)) runtime_->log().error(again.formatted());
    };
    bind_ui_events(*runtime_);

    if (script_) {
        DriverHooks hooks;
        hooks.screenshot = [this](const std::string& png, std::string& err) { return display_->screenshot(png, err); };
        hooks.app_state = [this](bool foreground) {
            if (app_state) app_state(foreground);
        };
        driver_ = std::make_unique<Driver>(*runtime_, options_.script_file, std::move(*script_), std::move(hooks));
        driver_->bind();
    }
    if (options_.monkey_events) {
        DriverHooks hooks;
        hooks.app_state = [this](bool foreground) {
            if (app_state) app_state(foreground);
        };
        driver_ = std::make_unique<Driver>(*runtime_, "monkey", std::vector<ScriptCommand>{}, std::move(hooks));
        const uint64_t seed = options_.seed.value_or(1);
        monkey_ = std::make_unique<Monkey>(*runtime_, *driver_, options_.monkey_events, seed, options_.window_width_px,
                                           options_.window_height_px);
        runtime_->before_frame = [this] {
            monkey_->before_frame();
            driver_->before_frame();
        };
    }
    if (options_.invariants) invariants_ = std::make_unique<Invariants>(*runtime_);
    return frame_loop();
}

double GameApp::rest_s() const {
    // The virtual clock has no wall time to sleep through, and a script runs on game time: a
    // window rests once its script has run to the end, never while lines are still to come.
    if (options_.headless || monkey_ || (driver_ && !driver_->done())) return 0;
    std::optional<double> until = runtime_->rest_until_s();
    if (!until) return 0;
    if (options_.seconds) until = std::min(*until, *options_.seconds);
    return std::max(0.0, *until - runtime_->time_s());
}

int GameApp::frame_loop() {
    if (run_frames([this] { return frame(); }, [this] { return runtime_->time_s(); })) return exit_status_;
    frames_continue_ = true;
    return 0;
}

bool GameApp::end_run(int status) {
    exit_status_ = status;
    return false;
}

bool GameApp::frame() {
    Runtime& rt = *runtime_;
    if (!display_->poll_events()) return end_run(0);  // the window was closed
    rt.step();
    if (driver_) driver_->after_frame();
    if (monkey_ && driver_->failed()) return end_run(breach("the driver failed: " + driver_->failure()));
    if (driver_ && driver_->failed()) return end_run(bad_input(driver_->failure()));
    if (invariants_)
        if (std::string b = invariants_->check(); !b.empty()) return end_run(breach(b));
    if (monkey_ && monkey_->finished()) {
        std::string kinds;
        for (const auto& [k, n] : monkey_->counts()) kinds += " " + k + "=" + std::to_string(n);
        std::cerr << "monkey: seed " << options_.seed.value_or(1) << ": " << monkey_->events_made() << " events, "
                  << rt.frame_index() << " frames, " << rt.time_s() << " s of game time, no breach (" << kinds.substr(1)
                  << ")" << std::endl;
        return end_run(0);
    }
    display_->present();
    // A child under the monkey never confirms leaving (see Monkey::tappables): a quit is a fault.
    if (rt.app().quit_requested()) return end_run(monkey_ ? breach("the game quit") : 0);
    if (options_.seconds) {
        if (rt.time_s() >= *options_.seconds - Runtime::kTimeEpsilon) return end_run(0);
    } else if (options_.headless && driver_ && !monkey_ && driver_->done()) {
        // headless script runs end one frame after the driver is done
        if (end_frame_ < 0) end_frame_ = rt.frame_index() + 1;
        else if (rt.frame_index() >= end_frame_) return end_run(0);
    }
    // Headless runs with a script or an end time run their virtual clock as fast as frames
    // come; every other run keeps to the frame rate and sleeps in between, and on a still
    // screen until the next event or the next scheduled call.
    const bool flat_out = options_.headless && (driver_ || options_.seconds);
    if (!flat_out && display_->pace(rt.app().target_frame_rate(), rest_s())) rt.rest_begins();
    return true;
}

int GameApp::breach(const std::string& what) {
    Runtime& rt = *runtime_;
    const std::string seed = std::to_string(options_.seed.value_or(1));
    std::cerr << "invariant breached at frame " << rt.frame_index() << " (" << rt.time_s() << " s), seed " << seed << ": "
              << what << std::endl;
    if (runtime_ && !options_.log_file.empty() && options_.log_file != "-") rt.log().error("invariant breached: " + what);
    if (!monkey_) return 1;
    std::cerr << "the last 50 events:\n" << monkey_->script(50) << std::flush;
    // The replay, on standard output: the whole run as a driver script.
    char at[32];
    std::snprintf(at, sizeof at, "%.6f", std::max(rt.time_s(), monkey_->last_time_s()));
    std::cout << "# replay: tapland --headless --seed " << seed << " --invariants --script FILE\n"
              << "# breach at frame " << rt.frame_index() << ": " << what << "\n"
              << monkey_->script() << at << " list /\n"
              << std::flush;
    return 1;
}

}  // namespace

int run_tapland(int argc, const char* const* argv) {
    Options options;
    const ParseResult parsed = parse_options(argc, argv, options);
    if (parsed.status == ParseResult::Exit) {
        (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
        return parsed.exit_code;
    }
    auto app = std::make_unique<GameApp>(std::move(options));
    const int status = app->run();
    if (app->frames_continue()) {
        app.release();  // the browser's frame loop keeps it from now on
        return status;
    }
    return app->after_run(status);
}

}  // namespace tapland
