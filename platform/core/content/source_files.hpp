#pragma once
// The content files one load reads: each is read and parsed once (comments allowed), and a file
// that does not parse is reported with its line.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/content/content_error.hpp"

namespace tapland::content {

class SourceFiles {
public:
    explicit SourceFiles(std::string content_dir);
    ~SourceFiles();
    // The parsed file at `path` under the content folder, or null with `error` filled
    // (unreadable file, or a syntax error with its line). Pointers stay valid for this object's life.
    const nlohmann::json* load(const std::string& path, ContentError& error);
    // Parses text that stands for a file named `name` (tests); later loads of `name` return it.
    const nlohmann::json* add_text(const std::string& name, const std::string& text, ContentError& error);
    // How messages name the file: "content/scenes/game.json", or a text's own name.
    std::string display_name(const std::string& path) const;
    // The line a value of a loaded file starts on (`value` must live in that file's document);
    // 0 when it is not from that file.
    int line_of(const std::string& path, const nlohmann::json& value);

private:
    const nlohmann::json* parse(const std::string& path, const std::string& text, ContentError& error);

    std::string dir_;
    std::map<std::string, std::unique_ptr<nlohmann::json>> parsed_;
    std::map<std::string, bool> from_text_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::map<const nlohmann::json*, int>> lines_;
};

}  // namespace tapland::content
