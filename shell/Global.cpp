/*
 * Runs the game's screens by switching scene objects on and off and naming the sounds that go with
 * each switch. Start-up schedules its steps by name; after that, controls call the operations
 * registered in describe(). Opening an activity, class room or jigsaw board stores its number in a
 * class-wide field, and the matching back operation reads that number to know what to hide.
 * Leaving needs the most care: leaving_ turns new openings away while back_lev waits, and
 * boards_left_ outdates lock reopenings asked for by a board already closed.
 */
#include "shell/Global.hpp"

#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/AdController.hpp"
#include "shell/AudioManager.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

namespace {
// Both start-up delays count from on_started: the ball sound starts at 1 s and Play_game stops it
// at 6.2 s, so it has at most 5.2 s to sound.
constexpr double kBallDelay_s = 1.0;
constexpr double kMenuDelay_s = 6.2;
constexpr double kBackDelay_s = 0.3;
constexpr double kExitPanelDelay_s = 0.5;

// Passed to grow_tilt_settle unchanged for whatever target is given; nothing here reads the
// target's own scale first.
constexpr float kShakeGrowScale = 0.6f;
constexpr float kShakeRestScale = 0.30027f;
constexpr float kShakeTilt_deg = 30.0f;
constexpr float kShakeStep_s = 0.5f;

// The position in this list is the page index used below: index 0 is "level2" and takes songs[0],
// index 1 is "level3" and takes songs[1]. Reordering it without the content's songs would swap the
// songs.
constexpr const char* kSongPages[] = {"level2", "level3"};

constexpr float kBlinkShrink = 0.9f;
constexpr float kBlinkStep_s = 0.1f;

// --- content check --------------------------------------------------------------------------

// A button's argument names the activity it opens (level_fun 3 opens "level3"): one that names
// none is refused when the content loads, not when a child taps the button.
std::function<std::string(const GameObject&, const OpArg&)> opens(std::string prefix) {
    // The prefix is moved into the returned function because that function runs later, after
    // opens() has returned. An argument that is not an int32_t counts as 0, so "level" is looked
    // up as "level0". An empty result accepts the argument.
    return [prefix = std::move(prefix)](const GameObject& root, const OpArg& arg) -> std::string {
        const std::string path = numbered(prefix, std::holds_alternative<int32_t>(arg) ? std::get<int32_t>(arg) : 0);
        return root.find(path) ? "" : "names no activity: there is no object at \"" + path + "\"";
    };
}
}  // namespace

// These starting values appear again in the reset step of describe(), and the two places must
// agree.
bool Global::mouse_enabled = true;
int32_t Global::current_clk_level = 1;
int32_t Global::class_room_level = 1;
int32_t Global::jigsaw_num_lev = 1;

const ComponentType& Global::describe() {
    // Built on the first call and shared afterwards. "ball_fal", "Play_game" and "Exxit_game" are
    // also passed as strings to runtime().invoke, so renaming one in this table alone breaks its
    // delayed call with no compile error.
    static const ComponentType t =
        TypeBuilder<Global>("Global")
            .field("mouse_enabled", &Global::mouse_enabled)
            .field("current_clk_level", &Global::current_clk_level)
            .field("class_room_level", &Global::class_room_level)
            .field("jigsaw_num_lev", &Global::jigsaw_num_lev)
            .field("Canvas", &Global::Canvas)
            .field("youtube", &Global::youtube)
            .field("back", &Global::back)
            .field("Back_Room", &Global::Back_Room)
            .field("jigsaw_Back", &Global::jigsaw_Back)
            .field("exitpanel", &Global::exitpanel)
            .field("Exit_game", &Global::Exit_game)
            .field("sound", &Global::sound)
            .field("star_effect", &Global::star_effect)
            .field("go_effect", &Global::go_effect)
            .field("correct_click", &Global::correct_click)
            .field("Success_effect", &Global::Success_effect)
            .field("circle_effect", &Global::circle_effect)
            .field("ZOV_Script", &Global::ZOV_Script)
            .field("songs", &Global::songs)
            .readonly("mySeq", &Global::mySeq)
            .op("Play_Sound", &Global::Play_Sound)
            .op("stop_Sound", &Global::stop_Sound)
            .op("MouseEnable_fun_true", &Global::MouseEnable_fun_true)
            .op("MouseEnable_fun_false", &Global::MouseEnable_fun_false)
            .op("ball_fal", &Global::ball_fal)
            .op("Play_game", &Global::Play_game)
            .op("level_fun", &Global::level_fun)
            .op("back_level", &Global::back_level)
            .op("class_room", &Global::class_room)
            .op("class_room_back", &Global::class_room_back)
            .op("jigsaw_puzzle", &Global::jigsaw_puzzle)
            .op("back_jigsaw_puzzle", &Global::back_jigsaw_puzzle)
            .op("Play_song", &Global::Play_song)
            .op("stop_song", &Global::stop_song)
            .op("sound_pause", &Global::sound_pause)
            .op("exit_game", &Global::exit_game)
            .op("Exxit_game", &Global::Exxit_game)
            .op("onUserClickYesNo", &Global::onUserClickYesNo)
            .op("OpenURL", &Global::OpenURL)
            .op("star_effect_active", &Global::star_effect_active)
            .op("star_effect_hide", &Global::star_effect_hide)
            .op("go_effect_active", &Global::go_effect_active)
            .op("go_effect_hide", &Global::go_effect_hide)
            .op("obj_shake_effect", &Global::obj_shake_effect)
            .op("blink_ani", &Global::blink_ani)
            .op("shake_effect", &Global::shake_effect)
            .check_arg("level_fun", opens("level"))
            .check_arg("class_room", opens("level1/lev"))
            .check_arg("jigsaw_puzzle", opens("level6/match_puz"))
            .reset([] {
                // Statics outlive the controller object: without this, a new game in the same
                // process could begin with the last one's activity numbers and a closed input
                // lock. leaving_ and boards_left_ need no entry, since they belong to the object
                // and start afresh with it.
                Global::mouse_enabled = true;
                Global::current_clk_level = 1;
                Global::class_room_level = 1;
                Global::jigsaw_num_lev = 1;
            })
            .build();
    return t;
}

