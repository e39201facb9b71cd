/*
 * Turns a scene list entry, a content path or raw JSON text into a running scene. Each load makes
 * its own SourceFiles for the content directory, gets a parsed document from it and hands both to
 * content::build_scene; the list of scene files is what the loader itself keeps between calls.
 * load_scene_list has to succeed before load_scene can find a scene, because until then the list
 * is empty and every build number is out of range. A failed scene load returns false with the
 * error filled in and the runtime's scene reset.
 */
#include "platform/core/content/loader.hpp"
#include "platform/core/file_io.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/app_services.hpp"
#include "platform/core/content/scene_build.hpp"
#include "platform/core/content/source_files.hpp"
#include "platform/core/runtime.hpp"

namespace tapland {

std::string ContentError::formatted() const {
    std::string s = file.empty() ? std::string("content") : file;
    if (line > 0) s += ":" + std::to_string(line);
    if (!object_path.empty()) s += ": " + object_path;
    if (!field.empty()) s += ": field " + field;
    // One line whatever the content holds: a value quoted as it came may hold a newline.
    return one_line(s + ": " + message);
}

ContentLoader::ContentLoader(Runtime& runtime, std::string content_dir)
    : runtime_(runtime), dir_(std::move(content_dir)) {}

bool ContentLoader::load_scene_list(ContentError& error) {
    static const std::string kList = "scenes.json";
    content::SourceFiles files(dir_);
    const nlohmann::json* doc = files.load(kList, error);
    if (!doc) return false;
    auto fail = [&](std::string message) {
        error = ContentError{files.display_name(kList), 0, "", "scenes", std::move(message)};
        return false;
    };
    if (!doc->is_object()) return fail("expected {\"scenes\": [\"scenes/game.json\", ...]}");
    for (const auto& [key, value] : doc->items())
        if (key != "scenes") {
            error = ContentError{files.display_name(kList), 0, "", key, "unknown key \"" + key + "\""};
            return false;
        }
    auto it = doc->find("scenes");
    if (it == doc->end() || !it->is_array() || it->empty()) return fail("expected a list of scene files (scene 0 is the game)");
    std::vector<std::string> list;
    for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string() || (*it)[i].get<std::string>().empty())
            return fail("entry " + std::to_string(i) + ": expected the path of a scene file");
        list.push_back((*it)[i].get<std::string>());
    }
    // The list is replaced once all entries have passed, so a failed reload keeps the earlier list
    // and scene count.
    scene_files_ = std::move(list);
    runtime_.app().set_scene_count(scene_count());
    return true;
}

bool ContentLoader::load_scene(int build_number, ContentError& error) {
    if (build_number < 0 || build_number >= scene_count()) {
        error = ContentError{dir_ + "/scenes.json", 0, "", "",
                             "no scene with build number " + std::to_string(build_number) + " (the list has " +
                                 std::to_string(scene_count()) + ")"};
        runtime_.reset_scene();
        return false;
    }
    if (!load_scene_file(scene_files_[size_t(build_number)], error)) return false;
    // Set after a successful build, and build_scene has started the scene by then: the start runs
    // before the runtime's app services are told the new number.
    runtime_.app().set_active_scene(build_number);
    runtime_.app().set_scene_count(scene_count());
    return true;
}

bool ContentLoader::load_scene_file(const std::string& path_under_content, ContentError& error) {
    content::SourceFiles files(dir_);
    const nlohmann::json* doc = files.load(path_under_content, error);
    if (!doc) {
        runtime_.reset_scene();
        return false;
    }
    return content::build_scene(runtime_, files, path_under_content, *doc, error);
}

bool ContentLoader::load_scene_text(const std::string& json_text, const std::string& name, ContentError& error) {
    content::SourceFiles files(dir_);
    const nlohmann::json* doc = files.add_text(name, json_text, error);
    if (!doc) {
        runtime_.reset_scene();
        return false;
    }
    return content::build_scene(runtime_, files, name, *doc, error);
}

}  // namespace tapland
