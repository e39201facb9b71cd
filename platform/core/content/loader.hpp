#pragma once
// Scene content: JSON files under content/ (comments allowed) describing the object tree, its
// components and their fields, with templates for repeated structure. A list of scenes by build
// number lives in content/scenes.json. Bad content is reported once, naming the file (and line
// for syntax errors), the object path and the field; the caller stops start-up with status 2.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/content/content_error.hpp"

namespace tapland {

class Runtime;
class GameObject;

class ContentLoader {
public:
    ContentLoader(Runtime& runtime, std::string content_dir);
    // Reads content/scenes.json ({"scenes": ["scenes/game.json", ...]}) and tells the runtime's
    // AppServices how many scenes there are.
    bool load_scene_list(ContentError& error);
    int scene_count() const { return int(scene_files_.size()); }
    // Builds scene n into the runtime: resets the scene, builds the tree quietly, sets every
    // field, then starts the scene (on_created/on_activated in tree order). On error the runtime
    // holds an empty scene and `error` says why.
    bool load_scene(int build_number, ContentError& error);
    // Builds a scene from a file directly (tests, tools).
    bool load_scene_file(const std::string& path_under_content, ContentError& error);
    // Builds a scene from JSON text (tests); `name` stands for the file in messages.
    bool load_scene_text(const std::string& json_text, const std::string& name, ContentError& error);
    // The loaded tree written back out, flattened (templates expanded), for inspection.
    static nlohmann::json dump(const GameObject& root);

private:
    Runtime& runtime_;
    std::string dir_;
    std::vector<std::string> scene_files_;
};

}  // namespace tapland
