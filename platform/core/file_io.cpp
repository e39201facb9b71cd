/*
 * Loads a whole file unchanged into a string, using binary mode so that line endings are not
 * translated.
 */
#include "platform/core/file_io.hpp"

#include <fstream>
#include <sstream>

namespace tapland {

bool read_file(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return !f.bad();
}

}  // namespace tapland
