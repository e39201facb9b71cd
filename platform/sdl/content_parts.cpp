#include "platform/sdl/content_parts.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

#include <unordered_set>

namespace tapland {

bool content_arrived(const std::string& file) {
    // Files come and never go: one found is not looked for again.
    static std::unordered_set<std::string> found;
    if (found.count(file)) return true;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        found.insert(file);
        return true;
    }
    EM_ASM({ if (Module.onContentWaiting) Module.onContentWaiting(UTF8ToString($0)); }, file.c_str());
    return false;
}

bool content_came() {
    return EM_ASM_INT({ const came = Module.contentCame; Module.contentCame = false; return came ? 1 : 0; }) != 0;
}

}  // namespace tapland
#endif
