/*
 * Drives the shell from the root object: the title and menu at start-up, then opening and leaving
 * activities, class rooms and jigsaws by switching objects on and off by path. Opening records a
 * number in the shared game state, and leaving reads it back to know what to hide. Leaving a board
 * also ends its visit, which opens the input lock and makes pending reopen timers void. Sounds,
 * song pages, the exit panel and effects shared by boards are served here too, mostly as
 * operations that content calls by name.
 */
#include "shell/game_controller.hpp"

#include "platform/core/app_services.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/ad_controller.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "shell/item_property.hpp"
#include "shell/sound_registry.hpp"

namespace tapland {

namespace {
constexpr double kBallDelay_s = 1.0;
// Both start-up delays count from on_started, so the jingle begun at 1.0 s has 5.2 s before
// show_menu stops it.
constexpr double kMenuDelay_s = 6.2;
constexpr double kBackDelay_s = 0.3;
constexpr double kExitPanelDelay_s = 0.5;

constexpr float kShakeGrowScale = 0.6f;
// An absolute local scale, not a factor: grow_and_wobble leaves its target at this size whatever
// size it had before.
constexpr float kShakeRestScale = 0.30027f;
constexpr float kShakeTilt_deg = 30.0f;
constexpr float kShakeStep_s = 0.5f;

// The position in this table is the page number used below, and also the index into songs: page 0
// is "level2" and takes songs[0].
constexpr const char* kSongPages[] = {"level2", "level3"};

// A factor on the target's current scale, unlike the two shake scales above.
constexpr float kBlinkShrink = 0.9f;
constexpr float kBlinkStep_s = 0.1f;

// --- content check --------------------------------------------------------------------------

// A button's argument names the activity it opens (level_fun 3 opens "level3"): one that names
// none is refused when the content loads, not when a child taps the button.
std::function<std::string(const GameObject&, const OpArg&)> opens(std::string prefix) {
    return [prefix = std::move(prefix)](const GameObject& root, const OpArg& arg) -> std::string {
        // An argument that is not an integer counts as 0, so with the prefix "level" it is checked
        // against "level0".
        const std::string path = numbered(prefix, std::holds_alternative<int32_t>(arg) ? std::get<int32_t>(arg) : 0);
        return root.find(path) ? "" : "names no activity: there is no object at \"" + path + "\"";
    };
}
}  // namespace

const ComponentType& GameController::describe() {
    // The shared fields keep no copy in this component: reads and writes go straight to the game
    // state or the input lock, so content and C++ see the same values. The names in quotes are
    // what content refers to, so changing one breaks the content that uses it. The argument checks
    // must use the same path prefixes as open_activity, open_class_room and open_jigsaw.
    static const ComponentType t =
        TypeBuilder<GameController>("Global")
            .shared_field<bool>("mouse_enabled", [](const GameController& c) { return input_open(c); },
                                [](GameController& c, bool open) { open ? c.open_input() : c.close_input(); })
            .shared_field<int32_t>("current_clk_level", [](const GameController& c) { return game_state(c).last_activity; },
                                   [](GameController& c, int32_t n) { game_state(c).last_activity = n; })
            .shared_field<int32_t>("class_room_level", [](const GameController& c) { return game_state(c).last_class_room; },
                                   [](GameController& c, int32_t n) { game_state(c).last_class_room = n; })
            .shared_field<int32_t>("jigsaw_num_lev", [](const GameController& c) { return game_state(c).last_jigsaw; },
                                   [](GameController& c, int32_t n) { game_state(c).last_jigsaw = n; })
            .field("Canvas", &GameController::canvas)
            .field("youtube", &GameController::walkthrough_address)
            .field("back", &GameController::back_control)
            .field("Back_Room", &GameController::class_room_back_control)
            .field("jigsaw_Back", &GameController::jigsaw_back_control)
            .field("exitpanel", &GameController::exit_panel)
            .field("Exit_game", &GameController::exit_control)
            .field("sound", &GameController::sound_control)
            .field("star_effect", &GameController::star_burst)
            .field("go_effect", &GameController::go_arrow)
            .field("correct_click", &GameController::correct_mark)
            .field("Success_effect", &GameController::success_effect)
            .field("circle_effect", &GameController::circle_mark)
            .field("ZOV_Script", &GameController::ads)
            .field("songs", &GameController::songs)
            .readonly("mySeq", &GameController::shake_sequence)
            .op("Play_Sound", &GameController::play_sound)
            .op("stop_Sound", &GameController::stop_sound)
            .op("MouseEnable_fun_true", &GameController::open_input)
            .op("MouseEnable_fun_false", &GameController::close_input)
            .op("ball_fal", &GameController::play_ball_jingle)
            .op("Play_game", &GameController::show_menu)
            .op("level_fun", &GameController::open_activity)
            .op("back_level", &GameController::go_back)
            .op("class_room", &GameController::open_class_room)
            .op("class_room_back", &GameController::close_class_room)
            .op("jigsaw_puzzle", &GameController::open_jigsaw)
            .op("back_jigsaw_puzzle", &GameController::close_jigsaw)
            .op("Play_song", &GameController::play_song)
            .op("stop_song", &GameController::stop_song)
            .op("sound_pause", &GameController::toggle_sound)
            .op("exit_game", &GameController::ask_to_exit)
            .op("Exxit_game", &GameController::show_exit_panel)
            .op("onUserClickYesNo", &GameController::answer_exit)
            .op("OpenURL", &GameController::open_link)
            .op("star_effect_active", &GameController::show_star_burst)
            .op("star_effect_hide", &GameController::hide_star_burst)
            .op("go_effect_active", &GameController::show_go_arrow)
            .op("go_effect_hide", &GameController::hide_go_arrow)
            .op("obj_shake_effect", &GameController::grow_and_wobble)
            .op("blink_ani", &GameController::blink)
            .op("shake_effect", &GameController::shake_canvas)
            .check_arg("level_fun", opens("level"))
            .check_arg("class_room", opens("level1/lev"))
            .check_arg("jigsaw_puzzle", opens("level6/match_puz"))
            .build();
    return t;
}

// --- start-up -------------------------------------------------------------------------------

void GameController::on_created() { random(); }

void GameController::on_started() {
    runtime().invoke(*this, &GameController::play_ball_jingle, kBallDelay_s);
    show("Title", true);
    runtime().app().set_vsync_count(1);
    runtime().app().set_target_frame_rate(60);
    runtime().invoke(*this, &GameController::show_menu, kMenuDelay_s);
}

void GameController::play_ball_jingle() { play_sound("play_ball"); }

void GameController::show_menu() {
    stop_sound("play_ball");
    play_sound("Title_play");
    show("Category1", true);
    show("Title", false);
    show("Exit", true);
    show_ref(sound_control, "sound", true);
    play_sound("bg");
}

// --- sound and input lock -------------------------------------------------------------------

SoundRegistry* GameController::registry(const std::string& for_sound) {
    // Looked up afresh for each sound, so no pointer to the registry is kept; a scene without one
    // costs an error line per request and the callers skip the sound.
    SoundRegistry* a = SoundRegistry::in_scene(runtime().root());
    if (!a) report_content_error(*this, "no AudioManager in the scene for sound \"" + for_sound + "\"");
    return a;
}

void GameController::play_sound(const std::string& name) {
    if (SoundRegistry* a = registry(name)) a->play(name);
}

void GameController::stop_sound(const std::string& name) {
    if (SoundRegistry* a = registry(name)) a->stop(name);
}

void GameController::open_input() { input_lock(*this).open_all(); }
// Closing takes the controller's own hold, whereas open_input opens the lock for all holds, those
// taken by boards included.
void GameController::close_input() { input_lock(*this).close(content_hold_); }

Routine GameController::reopen_lock(InputLock::Hold& hold, double seconds, uint32_t visit) {
    co_await wait_seconds(seconds);
    // visit is the value of boards_left_ when the timer began. If it began at 3 and the board was
    // left meanwhile, the count is 4 and nothing is released, so an old timer can't cut short a
    // hold taken on a later visit.
    if (visit == boards_left_) input_lock(*this).release(hold);
}

void GameController::board_left() {
    // Counted up so that timers started by reopen_input_after during this visit no longer match;
    // open_all then frees what they would have released.
    ++boards_left_;
    input_lock(*this).open_all();
}

// --- what the boards ask of the controller ----------------------------------------------------

GameController* find_controller(const Component& board) {
    GameController* g = board.object().root().get<GameController>();
    if (!g) report_content_error(board, "no Global on the root object");
    return g;
}

void lock_input_for(GameController& controller, InputLock::Hold& hold, double seconds) {
    // Closed before the timer starts, so the hold is in force for the whole of the given seconds.
    input_lock(controller).close(hold);
    reopen_input_after(controller, hold, seconds);
}

void reopen_input_after(GameController& controller, InputLock::Hold& hold, double seconds) {
    // The routine runs on the controller, not on the board, so hiding the board does not end it;
    // the visit count passed here does that job. The hold is passed by reference and must outlive
    // the wait.
    controller.runtime().start_routine(controller, controller.reopen_lock(hold, seconds, controller.boards_left_));
}

// --- activities -----------------------------------------------------------------------------

void GameController::open_activity(int32_t n) {
    // Refused while go_back is waiting: opening 3 while 2 is being left would set last_activity to
    // 3, and go_back_steps would then hide "level3" and leave "level2" showing.
    if (leaving_) return;
    // The interstitial comes first: a loaded one covers the opening activity until it is closed.
    if (ads) ads->show_interstitial();
    stop_sound("bg");
    play_sound("bg1");
    // go_back_steps finds the object to hide through this number, so it must be set to the same n
    // that is shown.
    game_state(*this).last_activity = n;
    show(numbered("level", n), true);
    show("Category1", false);
    show("Exit", false);
    show_ref(back_control, "back", true);
    play_sound("chat_level");
}

// Whatever the board's input lock: a child must always be able to leave, also during a deal
// or an answer's animation. A second press within the wait leaves no second time.
void GameController::go_back() {
    if (leaving_) return;
    // Set before the routine starts and cleared after its wait; in between, further back presses
    // and the open operations return at once.
    leaving_ = true;
    runtime().start_routine(*this, go_back_steps());
}

Routine GameController::go_back_steps() {
    co_await wait_seconds(kBackDelay_s);
    // Cleared right after the wait. No further wait follows, so the rest of the steps run in one
    // go and no tap falls between them.
    leaving_ = false;
    play_sound("back1");
    play_sound("bg");
    stop_sound("bg1");
    show_ref(back_control, "back", false);
    show_ref(sound_control, "sound", true);
    // A song page takes its song with it, and opens again with its play button.
    const int page = open_song_page();
    // The open song page must also be the activity being left; otherwise its song and buttons are
    // left alone.
    if (page >= 0 && numbered("level", game_state(*this).last_activity) == kSongPages[page]) {
        stop_sound(song_of(page));
        show_song_buttons(page, false);
    }
    show(numbered("level", game_state(*this).last_activity), false);
    show("Category1", true);
    show("Exit", true);
    // Comes after the activity is hidden, so the lock opens once the board is no longer on screen.
    board_left();
    if (ads) ads->on_back_to_menu();
}

void GameController::open_class_room(int32_t k) {
    if (leaving_) return;
    game_state(*this).last_class_room = k;
    // Class rooms lie inside "level1", which stays active; just its scrolling list gives way to
    // the room. The back controls are swapped so that back leads to the list and not to the menu.
    show("level1/Scroll_View1", false);
    show(numbered("level1/lev", k), true);
    show_ref(back_control, "back", false);
    show_ref(class_room_back_control, "Back_Room", true);
}

// Undoes open_class_room at once, without the wait of go_back, and ends the board's visit in the
// same way.
void GameController::close_class_room() {
    play_sound("back1");
    show(numbered("level1/lev", game_state(*this).last_class_room), false);
    show("level1/Scroll_View1", true);
    show_ref(back_control, "back", true);
    show_ref(class_room_back_control, "Back_Room", false);
    board_left();
}

void GameController::open_jigsaw(int32_t k) {
    if (leaving_) return;
    // Recorded for close_jigsaw, which hides the puzzle by this number.
    game_state(*this).last_jigsaw = k;
    show(numbered("level6/match_puz", k), true);
    show("level6/jigsaw", false);
    show_ref(jigsaw_back_control, "jigsaw_Back", true);
    show_ref(back_control, "back", false);
}

void GameController::close_jigsaw() {
    play_sound("back1");
    // Both win objects are switched off whichever puzzle was open, because their own active flags
    // would outlast hiding the puzzle and show the win again at the next opening.
    for (const char* win : {"level6/match_puz1/win1", "level6/match_puz2/win2"}) {
        GameObject* w = find_or_report(*this, object(), win);
        if (w && w->active_self()) w->set_active(false);
    }
    show(numbered("level6/match_puz", game_state(*this).last_jigsaw), false);
    show("level6/jigsaw", true);
    show_ref(jigsaw_back_control, "jigsaw_Back", false);
    show_ref(back_control, "back", true);
    board_left();
}

// --- song pages -----------------------------------------------------------------------------

// The song sounds instead of the activity music ("bg1"), never on top of it.
void GameController::play_song() {
    const int page = open_song_page();
    if (page >= 0) stop_sound("bg1");
    play_sound(song_of(page));
    if (page >= 0) show_song_buttons(page, true);
}

void GameController::stop_song() {
    const int page = open_song_page();
    stop_sound(song_of(page));
    // Without an open page the fallback song has been stopped, but there are no buttons to switch
    // and the activity music is not started.
    if (page < 0) return;
    show_song_buttons(page, false);
    play_sound("bg1");
}

int GameController::open_song_page() {
    for (int i = 0; i < int(std::size(kSongPages)); ++i) {
        GameObject* p = find_or_report(*this, object(), kSongPages[i]);
        // The page's own flag is tested, and the first active page in table order wins; -1 means
        // none is open. A page missing from the content is reported and passed over.
        if (p && p->active_self()) return i;
    }
    return -1;
}

const std::string& GameController::song_of(int page) const {
    static const std::string kSong = "Song";
    // The sign is tested before the cast, since -1 would turn into a huge index. No page, a list
    // that is too short and an empty entry all fall back to "Song", which is static because a
    // reference is returned.
    return page >= 0 && size_t(page) < songs.size() && !songs[size_t(page)].empty() ? songs[size_t(page)] : kSong;
}

void GameController::show_song_buttons(int page, bool playing) {
    // Indexes the table unchecked, so callers must pass a page of 0 or more, as open_song_page
    // returns it for an open page.
    const std::string at = kSongPages[page];
    show(at + "/Play", !playing);
    show(at + "/Stop", playing);
}

// --- sound toggle, exit panel, links --------------------------------------------------------

// The toggle keeps its state in the scene: "sound/off" shown means all audio is paused.
void GameController::toggle_sound() {
    GameObject* off = find_or_report(*this, object(), "sound/off");
    if (!off) return;
    // The state before the press decides: with "sound/off" showing, resume is true, so audio is
    // unpaused, "off" is hidden and "on" is shown. Without that object there is no state to read,
    // and nothing changes.
    const bool resume = off->active_self();
    runtime().audio().set_paused(!resume);
    off->set_active(!resume);
    show("sound/on", resume);
}

void GameController::ask_to_exit() { runtime().invoke(*this, &GameController::show_exit_panel, kExitPanelDelay_s); }

void GameController::show_exit_panel() {
    if (!exit_panel) return;  // a content without an exit panel keeps its exit control
    exit_panel->set_active(true);
    // "black12" is shown and hidden together with the panel, and the exit control goes the
    // opposite way; answer_exit reverses all three.
    show("black12", true);
    show_ref(exit_control, "Exit_game", false);
}

void GameController::answer_exit(int32_t choice) {
    // There is no early return after quit, so the panel is put away and the exit control restored
    // for any choice, 1 included.
    if (choice == 1) runtime().app().quit();
    if (exit_panel) exit_panel->set_active(false);
    show_ref(exit_control, "Exit_game", true);
    show("black12", false);
}

// A link out goes through the ad controller, which asks for the grown-ups gate where its audience
// needs it.
void GameController::open_link(const std::string& url) {
    if (ads) ads->open_link(url);
    else runtime().app().open_url(url);
}

// --- shared effects -------------------------------------------------------------------------

void GameController::show_star_burst() { show_ref(star_burst, "star_effect", true); }
void GameController::hide_star_burst() { show_ref(star_burst, "star_effect", false); }
void GameController::show_go_arrow() { show_ref(go_arrow, "go_effect", true); }
void GameController::hide_go_arrow() { show_ref(go_arrow, "go_effect", false); }

void GameController::grow_and_wobble(GameObject* target) {
    if (!target) {
        report_content_error(*this, "obj_shake_effect needs a target object");
        return;
    }
    const float g = kShakeGrowScale, r = kShakeRestScale;
    // Five steps of 0.5 s, 2.5 s in all. The grown scale flattens z to 0 and the last step brings
    // it back to the rest scale. shake_sequence keeps the latest sequence, which content reads as
    // "mySeq".
    shake_sequence = grow_tilt_settle(*target, {.grown = {g, g, 0}, .rest = {r, r, r}, .step_s = kShakeStep_s,
                                       .tilt_deg = kShakeTilt_deg});
}

// Ends at the recorded scale, not the one the target had when called, so a blink during a
// board's own animation still leaves the item at its rest size. The finished sequence stays
// alive (auto-kill off).
void GameController::blink(GameObject* target) {
    if (!target) {
        report_content_error(*this, "blink_ani needs a target object");
        return;
    }
    const ItemProperty* p = first_property(*target);
    if (!p) {
        report_content_error(*this, "blink_ani: \"" + target->path() + "\" carries no Property");
        return;
    }
    // The shrink starts from the present size and the return goes to the recorded one: an item now
    // at 0.5 with 0.6 recorded goes to 0.45, then to 0.6. Depth is kept during the shrink and ends
    // at 0.
    const Vec3 now = target->local_scale();
    runtime().tweens().sequence()
        .append(scale_to(*target, {kBlinkShrink * now.x, kBlinkShrink * now.y, now.z}, kBlinkStep_s))
        .append(scale_to(*target, {p->scale.x, p->scale.y, 0}, kBlinkStep_s))
        .set_auto_kill(false);
}

void GameController::shake_canvas() {
    // Shakes the controller's own object; kCanvasShake is used as it is, without the conversion to
    // local units that boards apply.
    runtime().tweens().play(shake_position(object(), kCanvasShake, random()));
    runtime().app().vibrate();
}

// --- helpers --------------------------------------------------------------------------------

void GameController::show(std::string_view path, bool active) { set_active_at(*this, object(), path, active); }

void GameController::show_ref(GameObject* target, std::string_view field, bool active) {
    set_active_ref(*this, target, field, active);
}

Random& GameController::random() {
    // Made on first use and kept, so later draws continue one sequence instead of starting a new
    // one; on_created calls this to have it ready early.
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

}  // namespace tapland
