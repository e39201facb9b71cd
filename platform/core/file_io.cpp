/*
 * Reads and writes whole files through C stdio and makes arbitrary text fit for a one-line
 * message. The file functions return false on failure and leave the reason in `error` if one was
 * passed. The text functions share one escaping routine and differ in how it treats quotes and
 * backslashes.
 */
#include "platform/core/file_io.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tapland {

namespace {
std::string size_words(size_t bytes) {
    return bytes % (size_t(1) << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}
}  // namespace

bool read_file(const std::string& path, std::string& out, std::string* error, size_t limit) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        // A failed read leaves the caller's string empty, not holding its old content.
        out.clear();
        return false;
    };
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(std::strerror(errno));
    // In blocks, never more than one past the limit: the size a file claims is no guide for a
    // device or a pipe.
    std::string text;
    char block[65536];
    bool too_big = false;
    while (true) {
        const size_t n = std::fread(block, 1, sizeof block, f);
        // The room left, with min() keeping the unsigned subtraction from wrapping. With a limit
        // of 100000 and 65536 bytes kept, 34464 are left, so another full block ends the read.
        if (n > limit - std::min(limit, text.size())) {
            too_big = true;
            break;
        }
        text.append(block, n);
        if (n < sizeof block) break;
    }
    const bool bad = std::ferror(f) != 0;
    // Saved before fclose(), which may change errno.
    const int read_errno = errno;
    std::fclose(f);
    if (too_big) return fail("larger than " + size_words(limit));
    if (bad) return fail(std::strerror(read_errno));
    out = std::move(text);
    return true;
}

bool write_file(const std::string& path, const std::string& bytes, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int write_errno = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return true;
    if (error) *error = std::strerror(written ? errno : write_errno);
    return false;
}

namespace {
constexpr size_t kMaxQuoted = 200;

void append_escaped(std::string& s, char c, bool quotes) {
    switch (c) {
        case '"': s += quotes ? "\\\"" : "\""; return;
        case '\\': s += quotes ? "\\\\" : "\\"; return;
        case '\n': s += "\\n"; return;
        case '\r': s += "\\r"; return;
        case '\t': s += "\\t"; return;
        default: break;
    }
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text, would be
    // negative there and get escaped as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        s += hex;
    } else {
        s += c;
    }
}
}  // namespace

std::string in_quotes(const std::string& value) {
    std::string s = "\"";
    const size_t shown = std::min(value.size(), kMaxQuoted);
    for (size_t i = 0; i < shown; ++i) append_escaped(s, value[i], true);
    s += "\"";
    // The dots go in before the closing quote: 250 letters show as the first 200, the dots, the
    // quote and then "(250 characters)".
    if (shown < value.size()) s.insert(s.size() - 1, "...").append(" (" + std::to_string(value.size()) + " characters)");
    return s;
}

std::string one_line(const std::string& text) {
    std::string s;
    for (const char c : text) append_escaped(s, c, false);
    return s;
}

}  // namespace tapland