// --- start-up -------------------------------------------------------------------------------

void Global::on_created() { random(); }

void Global::on_started() {
    runtime().invoke(*this, "ball_fal", kBallDelay_s);
    show("Title", true);
    runtime().app().set_vsync_count(1);
    runtime().app().set_target_frame_rate(60);
    runtime().invoke(*this, "Play_game", kMenuDelay_s);
}

void Global::ball_fal() { Play_Sound("play_ball"); }

void Global::Play_game() {
    // ball_fal started this sound, and no other step of this class stops it.
    stop_Sound("play_ball");
    Play_Sound("Title_play");
    show("Category1", true);
    show("Title", false);
    show("Exit", true);
    show_ref(sound, "sound", true);
    Play_Sound("bg");
}

// --- sound and input lock -------------------------------------------------------------------

AudioManager* Global::registry(const std::string& for_sound) {
    // The search starts at the scene's root, not at this object. With no registry there,
    // Play_Sound and stop_Sound skip the sound and the calling step goes on.
    AudioManager* a = AudioManager::in_scene(runtime().root());
    if (!a) report_content_error(*this, "no AudioManager in the scene for sound \"" + for_sound + "\"");
    return a;
}

void Global::Play_Sound(const std::string& name) {
    if (AudioManager* a = registry(name)) a->Play_Sound(name);
}

void Global::stop_Sound(const std::string& name) {
    if (AudioManager* a = registry(name)) a->stop_Sound(name);
}

void Global::MouseEnable_fun_true() { mouse_enabled = true; }
void Global::MouseEnable_fun_false() { mouse_enabled = false; }

// The count is read now, at the request, and travels with the routine as its visit. If a board
// asks while the count is 3 and is then left, board_left makes it 4; when the wait ends, 3 and 4
// differ and the lock stays as the next board set it.
void Global::reopen_lock_after(double seconds) { runtime().start_routine(*this, reopen_lock(seconds, boards_left_)); }

Routine Global::reopen_lock(double seconds, uint32_t visit) {
    co_await wait_seconds(seconds);
    if (visit == boards_left_) mouse_enabled = true;
}

void Global::board_left() {
    // Raising the count outdates the reopenings still waiting. The lock therefore has to be opened
    // here at once, because a board that closed it no longer gets its own reopening.
    ++boards_left_;
    mouse_enabled = true;
}

// --- activities -----------------------------------------------------------------------------

void Global::level_fun(int32_t n) {
    // An opening during back_lev's wait would change current_clk_level; back_lev would then hide
    // the new activity and leave the old one showing along with the menu.
    if (leaving_) return;
    // The interstitial comes first: a loaded one covers the opening activity until it is closed.
    if (ZOV_Script) ZOV_Script->ShowInterestialAds();
    stop_Sound("bg");
    Play_Sound("bg1");
    current_clk_level = n;
    show(numbered("level", n), true);
    show("Category1", false);
    show("Exit", false);
    show_ref(back, "back", true);
    Play_Sound("chat_level");
}

