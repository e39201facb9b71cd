#pragma once
// Reading a whole file into memory, for content, assets and settings.

#include <string>

namespace tapland {

// Reads the file at `path` byte for byte into `out`; false if it cannot be opened or read.
bool read_file(const std::string& path, std::string& out);

}  // namespace tapland
