#pragma once
// The seven tap boards share one design; everything that tells them apart is one row of this
// table (items, how a tap's sound is chosen, the input lock, the pulse's end, the extras).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace tapland {

struct TapTraits {
    enum class Sound {
        Descriptor,  // the sound_name of the item's first ItemProperty
        Word,        // the item's entry of the word table
        RightOrNo,   // "a" when the item's word is "a", else "no" (and the board shakes)
    };
    enum class LockOpens { AtStart, AtEachActivation, AtEachLeave };

    // Each row names only what its board does beyond these defaults (a tap that does nothing
    // but say its word and pulse), written with designated initialisers in this order.
    std::string_view type_name;
    int item_count = 0;              // items "b1" to "b"+item_count; 0: whatever the content gives colliders
    std::vector<std::string> words;  // entry 0 is empty; entry k belongs to item k
    Sound sound = Sound::Word;
    bool gated = false;              // taps count only while the input lock is open
    float lock_s = 0;                // how long a tap closes the input lock; 0: it does not
    std::optional<Vec3> pulse_end;   // the pulse's second stop; empty: the scale at the tap
    LockOpens lock_opens = LockOpens::AtEachActivation;
    bool owns_items = false;         // attaches colliders and descriptors, restores items when left
    bool logs_word = false;          // writes the item's word to the debug log on each tap
    bool animates = false;           // plays the item's animation instead of the pulse
    bool stops_last_sound = false;   // stops the last tapped item's word when left
    bool shows_word = false;         // writes the item's word into the word label
};

// The row of one member by its type name ("number", "touch"); the program stops on an unknown
// name, which only a typo in this layer can produce.
const TapTraits& tap_traits(std::string_view type_name);

}  // namespace tapland
