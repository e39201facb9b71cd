#include "boards/learn/tap_traits.hpp"

#include <array>
#include <cstdlib>

namespace tapland {

namespace {

std::vector<std::string> letters() {
    std::vector<std::string> w{""};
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
    // clang-format off
    static const std::array<TapTraits, 7> rows{{
        // name          items words                                                      sound          gated lock  pulse end                 lock opens             owns   logs   anim   stops  label
        {"number",       10, {},                                                          S::Descriptor, true,  0.5f, std::nullopt,             L::AtStart,            true,  false, false, false, false},
        {"number1",      10, {"", "1", "2", "3", "drum", "5", "6", "7", "8", "9", "10"},  S::Word,       true,  0.5f, std::nullopt,             L::AtEachActivation,   true,  true,  true,  true,  false},
        {"RaimsAlpha",   0,  numbers_to(26),                                              S::Word,       false, 0.0f, std::nullopt,             L::AtEachActivation,   false, true,  false, false, false},
        {"Sound_level",  10, letters(),                                                   S::Word,       true,  0.5f, Vec3{1, 1, 1},            L::AtEachActivation,   true,  false, false, false, false},
        {"upperCase",    26, letters(),                                                   S::Word,       true,  0.5f, Vec3{kUpperCaseRest, kUpperCaseRest, kUpperCaseRest},
                                                                                                                                                L::AtEachActivation,   true,  false, false, false, false},
        {"touch",        4,  letters(),                                                   S::RightOrNo,  false, 0.0f, std::nullopt,             L::AtEachLeave,        true,  true,  false, false, false},
        {"traceObj",     4,  {"", "apple", "bat and ball", "dog", "elephant"},            S::Word,       true,  1.0f, std::nullopt,             L::AtEachLeave,        true,  false, false, false, true},
    }};
    // clang-format on
    return rows;
}

}  // namespace

std::span<const TapTraits> tap_members() { return table(); }

const TapTraits& tap_traits(std::string_view type_name) {
    for (const TapTraits& t : table())
        if (t.type_name == type_name) return t;
    std::abort();
}

}  // namespace tapland
