#pragma once
// Find the object: four pictures "b1" to "b4" and a written prompt ("Find Boat") that a voice
// speaks. "b1" is always the target (its ItemProperty.flag is set to 1) and the deal shuffles where
// the four stand. A right tap praises, rings and pulses the picture, fills a tick under it and
// shows a pulsing "next" control; "next" clears the pictures and deals the next target 1.2 s
// later. A wrong tap shakes the picture and plays "nooo". The board never closes the input lock.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class GameController;
class Text;

// What the find-the-object boards of one run share: the controller every one of them finds
// at its start. A new scene forgets it with the tree it lived in.
struct FindTheObjectShared {
    GameController* controller = nullptr;  // "Global"
    void new_scene() { controller = nullptr; }
};

class FindTheObject : public Component {
public:
    static constexpr int32_t kTargets = 26;  // targets run 1 to 26; entry 0 of the lists is unused
    static constexpr int32_t kSlots = 4;     // "b1" (the target) and the distractors "b2" to "b4"

    // --- board state and content fields, in the table's order ---
    GameObject* last_tapped = nullptr;        // "mclip": what the last tap hit
    int32_t current_target = 1;               // "rand_val": the current target, 1 to 26
    std::vector<Picture> pictures;            // "images_arr": picture k shows the object of prompt k; at least 27
    std::vector<Clip> prompt_clips;           // "audioSources1": clip k speaks prompt k; at least 27
    std::vector<std::string> prompt_texts;    // "show_text": the written prompts, filled at creation
    Text* prompt_label = nullptr;             // "text_show"
    TweenHandle right_pulse;                  // "scale_Sequence": the pulse of a rightly tapped picture
    TweenHandle next_pulse;                   // "scale_Sequence1": the endless pulse of "next"
    std::vector<int32_t> distractor_order;    // "image_rand_arr": reshuffled at every deal
    std::vector<Picture> text_pictures;       // "text_image": declared for the content; nothing reads it
    Clip spare_clip;                          // "audio_clip1": declared for the content; nothing reads it

    static const ComponentType& describe();
    // The prompt texts by target index ("" for 0).
    static const std::array<const char*, kTargets + 1>& prompts();

    void on_created() override;      // the generators, target 1, the prompts, the order 0 to 26
    void on_started() override;      // finds the controller
    void on_activated() override;    // opens the lock, marks "b1" right, shows the prompt, hides "next"
    void on_deactivated() override;  // keeps the target on "b1" with its clip, hides "next" and "tic"
    void on_frame() override;        // a press while the lock is open judges what is under it

    void deal();            // the next target, its distractors and places
    void deal_and_ask();    // deals, shows the prompt and speaks it
    void next_pressed();    // "next": clears the table and deals in 1.2 s

    // The picture and clip lists must hold every target; checked when the content loads.
    static std::string validate(const FindTheObject& board);

    GameController* controller() const;

private:
    void wait_for_deal();  // the table is cleared: the deal follows a moment later
    void judge_tap();
    void shake(GameObject& picture);
    Clip prompt_clip(int32_t index);

    Random& random();
    std::optional<Random> random_;
    // The wrong-tap shakes draw from their own generator, so that the deals of a seeded run do not
    // depend on how often the child tapped wrongly.
    std::optional<Random> shake_random_;
    struct PictureShake {
        GameObject* picture = nullptr;
        Vec3 rest{};
        TweenHandle tween;
    };
    std::vector<PictureShake> shakes_;
    // From "next" to the deal the pictures shrink away; a tap on one then would praise or shake
    // a picture that is leaving, so taps wait for the deal (the input lock itself stays open).
    bool clearing_ = false;
};

}  // namespace tapland
