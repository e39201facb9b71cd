#pragma once
// The game controller on the root of the canvas: the start-up sequence, the category menu,
// opening and leaving activities, the class rooms of activity 1, the jigsaw picker of
// activity 6, the song pages, the sound toggle, the exit panel, the input lock and the shared
// effects. Controls of the content, delayed calls and the driver reach every operation by name.
//
// Objects are addressed by path below the controller's own object every time they are needed;
// a path missing from the content gives one error line naming it and the step is skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

class AudioManager;
class AdController;

class Global : public Component {
public:
    // --- class-wide state (reset to these values when a game starts) ---
    static bool mouse_enabled;        // the input lock: boards react to taps only while true
    static int32_t current_clk_level; // the activity last opened by level_fun
    static int32_t class_room_level;  // the class room last opened by class_room
    static int32_t jigsaw_num_lev;    // the jigsaw board last opened by jigsaw_puzzle

    // --- set in the content, never assigned here ---
    GameObject* Canvas = nullptr;         // the game canvas (the ad controller's "Ad_Loader" lives under it)
    std::string youtube;                  // walkthrough video address without scheme
    GameObject* back = nullptr;           // back control while an activity is open
    GameObject* Back_Room = nullptr;      // back control inside a class room
    GameObject* jigsaw_Back = nullptr;    // back control inside a jigsaw board
    GameObject* exitpanel = nullptr;      // the exit confirmation panel; may be absent
    GameObject* Exit_game = nullptr;      // the exit control, hidden while the panel is open
    GameObject* sound = nullptr;          // the sound on/off control
    GameObject* star_effect = nullptr;
    GameObject* go_effect = nullptr;
    GameObject* correct_click = nullptr;
    GameObject* Success_effect = nullptr;
    GameObject* circle_effect = nullptr;
    AdController* ZOV_Script = nullptr;   // the ad controller; a content without ads leaves it out
    // The sound each song page plays, "level2" first; a page without an entry plays "Song".
    std::vector<std::string> songs;

    TweenHandle mySeq;  // the sequence last built by obj_shake_effect

    static const ComponentType& describe();

    // Takes the controller's own generator, in creation order so a seeded run repeats.
    void on_created() override;
    // Start-up: title now, the "play_ball" jingle after 1 s, the menu after 6.2 s.
    void on_started() override;

    // --- sound and input lock ---
    // Forward to the scene's sound registry, looked up anew on every call.
    void Play_Sound(const std::string& name);
    void stop_Sound(const std::string& name);
    void MouseEnable_fun_true();
    void MouseEnable_fun_false();
    // Opens the input lock `seconds` from now, unless a board has been left since: a board's
    // reopening still due when the child leaves it must not open the lock of the next board.
    void reopen_lock_after(double seconds);

    // --- start-up steps (delayed calls by name) ---
    void ball_fal();
    void Play_game();

    // --- navigation and panels (controls of the content) ---
    // The way out works whatever the input lock a board holds for its own items. A back under
    // way wins: until it has left, a second back and a tap that would open something inside the
    // activity (a class room, a jigsaw board, another activity) are ignored.
    void level_fun(int32_t n);       // opens activity n whatever the lock
    void back_level();               // back to the menu after 0.3 s
    Routine back_lev();              // the timed steps of back_level
    void class_room(int32_t k);
    void class_room_back();
    void jigsaw_puzzle(int32_t k);
    void back_jigsaw_puzzle();
    bool leaving() const { return leaving_; }  // a back_level is waiting its 0.3 s
    void Play_song();                // the open page's song; the activity music rests meanwhile
    void stop_song();
    void sound_pause();              // toggles the global pause of all audio
    void exit_game();                // opens the exit panel after 0.5 s
    void Exxit_game();
    void onUserClickYesNo(int32_t choice);  // 1 quits; every choice closes the panel
    void OpenURL(const std::string& url);

    // --- shared effects ---
    void star_effect_active();
    void star_effect_hide();
    void go_effect_active();
    void go_effect_hide();
    void obj_shake_effect(GameObject* target);  // grow, wobble, shrink over 2.5 s
    void blink_ani(GameObject* target);         // a blink back to the target's recorded scale
    void shake_effect();                        // shakes the canvas for 0.5 s, then vibrates

private:
    AudioManager* registry(const std::string& for_sound);  // null after one error line
    void show(std::string_view path, bool active);
    void show_ref(GameObject* target, std::string_view field, bool active);
    Random& random();
    int open_song_page();                          // index of the open song page, or -1
    const std::string& song_of(int page) const;
    void show_song_buttons(int page, bool playing);

    // A board has just been closed by a back control: the input lock it may have held goes
    // with it, and reopenings it asked for are void.
    void board_left();
    Routine reopen_lock(double seconds, uint32_t visit);

    std::optional<Random> random_;  // the controller's own generator for the canvas shake
    bool leaving_ = false;          // a back_lev is under way
    uint32_t boards_left_ = 0;      // counts board_left calls; a reopening carries the count it saw
};

}  // namespace tapland
