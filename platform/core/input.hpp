#pragma once
// The primary pointer (mouse and touch are one) and the main camera's screen-to-world mapping.
// Events are queued by the window binding or the driver and latched at the start of a frame.

#include <vector>

#include "platform/core/math.hpp"

namespace tapland {

class Input {
public:
    // --- what the game reads during a frame ---
    // All three read false in a frame whose pointer belongs to an overlay (Overlays::pointer).
    bool went_down() const { return went_down_ && !hidden_; }   // pressed during this frame
    bool went_up() const { return went_up_ && !hidden_; }       // released during this frame
    bool held() const { return held_ && !hidden_; }             // down at the end of the input phase
    Vec2 screen_position() const { return position_; }  // window pixels, origin top left
    Vec2 down_position() const { return down_position_; }  // where the last press happened

    // --- feeding (window events, the driver, tests); take effect at the next frame's input ---
    void queue_press(Vec2 screen_px);
    void queue_move(Vec2 screen_px);
    void queue_release();

    // Called by the runtime at the start of each frame.
    void begin_frame();

    // --- the overlays above the game (ads, dialogs) ---
    struct Latched {
        bool went_down, went_up, held;
    };
    // This frame's pointer whatever the overlays did with it.
    Latched latched() const { return {went_down_, went_up_, held_}; }
    // The game sees no press, hold or release this frame.
    void hide_from_game() { hidden_ = true; }

private:
    struct Event { enum Kind { Press, Move, Release } kind; Vec2 pos; };
    std::vector<Event> queue_;
    bool went_down_ = false, went_up_ = false, held_ = false, hidden_ = false;
    Vec2 position_{};
    Vec2 down_position_{};
};

// The orthographic main camera, centred on (0, 0): 10 world units high on a 16:9 or wider
// window (wider windows see more at the sides). A narrower window (a 4:3 tablet) keeps the full
// 16:9 width instead and sees more above and below, so that the 1920 x 1080 canvas always fits
// and no control near an edge is cut off.
class Camera {
public:
    static constexpr float kWorldHeight = 10.0f;
    static constexpr float kWorldWidth = kWorldHeight * 16.0f / 9.0f;
    void set_viewport(int width_px, int height_px) { width_ = width_px; height_ = height_px; }
    int width_px() const { return width_; }
    int height_px() const { return height_; }
    float pixels_per_unit() const {
        const float by_height = float(height_) / kWorldHeight;
        const float by_width = float(width_) / kWorldWidth;
        return by_height < by_width ? by_height : by_width;
    }
    Vec3 screen_to_world(Vec2 screen_px) const;  // z = 0
    Vec2 world_to_screen(const Vec3& world) const;

private:
    int width_ = 1280, height_ = 720;
};

}  // namespace tapland
