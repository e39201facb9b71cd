// Bytes as a command line: arguments split at zero bytes and newlines. Parsing never throws
// and a bad line gives status 2 with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tapland;
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\0' || c == '\n') args.emplace_back();
        else args.back() += c;
    }
    Options o;
    const ParseResult r = parse_options(args, o);
    if (r.status == ParseResult::Exit && r.exit_code != 0 && (r.exit_code != 2 || r.message.empty())) std::abort();
    if (r.status == ParseResult::Run && (o.window_width_px < 1 || o.window_width_px > 8192 || o.window_height_px < 1 ||
                                         o.window_height_px > 8192))
        std::abort();
    return 0;
}
