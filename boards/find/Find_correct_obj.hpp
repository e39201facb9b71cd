#pragma once
// Find the object: four pictures "b1" to "b4" and a written prompt ("Find Boat") that a voice
// speaks. "b1" is always the target (its Property.pro is set to 1) and the deal shuffles where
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

class Find_correct_obj : public Component {
public:
    static constexpr int32_t kTargets = 26;  // targets run 1 to 26; entry 0 of the lists is unused
    static constexpr int32_t kSlots = 4;     // "b1" (the target) and the distractors "b2" to "b4"

    // --- board state and content fields, in the game's order ---
    GameObject* mclip = nullptr;       // what the last tap hit
    int32_t rand_val = 1;              // the current target, 1 to 26
    std::vector<Picture> images_arr;   // picture k shows the object of prompt k; at least 27
    std::vector<Clip> audioSources1;   // clip k speaks prompt k; at least 27
    std::vector<std::string> show_text;  // the written prompts, filled at creation
    Text* text_show = nullptr;         // the prompt label
    static GameController* global;             // the controller, taken from the root at start ("Global")
    TweenHandle scale_Sequence;        // the pulse of a rightly tapped picture
    TweenHandle scale_Sequence1;       // the endless pulse of "next"
    std::vector<int32_t> image_rand_arr;  // the distractor order, reshuffled at every deal
    std::vector<Picture> text_image;   // declared for the content; nothing reads it
    Clip audio_clip1;                  // declared for the content; nothing reads it

    static const ComponentType& describe();
    // The prompt texts by target index ("" for 0).
    static const std::array<const char*, kTargets + 1>& prompts();

    void on_created() override;      // generator, rand_val 1, prompts, image_rand_arr 0 to 26
    void on_started() override;      // finds the controller
    void on_activated() override;    // opens the lock, marks "b1" right, shows the prompt, hides "next"
    void on_deactivated() override;  // keeps the target on "b1" with its clip, hides "next" and "tic"
    void on_frame() override;        // a press while the lock is open judges what is under it

    void ran_val();            // deals the next target, its distractors and places
    void click_correct_obj();  // deals, shows the prompt and speaks it
    void scale_change();       // "next": clears the table and deals in 1.2 s

    // The picture and clip lists must hold every target; checked when the content loads.
    static std::string validate(const Find_correct_obj& board);

private:
    void ani_ob();
    void check_fun();
    void Shuffle(std::vector<int32_t>& list);
    void Shuffle_vector(std::vector<Vec3>& list);
    void shake(GameObject& picture);
    Clip clip_at(int32_t index);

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
