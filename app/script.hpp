#pragma once
// Driver scripts: one command a line, `TIME COMMAND ARGS...`, TIME in seconds of game time,
// non-decreasing; `#` starts a comment; blank lines are allowed. The whole script is parsed at
// start-up so that a bad line stops the run before the game starts (docs/driver.md).

#include <optional>
#include <string>
#include <vector>

namespace tapland {

enum class ScriptOp { Tap, TapAt, Down, Move, Up, Drag, Call, Dump, Screenshot, List, Components, Get, App, Quit, Memory,
                      Ad, Dialog, Picker };

struct ScriptCommand {
    int line = 0;          // 1-based line in the script file
    double time_s = 0;     // runs in the first frame at or after this game time
    ScriptOp op = ScriptOp::Quit;
    // Paths, names and texts, unquoted, in the order of the command's form:
    //   tap/down/move/dump/list/components: {PATH}; drag: {FROM, TO}; screenshot: {FILE};
    //   call: {PATH, COMPONENT, OPERATION[, ARG]}; get: {PATH, COMPONENT, FIELD};
    //   app: {"background" | "foreground"}; ad: {"close" | "watch" | "fail-show"};
    //   dialog: {BUTTON}; picker: {"set", VALUE} | {"close"}.
    std::vector<std::string> args;
    double x = 0, y = 0;   // tap-at: window pixels
    double seconds = 0;    // drag: duration
};

struct ScriptError {
    int line = 0;
    std::string message;  // what is wrong, without the file and line
};

// Script times and durations stay within one day of game time: a headless run covers a day in
// minutes, and beyond that a run would never end.
constexpr double kMaxScriptSeconds = 86400;

// A decimal number ("2", "-0.5", "1e3"); no hexadecimal, infinity or NaN. False when it is not.
bool parse_decimal(const std::string& text, double& out);

// Parses a whole script. On the first bad line returns nothing and fills `error`.
std::optional<std::vector<ScriptCommand>> parse_script(const std::string& text, ScriptError& error);

}  // namespace tapland
