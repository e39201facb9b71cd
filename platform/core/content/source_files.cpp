#include "platform/core/content/source_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/file_io.hpp"

namespace tapland::content {
namespace {


// nlohmann gives the count of characters read when it stopped; the line is one more than the
// newlines before the offending character.
int line_of(const std::string& text, size_t byte) {
    const size_t end = std::min(text.size(), byte > 0 ? byte - 1 : 0);
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while parsing
// value - unexpected '}'" -> "syntax error while parsing value - unexpected '}'".
std::string plain_message(const std::string& what) {
    const size_t at = what.find("parse error");
    const size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

SourceFiles::SourceFiles(std::string content_dir) : dir_(std::move(content_dir)) {}
SourceFiles::~SourceFiles() = default;

std::string SourceFiles::display_name(const std::string& path) const {
    if (from_text_.count(path)) return path;
    return dir_.empty() ? path : dir_ + "/" + path;
}

const nlohmann::json* SourceFiles::load(const std::string& path, ContentError& error) {
    if (auto it = parsed_.find(path); it != parsed_.end()) return it->second.get();
    std::string text;
    if (path.empty() || !read_file(display_name(path), text)) {
        error = ContentError{display_name(path), 0, "", "", "cannot read the file"};
        return nullptr;
    }
    return parse(path, text, error);
}

const nlohmann::json* SourceFiles::add_text(const std::string& name, const std::string& text, ContentError& error) {
    from_text_[name] = true;
    parsed_.erase(name);
    return parse(name, text, error);
}

const nlohmann::json* SourceFiles::parse(const std::string& path, const std::string& text, ContentError& error) {
    try {
        auto doc = std::make_unique<nlohmann::json>(nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true));
        return (parsed_[path] = std::move(doc)).get();
    } catch (const nlohmann::json::parse_error& e) {
        error = ContentError{display_name(path), line_of(text, e.byte), "", "", plain_message(e.what())};
        return nullptr;
    }
}

}  // namespace tapland::content
