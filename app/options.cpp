/*
 * Turns the command line into an Options value and tells the caller whether to run or exit. CLI11
 * handles the syntax and the fixed word lists, writing flags and paths straight into the result.
 * Sizes, numbers and named kinds land in local strings first and are checked and converted after
 * the parse, so that the error wording and accepted forms are set here. The first failing check
 * ends the work with status 2, so the result may be partly filled on Exit.
 */
#include "app/options.hpp"
#include "app/script.hpp"
#include "platform/core/file_io.hpp"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>

namespace tapland {

namespace {

// Larger than an 8K screen on either side is a slip: the headless frame alone would take
// gigabytes.
constexpr int kMaxWindowPx = 8192;

// "1280x720" -> width and height; both at least 1 pixel and at most kMaxWindowPx.
std::string parse_window_size(const std::string& text, int& w, int& h) {
    // At most five digits a side keeps the later conversions within int: the largest match is
    // 99999.
    static const std::regex form(R"(([0-9]{1,5})[xX]([0-9]{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return "--window: expected WIDTHxHEIGHT (like 1280x720), got " + in_quotes(text);
    // Both outputs are written before the range test, so a refused size such as 9000x720 still
    // leaves 9000 and 720 in them. The caller must go by the returned text, which is empty on
    // success.
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    if (w < 1 || h < 1 || w > kMaxWindowPx || h > kMaxWindowPx)
        return "--window: width and height must be from 1 to " + std::to_string(kMaxWindowPx) + ", got " + in_quotes(text);
    return "";
}

}  // namespace

ParseResult parse_options(int argc, const char* const* argv, Options& out) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse_options(args, out);
}

// Expects a freshly made `out`: options that were not given mostly leave their fields alone, while
// platform and ads are always assigned.
ParseResult parse_options(const std::vector<std::string>& args, Options& out) {
    CLI::App app{"Tapland, a touch game for small children", "tapland"};
    std::string window;
    std::string platform = "android";
    std::string seconds;
    std::string seed;

    app.add_flag("--headless", out.headless, "run without a window or audio device, on a virtual clock");
    app.add_flag("--fullscreen", out.fullscreen, "full screen at the desktop's size");
    // The option pointers are kept for the checks after the parse, where they tell an option left
    // out from one given an empty value; the text alone would be empty in both cases.
    auto* window_opt = app.add_option("--window", window, "window size in pixels, WxH (default 1280x720)");
    auto* content_opt = app.add_option("--content", out.content_dir, "the content folder (default: the game's own)");
    auto* script_opt = app.add_option("--script", out.script_file, "a driver script: lines of TIME COMMAND ARGS...");
    auto* seconds_opt = app.add_option("--seconds", seconds, "end after S seconds of game time");
    auto* log_opt = app.add_option("--log", out.log_file, "write the debug log to FILE (\"-\" for standard output)");
    app.add_flag("--trace", out.trace, "add trace lines for what a player sees and hears");
    app.add_flag("--always-redraw", out.always_redraw, "draw every frame, even one that shows nothing new");
    auto* seed_opt = app.add_option("--seed", seed, "seed every random generator from N");
    app.add_option("--platform", platform, "platform kind: android, ios or desktop (default android)")
        ->check(CLI::IsMember({"android", "ios", "desktop"}));
    std::string monkey;
    auto* monkey_opt = app.add_option("--monkey", monkey,
                                      "play N random events as a child would (headless), checking the game's invariants; "
                                      "with --seed S for the run to repeat");
    app.add_flag("--invariants", out.invariants, "check the monkey's invariants every frame (status 1 on a breach)");
    std::string ads = "fill";
    app.add_option("--ads", ads, "the simulated ad network: fill (default; loads succeed after 0.5 s), nofill (they fail "
                                 "after 0.5 s), slow (they succeed after 10 s) or off (they never end)")
        ->check(CLI::IsMember({"fill", "nofill", "slow", "off"}));
    std::string audience;
    auto* audience_opt = app.add_option("--ads-audience", audience,
                                        "who the ads are for: general (the plain ad rules) or children (a family "
                                        "programme's rules); default: the content's setting")
                             ->check(CLI::IsMember({"general", "children"}));
    auto* dump_opt = app.add_option("--dump-scene", out.dump_scene_file,
                   "write scene 0 flattened as JSON to FILE (\"-\" for standard output) and exit");

    // An option given twice takes its last value, as wrapper scripts that append options expect.
    for (CLI::Option* opt : app.get_options()) opt->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // CLI11 wants the arguments last to first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to come first; otherwise --help
        // would end with status 2.
        return {ParseResult::Exit, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        return {ParseResult::Exit, 2, one_line(std::string("tapland: ") + e.what())};  // a value may hold a newline
    }

    // An empty path would otherwise mean "none" (no script, no log, the game's own content)
    // and the run would go on as if the option were not there.
    const std::pair<CLI::Option*, const char*> paths[] = {
        {content_opt, "--content: expected a folder"}, {script_opt, "--script: expected a file"},
        {log_opt, "--log: expected a file or \"-\""}, {dump_opt, "--dump-scene: expected a file or \"-\""}};
    // Only options that were given are tested, so leaving one out still selects its default.
    for (const auto& [opt, what] : paths)
        if (*opt && opt->as<std::string>().empty()) return {ParseResult::Exit, 2, std::string("tapland: ") + what + ", got an empty value"};
    if (*window_opt) {
        std::string err = parse_window_size(window, out.window_width_px, out.window_height_px);
        if (!err.empty()) return {ParseResult::Exit, 2, "tapland: " + err};
    }
    if (*seconds_opt) {
        double s = 0;
        // Both ends are allowed. The range tests alone would let a NaN through, as comparisons
        // with it are false, so parse_decimal has to refuse it.
        if (!parse_decimal(seconds, s) || s < 0 || s > kMaxScriptSeconds)
            return {ParseResult::Exit, 2, "tapland: --seconds: expected a number of seconds from 0 to 86400, got " + in_quotes(seconds)};
        out.seconds = s;
    }
    if (*seed_opt) {
        // By hand: CLI11 would wrap "-3" into a huge unsigned number.
        char* end = nullptr;
        // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good number look too large.
        errno = 0;
        const unsigned long long v = std::strtoull(seed.c_str(), &end, 10);
        // The first character must be a digit because strtoull would also take leading spaces and
        // signs. The end test refuses "12x", and ERANGE refuses 18446744073709551616, which would
        // otherwise come back as the largest 64-bit value.
        if (seed.empty() || !std::isdigit(static_cast<unsigned char>(seed[0])) || *end != '\0' || errno == ERANGE)
            return {ParseResult::Exit, 2, "tapland: --seed: expected a whole number of at least 0, got " + in_quotes(seed)};
        out.seed = uint64_t(v);
    }
    if (*monkey_opt) {
        char* end = nullptr;
        errno = 0;
        const unsigned long long v = std::strtoull(monkey.c_str(), &end, 10);
        // Same form as the seed, plus a range. Zero is refused because a count of 0 in Options
        // means that no monkey plays.
        if (monkey.empty() || !std::isdigit(static_cast<unsigned char>(monkey[0])) || *end != '\0' || errno == ERANGE ||
            v < 1 || v > 100000000ull)
            return {ParseResult::Exit, 2, "tapland: --monkey: expected a number of events from 1 to 100000000, got " + in_quotes(monkey)};
        // Tested after the whole parse, so --headless may stand before or after --monkey.
        if (!out.headless) return {ParseResult::Exit, 2, "tapland: --monkey: needs --headless"};
        if (!out.script_file.empty()) return {ParseResult::Exit, 2, "tapland: --monkey: plays on its own; --script replays one of its runs"};
        out.monkey_events = v;
        // A monkey run checks the invariants even when --invariants was not given.
        out.invariants = true;
    }
    static const std::map<std::string, PlatformKind> kinds{
        {"android", PlatformKind::Android}, {"ios", PlatformKind::Ios}, {"desktop", PlatformKind::Desktop}};
    // The lookup cannot fail: the default is a key and IsMember refused other words. A new
    // platform name has to go into both the IsMember list and this map, or at() would throw; the
    // ads names below are paired in the same way.
    out.platform = kinds.at(platform);
    static const std::map<std::string, AdFill> fills{{"fill", AdFill::Fill}, {"nofill", AdFill::NoFill}, {"slow", AdFill::Slow}, {"off", AdFill::Off}};
    out.ads = fills.at(ads);
    // Without the option the field stays empty, which leaves the choice to the content.
    if (*audience_opt) {
        AdAudience a;
        parse_ad_audience(audience, a);  // checked by CLI11 above
        out.ads_audience = a;
    }
    // The default result is Run with code 0 and no message.
    return {};
}

}  // namespace tapland
