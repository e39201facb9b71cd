/*
 * Plays timed script commands against a running game and stops at the first failure. bind() hooks
 * before_frame() into the runtime; there, gestures under way advance first, then the commands that
 * are due run in list order. Input is only queued, while lookups, calls and answers act at once.
 * bind() does not hook after_frame(), so the owner has to call it after each frame to take the
 * requested screenshots and check activation. Both halves share the failure text: once it is set,
 * no further command runs and done() is true.
 */
#include "app/driver.hpp"

#include "app/object_dump.hpp"

#include <cstdlib>
#include <fstream>
#include "platform/core/ads.hpp"
#include "platform/core/app_services.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/input.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {

namespace {
// The resident set of this process in KiB (Linux), or "unknown".
std::string resident_kib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) {
            // A line such as "VmRSS:    5120 kB" gives "5120": the search skips the padding and
            // the conversion stops at the blank before the unit.
            const size_t digits = line.find_first_of("0123456789");
            if (digits != std::string::npos) return std::to_string(std::strtoll(line.c_str() + digits, nullptr, 10));
        }
    return "unknown";
}

Vec2 lerp(Vec2 a, Vec2 b, double f) {
    return {float(a.x + (b.x - a.x) * f), float(a.y + (b.y - a.y) * f)};
}
}  // namespace

Driver::Driver(Runtime& runtime, std::string script_name, std::vector<ScriptCommand> commands, DriverHooks hooks)
    : runtime_(runtime), script_name_(std::move(script_name)), commands_(std::move(commands)), hooks_(std::move(hooks)) {}

void Driver::bind() {
    // The hook keeps a pointer to this Driver, so the Driver must stay alive and in place for as
    // long as the runtime can run frames.
    runtime_.before_frame = [this] { before_frame(); };
}

// Having started the last command is not enough: a tap still owes its release and a drag its
// remaining moves. Requested screenshots are not counted, so ask after after_frame() has run.
bool Driver::done() const { return failed() || (next_ >= commands_.size() && gestures_.empty()); }

void Driver::before_frame() {
    if (failed()) return;
    // Gestures go before new commands, so a press queued in this frame cannot be released until
    // the next one.
    advance_gestures();
    // Commands due "at or after TIME": frame times are k/60, so a script time of 0.1 must match
    // frame 6 although 6/60 is not exactly 0.1 in binary.
    while (!failed() && next_ < commands_.size() && commands_[next_].time_s <= runtime_.time_s() + Runtime::kTimeEpsilon)
        run(commands_[next_++]);
}

void Driver::after_frame() {
    // A failure stops the remaining shots, which also keeps a later error from replacing the
    // first. The list is cleared either way, so no request carries over to another frame.
    for (const Shot& s : shots_) {
        if (failed()) break;
        std::string error;
        // A missing hook counts as a failed shot, so a script that asks for pictures cannot pass
        // without them.
        if (!hooks_.screenshot) error = "screenshots need a display";
        else if (hooks_.screenshot(s.file, error)) {
            runtime_.log().info("screenshot " + s.file);
            continue;
        }
        failure_ = script_name_ + ":" + std::to_string(s.line) + ": cannot write screenshot \"" + s.file + "\": " + error;
    }
    shots_.clear();
    check_activation();
}

// A scripted run checks the activation rule after every frame and says where it first breaks;
// the same fault is not repeated every frame.
void Driver::check_activation() {
    std::string fault = runtime_.activation_fault();
    if (fault == last_activation_fault_) return;
    if (!fault.empty()) runtime_.log().error("activation: " + fault);
    // An empty fault is stored too, so a fault that goes away and comes back is logged again.
    last_activation_fault_ = std::move(fault);
}

void Driver::fail(const ScriptCommand& c, const std::string& message) {
    // The first failure is kept, because later ones may only follow from it.
    if (!failed()) failure_ = script_name_ + ":" + std::to_string(c.line) + ": " + message;
}

