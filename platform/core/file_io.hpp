#pragma once
// Reading a whole file into memory, for content, assets, settings and scripts.

#include <cstddef>
#include <string>

namespace tapland {

// No file the game reads whole is anywhere near this (the largest picture or clip is well under
// a megabyte): a larger one is a slip, or a device like /dev/zero that never ends.
constexpr size_t kMaxReadBytes = size_t(64) << 20;

// Reads the file at `path` byte for byte into `out`; false if it cannot be opened or read, or
// holds more than `limit` bytes. `error`, when given, then says why in words, without the path
// ("No such file or directory", "larger than 64 MiB").
bool read_file(const std::string& path, std::string& out, std::string* error = nullptr, size_t limit = kMaxReadBytes);

// Writes `bytes` as the whole file at `path` (made or emptied first); false, with why in
// `error`, when any of it is not written, a full disk included (it shows only at the close).
bool write_file(const std::string& path, const std::string& bytes, std::string* error = nullptr);

// A value as a message quotes it: in double quotes, with quotes, backslashes and control
// characters (a newline, a tab) escaped, so that a message stays one line whatever the value;
// a value longer than 200 characters shows its start and its length.
std::string in_quotes(const std::string& value);

// A message made safe to print as one line: control characters in it escaped as in_quotes() does
// (the last guard for messages that hold a value as it came).
std::string one_line(const std::string& text);

}  // namespace tapland