// Whatever the board's input lock: a child must always be able to leave, also during a deal
// or an answer's animation. A second press within the wait leaves no second time.
void Global::back_level() {
    if (leaving_) return;
    // Set before the routine starts, so that from this tap on level_fun, class_room and
    // jigsaw_puzzle turn openings away until back_lev clears it.
    leaving_ = true;
    runtime().start_routine(*this, back_lev());
}

Routine Global::back_lev() {
    co_await wait_seconds(kBackDelay_s);
    // Nothing below waits again, so the rest of the way out runs in one go and the guard can be
    // dropped first.
    leaving_ = false;
    Play_Sound("back1");
    Play_Sound("bg");
    stop_Sound("bg1");
    show_ref(back, "back", false);
    show_ref(sound, "sound", true);
    // A song page takes its song with it, and opens again with its play button.
    const int page = open_song_page();
    // open_song_page goes by the pages' active flags, so this has to run before the activity is
    // hidden below. The name must match too: with current_clk_level 3 it is "level3", which fits
    // only page 1.
    if (page >= 0 && numbered("level", current_clk_level) == kSongPages[page]) {
        stop_Sound(song_of(page));
        show_song_buttons(page, false);
    }
    show(numbered("level", current_clk_level), false);
    show("Category1", true);
    show("Exit", true);
    board_left();
    // Told last, when the menu is already showing and the input lock is open.
    if (ZOV_Script) ZOV_Script->OnBackToMenu();
}

void Global::class_room(int32_t k) {
    // A room opened during back_lev's wait would show Back_Room, which back_lev does not hide, so
    // it would stay up over the menu.
    if (leaving_) return;
    class_room_level = k;
    show("level1/Scroll_View1", false);
    show(numbered("level1/lev", k), true);
    // The two back controls trade places: from a room the way leads to the activity's room list
    // first, and from there to the menu.
    show_ref(back, "back", false);
    show_ref(Back_Room, "Back_Room", true);
}

void Global::class_room_back() {
    Play_Sound("back1");
    show(numbered("level1/lev", class_room_level), false);
    show("level1/Scroll_View1", true);
    show_ref(back, "back", true);
    show_ref(Back_Room, "Back_Room", false);
    // The activity stays open, but the room counts as a board of its own, so its lock and pending
    // reopenings end here.
    board_left();
}

void Global::jigsaw_puzzle(int32_t k) {
    // The same guard as in class_room: back_lev does not hide jigsaw_Back either.
    if (leaving_) return;
    jigsaw_num_lev = k;
    show(numbered("level6/match_puz", k), true);
    show("level6/jigsaw", false);
    show_ref(jigsaw_Back, "jigsaw_Back", true);
    show_ref(back, "back", false);
}

void Global::back_jigsaw_puzzle() {
    Play_Sound("back1");
    // A win object has an active flag of its own, apart from its board's, so one left on would
    // show again when that board is next opened. Both are cleared, whichever board was open.
    for (const char* win : {"level6/match_puz1/win1", "level6/match_puz2/win2"}) {
        GameObject* w = find_or_report(*this, object(), win);
        if (w && w->active_self()) w->set_active(false);
    }
    show(numbered("level6/match_puz", jigsaw_num_lev), false);
    show("level6/jigsaw", true);
    show_ref(jigsaw_Back, "jigsaw_Back", false);
    show_ref(back, "back", true);
    board_left();
}

// --- song pages -----------------------------------------------------------------------------

// The song sounds instead of the activity music ("bg1"), never on top of it.
void Global::Play_song() {
    // With no song page open the index is -1: song_of then gives "Song", which plays without
    // stopping "bg1" or touching any button.
    const int page = open_song_page();
    if (page >= 0) stop_Sound("bg1");
    Play_Sound(song_of(page));
    if (page >= 0) show_song_buttons(page, true);
}

void Global::stop_song() {
    const int page = open_song_page();
    stop_Sound(song_of(page));
    // Without an open page there are no buttons to turn back, and Play_song did not stop "bg1", so
    // it is not started again.
    if (page < 0) return;
    show_song_buttons(page, false);
    Play_Sound("bg1");
}

int Global::open_song_page() {
    // The first active page wins. A page missing from the content gives its error line on every
    // search that reaches it, not just once.
    for (int i = 0; i < int(std::size(kSongPages)); ++i) {
        GameObject* p = find_or_report(*this, object(), kSongPages[i]);
        if (p && p->active_self()) return i;
    }
    return -1;
}