GameObject* Driver::object_at(const ScriptCommand& c, const std::string& path) {
    GameObject* o = runtime_.find(path);
    // The failure is recorded here, so callers that get null just stop and add no message of their
    // own.
    if (!o) fail(c, "no object at path \"" + path + "\"");
    return o;
}

// A UI element's rectangle is centred on its object, so for both sprites and UI elements the
// point is the object's world position seen through the main camera.
Vec2 Driver::screen_point(const GameObject& o) const { return runtime_.camera().world_to_screen(o.world_position()); }

void Driver::advance_gestures() {
    Input& input = runtime_.input();
    for (auto it = gestures_.begin(); it != gestures_.end();) {
        Gesture& g = *it;
        // A finished drag is released one frame after its last move, so the end point gets a frame
        // of its own before the release.
        if (g.kind == Gesture::ReleaseNextFrame || g.reached) {
            input.queue_release();
            it = gestures_.erase(it);
            continue;
        }
        const double elapsed = runtime_.time_s() - g.started_s;
        // A drag of 0.5 s begun at 1.0 s is about halfway at 1.25 s and complete at 1.5 s. The
        // epsilon keeps rounding from leaving the last step just short of 1.0, which would cost
        // another frame. A duration of zero or less goes straight to the end and avoids the
        // division.
        const double f = g.seconds <= 0 ? 1.0 : std::min(1.0, (elapsed + Runtime::kTimeEpsilon) / g.seconds);
        input.queue_move(lerp(g.from, g.to, f));
        g.reached = f >= 1.0;
        ++it;
    }
}

void Driver::run(const ScriptCommand& c) {
    Input& input = runtime_.input();
    Log& log = runtime_.log();
    const double now = runtime_.time_s();
    switch (c.op) {
        case ScriptOp::Tap:
            if (GameObject* o = object_at(c, c.args[0])) {
                input.queue_press(screen_point(*o));
                // The press and its release fall in different frames; the release needs no
                // position, so both points stay empty.
                gestures_.push_back({Gesture::ReleaseNextFrame, now, {}, {}});
            }
            return;
        case ScriptOp::TapAt:
            input.queue_press({float(c.x), float(c.y)});
            gestures_.push_back({Gesture::ReleaseNextFrame, now, {}, {}});
            return;
        case ScriptOp::Down:
            // Unlike a tap, this adds no gesture: the press is held until the script's own Up
            // command.
            if (GameObject* o = object_at(c, c.args[0])) input.queue_press(screen_point(*o));
            return;
        case ScriptOp::Move:
            if (GameObject* o = object_at(c, c.args[0])) input.queue_move(screen_point(*o));
            return;
        case ScriptOp::Up:
            input.queue_release();
            return;
        case ScriptOp::Drag: {
            GameObject* from = object_at(c, c.args[0]);
            // The second lookup runs only if the first succeeded, so a null here covers both cases
            // and the failure is already recorded.
            GameObject* to = from ? object_at(c, c.args[1]) : nullptr;
            if (!to) return;
            // Both ends are fixed when the drag starts; an object that moves meanwhile is not
            // followed.
            const Vec2 a = screen_point(*from), b = screen_point(*to);
            input.queue_press(a);
            gestures_.push_back({Gesture::Drag, now, a, b, c.seconds});
            return;
        }
        case ScriptOp::Call:
            call(c);
            return;
        case ScriptOp::Dump:
            if (GameObject* o = object_at(c, c.args[0])) log.info("dump " + c.args[0] + " " + dump_object(*o));
            return;
        case ScriptOp::List:
            if (GameObject* o = object_at(c, c.args[0])) log.info("list " + c.args[0] + " = " + list_children(*o));
            return;
        case ScriptOp::Components:
            if (GameObject* o = object_at(c, c.args[0]))
                log.info("components " + c.args[0] + " = " + list_components(*o));
            return;
        case ScriptOp::Get:
            get(c);
            return;
        case ScriptOp::Screenshot:
            // Only noted here and taken in after_frame(). The line number goes along so that a
            // failed write can still name its place in the script.
            shots_.push_back({c.line, c.args[0]});
            return;
        case ScriptOp::App: {
            // Any word other than "foreground" is passed to the hook as false.
            const bool foreground = c.args[0] == "foreground";
            log.info("app " + c.args[0]);
            if (hooks_.app_state) hooks_.app_state(foreground);
            return;
        }
        case ScriptOp::Quit:
            runtime_.app().quit();
            return;
        case ScriptOp::Memory:
            log.info("memory rss_kib=" + resident_kib());
            return;
        case ScriptOp::Ad: case ScriptOp::Dialog: case ScriptOp::Picker:
            answer(c);
            return;
    }
}

