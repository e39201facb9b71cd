/*
 * Remembers an item's starting scale and position so it can be put back later, and plays the
 * item's own clip. restore() relies on what on_started recorded, so it must not be called earlier.
 */
#include "shell/Property.hpp"

#include "platform/core/audio.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

const ComponentType& Property::describe() {
    static const ComponentType t = TypeBuilder<Property>("Property")
                                       .field("val", &Property::val)
                                       .field("pro", &Property::pro)
                                       .field("pos", &Property::pos)
                                       .readonly("scale", &Property::scale)
                                       .readonly("position", &Property::position)
                                       .field("sort_order", &Property::sort_order)
                                       .field("sound_name", &Property::sound_name)
                                       .field("audio_clip", &Property::audio_clip)
                                       .op("play_audio", &Property::play_audio)
                                       .build();
    return t;
}

void Property::on_started() {
    // Only x and y are kept, both relative to the parent object.
    const Vec3 s = object().local_scale();
    const Vec3 p = object().local_position();
    scale = {s.x, s.y};
    position = {p.x, p.y};
}

void Property::restore() const {
    // Depth is written as 0, not restored: an item that started at z 5 comes back at z 0.
    object().set_local_position({position.x, position.y, 0});
    object().set_local_scale({scale.x, scale.y, 0});
}

void Property::play_audio() {
    AudioSource* source = object().get<AudioSource>();
    if (!source) {
        report_content_error(*this, "play_audio needs an AudioSource on this object");
        return;
    }
    // Set on each call, so a clip put on the source in the meantime does not play instead.
    source->clip = audio_clip;
    source->play();
}

}  // namespace tapland
