// The game controller: start-up, activities, class rooms, jigsaw boards, song pages, the sound
// toggle, the exit panel, the input lock and what the boards ask of it (its lookup, their locks).
#include <functional>

#include "shell/effects.hpp"
#include "shell/game_state.hpp"
#include "tests/shell/scenes/shell_scene.hpp"
#include "tests/support/input_lock.hpp"
#include "platform/core/app_services.hpp"
#include "platform/core/log.hpp"

using tapland::testing_support::lock_of;
using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::shell_test {
namespace {

// --- start-up timeline ------------------------------------------------------------------------

struct Moment {
    // Counted from the start of the scene: every row gets a fixture of its own, so the times do
    // not add up from row to row.
    double at_s;
    // These four are objects that must be shown or hidden at that time; the three below are sounds
    // that must be playing or silent.
    bool title, menu, exit, sound_control;
    bool play_ball, title_play, bg;
};
// GoogleTest finds this overload through the argument's namespace and prints the time when a row
// fails; without it the message would show the struct's raw bytes.
void PrintTo(const Moment& m, std::ostream* os) { *os << m.at_s << " s"; }

struct StartUp : ShellScene, ::testing::WithParamInterface<Moment> {};

TEST_P(StartUp, ShowsTheTitleThenTheJingleThenTheMenu) {
    const Moment m = GetParam();
    // The rows sit on both sides of each change: the jingle is silent at 0.9 s and plays at 1.0 s,
    // and the title still stands at 6.1 s but has given way to the menu at 6.2 s.
    rt.step_seconds(m.at_s);
    EXPECT_EQ(shown("Title"), m.title);
    EXPECT_EQ(shown("Category1"), m.menu);
    EXPECT_EQ(shown("Exit"), m.exit);
    EXPECT_EQ(shown("sound"), m.sound_control);
    EXPECT_EQ(playing("play_ball"), m.play_ball);
    EXPECT_EQ(playing("Title_play"), m.title_play);
    EXPECT_EQ(playing("bg"), m.bg);
    // Expected in every row, the one at 0.9 s included, so the frame settings must be made before
    // the jingle and not along with the menu.
    EXPECT_EQ(rt.app().vsync_count(), 1);
    EXPECT_EQ(rt.app().target_frame_rate(), 60);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
    EXPECT_EQ(lines_at(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Timeline, StartUp,
                         ::testing::Values(
                             //     at     title  menu   exit   sound  ball   t_play bg
                             Moment{0.9, true, false, false, false, false, false, false},
                             Moment{1.0, true, false, false, false, true, false, false},
                             Moment{6.1, true, false, false, false, true, false, false},
                             Moment{6.2, false, true, true, true, false, true, true}));

TEST_F(ShellScene, TheMenuSwitchCutsTheJingleBeforeTheMenuSoundsStart) {
    rt.step_seconds(6.2);
    std::vector<std::string> sounds;
    // rfind with position 0 can match only at the start of the text, so this keeps the lines that
    // begin with "sound " and drops the rest while their order stays.
    for (const std::string& t : log.texts())
        if (t.rfind("sound ", 0) == 0) sounds.push_back(t);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound play play_ball", "sound stop play_ball",
                                                "sound play Title_play", "sound play bg"}));
}

// --- activities ---------------------------------------------------------------------------------

TEST_F(ShellScene, LevelFunOpensTheActivityAndSwapsTheMusicWhateverTheLock) {
    to_menu();
    // False closes the lock. Opening an activity must not depend on it, so every check below has
    // to hold with the input closed.
    set_lock(rt, false);
    global->open_activity(4);
    EXPECT_EQ(rt.run_states().get<GameState>().last_activity, 4);
    EXPECT_TRUE(shown("level4"));
    EXPECT_FALSE(shown("Category1"));
    EXPECT_FALSE(shown("Exit"));
    EXPECT_TRUE(shown("back"));
    EXPECT_FALSE(playing("bg"));
    EXPECT_TRUE(playing("bg1"));
    EXPECT_TRUE(playing("chat_level"));
}

TEST_F(ShellScene, BackLevelReturnsToTheMenuAfterThreeTenthsOfASecond) {
    to_menu();
    global->open_activity(5);
    global->go_back();
    // go_back only starts a wait of 0.3 s. At 0.25 s the activity must be untouched and the sound
    // still unplayed; the next 0.05 s reaches the end of the wait, where the screens and the music
    // change together.
    rt.step_seconds(0.25);
    EXPECT_TRUE(shown("level5"));
    EXPECT_FALSE(playing("back1"));
    rt.step_seconds(0.05);
    EXPECT_FALSE(shown("level5"));
    EXPECT_FALSE(shown("back"));
    EXPECT_TRUE(shown("sound"));
    EXPECT_TRUE(shown("Category1"));
    EXPECT_TRUE(shown("Exit"));
    EXPECT_TRUE(playing("back1"));
    EXPECT_TRUE(playing("bg"));
    EXPECT_FALSE(playing("bg1"));
    EXPECT_TRUE(lock_open(rt));  // the routine neither closes nor opens the lock
}

// The way out works whatever lock a board holds for its own items, and the menu gets it open.
TEST_F(ShellScene, BackLevelLeavesWhateverTheLockAndOpensItForTheMenu) {
    to_menu();
    global->open_activity(3);
    global->close_input();
    global->go_back();
    rt.step_seconds(0.25);
    EXPECT_TRUE(shown("level3"));
    rt.step_seconds(0.05);
    EXPECT_FALSE(shown("level3"));
    EXPECT_TRUE(shown("Category1"));
    EXPECT_EQ(log.count("sound play back1"), 1);
    EXPECT_TRUE(lock_open(rt));
}

TEST_F(ShellScene, BackLevelPressedTwiceWithinTheWaitLeavesOnce) {
    to_menu();
    global->open_activity(2);
    global->go_back();
    rt.step_seconds(0.1);
    // The first call is due at 0.3 s; a wait of its own would make this one due at 0.4 s. The run
    // goes on to 0.6 s, so a second leaving would show up as a second back1 and a second bg in the
    // log.
    global->go_back();
    rt.step_seconds(0.5);
    EXPECT_EQ(log.count("sound play back1"), 1);
    EXPECT_EQ(log.count("sound play bg"), 1);
    EXPECT_FALSE(shown("level2"));
    EXPECT_TRUE(shown("Category1"));
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
    // and the next back, in the next visit, leaves again
    global->open_activity(4);
    global->go_back();
    rt.step_seconds(0.3);
    EXPECT_FALSE(shown("level4"));
    EXPECT_TRUE(shown("Category1"));
}

// A board's reopening still due when the child leaves it must not open the lock that the next
// board closes for its own items.
struct LeftBoardsReopening : ShellScene, ::testing::WithParamInterface<const char*> {};

TEST_P(LeftBoardsReopening, DoesNotOpenTheNextBoardsLock) {
    const std::string back = GetParam();
    to_menu();
    // Each way back needs the screen it leaves: activity 3 for back_level, 1 for the class rooms
    // and 6 for the jigsaw boards. The next two lines open the room or the board inside it.
    global->open_activity(back == "back_level" ? 3 : back == "class_room_back" ? 1 : 6);
    if (back == "class_room_back") global->open_class_room(2);
    if (back == "back_jigsaw_puzzle") global->open_jigsaw(1);
    InputLock::Hold hold;
    // The order of times matters. The hold is due for release at 2.0 s, the back is pressed at 0.5
    // s, the next lock closes at 0.85 s and the last check comes at 2.85 s, after the old release
    // would have fired.
    lock_input_for(*global, hold, 2.0);  // the board's answer holds the lock for 2 s
    rt.step_seconds(0.5);
    ASSERT_TRUE(rt.call(*global, back));
    // Long enough for back_level, which leaves only 0.3 s after the call.
    rt.step_seconds(0.35);
    EXPECT_TRUE(lock_open(rt)) << "the screen left to gets the lock open";
    set_lock(rt, false);  // the next board closes it for its own deal
    rt.step_seconds(2.0);
    EXPECT_FALSE(lock_open(rt));
}

INSTANTIATE_TEST_SUITE_P(BackControls, LeftBoardsReopening,
                         ::testing::Values("back_level", "class_room_back", "back_jigsaw_puzzle"));

// A back under way wins: what a tap in its wait would open inside the activity (a jigsaw board, a
// class room, another activity) is not opened, and the activity opens as it was left.
struct OpenDuringBack {
    const char* what;
    int32_t activity;
    // The operation a child could still trigger while the back is waiting. It takes the controller
    // as its argument because the fixture does not exist yet when the rows are built.
    std::function<void(GameController&)> tap;
    // Paths the tap would have shown: the screen itself and, for a room or a jigsaw board, its own
    // back control. They are checked after the leaving and again on the next visit, since a tap
    // that was merely postponed would surface there.
    std::vector<const char*> never_shown;
};
void PrintTo(const OpenDuringBack& o, std::ostream* os) { *os << o.what; }
struct BackUnderWay : ShellScene, ::testing::WithParamInterface<OpenDuringBack> {};

TEST_P(BackUnderWay, WinsOverWhatALaterTapOpens) {
    const OpenDuringBack& c = GetParam();
    to_menu();
    global->open_activity(c.activity);
    global->go_back();
    // The tap falls at 0.2 s, inside the 0.3 s wait; the 0.15 s after it carries the run to 0.35
    // s, past the leaving.
    rt.step_seconds(0.2);
    c.tap(*global);
    rt.step_seconds(0.15);
    EXPECT_TRUE(shown("Category1"));
    EXPECT_TRUE(shown("Exit"));
    EXPECT_FALSE(shown("back"));
    for (const char* path : c.never_shown) EXPECT_FALSE(shown(path)) << path;
    EXPECT_FALSE(shown("level" + std::to_string(c.activity)));

    global->open_activity(c.activity);  // the next visit opens on the activity's own first screen
    EXPECT_TRUE(shown("back"));
    for (const char* path : c.never_shown) EXPECT_FALSE(shown(path)) << path;
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, BackUnderWay,
    ::testing::Values(
        OpenDuringBack{"a jigsaw board", 6, [](GameController& g) { g.open_jigsaw(2); },
                       {"jigsaw_Back", "level6/match_puz2"}},
        OpenDuringBack{"a class room", 1, [](GameController& g) { g.open_class_room(2); }, {"Back_Room", "level1/lev2"}},
        OpenDuringBack{"another activity", 3, [](GameController& g) { g.open_activity(4); }, {"level4"}}));

TEST_F(ShellScene, AMissingActivityIsOneErrorNamingItAndTheRestStillHappens) {
    to_menu();
    global->open_activity(9);
    // ASSERT, as the loop below compares each error line with a single text; the count shows that
    // there is exactly one to compare.
    ASSERT_EQ(lines_at(LogLevel::Error), 1);
    for (const LogLine& l : log.lines) {
        if (l.level != LogLevel::Error) continue;
        EXPECT_EQ(l.text, "Global on \"/\": no object at path \"level9\"");
    }
    // The number is recorded although the object is absent, and the menu still gives way to the
    // back control. Stopping at the failed lookup would leave the state half changed, so the whole
    // sequence has to run.
    EXPECT_EQ(rt.run_states().get<GameState>().last_activity, 9);
    EXPECT_FALSE(shown("Category1"));
    EXPECT_TRUE(shown("back"));
    global->go_back();
    rt.step_seconds(0.3);
    EXPECT_TRUE(shown("Category1"));  // the way back still works
}

// --- class rooms and jigsaw boards ------------------------------------------------------------

TEST_F(ShellScene, ClassRoomBackRestoresTheListWhateverTheLock) {
    to_menu();
    global->open_activity(1);
    set_lock(rt, false);
    global->open_class_room(2);  // opens whatever the lock
    EXPECT_EQ(rt.run_states().get<GameState>().last_class_room, 2);
    EXPECT_TRUE(shown("level1/lev2"));
    EXPECT_FALSE(shown("level1/Scroll_View1"));
    EXPECT_FALSE(shown("back"));
    EXPECT_TRUE(shown("Back_Room"));

    // Unlike go_back, this has no wait: no time is stepped before the checks, so the screens, the
    // sound and the lock must all change within the call.
    global->close_class_room();
    EXPECT_FALSE(shown("level1/lev2"));
    EXPECT_TRUE(shown("level1/Scroll_View1"));
    EXPECT_TRUE(shown("back"));
    EXPECT_FALSE(shown("Back_Room"));
    EXPECT_EQ(log.count("sound play back1"), 1);
    EXPECT_TRUE(lock_open(rt));  // the list takes taps
}

struct JigsawBack : ShellScene, ::testing::WithParamInterface<int> {};

TEST_P(JigsawBack, HidesTheSolvedBoardsSuccessPanelAndClosesTheBoardWhateverTheLock) {
    const int k = GetParam();
    const std::string board = "level6/match_puz" + std::to_string(k);
    const std::string win = board + "/win" + std::to_string(k);
    to_menu();
    global->open_activity(6);
    global->open_jigsaw(k);
    EXPECT_EQ(rt.run_states().get<GameState>().last_jigsaw, k);
    EXPECT_TRUE(shown(board));
    EXPECT_FALSE(shown("level6/jigsaw"));
    EXPECT_TRUE(shown("jigsaw_Back"));
    EXPECT_FALSE(shown("back"));
    // Switched on by hand in place of solving the puzzle, so the test covers the closing alone.
    at(win).set_active(true);  // the board was solved

    set_lock(rt, false);
    global->close_jigsaw();
    // The panel needs its own check because shown goes by an object's own switch, not its
    // parent's: a panel left on under a hidden board would still count as shown and would be there
    // when the board opens again.
    EXPECT_FALSE(shown(win));
    EXPECT_FALSE(shown(board));
    EXPECT_TRUE(shown("level6/jigsaw"));
    EXPECT_FALSE(shown("jigsaw_Back"));
    EXPECT_TRUE(shown("back"));
    EXPECT_TRUE(playing("back1"));
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Boards, JigsawBack, ::testing::Values(1, 2));

// --- song pages -----------------------------------------------------------------------------------

struct PageSong {
    // Also the path of the page's object, so the loops below can build the button paths from it
    // and compare page names with it directly.
    const char* open;  // the song page open, "" for none
    const char* song;
};
void PrintTo(const PageSong& p, std::ostream* os) { *os << (*p.open ? p.open : "no page"); }

struct SongPage : ShellScene, ::testing::WithParamInterface<PageSong> {};

TEST_P(SongPage, PlaySongPlaysThePagesOwnSongAndSwapsOnlyItsButtonsStopSongSwapsThemBack) {
    const std::string open = GetParam().open, song = GetParam().song;
    to_menu();
    // With an empty name the test stays on the menu. play_song must then fall back to Song and
    // leave the buttons of both pages alone.
    if (!open.empty()) global->open_activity(open == "level2" ? 2 : 3);
    global->play_song();
    EXPECT_TRUE(playing(song));
    for (const std::string other : {"Song", "Song2"})
        if (other != song) {
            EXPECT_FALSE(playing(other)) << other;
        }
    for (const std::string page : {"level2", "level3"}) {
        // For the open page Play is hidden and Stop shown; for the other page it is the reverse.
        // With no page open neither name equals the empty string, so both pages must keep Play.
        EXPECT_EQ(shown(page + "/Play"), page != open) << page;
        EXPECT_EQ(shown(page + "/Stop"), page == open) << page;
    }
    global->stop_song();
    EXPECT_FALSE(playing(song));
    for (const std::string page : {"level2", "level3"}) {
        EXPECT_TRUE(shown(page + "/Play")) << page;
        EXPECT_FALSE(shown(page + "/Stop")) << page;
    }
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, SongPage,
                         ::testing::Values(PageSong{"", "Song"}, PageSong{"level2", "Song"}, PageSong{"level3", "Song2"}));

TEST_F(ShellScene, ASongPageWithoutASongOfItsOwnPlaysSong) {
    // The list normally gives level3 a song of its own, Song2. Cut down to one entry it has none
    // for that page, and the first song must play instead of nothing.
    global->songs = {"Song"};
    to_menu();
    global->open_activity(3);
    global->play_song();
    EXPECT_TRUE(playing("Song"));
}

// Music never sounds doubled: the activity music rests while a song plays and comes back when it
// is stopped; leaving the page takes its song with it, and the page opens again ready to play.
TEST_F(ShellScene, TheSongTakesTheActivityMusicsPlaceAndLeavesWithItsPage) {
    to_menu();
    global->open_activity(3);
    ASSERT_TRUE(playing("bg1"));
    global->play_song();
    EXPECT_FALSE(playing("bg1"));
    global->stop_song();
    EXPECT_TRUE(playing("bg1"));
    EXPECT_FALSE(playing("Song2"));

    global->play_song();
    // Left while the song is still playing, without stop_song. The leaving itself has to silence
    // the song, keep bg1 from coming back as it does after a stop, and put the page's buttons
    // back.
    global->go_back();
    rt.step_seconds(0.5);
    for (const char* name : {"Song", "Song2", "bg1"}) EXPECT_FALSE(playing(name)) << name;
    EXPECT_TRUE(playing("bg"));
    // Read while the page is hidden: the buttons must be reset on leaving, not on the next
    // opening.
    EXPECT_TRUE(shown("level3/Play"));
    EXPECT_FALSE(shown("level3/Stop"));
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

// --- sound toggle -------------------------------------------------------------------------------

TEST_F(ShellScene, SoundPauseTogglesTheGlobalPauseAndTheIndicators) {
    to_menu();
    global->toggle_sound();
    // One pause for all sounds. It is separate from each sound's own playing state, which is why
    // bg below still counts as playing.
    EXPECT_TRUE(rt.audio().paused());
    EXPECT_TRUE(shown("sound/off"));
    EXPECT_FALSE(shown("sound/on"));
    EXPECT_TRUE(playing("bg"));  // paused, not stopped: it sounds again on resume
    global->toggle_sound();
    EXPECT_FALSE(rt.audio().paused());
    EXPECT_FALSE(shown("sound/off"));
    EXPECT_TRUE(shown("sound/on"));
}

// --- exit panel ---------------------------------------------------------------------------------

struct Activations : Component {
    int count = 0;
    // Runs at each activation of the object it sits on, so a panel that was closed and opened
    // again would count 2 even if it looked the same at the end.
    void on_activated() override { ++count; }
};

TEST_F(ShellScene, ExitGamePressedTwiceWithinHalfASecondOpensThePanelOnce) {
    to_menu();
    auto& opened = at("exitpanel").add<Activations>();
    global->ask_to_exit();
    // The first call opens the panel at 0.5 s. The second comes at 0.2 s and is due at 0.7 s. The
    // checks fall at 0.45 s, at 0.5 s and at 0.8 s, the last one after both are due.
    rt.step_seconds(0.2);
    global->ask_to_exit();
    rt.step_seconds(0.25);
    EXPECT_FALSE(shown("exitpanel"));
    rt.step_seconds(0.05);
    EXPECT_TRUE(shown("exitpanel"));
    EXPECT_TRUE(shown("black12"));
    EXPECT_FALSE(shown("Exit_game"));
    rt.step_seconds(0.3);  // the second call finds the panel open
    EXPECT_TRUE(shown("exitpanel"));
    EXPECT_FALSE(shown("Exit_game"));
    EXPECT_EQ(opened.count, 1);
}

struct ExitChoice : ShellScene, ::testing::WithParamInterface<int> {};

TEST_P(ExitChoice, EveryChoiceClosesThePanelAndOnlyOneQuits) {
    const int choice = GetParam();
    to_menu();
    global->ask_to_exit();
    rt.step_seconds(0.5);
    // Without an open panel the hidden checks after the answer would pass whatever answer_exit
    // does.
    ASSERT_TRUE(shown("exitpanel"));
    global->answer_exit(choice);
    // Of the three answers tried only 1 asks the app to quit; 0 and 2 just close the panel. The
    // panel closes and the exit control returns for 1 as well.
    EXPECT_EQ(rt.app().quit_requested(), choice == 1);
    EXPECT_FALSE(shown("exitpanel"));
    EXPECT_FALSE(shown("black12"));
    EXPECT_TRUE(shown("Exit_game"));
}

INSTANTIATE_TEST_SUITE_P(Choices, ExitChoice, ::testing::Values(0, 1, 2));

TEST_F(ShellScene, WithoutAnExitPanelTheExitControlStaysShown) {
    to_menu();
    // With no panel there is nothing to answer, so ask_to_exit must not hide the exit control or
    // show black12: no answer would come to undo it. The absence is accepted without an error.
    global->exit_panel = nullptr;
    global->ask_to_exit();
    rt.step_seconds(0.5);
    EXPECT_TRUE(shown("Exit_game"));
    EXPECT_FALSE(shown("black12"));
    global->answer_exit(0);
    EXPECT_TRUE(shown("Exit_game"));
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(ShellScene, OpenUrlHandsTheTextToTheOpenerUnchanged) {
    std::vector<std::string> opened;
    // Replaces the opener with one that records, so no browser starts. The space and the query in
    // the text would reveal any escaping on the way.
    rt.app().url_opener = [&](const std::string& u) { opened.push_back(u); };
    global->open_link("https://example.org/a b?x=1");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b?x=1"}));
}

// --- what the boards ask of the controller ---------------------------------------------------

// A board of no particular kind: what the lookup reports is named after it.
struct Board : Component {};

TEST_F(ShellScene, FindControllerFindsItOnTheRootFromAnyDepth) {
    Board& board = at("level1/lev2").add<Board>();
    EXPECT_EQ(find_controller(board), global);
    EXPECT_EQ(lines_at(LogLevel::Error), 0);
}

TEST_F(ShellRuntime, FindControllerWithoutOneIsOneErrorNamingTheBoard) {
    Board& board = rt.root().add_child("level2").add<Board>();
    EXPECT_EQ(find_controller(board), nullptr);
    ASSERT_EQ(lines_at(LogLevel::Error), 1);
    // The quotes are part of the search, so the error has to give the name of the board's object
    // as a quoted name, and the next line wants the missing type in it too.
    EXPECT_NE(log.lines.back().text.find("\"level2\""), std::string::npos) << log.lines.back().text;
    EXPECT_NE(log.lines.back().text.find("no Global"), std::string::npos) << log.lines.back().text;
}

TEST_F(ShellScene, LockInputForClosesNowAndTheControllerReopensItAfterTheTimeEvenWhenTheBoardIsLeft) {
    rt.step();
    GameObject& level = at("level4");
    level.set_active(true);
    InputLock::Hold hold;
    lock_input_for(*global, hold, 0.5);
    EXPECT_FALSE(lock_open(rt));
    // The release is timed on the controller, which stays active. A timer on the board would be
    // lost with the visit and leave the input closed.
    level.set_active(false);  // the board that asked is left at once
    // Stops two frames short of the 0.5 s and then steps those two, so the check stays clear of
    // rounding in the frame count while still catching an early release.
    rt.step_seconds(0.5 - 2 * RuntimeControl::kVirtualFrameTime);
    EXPECT_FALSE(lock_open(rt)) << "open before its time";
    rt.step_seconds(2 * RuntimeControl::kVirtualFrameTime);
    EXPECT_TRUE(lock_open(rt));
}

TEST_F(ShellScene, ReopenInputAfterLeavesTheLockAsItIsUntilThen) {
    rt.step();
    for (const bool open_before : {false, true}) {
        InputLock::Hold hold;
        // In the pass that starts open, the hold never closes anything. Releasing such a hold must
        // do no harm, and the lock must stay open throughout.
        if (!open_before) lock_of(rt).close(hold);
        reopen_input_after(*global, hold, 1.0);
        rt.step_seconds(0.9);
        EXPECT_EQ(lock_open(rt), open_before) << "changed before its time";
        rt.step_seconds(0.15);
        EXPECT_TRUE(lock_open(rt));
    }
}

// Each reopening releases its own hold only: a board whose lock is older than another one's
// cannot open the newer lock (the second board's answer is still playing).
TEST_F(ShellScene, AnEarlierReopeningDoesNotCutShortANewerLock) {
    rt.step();
    InputLock::Hold first, second;
    lock_input_for(*global, first, 0.5);
    rt.step_seconds(0.2);
    lock_input_for(*global, second, 1.0);
    // Now at 0.55 s: the first hold was released at 0.5 s, but the second, taken at 0.2 s for 1.0
    // s, lasts until 1.2 s. The final step ends at 1.25 s, when no hold is left.
    rt.step_seconds(0.35);
    EXPECT_FALSE(lock_open(rt)) << "the first reopening opened the second lock";
    rt.step_seconds(0.7);
    EXPECT_TRUE(lock_open(rt));
}

// --- sound forwarding -----------------------------------------------------------------------------

TEST_F(ShellRuntime, TheControllerFindsTheRegistryAnewOnEveryCall) {
    GameController& g = rt.root().add<GameController>();
    // Added inactive, so the first play_sound finds no registry. Once it is activated the same
    // controller must find it, which a lookup kept from the first call would miss.
    SoundRegistry& late = add_registry(rt.root(), {{"hit", "sounds/hit.wav", 1.0}}, false);
    g.play_sound("hit");
    EXPECT_EQ(lines_at(LogLevel::Error), 1);  // no registry yet: one content error, no crash
    late.object().set_active(true);
    g.play_sound("hit");
    EXPECT_TRUE(late.entry("hit")->source->is_playing());
    g.stop_sound("hit");
    EXPECT_FALSE(late.entry("hit")->source->is_playing());
    EXPECT_EQ(lines_at(LogLevel::Error), 1);
}

// --- the class table ------------------------------------------------------------------------------

TEST_F(ShellRuntime, EveryOperationOfTheControllerIsReachableByNameWithItsArgument) {
    // The names are the keys by which calls reach the controller, so they must match letter for
    // letter, odd spellings included; exit_game and Exxit_game are two separate entries. A renamed
    // method must keep its old key here.
    const std::vector<std::pair<const char*, ArgKind>> ops = {
        {"Play_Sound", ArgKind::Text},       {"stop_Sound", ArgKind::Text},
        {"MouseEnable_fun_true", ArgKind::None}, {"MouseEnable_fun_false", ArgKind::None},
        {"ball_fal", ArgKind::None},         {"Play_game", ArgKind::None},
        {"level_fun", ArgKind::Int},         {"back_level", ArgKind::None},
        {"class_room", ArgKind::Int},        {"class_room_back", ArgKind::None},
        {"jigsaw_puzzle", ArgKind::Int},     {"back_jigsaw_puzzle", ArgKind::None},
        {"Play_song", ArgKind::None},        {"stop_song", ArgKind::None},
        {"sound_pause", ArgKind::None},      {"exit_game", ArgKind::None},
        {"Exxit_game", ArgKind::None},       {"onUserClickYesNo", ArgKind::Int},
        {"OpenURL", ArgKind::Text},          {"star_effect_active", ArgKind::None},
        {"star_effect_hide", ArgKind::None}, {"go_effect_active", ArgKind::None},
        {"go_effect_hide", ArgKind::None},   {"obj_shake_effect", ArgKind::Object},
        {"blink_ani", ArgKind::Object},      {"shake_effect", ArgKind::None},
    };
    const ComponentType* t = registry.find("Global");
    ASSERT_NE(t, nullptr);
    for (const auto& [name, kind] : ops) {
        const OpDesc* d = t->op(name);
        // Stops the test at a name that is not registered, since the next line reads through the
        // pointer.
        ASSERT_NE(d, nullptr) << name;
        EXPECT_EQ(d->arg, kind) << name;
    }
}

TEST_F(ShellRuntime, ANewScenePutsTheClassWideFieldsBackToTheirStartValues) {
    set_lock(rt, false);
    // 7, 3 and 2 all differ from the start value 1, and the lock is closed while a new scene has
    // it open. A field the reset forgets therefore cannot pass by chance.
    rt.run_states().get<GameState>().last_activity = 7;
    rt.run_states().get<GameState>().last_class_room = 3;
    rt.run_states().get<GameState>().last_jigsaw = 2;
    rt.reset_scene();
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(rt.run_states().get<GameState>().last_activity, 1);
    EXPECT_EQ(rt.run_states().get<GameState>().last_class_room, 1);
    EXPECT_EQ(rt.run_states().get<GameState>().last_jigsaw, 1);
}

TEST_F(ShellScene, DelayedCallsReachTheLockByName) {
    set_lock(rt, false);
    // Goes through the name table with a delay, not through a direct call: the lock is still
    // closed at 0.4 s and open once the 0.5 s are reached.
    rt.invoke(*global, "MouseEnable_fun_true", 0.5);
    rt.step_seconds(0.4);
    EXPECT_FALSE(lock_open(rt));
    rt.step_seconds(0.1);
    EXPECT_TRUE(lock_open(rt));
}

}  // namespace
}  // namespace tapland::shell_test
