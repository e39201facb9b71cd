/*
 * Turns the text of a driver script into a list of commands, or into the number of the first bad
 * line and a message. Each line is split into tokens that keep both their unquoted text and their
 * place in the raw line; the first token is read as the time, the second is looked up as the
 * command, and the rest are checked against that command's form. Helpers report failure by
 * returning a non-empty message, which parse_script pairs with the line number before it stops.
 * Nothing is run here and no path is looked up, so a name that matches no object still parses.
 */
#include "app/script.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace tapland {

namespace {

// Both forms are needed: `text` has its escapes resolved, while `begin` and `end` let span() cut
// several words out of the raw line with their spacing intact.
struct Token {
    std::string text;     // unquoted
    size_t begin = 0;     // span in the line, quotes included
    size_t end = 0;
    bool quoted = false;
};

// The token offsets index into `raw`, so the two must always come from the same line.
struct Line {
    std::string raw;
    std::vector<Token> tokens;
};

// '\r' counts as space because getline leaves it at the end of a line with CRLF endings.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Splits a line into tokens. A token in double quotes may hold spaces (\" and \\ escape);
// a '#' that starts a token starts a comment, so "good#1" stays one word.
std::string tokenize(const std::string& raw, std::vector<Token>& out) {
    size_t i = 0;
    while (i < raw.size()) {
        while (i < raw.size() && is_space(raw[i])) ++i;
        if (i >= raw.size() || raw[i] == '#') break;
        Token t;
        t.begin = i;
        if (raw[i] == '"') {
            // The flag also marks an empty pair of quotes, which still yields a token and so
            // counts as an argument.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < raw.size()) {
                const char c = raw[i++];
                if (c == '"') { closed = true; break; }
                // A backslash before any other character is kept as written, so "a\b" stays three
                // characters long.
                if (c == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\')) t.text += raw[i++];
                else t.text += c;
            }
            if (!closed) return "unterminated quote";
            // Without this check, "a"b would silently become two arguments.
            if (i < raw.size() && !is_space(raw[i])) return "a closing quote must end its argument";
        } else {
            while (i < raw.size() && !is_space(raw[i])) t.text += raw[i++];
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    return "";
}

// The text from token `first` to token `last` (inclusive) as written; one quoted token alone
// is unquoted, so both `tap Scroll View2` and `tap "Scroll View2"` name the same object.
std::string span(const Line& l, size_t first, size_t last) {
    // With more than one token the quotes stay in the result: `"A B" C` comes back with its quote
    // marks, because the text is cut from the raw line.
    if (first == last && l.tokens[first].quoted) return l.tokens[first].text;
    return l.raw.substr(l.tokens[first].begin, l.tokens[last].end - l.tokens[first].begin);
}

}  // namespace

bool parse_decimal(const std::string& s, double& out) {
    // Decimal only: strtod would also read "0x10", "inf" and "nan".
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The first test refuses leftovers such as "1-2", "2e" or a lone "."; the second refuses
    // overflow such as "1e999", which strtod turns into infinity. `out` may have been overwritten
    // even when the result is false.
    return *end == '\0' && std::isfinite(out);
}

namespace {

bool parse_number(const std::string& s, double& out) { return parse_decimal(s, out); }

// For messages only: the stream's default of six significant digits shows 1234.5678 as 1234.57.
std::string format_time(double t) {
    std::ostringstream ss;
    ss << t;
    return ss.str();
}

const std::map<std::string, ScriptOp>& command_names() {
    static const std::map<std::string, ScriptOp> names{
        {"tap", ScriptOp::Tap},       {"tap-at", ScriptOp::TapAt},   {"down", ScriptOp::Down},
        {"move", ScriptOp::Move},     {"up", ScriptOp::Up},          {"drag", ScriptOp::Drag},
        {"call", ScriptOp::Call},     {"dump", ScriptOp::Dump},      {"screenshot", ScriptOp::Screenshot},
        {"list", ScriptOp::List},     {"components", ScriptOp::Components}, {"get", ScriptOp::Get},
        {"app", ScriptOp::App},       {"quit", ScriptOp::Quit},      {"memory", ScriptOp::Memory},
        {"ad", ScriptOp::Ad},         {"dialog", ScriptOp::Dialog},  {"picker", ScriptOp::Picker}};
    return names;
}

// Reads the arguments (tokens from index 2) of one command; returns what is wrong or "".
std::string read_arguments(const Line& l, const std::string& name, ScriptCommand& cmd) {
    // The caller has already made sure of two tokens; with fewer, this unsigned subtraction would
    // wrap round.
    const size_t n = l.tokens.size() - 2;  // argument count
    auto tok = [&](size_t i) -> const std::string& { return l.tokens[i + 2].text; };
    // Joins all remaining words, so a path that comes last may hold spaces without being quoted.
    auto rest = [&](size_t from) { return span(l, from + 2, l.tokens.size() - 1); };
    switch (cmd.op) {
        case ScriptOp::Tap: case ScriptOp::Down: case ScriptOp::Move: case ScriptOp::Dump:
        case ScriptOp::List: case ScriptOp::Components:
            if (n < 1) return name + ": missing PATH";
            cmd.args = {rest(0)};
            return "";
        case ScriptOp::Screenshot:
            if (n < 1) return "screenshot: missing FILE";
            cmd.args = {rest(0)};
            return "";
        case ScriptOp::TapAt:
            if (n != 2) return "tap-at: expected X Y (window pixels)";
            if (!parse_number(tok(0), cmd.x) || !parse_number(tok(1), cmd.y))
                return "tap-at: X and Y must be numbers, got \"" + tok(0) + "\" \"" + tok(1) + "\"";
            return "";
        case ScriptOp::Up: case ScriptOp::Quit: case ScriptOp::Memory:
            if (n != 0) return name + ": takes no arguments";
            return "";
        case ScriptOp::Drag:
            if (n != 3) return "drag: expected FROM TO SECONDS (quote paths that hold spaces)";
            if (!parse_number(tok(2), cmd.seconds) || cmd.seconds < 0 || cmd.seconds > kMaxScriptSeconds)
                return "drag: SECONDS must be a number from 0 to " + format_time(kMaxScriptSeconds) + ", got \"" + tok(2) + "\"";
            // With two paths side by side there is no telling where one ends, so each must be a
            // single token.
            cmd.args = {tok(0), tok(1)};
            return "";
        case ScriptOp::Call:
            if (n < 3) return "call: expected PATH COMPONENT OPERATION [ARG]";
            cmd.args = {tok(0), tok(1), tok(2)};
            // ARG runs to the end of the line with its inner spacing, whereas PATH must be one
            // token and needs quotes if it holds spaces.
            if (n > 3) cmd.args.push_back(rest(3));
            return "";
        case ScriptOp::Get:
            // The last two words are the component and the field; the path is all before them.
            if (n < 3) return "get: expected PATH COMPONENT FIELD";
            // For `3 get Scroll View2 Text text` there are six tokens and n is 4: the path spans
            // tokens 2 to 3, "Scroll View2", then come tok(2) "Text" and tok(3) "text".
            cmd.args = {span(l, 2, l.tokens.size() - 3), tok(n - 2), tok(n - 1)};
            return "";
        case ScriptOp::App:
            if (n != 1 || (tok(0) != "background" && tok(0) != "foreground"))
                return "app: expected \"background\" or \"foreground\"";
            cmd.args = {tok(0)};
            return "";
        case ScriptOp::Ad:
            if (n != 1 || (tok(0) != "close" && tok(0) != "watch" && tok(0) != "fail-show"))
                return "ad: expected \"close\", \"watch\" or \"fail-show\"";
            cmd.args = {tok(0)};
            return "";
        case ScriptOp::Dialog: {
            static const char* const buttons[] = {"accept", "neutral", "decline", "yes", "no", "ok"};
            if (n != 1 || std::find(std::begin(buttons), std::end(buttons), tok(0)) == std::end(buttons))
                return "dialog: expected one of accept, neutral, decline, yes, no, ok";
            cmd.args = {tok(0)};
            return "";
        }
        case ScriptOp::Picker:
            if (n == 1 && tok(0) == "close") cmd.args = {"close"};
            else if (n == 2 && tok(0) == "set") cmd.args = {"set", tok(1)};
            else return "picker: expected \"set VALUE\" or \"close\"";
            return "";
    }
    // Every case above returns, so a new ScriptOp needs a case here as well as a name in
    // command_names().
    return "unhandled command";
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parse_script(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    Line l;
    int number = 0;
    double last_time = 0;
    auto fail = [&](std::string message) {
        error = {number, std::move(message)};
        return std::nullopt;
    };
    while (std::getline(in, l.raw)) {
        ++number;
        // `l` is reused for every line and tokenize only appends, so old tokens must go first.
        l.tokens.clear();
        if (std::string err = tokenize(l.raw, l.tokens); !err.empty()) return fail(err);
        // Blank and comment lines are skipped after `number` has gone up, which keeps reported
        // lines true to the file.
        if (l.tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        if (!parse_number(l.tokens[0].text, cmd.time_s) || cmd.time_s < 0)
            return fail("expected TIME (seconds of game time, at least 0) first, got \"" + l.tokens[0].text + "\"");
        if (cmd.time_s > kMaxScriptSeconds)
            return fail("time " + l.tokens[0].text + " is beyond " + format_time(kMaxScriptSeconds) + " seconds (one day)");
        // Equal times pass and keep their order in the file: 5 then 5 is accepted, 5 then 4.9 is
        // not.
        if (cmd.time_s < last_time)
            return fail("time " + format_time(cmd.time_s) + " is before the previous command's time " + format_time(last_time));
        last_time = cmd.time_s;
        if (l.tokens.size() < 2) return fail("missing COMMAND after the time");
        const std::string& name = l.tokens[1].text;
        auto it = command_names().find(name);
        // A command word in quotes is refused even when its text matches a known name.
        if (it == command_names().end() || l.tokens[1].quoted) return fail("unknown command \"" + name + "\"");
        cmd.op = it->second;
        if (std::string err = read_arguments(l, name, cmd); !err.empty()) return fail(err);
        out.push_back(std::move(cmd));
    }
    // A script with no commands gives an empty list, which is distinct from the nullopt of a
    // failure.
    return out;
}

}  // namespace tapland
