#pragma once
// The per-item descriptor of a board: where the item stood and how large it was when it first
// became active (so boards can put it back), plus its settings from the content.

#include <cstdint>
#include <string>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"

namespace tapland {

class ItemProperty : public Component {
public:
    int32_t value = 0;       // "val": an integer value of the item (the swap puzzle keeps its place here)
    int32_t flag = 0;        // "pro": an integer flag, 1 meaning set (filled slot, right card or object)
    int32_t setting = 0;     // an integer setting from the content that no board reads ("pos")
    Vec2 scale{0, 0};        // local scale x, y, recorded at on_started; boards never write it
    Vec2 position{0, 0};     // local position x, y, recorded at on_started; boards never write it
    int32_t sort_order = 0;  // the item's base drawing order
    std::string sound_name;  // the registry name of the item's sound
    Clip audio_clip;         // the clip play_audio plays through the item's own audio source

    static const ComponentType& describe();

    // Records the local scale and position (x, y; z is not kept) as they are at the first start,
    // after whatever the board did to the item in its own on_activated.
    void on_started() override;

    // Plays audio_clip through the AudioSource on this object; without a source, one error line.
    void play_audio();

    // Puts the item back as recorded, at local position (x, y, 0) and local scale (x, y, 0):
    // the game is flat, so a restore always sets z to 0. What boards do when they are left.
    void restore() const;
};

// The descriptor that counts for an object: the first it carries (a descriptor attached by a
// board comes after the content's and never hides it). Null when it carries none.
inline ItemProperty* first_property(GameObject& o) { return o.get<ItemProperty>(); }

}  // namespace tapland
