#pragma once
// The automation driver: runs a parsed script against the running game (docs/driver.md).
// Commands run at the start of a frame (Runtime::before_frame), before that frame's input, so
// a press queued by a command takes effect in the same frame. Its outputs go to the log as
// info lines. A command that cannot run (no object at a path, no such component, operation or
// field, a bad argument) is a bad script line: the driver stops and failure() says
// "FILE:LINE: what is wrong"; the caller exits with status 2.

#include <functional>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "platform/core/math.hpp"

namespace tapland {

class Runtime;
class GameObject;

struct DriverHooks {
    // Writes the frame as drawn to a PNG; false and an error text when it cannot.
    std::function<bool(const std::string& png_path, std::string& error)> screenshot;
    // `app background` (false) / `app foreground` (true).
    std::function<void(bool foreground)> app_state;
};

class Driver {
public:
    // `script_name` stands for the file in messages. Binds nothing yet; see bind().
    Driver(Runtime& runtime, std::string script_name, std::vector<ScriptCommand> commands, DriverHooks hooks);
    // Sets runtime.before_frame to run this driver.
    void bind();
    // Frame phase 0: continues taps and drags in progress, then runs the commands now due.
    void before_frame();
    // After the frame was drawn: writes the screenshots asked for in this frame and checks that
    // no inactive object kept an activated component (an error line where it first breaks).
    void after_frame();
    // Adds a command after those given (the monkey plans its events as it goes).
    void append(ScriptCommand c) { commands_.push_back(std::move(c)); }
    // Every command ran and no tap or drag is still in progress.
    bool done() const;
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    struct Gesture {
        enum Kind { ReleaseNextFrame, Drag } kind;
        double started_s;
        Vec2 from, to;
        double seconds = 0;
        bool reached = false;  // drag: the last step was taken; release next frame
    };
    struct Shot {
        int line;
        std::string file;
    };

    void run(const ScriptCommand& c);
    void advance_gestures();
    void fail(const ScriptCommand& c, const std::string& message);
    // The object at a path, or null after failing the command.
    GameObject* object_at(const ScriptCommand& c, const std::string& path);
    Vec2 screen_point(const GameObject& o) const;
    void call(const ScriptCommand& c);
    void get(const ScriptCommand& c);
    void answer(const ScriptCommand& c);
    void check_activation();

    Runtime& runtime_;
    std::string script_name_;
    std::vector<ScriptCommand> commands_;
    DriverHooks hooks_;
    size_t next_ = 0;
    std::vector<Gesture> gestures_;
    std::vector<Shot> shots_;
    std::string failure_;
    std::string last_activation_fault_;
};

}  // namespace tapland
