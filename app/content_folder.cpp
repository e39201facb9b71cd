/*
 * Looks for scenes.json in three places relative to the executable, then falls back to "content"
 * without checking it.
 */
#include "app/content_folder.hpp"

#include <sys/stat.h>

namespace tapland {

namespace {

bool holds_scene_list(const std::string& folder) {
    struct stat st{};
    return stat((folder + "/scenes.json").c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string find_content_folder(const std::string& executable_folder) {
    if (!executable_folder.empty()) {
        for (const char* relative : {"../content", "content", "../share/games/tapland"}) {
            // Plain joining relies on the trailing '/': "/opt/build/" gives
            // "/opt/build/../content".
            const std::string candidate = executable_folder + relative;
            if (holds_scene_list(candidate)) return candidate;
        }
    }
    return "content";
}

}  // namespace tapland
