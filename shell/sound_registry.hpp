#pragma once
// The sound registry: every sound of the game is an entry addressed by its text name. Each
// entry gets a playback source of its own, so different entries sound together while each
// entry has one voice. The game reaches it through GameController::play_sound / GameController::stop_sound.

#include <string>
#include <vector>

#include "platform/core/audio.hpp"
#include "platform/core/component_table.hpp"

namespace tapland {

// One entry of the registry's list (a plain record, not a component).
struct SoundEntry {
    std::string name;               // the key; compared exactly, case-sensitive
    Clip clip;
    float volume = 1.0f;            // 0..1
    float pitch = 1.0f;             // 0.1..3
    bool loop = false;
    AudioSource* source = nullptr;  // made at on_created on the registry's object; never from content
};

class SoundRegistry : public Component {
public:
    std::vector<SoundEntry> sounds;  // list order decides which entry wins when two share a name

    static const ComponentType& describe();

    // Attaches one source per entry, in list order, to the registry's own object.
    void on_created() override;

    // Starts the first entry named `name`; an unknown name logs "Sound:NAMEnot found!".
    void play(const std::string& name);
    // Stops the first entry named `name`; an unknown name logs the same warning.
    void stop(const std::string& name);

    // The first entry with exactly this name, or null.
    SoundEntry* entry(const std::string& name);
    // True while the first entry named `name` sounds.
    bool playing(const std::string& name);

    // The scene's registry: the first in tree order among active objects below `root` (an
    // inactive one was never created and has no sources to play), or null.
    static SoundRegistry* in_scene(GameObject& root);

private:
    SoundEntry* entry_or_warn(const std::string& name);
};

// Content writes an entry as {"name": "bg", "clip": "sounds/music/bg.ogg", "volume": 0.5,
// "pitch": 1, "loop": true}; only "name" is required.
namespace field_codec {
template <> struct Codec<SoundEntry> {
    static constexpr FieldKind kind = FieldKind::Record;
    static std::string read(SoundEntry& out, const nlohmann::json& j, FieldContext& ctx);
    static std::string print(const SoundEntry& e);
};
}  // namespace field_codec

}  // namespace tapland