const std::string& Global::song_of(int page) const {
    // Static because a reference is returned: the fallback name has to outlive the call. The test
    // for a negative page comes before the cast to size_t, which would turn -1 into a huge index.
    static const std::string kSong = "Song";
    return page >= 0 && size_t(page) < songs.size() && !songs[size_t(page)].empty() ? songs[size_t(page)] : kSong;
}

void Global::show_song_buttons(int page, bool playing) {
    // The index is not checked here; callers pass one only after finding it to be 0 or more.
    const std::string at = kSongPages[page];
    show(at + "/Play", !playing);
    show(at + "/Stop", playing);
}

// --- sound toggle, exit panel, links --------------------------------------------------------

// The toggle keeps its state in the scene: "sound/off" shown means all audio is paused.
void Global::sound_pause() {
    GameObject* off = find_or_report(*this, object(), "sound/off");
    if (!off) return;
    // Read before anything changes, since it decides all three steps. With "sound/off" showing,
    // resume is true: audio runs again, "sound/off" goes and "sound/on" appears.
    const bool resume = off->active_self();
    runtime().audio().set_paused(!resume);
    off->set_active(!resume);
    show("sound/on", resume);
}

void Global::exit_game() { runtime().invoke(*this, "Exxit_game", kExitPanelDelay_s); }

void Global::Exxit_game() {
    if (!exitpanel) return;  // a content without an exit panel keeps its exit control
    exitpanel->set_active(true);
    show("black12", true);
    show_ref(Exit_game, "Exit_game", false);
}

void Global::onUserClickYesNo(int32_t choice) {
    if (choice == 1) runtime().app().quit();
    // Takes back the three switches made by Exxit_game. Without an exit panel only the first is
    // skipped; the exit control and "black12" are still set.
    if (exitpanel) exitpanel->set_active(false);
    show_ref(Exit_game, "Exit_game", true);
    show("black12", false);
}

// A link out goes through the ad controller, which asks for the grown-ups gate where its audience
// needs it.
void Global::OpenURL(const std::string& url) {
    if (ZOV_Script) ZOV_Script->OpenLink(url);
    else runtime().app().open_url(url);
}

// --- shared effects -------------------------------------------------------------------------

void Global::star_effect_active() { show_ref(star_effect, "star_effect", true); }
void Global::star_effect_hide() { show_ref(star_effect, "star_effect", false); }
void Global::go_effect_active() { show_ref(go_effect, "go_effect", true); }
void Global::go_effect_hide() { show_ref(go_effect, "go_effect", false); }

void Global::obj_shake_effect(GameObject* target) {
    if (!target) {
        report_content_error(*this, "obj_shake_effect needs a target object");
        return;
    }
    const float g = kShakeGrowScale, r = kShakeRestScale;
    mySeq = grow_tilt_settle(*target, {.grown = {g, g, 0}, .rest = {r, r, r}, .step_s = kShakeStep_s,
                                       .tilt_deg = kShakeTilt_deg});
}

// Ends at the recorded scale, not the one the target had when called, so a blink during a
// board's own animation still leaves the item at its rest size. The finished sequence stays
// alive (auto-kill off).
void Global::blink_ani(GameObject* target) {
    if (!target) {
        report_content_error(*this, "blink_ani needs a target object");
        return;
    }
    const Property* p = first_property(*target);
    if (!p) {
        report_content_error(*this, "blink_ani: \"" + target->path() + "\" carries no Property");
        return;
    }
    // The dip is taken from the scale at this moment, the end from the Property. An item resting
    // at 0.5 dips to 0.45; blinked again while at 0.45 it dips to 0.405, yet the end is still 0.5.
    // The depth ends at 0, as in Property::restore.
    const Vec3 now = target->local_scale();
    runtime().tweens().sequence()
        .append(scale_to(*target, {kBlinkShrink * now.x, kBlinkShrink * now.y, now.z}, kBlinkStep_s))
        .append(scale_to(*target, {p->scale.x, p->scale.y, 0}, kBlinkStep_s))
        .set_auto_kill(false);
}

void Global::shake_effect() {
    runtime().tweens().play(shake_position(object(), kCanvasShake, random()));
    runtime().app().vibrate();
}

// --- helpers --------------------------------------------------------------------------------

void Global::show(std::string_view path, bool active) { set_active_at(*this, object(), path, active); }

// The field name serves only the error line for a null target, so it has to match the name the
// content uses.
void Global::show_ref(GameObject* target, std::string_view field, bool active) {
    set_active_ref(*this, target, field, active);
}

Random& Global::random() {
    // Made once and then reused. on_created calls this only for that effect, so the generator is
    // not first taken at some later shake.
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

}  // namespace tapland
