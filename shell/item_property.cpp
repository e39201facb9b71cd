/*
 * Takes a snapshot of an item's place and size at its first start and writes it back when restore
 * is called. The order matters: until on_started has run both records are zero, and a restore
 * would put the item at its parent's origin with no size. Content can read the two records but not
 * set them, while the remaining fields are its settings.
 */
#include "shell/item_property.hpp"

#include "platform/core/audio.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

const ComponentType& ItemProperty::describe() {
    static const ComponentType t = TypeBuilder<ItemProperty>("Property")
                                       .field("val", &ItemProperty::value)
                                       .field("pro", &ItemProperty::flag)
                                       .field("pos", &ItemProperty::setting)
                                       .readonly("scale", &ItemProperty::scale)
                                       .readonly("position", &ItemProperty::position)
                                       .field("sort_order", &ItemProperty::sort_order)
                                       .field("sound_name", &ItemProperty::sound_name)
                                       .field("audio_clip", &ItemProperty::audio_clip)
                                       .op("play_audio", &ItemProperty::play_audio)
                                       .build();
    return t;
}

void ItemProperty::on_started() {
    const Vec3 s = object().local_scale();
    const Vec3 p = object().local_position();
    scale = {s.x, s.y};
    position = {p.x, p.y};
}

void ItemProperty::restore() const {
    object().set_local_position({position.x, position.y, 0});
    object().set_local_scale({scale.x, scale.y, 0});
}

void ItemProperty::play_audio() {
    AudioSource* source = object().get<AudioSource>();
    if (!source) {
        report_content_error(*this, "play_audio needs an AudioSource on this object");
        return;
    }
    // The source gets the clip anew at each call, so a changed audio_clip is heard from the next
    // call on, and a clip set on the source elsewhere is replaced.
    source->clip = audio_clip;
    source->play();
}

}  // namespace tapland
