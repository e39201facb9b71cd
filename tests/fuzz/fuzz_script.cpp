// Bytes as a driver script: parsed whole; a rejected script names a line inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tapland;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptError error;
    const auto script = parse_script(text, error);
    if (!script && (error.line < 1 || error.message.empty())) std::abort();
    if (script) {
        double last = 0;
        for (const auto& c : *script) {
            if (!(c.time_s >= last) || c.time_s > kMaxScriptSeconds) std::abort();  // the checks held
            last = c.time_s;
        }
    }
    return 0;
}
