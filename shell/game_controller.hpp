#pragma once
// The game controller on the root of the canvas: the start-up sequence, the category menu,
// opening and leaving activities, the class rooms of activity 1, the jigsaw picker of
// activity 6, the song pages, the sound toggle, the exit panel, the input lock and the shared
// effects. Controls of the content and the driver reach every operation by name; the steps only
// the controller itself asks for later are typed delayed calls.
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
#include "shell/input_lock.hpp"

namespace tapland {

class SoundRegistry;
class AdController;

class GameController : public Component {
public:
    // The class-wide fields of the content ("mouse_enabled", "current_clk_level",
    // "class_room_level", "jigsaw_num_lev") are the run's GameState (game_state.hpp).

    // --- set in the content, never assigned here (content names in the table) ---
    GameObject* canvas = nullptr;                   // the game canvas ("Canvas"; the ad controller's "Ad_Loader" lives under it)
    std::string walkthrough_address;                // walkthrough video address without scheme ("youtube")
    GameObject* back_control = nullptr;             // the back control while an activity is open ("back")
    GameObject* class_room_back_control = nullptr;  // the back control inside a class room ("Back_Room")
    GameObject* jigsaw_back_control = nullptr;      // the back control inside a jigsaw board ("jigsaw_Back")
    GameObject* exit_panel = nullptr;               // the exit confirmation panel; may be absent ("exitpanel")
    GameObject* exit_control = nullptr;             // the exit control, hidden while the panel is open ("Exit_game")
    GameObject* sound_control = nullptr;            // the sound on/off control ("sound")
    GameObject* star_burst = nullptr;               // "star_effect"
    GameObject* go_arrow = nullptr;                 // "go_effect"
    GameObject* correct_mark = nullptr;             // "correct_click"
    GameObject* success_effect = nullptr;           // "Success_effect"
    GameObject* circle_mark = nullptr;              // "circle_effect"
    AdController* ads = nullptr;                    // the ad controller ("ZOV_Script"); a content without ads leaves it out
    // The sound each song page plays, "level2" first; a page without an entry plays "Song".
    std::vector<std::string> songs;

    TweenHandle shake_sequence;  // the sequence last built by grow_and_wobble ("mySeq")

    static const ComponentType& describe();

    // Takes the controller's own generator, in creation order so a seeded run repeats.
    void on_created() override;
    // Start-up: title now, the "play_ball" jingle after 1 s, the menu after 6.2 s.
    void on_started() override;

    // --- sound and input lock ---
    // Forward to the scene's sound registry, looked up anew on every call.
    void play_sound(const std::string& name);
    void stop_sound(const std::string& name);
    // The content's own switches of the lock: closing takes the controller's hold, opening
    // lets every hold go.
    void open_input();
    void close_input();

    // --- start-up steps (delayed calls) ---
    void play_ball_jingle();
    void show_menu();

    // --- navigation and panels (controls of the content) ---
    // The way out works whatever the input lock a board holds for its own items. A back under
    // way wins: until it has left, a second back and a tap that would open something inside the
    // activity (a class room, a jigsaw board, another activity) are ignored.
    void open_activity(int32_t n);       // opens activity n whatever the lock
    void go_back();                      // back to the menu after 0.3 s
    void open_class_room(int32_t k);
    void close_class_room();
    void open_jigsaw(int32_t k);
    void close_jigsaw();
    void play_song();                // the open page's song; the activity music rests meanwhile
    void stop_song();
    void toggle_sound();              // toggles the global pause of all audio
    void ask_to_exit();                // opens the exit panel after 0.5 s
    void show_exit_panel();
    void answer_exit(int32_t choice);  // 1 quits; every choice closes the panel
    void open_link(const std::string& url);

    // --- shared effects ---
    void show_star_burst();
    void hide_star_burst();
    void show_go_arrow();
    void hide_go_arrow();
    void grow_and_wobble(GameObject* target);  // grow, wobble, shrink over 2.5 s
    void blink(GameObject* target);         // a blink back to the target's recorded scale
    void shake_canvas();                        // shakes the canvas for 0.5 s, then vibrates

private:
    Routine go_back_steps();  // the timed steps of go_back
    SoundRegistry* registry(const std::string& for_sound);  // null after one error line
    void show(std::string_view path, bool active);
    void show_ref(GameObject* target, std::string_view field, bool active);
    Random& random();
    int open_song_page();                          // index of the open song page, or -1
    const std::string& song_of(int page) const;
    void show_song_buttons(int page, bool playing);

    // A board has just been closed by a back control: the input lock it may have held goes
    // with it, and reopenings it asked for are void.
    void board_left();
    Routine reopen_lock(InputLock::Hold& hold, double seconds, uint32_t visit);
    friend void reopen_input_after(GameController& controller, InputLock::Hold& hold, double seconds);

    std::optional<Random> random_;  // the controller's own generator for the canvas shake
    bool leaving_ = false;          // a go_back_steps is under way
    uint32_t boards_left_ = 0;      // counts board_left calls; a reopening carries the count it saw
    InputLock::Hold content_hold_;  // the hold of the content's close_input
};

// --- what the boards ask of the controller ---

// The GameController on the root of the board's tree, or null after one content error line.
GameController* find_controller(const Component& board);

// Closes the input lock now with the board's `hold`; the controller releases that hold `seconds`
// later, unless a board has been left since (see reopen_input_after).
void lock_input_for(GameController& controller, InputLock::Hold& hold, double seconds);

// The controller releases the board's `hold` `seconds` from now, unless a board has been left
// since: a board's reopening still due when the child leaves it must not touch the lock of the
// next visit. Until then the lock stays as it is. The handle is read when the time comes, so it
// must live as long as the scene.
void reopen_input_after(GameController& controller, InputLock::Hold& hold, double seconds);

}  // namespace tapland
