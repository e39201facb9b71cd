/*
 * Holds the fixed settings of the tap boards and finds a board's row by its type name. Small
 * helpers build the numbered and lettered word lists while the table is filled, with an empty
 * entry at index 0 so that an item's number is directly its index. A lookup compares names row by
 * row and returns a reference into the table, so callers share the rows and copy nothing.
 */
#include "boards/learn/tap_traits.hpp"

#include <array>
#include <cstdlib>

namespace tapland {

namespace {

std::vector<std::string> letters() {
    std::vector<std::string> w{""};
    // The loop puts "a" at index 1 and "z" at index 26.
    for (char c = 'a'; c <= 'z'; ++c) w.emplace_back(1, c);
    return w;
}

std::vector<std::string> numbers_to(int n) {
    std::vector<std::string> w{""};
    for (int k = 1; k <= n; ++k) w.push_back(std::to_string(k));
    return w;
}

const std::array<TapTraits, 7>& table() {
    using S = TapTraits::Sound;
    using L = TapTraits::LockOpens;
    constexpr float kUpperCaseRest = 0.7022398f;
    // Filled on the first call and kept until the program ends, which is what lets tap_traits
    // return a reference.
    static const std::array<TapTraits, 7> rows{{
        {.type_name = "number", .item_count = 10, .sound = S::Descriptor, .gated = true, .lock_s = 0.5f,
         .lock_opens = L::AtStart, .owns_items = true},
        {.type_name = "number1", .item_count = 10, .words = numbers_to(10),
         .gated = true, .lock_s = 0.5f, .owns_items = true, .logs_word = true, .animates = true,
         .stops_last_sound = true},
        {.type_name = "RaimsAlpha", .words = numbers_to(26), .logs_word = true},
        {.type_name = "Sound_level", .item_count = 10, .words = letters(), .gated = true, .lock_s = 0.5f,
         .pulse_end = Vec3{1, 1, 1}, .owns_items = true},
        {.type_name = "upperCase", .item_count = 26, .words = letters(), .gated = true, .lock_s = 0.5f,
         .pulse_end = Vec3{kUpperCaseRest, kUpperCaseRest, kUpperCaseRest}, .owns_items = true},
        {.type_name = "touch", .item_count = 4, .words = letters(), .sound = S::RightOrNo,
         .lock_opens = L::AtEachLeave, .owns_items = true, .logs_word = true},
        {.type_name = "traceObj", .item_count = 4, .words = {"", "apple", "bat and ball", "dog", "elephant"},
         .gated = true, .lock_s = 1.0f, .lock_opens = L::AtEachLeave, .owns_items = true, .shows_word = true},
    }};
    return rows;
}

}  // namespace

const TapTraits& tap_traits(std::string_view type_name) {
    for (const TapTraits& t : table())
        if (t.type_name == type_name) return t;
    // There is no row to fall back on, so an unmatched name must not return.
    std::abort();
}

}  // namespace tapland
