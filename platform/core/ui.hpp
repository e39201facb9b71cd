#pragma once
// What is drawn: sprites in the world, and UI elements (images, labels, buttons, scroll views)
// drawn over the world. The game's root object is scaled so that one local unit under it is one
// reference pixel of the 1920 x 1080 UI canvas; UI sizes are in their object's local units.
// Drawing itself lives in the render binding; this header has no SDL type.

#include <string>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/scene.hpp"

namespace tapland {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A picture in the world, drawn as a projected quad (so a card turned about y is edge-on).
// Draw order among sprites: sorting order, then order in the tree. All sprites draw before UI.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() : Component(ComponentTag::Sprite) {}
    Picture sprite;
    int32_t sorting_order = 0;
    Color tint;
    // Size of the quad in local units; (0, 0) means the picture's pixels at 100 per unit.
    Vec2 size{0, 0};
    // The quad's size in local units: `size`, or the picture's (crop's) pixels / 100; (0, 0)
    // without a picture.
    Vec2 drawn_size() const;
    static const ComponentType& describe();
};

// Base of UI elements: a rectangle of `size` local units centred on the object (pivot 0.5).
class UiElement : public Component {
public:
    UiElement() = default;
    Vec2 size{100, 100};
    bool raycast_target = true;  // takes part in UI hit tests
    // True if the world point falls inside the rectangle as placed in the world.
    // The rectangle is projected along z (the game is flat), so a rect turned edge-on holds nothing.
    bool contains(const Vec3& world_point) const;

protected:
    explicit UiElement(ComponentTag tag) : Component(tag) {}
};

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public UiElement {
public:
    Image() : UiElement(ComponentTag::Image) {}
    Picture picture;
    Color color;
    float fill_amount = 1.0f;             // 0..1, used by the fill methods
    FillMethod fill_method = FillMethod::None;
    // Radial fills start at the top and run clockwise; horizontal fills grow from the left.
    static const ComponentType& describe();
};

enum class TextAlign { Left, Center, Right };

class Text : public UiElement {
public:
    Text() : UiElement(ComponentTag::Text) {}
    std::string text;
    float font_size = 64;           // reference pixels
    Color color{0.17f, 0.13f, 0.25f, 1};
    TextAlign align = TextAlign::Center;
    std::string font = "fonts/Andika-Regular.ttf";  // under content/
    static const ComponentType& describe();
};

// A clickable UI element: clicks when the pointer goes down and up on it (within the same
// element, without a scroll drag in between). The object needs a UiElement for its rectangle.
class Button : public Component {
public:
    ActionList on_click;
    bool interactable = true;
    // Runs the click's actions in order (the driver and the UI event phase call this).
    void click();
    static const ComponentType& describe();
};

// A scrolling area: dragging inside it moves `content`, clipped to `viewport`'s rectangle,
// with inertia. The content's position stays settable by the game.
class ScrollView : public UiElement {
public:
    ScrollView() : UiElement(ComponentTag::ScrollView) {}
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;   // defaults to this object
    bool horizontal = true;
    bool vertical = false;
    float deceleration = 0.135f;      // share of velocity kept per second
    // Runtime state.
    Vec2 velocity{0, 0};              // local units per second
    bool dragging = false;
    // Applies inertia after a drag (velocity decays by `deceleration` per second, stopping below
    // a small speed) and keeps the content within its ends while it moves.
    void on_frame() override;
    bool animating() const override { return !dragging && content && (velocity.x != 0 || velocity.y != 0); }

    // --- driven by the UI event phase (world points from the camera; dt in seconds) ---
    // The rectangle that clips and bounds the content: the viewport's UI element, else this one.
    const UiElement& viewport_rect() const;
    // A press tracked by this view became a drag at `world_point`.
    void begin_drag(const Vec3& world_point);
    // The held pointer is at `world_point`: the content follows along the scrolling axes.
    void drag_to(const Vec3& world_point, float dt_s);
    // The pointer went up: the content keeps its last velocity and decelerates.
    void end_drag();
    // Moves the content back within its ends on the scrolling axes; zeroes velocity where it had to.
    void clamp_content();
    static const ComponentType& describe();

private:
    Vec3 drag_start_pointer_{};   // pointer in the content's parent space at the drag start
    Vec3 drag_start_content_{};   // content's local position at the drag start
    Vec3 last_content_{};         // content's local position at the previous drag step
};

// Plays a default clip of keyframes (relative to the pose when play() is called).
struct Keyframe {
    float time_s = 0;
    Vec3 position{0, 0, 0};   // offset added to the rest position
    Vec3 rotation{0, 0, 0};   // degrees added to the rest rotation
    Vec3 scale{1, 1, 1};      // factors on the rest scale
};
// Plays a clip of offsets on top of the object's own pose. Where the game sets the position,
// rotation or scale while it plays (an effect placed at each tapped picture, an item put back
// when its board closes), that value is the new base and the offset goes on top of it. Going
// inactive takes the offset off the channels the game left alone, so nothing drifts from one
// visit to the next.
class AnimationPlayer : public Component {
public:
    std::vector<Keyframe> clip;  // the default clip, times increasing
    bool loop = false;
    bool play_automatically = false;  // plays the default clip once the component has started
    // A looping clip that plays automatically: how many times it plays each time its object is
    // shown, then holds its last pose until the object is hidden (an effect's burst, so that a
    // still screen stays still). 0: it loops until hidden, carrying on where it was when shown
    // again.
    int32_t cycles = 0;
    // Starts the default clip from its beginning at the current pose.
    void play();
    void stop();
    bool playing() const { return playing_; }
    void on_started() override;
    void on_activated() override;
    void on_frame() override;
    bool animating() const override { return playing_; }
    void on_deactivated() override;
    static const ComponentType& describe();

private:
    void apply(float time_s);
    // Sets the offsets of `k` in place of those applied last.
    void replace_offset(const Keyframe& k);
    bool playing_ = false;
    bool started_ = false;
    int32_t cycles_played_ = 0;
    float time_s_ = 0;
    Keyframe applied_;           // the offsets in the pose right now
    Vec3 set_position_, set_euler_, set_scale_;  // the pose as last set here
    Vec3 rest_scale_{1, 1, 1};   // the pose's scale at play, for axes a zero factor flattened
};

// Tween of an image's fill amount.
class TweenSpec;
TweenSpec fill_to(Image& image, float amount, float duration_s);

// The component types of this header, for the registry.
void register_ui_types(ComponentRegistry& registry);

}  // namespace tapland
