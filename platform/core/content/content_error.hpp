#pragma once
// What is wrong with the content, as one load reports it (loader.hpp).

#include <string>

namespace tapland {

struct ContentError {
    std::string file;         // path of the content file
    int line = 0;             // for syntax errors, else 0
    std::string object_path;  // "level4/board/b3", or "" when not about an object
    std::string field;        // "Global.back", or ""
    std::string message;      // what is wrong
    // "content/scenes/game.json: level4/board/b3: field Property.sound_name: expected a text"
    std::string formatted() const;
};

}  // namespace tapland
