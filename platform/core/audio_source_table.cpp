// The table of AudioSource: what content sets and what controls and the driver may call.

#include "platform/core/audio.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& AudioSource::describe() {
    static const ComponentType t = [] {
        ComponentType built = TypeBuilder<AudioSource>("AudioSource")
                                  .field("clip", &AudioSource::clip)
                                  .field("volume", &AudioSource::volume)
                                  .field("pitch", &AudioSource::pitch)
                                  .field("loop", &AudioSource::loop)
                                  .field("play_on_start", &AudioSource::play_on_start)
                                  .field("play_on_enable", &AudioSource::play_on_enable)
                                  .readonly("playing", [](const AudioSource& s) { return std::string(s.is_playing() ? "true" : "false"); })
                                  .op("Stop", &AudioSource::stop)
                                  .build();
        // play() takes an optional trace flag, so it is bound by hand: controls always trace.
        built.ops.push_back({"Play", ArgKind::None, [](Component& c, const OpArg&) { static_cast<AudioSource&>(c).play(); }});
        return built;
    }();
    return t;
}

}  // namespace tapland
