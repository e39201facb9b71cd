/*
 * Helpers that boards call for finding objects, reading taps, delaying steps and moving things.
 * Lookups go through find_or_report, so a miss costs an error line and a null. Delayed steps are
 * small coroutines started on the board itself, which ties them to its present visit, and motions
 * are built on the runtime's tweens.
 */
#include "shell/effects.hpp"

#include <charconv>
#include <cmath>

#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"
#include "shell/game_state.hpp"

namespace tapland {

std::string numbered(std::string_view prefix, int32_t n) { return std::string(prefix) + std::to_string(n); }

GameObject* numbered_child(const Component& board, std::string_view prefix, int32_t n) {
    return find_or_report(board, board.object(), numbered(prefix, n));
}

std::optional<int32_t> item_number(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    const std::string_view digits = name.substr(1);
    int32_t n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole rest must be consumed: "b12" gives 12, while "b1x" stops at the x and gives
    // nothing. The sign test is needed because from_chars accepts a leading minus, so "b-3" would
    // otherwise read as -3.
    if (ec != std::errc{} || end != digits.data() + digits.size() || digits.front() == '-' || digits.front() == '+')
        return std::nullopt;
    return n;
}

GameObject* object_under_new_press(const Component& board) {
    Runtime& rt = board.runtime();
    if (!rt.input().went_down()) return nullptr;
    const Vec3 world = rt.camera().screen_to_world(rt.input().screen_position());
    Collider* hit = rt.physics().pick({world.x, world.y});
    return hit ? &hit->object() : nullptr;
}

// The lock is asked first, so a closed lock skips the pick altogether.
GameObject* tapped_object(const Component& board) { return input_open(board) ? object_under_new_press(board) : nullptr; }

void set_sprite_at(const Component& board, std::string_view path, const Picture& picture) {
    GameObject* o = find_or_report(board, board.object(), path);
    if (!o) return;
    if (auto* sprite = o->get<SpriteRenderer>()) sprite->sprite = picture;
    else report_content_error(board, "\"" + o->path() + "\" has no SpriteRenderer");
}

namespace {
// Left out of the fuzzing build's coverage: clang 14 cannot emit this coroutine's coverage
// tables ("Cannot represent a difference across sections").
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
Routine op_after(Component& board, std::string op, double delay_s, OpArg arg) {
    // The coroutine holds its own copies of op and arg, since the caller's are gone by the time
    // the wait ends.
    co_await wait_seconds(delay_s);
    board.runtime().call(board, op, arg);
}

#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
Routine step_after(double delay_s, std::function<void()> step) {
    co_await wait_seconds(delay_s);
    step();
}
}  // namespace

void run_in_visit(Component& board, double delay_s, std::function<void()> step) {
    board.runtime().start_routine(board, step_after(delay_s, std::move(step)));
}

void invoke_in_visit(Component& board, std::string_view op, double delay_s, const OpArg& arg) {
    board.runtime().start_routine(board, op_after(board, std::string(op), delay_s, arg));
}

TweenHandle grow_tilt_settle(GameObject& target, const GrowTiltSettle& how) {
    const float step = how.step_s;
    TweenHandle seq = target.runtime().tweens().sequence();
    // Each insert names an absolute start time, so the steps follow one another without a gap:
    // with step_s 0.5 they start at 0, 0.5, 1, 1.5 and 2 s and the sequence ends at 2.5 s.
    seq.insert(0 * step, scale_to(target, how.grown, step))
        .insert(1 * step, rotate_world_to(target, {0, 0, how.tilt_deg}, step))
        .insert(2 * step, rotate_world_to(target, {0, 0, -how.tilt_deg}, step))
        .insert(3 * step, rotate_world_to(target, {0, 0, 0}, step))
        .insert(4 * step, scale_to(target, how.rest, step));
    return seq;
}

Shake shake_in_world_units(const GameObject& target, Shake shake) {
    const Vec3 parent_scale = target.parent() ? target.parent()->world_scale() : Vec3{1, 1, 1};
    // A strength of 0.1 under a parent scaled 0.5 becomes 0.2 local units. The absolute value
    // keeps a mirrored parent from flipping the sign, and an axis scaled to 0 keeps the world
    // figure instead of dividing by zero.
    auto local = [](float world, float scale) { return scale != 0 ? world / std::fabs(scale) : world; };
    shake.strength = {local(shake.strength.x, parent_scale.x), local(shake.strength.y, parent_scale.y),
                      local(shake.strength.z, parent_scale.z)};
    return shake;
}

}  // namespace tapland
