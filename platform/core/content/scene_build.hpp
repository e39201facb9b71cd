#pragma once
// Builds one scene from its parsed root file: includes, templates and objects in a build pass
// (components created by type name and attached quietly), then every field in a second pass so
// that object references may point anywhere in the finished tree, then the scene starts.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/content/content_error.hpp"
#include "platform/core/content/source_files.hpp"

namespace tapland {
class Runtime;
}

namespace tapland::content {

// Replaces the runtime's scene with the one `doc` (the file `path`) describes and starts it.
// On the first content error the runtime is left with an empty scene, `error` says why and
// false is returned; nothing throws out.
bool build_scene(Runtime& runtime, SourceFiles& files, const std::string& path, const nlohmann::json& doc,
                 ContentError& error);

}  // namespace tapland::content