// The answers a player gives to what the platform shows over the game.
void Driver::answer(const ScriptCommand& c) {
    std::string error;
    const std::string& what = c.args[0];
    if (c.op == ScriptOp::Ad) {
        AdNetwork& ads = runtime_.ads();
        if (what == "fail-show") return ads.fail_next_show();
        // The action runs inside the condition: close() is called only when the word matches, and
        // its false result is what fails the line. The lines for "watch" and the pickers work the
        // same way.
        if (what == "close" && !ads.close()) return fail(c, "ad close: no ad and no ad inspector on show");
        if (what == "watch" && !ads.watch()) return fail(c, "ad watch: no rewarded ad on show");
        return;
    }
    Dialogs& dialogs = runtime_.dialogs();
    if (c.op == ScriptOp::Dialog) {
        if (!dialogs.answer(what, error)) fail(c, "dialog " + what + ": " + error);
        return;
    }
    // Only picker commands get this far. The second argument is read for "set" alone, so "close"
    // needs none.
    if (what == "close" && !dialogs.close_picker()) return fail(c, "picker close: no picker on show");
    if (what == "set" && !dialogs.set_picker(c.args[1], error)) fail(c, "picker set: " + error);
}

void Driver::call(const ScriptCommand& c) {
    GameObject* o = object_at(c, c.args[0]);
    if (!o) return;
    const std::string& type = c.args[1];
    const std::string& op_name = c.args[2];
    Component* target = o->get(type);
    if (!target) return fail(c, "no component \"" + type + "\" on \"" + c.args[0] + "\"");
    // A component without a type description is treated like one that lacks the operation, so the
    // script gets a message instead of a null access.
    const OpDesc* op = target->type() ? target->type()->op(op_name) : nullptr;
    if (!op) return fail(c, "component \"" + type + "\" has no operation \"" + op_name + "\"");
    std::string error;
    // The argument is optional in the script; without one, the parser gets an empty text and
    // decides by the operation's argument kind.
    const std::string arg_text = c.args.size() > 3 ? c.args[3] : "";
    std::optional<OpArg> arg = parse_op_arg(op->arg, arg_text, runtime_.root(), error);
    if (!arg) return fail(c, "call " + type + "." + op_name + ": " + error);
    // An argument the operation cannot take shows as the error it reports (a level that does
    // not exist, a class room out of range): that is a bad line of the script.
    const uint64_t errors_before = runtime_.log().errors_written();
    runtime_.call(*target, op_name, *arg);
    if (runtime_.log().errors_written() != errors_before)
        fail(c, "call " + type + "." + op_name + (arg_text.empty() ? "" : " " + arg_text) + ": " + runtime_.log().last_error());
}

void Driver::get(const ScriptCommand& c) {
    GameObject* o = object_at(c, c.args[0]);
    if (!o) return;
    const std::string& type = c.args[1];
    const std::string& field_name = c.args[2];
    Component* target = o->get(type);
    if (!target) return fail(c, "no component \"" + type + "\" on \"" + c.args[0] + "\"");
    // Fields are found by their table names, not their C++ names: the dialog demo panel's
    // answer_label is asked for as "txtLog".
    const FieldDesc* field = target->type() ? target->type()->field(field_name) : nullptr;
    if (!field) return fail(c, "component \"" + type + "\" has no field \"" + field_name + "\"");
    runtime_.log().info("get " + c.args[0] + " " + type + " " + field_name + " = " + field->get(*target));
}

}  // namespace tapland
