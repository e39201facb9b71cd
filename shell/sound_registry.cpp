/*
 * Plays and stops sounds by name from a list that the content supplies. The codec at the end reads
 * each JSON entry, on_created gives it an AudioSource, and play, stop and playing then search the
 * list and drive that source. Clip, volume, pitch and loop reach the source in on_created only, so
 * a later change to an entry is not passed on.
 */
#include "shell/sound_registry.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& SoundRegistry::describe() {
    static const ComponentType t = TypeBuilder<SoundRegistry>("AudioManager")
                                       .field("sounds", &SoundRegistry::sounds)
                                       .op("Play_Sound", &SoundRegistry::play)
                                       .op("stop_Sound", &SoundRegistry::stop)
                                       .build();
    return t;
}

void SoundRegistry::on_created() {
    for (SoundEntry& e : sounds) {
        AudioSource& s = object().add<AudioSource>();
        s.clip = e.clip;
        s.volume = e.volume;
        s.pitch = e.pitch;
        s.loop = e.loop;
        // The registry's object holds the source; the entry only points at it, so the source must
        // stay where it is for as long as the entry is used.
        e.source = &s;
    }
}

// The result points into the vector: adding or removing entries can leave it dangling, so look the
// name up again instead of keeping it.
SoundEntry* SoundRegistry::entry(const std::string& name) {
    for (SoundEntry& e : sounds)
        if (e.name == name) return &e;
    return nullptr;
}

bool SoundRegistry::playing(const std::string& name) {
    const SoundEntry* e = entry(name);
    // An unknown name gives false without the warning that play and stop log, so this can be asked
    // every frame.
    return e && e->source && e->source->is_playing();
}

SoundRegistry* SoundRegistry::in_scene(GameObject& root) {
    // An inactive object ends the search of its whole branch, the root included. Otherwise the
    // object itself is tried before its children.
    if (!root.active_in_hierarchy()) return nullptr;
    if (auto* a = root.get<SoundRegistry>()) return a;
    for (const auto& c : root.children())
        if (auto* a = in_scene(*c)) return a;
    return nullptr;
}

SoundEntry* SoundRegistry::entry_or_warn(const std::string& name) {
    SoundEntry* e = entry(name);
    if (!e) runtime().log().warning("Sound:" + name + "not found!");
    return e;
}

// Playing an entry that already sounds restarts it from the beginning: a child who taps the
// same picture again hears the word again at once instead of the tail of the last one.
void SoundRegistry::play(const std::string& name) {
    SoundEntry* e = entry_or_warn(name);
    if (!e) return;
    runtime().log().trace("sound play " + name);
    // The entry's own trace line names it; the source must not add one for the clip.
    if (e->source) e->source->play(false);
}

void SoundRegistry::stop(const std::string& name) {
    SoundEntry* e = entry_or_warn(name);
    if (!e) return;
    runtime().log().trace("sound stop " + name);
    if (e->source) e->source->stop();
}

namespace field_codec {

// Returns an empty text on success. The entry is built in a local and moved to out at the very
// end, so a rejected entry leaves out as it was.
std::string Codec<SoundEntry>::read(SoundEntry& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return "expected {\"name\", \"clip\", \"volume\", \"pitch\", \"loop\"}";
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "clip" && key != "volume" && key != "pitch" && key != "loop")
            return "unknown key \"" + key + "\"";
    if (!j.contains("name") || !j["name"].is_string()) return "\"name\" must be a text";
    SoundEntry e;
    e.name = j["name"].get<std::string>();
    // The name is read first so that later errors can say which entry is meant: "bg" with volume
    // 1.5 gives sound "bg": "volume" must be from 0 to 1.
    const std::string where = "sound \"" + e.name + "\": ";
    if (j.contains("clip")) {
        if (std::string err = Codec<Clip>::read(e.clip, j["clip"], ctx); !err.empty()) return where + err;
    }
    if (j.contains("volume")) {
        if (!j["volume"].is_number()) return where + "\"volume\" must be a number";
        e.volume = j["volume"].get<float>();
        if (e.volume < 0.0f || e.volume > 1.0f) return where + "\"volume\" must be from 0 to 1";
    }
    if (j.contains("pitch")) {
        if (!j["pitch"].is_number()) return where + "\"pitch\" must be a number";
        e.pitch = j["pitch"].get<float>();
        if (e.pitch < 0.1f || e.pitch > 3.0f) return where + "\"pitch\" must be from 0.1 to 3";
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return where + "\"loop\" must be true or false";
        e.loop = j["loop"].get<bool>();
    }
    out = std::move(e);
    return "";
}

std::string Codec<SoundEntry>::print(const SoundEntry& e) {
    std::string s = "{\"" + e.name + "\" " + Codec<Clip>::print(e.clip);
    s += " volume " + format_number(e.volume) + " pitch " + format_number(e.pitch);
    if (e.loop) s += " loop";
    return s + "}";
}

}  // namespace field_codec
}  // namespace tapland
