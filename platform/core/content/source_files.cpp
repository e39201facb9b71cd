#include "platform/core/content/source_files.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/file_io.hpp"

namespace tapland::content {
namespace {

using json = nlohmann::json;

// Deeper than this is no scene anyone wrote by hand or tool; the limit keeps every walk over a
// parsed file (ours and the library's) well inside the stack.
constexpr int kMaxNesting = 200;

int line_at(const std::string& text, size_t byte) {
    const size_t end = std::min(text.size(), byte);
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(end), '\n'));
}

// nlohmann gives the count of characters read when it stopped; the line is one more than the
// newlines before the offending character.
int line_before(const std::string& text, size_t byte) { return line_at(text, byte > 0 ? byte - 1 : 0); }

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while parsing
// value - unexpected '}'" -> "syntax error while parsing value - unexpected '}'";
// "[json.exception.out_of_range.406] number overflow parsing '1e400'" -> "number overflow parsing '1e400'".
std::string plain_message(const std::string& what) {
    const size_t at = what.find("parse error");
    if (at != std::string::npos) {
        const size_t colon = what.find(": ", at);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    if (what.rfind("[json.exception.", 0) == 0) {
        const size_t close = what.find("] ");
        if (close != std::string::npos) return what.substr(close + 2);
    }
    return what;
}

// Skips a comment at `i` (the text may hold // and /* */ comments); false when there is none.
bool skip_comment(const std::string& t, size_t& i) {
    if (i + 1 >= t.size() || t[i] != '/') return false;
    if (t[i + 1] == '/') {
        const size_t nl = t.find('\n', i);
        i = nl == std::string::npos ? t.size() : nl;
        return true;
    }
    if (t[i + 1] == '*') {
        const size_t end = t.find("*/", i + 2);
        i = end == std::string::npos ? t.size() : end + 2;
        return true;
    }
    return false;
}

// The byte where brackets first nest deeper than `max`, or npos. Strings and comments are skipped.
size_t too_deep_at(const std::string& t, int max) {
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"') {
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
        } else if (c == '/' && skip_comment(t, i)) {
            --i;
        } else if (c == '[' || c == '{') {
            if (++depth > max) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

// Builds the document as nlohmann's own DOM reader does, and remembers where the reader stopped
// on any error (syntax, and numbers beyond a double's range, which the library reports without
// a position).
class Reader {
public:
    explicit Reader(json& root) : dom_(root, true) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return dom_.start_object(n); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool end_object() { return dom_.end_object(); }
    bool start_array(std::size_t n) { return dom_.start_array(n); }
    bool end_array() { return dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        failed = true;
        position_ = position;
        message = plain_message(ex.what());
        return false;
    }
    bool failed = false;
    size_t position_ = 0;
    std::string message;

private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

}  // namespace

SourceFiles::SourceFiles(std::string content_dir) : dir_(std::move(content_dir)) {}
SourceFiles::~SourceFiles() = default;

std::string SourceFiles::display_name(const std::string& path) const {
    if (from_text_.count(path)) return path;
    return dir_.empty() ? path : dir_ + "/" + path;
}

const nlohmann::json* SourceFiles::load(const std::string& path, ContentError& error) {
    if (auto it = parsed_.find(path); it != parsed_.end()) return it->second.get();
    std::string text, why = "no file named";
    if (path.empty() || !read_file(display_name(path), text, &why)) {
        error = ContentError{display_name(path), 0, "", "", "cannot read the file (" + why + ")"};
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
    if (const size_t at = too_deep_at(text, kMaxNesting); at != std::string::npos) {
        error = ContentError{display_name(path), line_at(text, at), "", "", "lists and records nest deeper than " +
                                                                              std::to_string(kMaxNesting) + " levels"};
        return nullptr;
    }
    auto doc = std::make_unique<json>();
    Reader reader(*doc);
    try {
        json::sax_parse(text, &reader, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {  // the library's own checks; the reader records the rest
        if (!reader.failed) {
            reader.failed = true;
            reader.message = plain_message(e.what());
        }
    }
    if (reader.failed) {
        error = ContentError{display_name(path), line_before(text, reader.position_), "", "", reader.message};
        return nullptr;
    }
    texts_[path] = text;
    return (parsed_[path] = std::move(doc)).get();
}

namespace {

// Walks a parsed file's text beside its document and notes the line each value starts on.
class LineWalk {
public:
    LineWalk(const std::string& text, std::map<const json*, int>& out) : t_(text), out_(out) {}
    void value(const json& v) {
        space();
        out_[&v] = line_;
        if (i_ >= t_.size()) return;
        if (t_[i_] == '{') {
            ++i_;
            for (space(); i_ < t_.size() && t_[i_] != '}'; space()) {
                const size_t start = i_;
                skip_string();
                std::string key;
                try {
                    key = json::parse(t_.substr(start, i_ - start)).get<std::string>();
                } catch (const std::exception&) {
                    return;
                }
                space();
                ++i_;  // ':'
                auto it = v.find(key);
                if (it == v.end()) return;
                value(*it);
                space();
                if (i_ < t_.size() && t_[i_] == ',') ++i_;
            }
            ++i_;
        } else if (t_[i_] == '[') {
            ++i_;
            size_t n = 0;
            for (space(); i_ < t_.size() && t_[i_] != ']'; space()) {
                if (n >= v.size()) return;
                value(v[n++]);
                space();
                if (i_ < t_.size() && t_[i_] == ',') ++i_;
            }
            ++i_;
        } else if (t_[i_] == '"') {
            skip_string();
        } else {
            while (i_ < t_.size() && !std::strchr(",]} \t\r\n/", t_[i_])) ++i_;
        }
    }

private:
    void space() {
        while (i_ < t_.size()) {
            if (t_[i_] == '\n') ++line_;
            if (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n') { ++i_; continue; }
            const size_t from = i_;
            if (!skip_comment(t_, i_)) return;
            line_ += int(std::count(t_.begin() + std::ptrdiff_t(from), t_.begin() + std::ptrdiff_t(i_), '\n'));
        }
    }
    void skip_string() {
        for (++i_; i_ < t_.size() && t_[i_] != '"'; ++i_)
            if (t_[i_] == '\\') ++i_;
        ++i_;
    }
    const std::string& t_;
    std::map<const json*, int>& out_;
    size_t i_ = 0;
    int line_ = 1;
};

}  // namespace

int SourceFiles::line_of(const std::string& path, const nlohmann::json& value) {
    auto text = texts_.find(path);
    auto doc = parsed_.find(path);
    if (text == texts_.end() || doc == parsed_.end()) return 0;
    auto& lines = lines_[path];
    if (lines.empty()) LineWalk(text->second, lines).value(*doc->second);
    auto it = lines.find(&value);
    return it == lines.end() ? 0 : it->second;
}

}  // namespace tapland::content
