// Bytes as a scene file of the game's content folder (so that its pictures, sounds, fonts and
// includes resolve), then three frames of the scene if it loaded. Nothing may crash, hang or
// leak; a bad file is one content error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/register.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/runtime.hpp"

namespace {
std::string content_dir() {
    const char* dir = std::getenv("TAPLAND_CONTENT");
    return dir ? dir : "content";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tapland;
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        register_all_types(r);
        return r;
    }();
    RuntimeOptions o;
    o.seed = 1;
    o.content_dir = content_dir();
    Runtime rt(registry, std::move(o));
    ContentLoader loader(rt, content_dir());
    ContentError error;
    if (loader.load_scene_text(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error)) {
        rt.step_frames(3);
    } else if (error.message.empty()) {
        std::abort();  // a failed load always says why
    }
    return 0;
}
