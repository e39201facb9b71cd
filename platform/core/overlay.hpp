#pragma once
// What the platform itself draws over the game: the ad network's test ads, banner and inspector,
// the game-drawn dialogs and the date and time pickers. Each provider describes its layer as a
// list of boxes every frame; the render binding draws them after the scene, and the pointer
// phase gives a press to the topmost layer that wants it before the game sees the pointer.
//
// Boxes are placed in reference pixels of a 1920 x 1080 frame fitted into the window the way the
// game canvas is (centre origin, y up), so a card looks the same on every window shape.

#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tapland {

class Camera;
class Input;

struct OverlayColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct OverlayBox {
    Vec2 centre{0, 0};              // reference pixels, centre origin, y up
    Vec2 size{0, 0};                // reference pixels
    bool whole_window = false;      // covers the whole window whatever its shape (a backdrop)
    OverlayColor fill{1, 1, 1, 1};
    OverlayColor outline{0.17f, 0.13f, 0.25f, 1};
    float outline_px = 0;           // reference pixels; 0 draws no outline
    float corner_px = 0;            // corner radius in reference pixels
    std::string text;               // drawn centred in the box, wrapped at its width
    float font_px = 48;             // reference pixels
    OverlayColor text_color{0.17f, 0.13f, 0.25f, 1};
    float cross_px = 0;             // above 0: a cross in text_color across the box, strokes this thick
    int button = -1;                // >= 0: a press and release on the box answers this button
};

// One provider's boxes for this frame, drawn in order.
struct OverlayLayer {
    std::vector<OverlayBox> boxes;
    // A modal layer takes every press anywhere (a full-screen ad, a dialog); a plain one only the
    // presses that land on one of its boxes (the banner).
    bool modal = false;
};

class OverlayProvider {
public:
    virtual ~OverlayProvider() = default;
    // Appends the layers to draw this frame, bottom first.
    virtual void overlay_layers(std::vector<OverlayLayer>& out) const = 0;
    // A press and release on button `id` of one of this provider's boxes.
    virtual void overlay_button(int id) = 0;
};

// The providers in drawing order and the pointer phase over them.
class Overlays {
public:
    // Providers are kept, not owned; later ones draw on top.
    void add(OverlayProvider& p) { providers_.push_back(&p); }
    // The layers of every provider, bottom first, as drawn this frame.
    std::vector<OverlayLayer> layers() const;
    // Frame phase 1b, after the input latch: a press that lands on an overlay (or anywhere while
    // a modal one is up) belongs to the overlay until it is released, and the game sees no
    // pointer for it. Presses that began in the game keep their release. A press within
    // kAfterModal_s of the last modal layer going away is swallowed too. `now_s` is the frame's
    // game time in seconds.
    void pointer(Input& input, const Camera& camera, double now_s);
    // A phone's ad or dialog takes this long to animate away, and the second tap of a double tap
    // on its close button lands in that time: it must not reach the game below (the tap would
    // open whatever lies under the button). The double-tap window of a phone, in seconds.
    static constexpr double kAfterModal_s = 0.3;
    // Reference pixels to window pixels for the current camera (what the renderer uses too).
    static Vec2 to_window(const Camera& camera, Vec2 ref);
    static float ref_to_px(const Camera& camera);

private:
    struct Hit {
        OverlayProvider* provider = nullptr;
        int button = -1;
        bool taken = false;  // the overlay takes the press
    };
    Hit hit(Vec2 window_px, const Camera& camera) const;

    bool any_modal() const;

    std::vector<OverlayProvider*> providers_;
    bool had_modal_ = false;
    double modal_gone_s_ = -1e9;  // game time the last modal layer went away
    bool owns_press_ = false;
    Hit pressed_;
};

}  // namespace tapland
