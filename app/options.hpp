#pragma once
// The command line of the tapland executable, parsed with CLI11. The form is a contract that
// QA scripts rely on (docs/driver.md); extend it only compatibly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ads.hpp"
#include "platform/core/app_services.hpp"

namespace tapland {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    int window_width_px = 1280;
    int window_height_px = 720;
    std::string content_dir;             // empty: the game's own content folder
    std::string script_file;             // empty: no driver script
    std::optional<double> seconds;       // end after this much game time
    std::string log_file;                // empty: warnings and errors to stderr; "-": stdout
    bool trace = false;
    bool always_redraw = false;          // draw frames that show nothing new too (comparisons)
    std::optional<uint64_t> seed;
    PlatformKind platform = PlatformKind::Android;
    std::string dump_scene_file;         // non-empty: write scene 0 flattened and exit
    uint64_t monkey_events = 0;          // > 0: the seeded monkey plays this many events
    bool invariants = false;             // check the monkey's invariants every frame
    AdFill ads = AdFill::Fill;           // how the simulated ad network's loads end
    std::optional<AdAudience> ads_audience;  // who the ads are for; empty: the content says
};

struct ParseResult {
    enum Status { Run, Exit } status = Run;
    int exit_code = 0;       // for Exit: 0 after --help, 2 for a bad command line
    std::string message;     // the help text, or the one-line error
};

// Parses argv (argv[0] is the program name). Never throws and never prints.
ParseResult parse_options(int argc, const char* const* argv, Options& out);
// The same for an argument list without the program name (tests).
ParseResult parse_options(const std::vector<std::string>& args, Options& out);

}  // namespace tapland
