/*
 * Queues pointer events and folds them into per-frame flags in begin_frame, and converts between
 * window pixels and world units.
 */
#include "platform/core/input.hpp"

namespace tapland {

void Input::queue_press(Vec2 p) { queue_.push_back({Event::Press, p}); }
void Input::queue_move(Vec2 p) { queue_.push_back({Event::Move, p}); }
void Input::queue_release() { queue_.push_back({Event::Release, position_}); }

// A press and release queued together set both went_down_ and went_up_ but leave held_ false, so a
// quick tap is not lost.
void Input::begin_frame() {
    went_down_ = went_up_ = hidden_ = false;
    for (const auto& e : queue_) {
        switch (e.kind) {
            case Event::Press:
                position_ = down_position_ = e.pos;
                if (!held_) went_down_ = true;
                held_ = true;
                break;
            case Event::Move:
                position_ = e.pos;
                break;
            case Event::Release:
                if (held_) went_up_ = true;
                held_ = false;
                break;
        }
    }
    queue_.clear();
}

// Window y grows downwards and world y upwards, hence the flip. At 1280 x 720, 72 pixels make a
// unit, so pixel (640, 0) maps to (0, 5).
Vec3 Camera::screen_to_world(Vec2 s) const {
    const float ppu = pixels_per_unit();
    return {(s.x - width_ * 0.5f) / ppu, (height_ * 0.5f - s.y) / ppu, 0};
}

Vec2 Camera::world_to_screen(const Vec3& w) const {
    const float ppu = pixels_per_unit();
    return {w.x * ppu + width_ * 0.5f, height_ * 0.5f - w.y * ppu};
}

}  // namespace tapland
