#pragma once
// The effects and lookups several boards share, called by name so that a board reads as the
// steps of its behaviour. Every lookup that misses reports one content error line for the board
// that asked and returns null; the board carries on without that step.

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/math.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class Component;
class GameObject;

// --- lookups ---

// `prefix` followed by n in plain decimal digits: ("level", 3) is "level3".
std::string numbered(std::string_view prefix, int32_t n);

// The object at the path `prefix`+n below the board's object (("show", 2) finds "show2"), or
// null after one content error line naming the path.
GameObject* numbered_child(const Component& board, std::string_view prefix, int32_t n);

// An item's number: its name without the first character, read as a decimal integer ("b5" is 5).
// Empty when the rest is not plain digits or does not fit an int (a collider named "bg" or "b").
std::optional<int32_t> item_number(std::string_view name);

// The object whose collider lies under a press that went down this frame, picked with a
// zero-length cast at the main camera's world point (among overlapping colliders the one drawn
// on top wins); null when there was no such press or nothing is under it. The input lock is not
// asked: a board whose taps the lock does not always gate decides itself.
GameObject* object_under_new_press(const Component& board);

// The same, but only while the input lock is open.
GameObject* tapped_object(const Component& board);

// Sets the sprite of the SpriteRenderer at `path` below the board; a missing object or renderer
// is reported and skipped.
void set_sprite_at(const Component& board, std::string_view path, const Picture& picture);

// --- steps of a visit ---

// Runs the board's operation `op` by name `delay_s` seconds from now, as a delayed call does,
// but only within the board's present visit: it is dropped when the board's object goes inactive
// first, so a step asked for before leaving never acts on the closed board nor on its next visit.
// The board must be open when it asks (a closed board asks for nothing).
void invoke_in_visit(Component& board, std::string_view op, double delay_s, const OpArg& arg = {});
// The same for a step only C++ asks for, checked by the compiler:
// invoke_in_visit(*this, &MemoryCards::turn_over, 0.5).
template <class B, class... P, class... A>
    requires std::invocable<void (B::*)(P...), B&, A...>
void invoke_in_visit(B& board, void (B::*step)(P...), double delay_s, A... args) {
    run_in_visit(board, delay_s, [&board, step, ... args = std::move(args)] { (board.*step)(args...); });
}
void run_in_visit(Component& board, double delay_s, std::function<void()> step);

// --- motion ---

// The grow, tilt and settle of a tapped thing, five steps of `step_s` in one sequence.
struct GrowTiltSettle {
    Vec3 grown;             // local scale reached by the first step
    Vec3 rest;              // local scale the last step settles at
    float step_s;           // each step, in seconds
    float tilt_deg;         // the two tilts, +tilt then -tilt, world rotation about z
};

// Plays grow to `grown`, tilt to +tilt, to -tilt, back upright, then scale to `rest`. Returns
// the sequence (auto-killed when it ends).
TweenHandle grow_tilt_settle(GameObject& target, const GrowTiltSettle& how);

// The canvas shake: half a second, 0.1 world units each way in x and y, fading out. GameController
// shakes the canvas with it; a board shakes itself as far on screen with shake_in_world_units.
inline constexpr Shake kCanvasShake{.duration_s = 0.5f,
                                    .strength = {0.1f, 0.1f, 0},
                                    .vibrato = 10,
                                    .randomness_deg = 90,
                                    .snapping = false,
                                    .fade_out = true};

// `shake` with its strength, given in world units, turned into the target's local units (the
// parent's world scale divided out), so a board under the scaled canvas moves as far on screen
// as the canvas itself would.
Shake shake_in_world_units(const GameObject& target, Shake shake);

}  // namespace tapland
