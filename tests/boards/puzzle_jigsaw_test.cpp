// The two jigsaws and their pieces: the drop rule (own slot entered last locks, anything
// after it sends the piece back), the lock and the glide back with their scales, the count and
// the win 1 s after the last lock, the shuffle, the sets cycling 1 to 20, and a new visit.
#include <algorithm>
#include <functional>
#include <set>

#include "boards/puzzle/jigsaw_piece.hpp"
#include "boards/puzzle/jigsaw_board.hpp"
#include "tests/boards/scenes/puzzle_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::puzzle_test {
namespace {

// A picture with a name and nothing else. The tests tell pictures apart by that name, so two
// pictures built with one name would look the same to them.
Picture pic(const std::string& name) { return Picture(std::make_shared<PictureData>(PictureData{name})); }

struct Layout {
    const char* type;
    int pieces;          // 4 or 9
    int grid;            // 2 or 3
    float rest;          // resting scale of pictures and slots
    // Must equal the piece's local width of 2 times its locked scale, so that locked pieces meet
    // edge to edge: 2 * 1 = 2 for four pieces, 2 * 0.8827 = 1.7654 for nine.
    float cell;          // distance between slot centres (a locked piece's size)
    // Multiplied by the slot's resting scale in the world: 0.25 * 1 = 0.25 for four pieces, and
    // 0.35 * 0.6178901, about 0.22, for nine.
    float slot_collider; // local
    // Entry 0 belongs to piece b2, so the list needs one entry per piece.
    std::vector<Vec3> tray;
};

const Layout kFour{"match_puz", 4, 2, 1.0f, 2.0f, 0.25f, {{2, 2, 0}, {4.5f, 2, 0}, {2, -1, 0}, {4.5f, -1, 0}}};
const Layout kNine{"match_puz1", 9, 3, 0.6178901f, 2 * 0.8827f, 0.35f,
                   {{1.5f, 2.5f, 0}, {3.2f, 2.5f, 0}, {4.9f, 2.5f, 0}, {1.5f, 0.8f, 0}, {3.2f, 0.8f, 0},
                    {4.9f, 0.8f, 0}, {1.5f, -0.9f, 0}, {3.2f, -0.9f, 0}, {4.9f, -0.9f, 0}}};
constexpr Vec3 kGridCentre{-4, 0, 0};

struct Jigsaw : PuzzleScene {
    explicit Jigsaw(uint64_t seed = 5) : PuzzleScene(seed) {}
    Layout layout;
    GameObject* container = nullptr;
    GameObject* board_object = nullptr;
    JigsawBoard* board = nullptr;

    // Sets up the whole board while it is inactive, fills the component's lists before attaching
    // it, and activates the objects last, so the first activation finds pictures, sets and win
    // pictures in place. The tests expect set 1 to be showing afterwards.
    void build(const Layout& l) {
        layout = l;
        container = &at("level6");
        board_object = &container->add_child("board", false);
        sprite(*board_object, "bg", kGridCentre.x, kGridCentre.y, {6, 6});
        GameObject& guide = sprite(*board_object, "b1", kGridCentre.x, kGridCentre.y, {6, 6});
        guide.set_local_scale({l.rest, l.rest, l.rest});
        // Part numbers start at 1 but object names at 2, because b1 is the guide picture. Part 1
        // is slot a2 with piece b2, and the last part of nine is a10 with b10.
        for (int part = 1; part <= l.pieces; ++part) {
            GameObject& slot = board_object->add_child("a" + std::to_string(part + 1));
            slot.set_local_position(slot_centre(part));
            slot.set_local_scale({l.rest, l.rest, l.rest});
            slot.add<Collider>().size = {l.slot_collider, l.slot_collider};
            slot.add<ItemProperty>();
        }
        for (int part = 1; part <= l.pieces; ++part) {
            GameObject& p = sprite(*board_object, "b" + std::to_string(part + 1), l.tray[size_t(part - 1)].x,
                                   l.tray[size_t(part - 1)].y, {2, 2});
            p.set_local_scale({l.rest, l.rest, l.rest});
            // The tests expect to find this drawing order again after a lock and after a tap.
            p.get<SpriteRenderer>()->sorting_order = 10;
            p.add<Collider>().size = {2, 2};
            // The piece type has to suit the board type named in the layout. A count other than 4
            // gets the nine-piece kind.
            if (l.pieces == 4) p.add<PieceOfFour>();
            else p.add<PieceOfNine>();
        }
        GameObject& win = board_object->add_child(l.pieces == 4 ? "win1" : "win2", false);
        sprite(win, "success", 0, 0);
        auto board_component = std::unique_ptr<Component>(registry.create(l.type));
        // The cast is unchecked, so the layout's type must name a kind of JigsawBoard. The raw
        // pointer stays usable after the move further down, because the board object then owns the
        // same component.
        board = static_cast<JigsawBoard*>(board_component.get());
        const int n = l.pieces + 1;
        // Entry 0 is a filler, since sets count from 1. A set takes one picture for the guide and
        // one per piece: with four pieces n is 5, set 2 starts at picture 5 and set 20 at 95, the
        // last start that fits 100 pictures.
        for (int v = 0; v <= 20; ++v) board->set_starts.push_back(v == 0 ? 0 : (v - 1) * n);
        for (int v = 1; v <= 20; ++v)
            for (int k = 1; k <= n; ++k) board->pictures.push_back(pic("set" + std::to_string(v) + "_" + std::to_string(k)));
        for (int w = 0; w < 3; ++w) board->win_pictures.push_back(pic("win" + std::to_string(w)));
        // Indexed by the win counter, which runs past 20 while the sets wrap. The longest test
        // reaches 21, so 30 entries leave room; counter 21 gives win picture 0.
        for (int c = 0; c < 30; ++c) board->win_picture_of.push_back(c % 3);
        board_object->attach_quietly(std::move(board_component));
        container->set_active(true);
        board_object->set_active(true);
        // One frame lets the board start, and the log is cleared after it, so a test sees just the
        // sounds and lines it causes itself.
        rt.step();
        forget_log();
    }
    // Counts parts row by row from the top left and centres the grid on kGridCentre. Four pieces:
    // part 1 has col -0.5 and row 0.5, giving (-5, 1), and part 4 lands at (-3, -1). Nine pieces:
    // part 5 has col and row 0, the grid centre itself.
    Vec3 slot_centre(int part) const {
        const int g = layout.grid;
        const float col = float((part - 1) % g) - float(g - 1) / 2, row = float(g - 1) / 2 - float((part - 1) / g);
        return {kGridCentre.x + col * layout.cell, kGridCentre.y + row * layout.cell, 0};
    }
    GameObject& piece(int k) { return at("level6/board/b" + std::to_string(k)); }
    GameObject& slot(int k) { return at("level6/board/a" + std::to_string(k)); }
    // 1 once the slot's piece has locked there, 0 while the slot is empty.
    int pro(int k) { return first_property(slot(k))->flag; }
    Vec2 collider(int k) { return piece(k).get<Collider>()->size; }
    std::string sprite_of(const std::string& path) { return at(path).get<SpriteRenderer>()->sprite.name(); }
    int32_t set_number() { return board->set_number(); }
    // Drags piece k from where it lies through `via` (world points) and lets go at the last.
    void drag_through(int k, std::vector<Vec3> via) {
        Vec3 from = piece(k).world_position();
        press_at(from);
        for (const Vec3& to : via) {
            // Small steps make the piece cross the slots on its way one after another, which
            // matters because the drop rule depends on the order of overlaps. On a leg from (2, 2)
            // to (-5, 1) the first step is (1.3, 1.9), and at i = 10 the fraction is 1, the
            // waypoint itself.
            for (int i = 1; i <= 10; ++i) {
                const float f = float(i) / 10;
                move_to({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, 0});
            }
            // The next leg starts where this one ended; without this it would jump back to the
            // piece's first place.
            from = to;
        }
        // Holds the piece at the last point for one more frame before letting go.
        rt.step();
        release();
    }
    void drag_home(int k) { drag_through(k, {slot(k).world_position()}); }
    // Does not wait after the last drop, so the win is still about 1 s away on return. A caller
    // that wants the win steps at least that long, and one that tests leaving early acts at once.
    void solve() {
        for (int k = 2; k <= layout.pieces + 1; ++k) drag_home(k);
    }
};

struct JigsawBoth : Jigsaw, ::testing::WithParamInterface<const Layout*> {
    void SetUp() override { build(*GetParam()); }
    float held() const { return layout.pieces == 4 ? 1.0f : 0.8827f; }  // and the locked size
};

TEST_P(JigsawBoth, APieceDroppedOnItsOwnSlotLocksThereFromAnyTrayPlace) {
    for (int k = 2; k <= layout.pieces + 1; ++k) {
        drag_home(k);
        // Long enough for the glide and the scaling to end, yet short of the 1 s after which the
        // win shrinks the board to nothing. A longer wait would fail the size check on the last
        // piece.
        rt.step_seconds(0.7);
        EXPECT_EQ(pro(k), 1) << k;
        expect_near3(piece(k).local_position(), slot(k).local_position(), 1e-4f, "b" + std::to_string(k));
        EXPECT_FLOAT_EQ(collider(k).x, 0.0f) << k;
        EXPECT_EQ(piece(k).get<SpriteRenderer>()->sorting_order, 10) << k;
        EXPECT_NEAR(piece(k).local_scale().x, held(), 1e-3f) << "a locked piece ends at its locked size";
    }
    // One sound per lock and no other, compared as a whole list, so a sound played twice fails
    // too.
    EXPECT_EQ(take_sounds(), std::vector<std::string>(size_t(layout.pieces), "hit"));
    EXPECT_EQ(errors(), 0);
}

TEST_P(JigsawBoth, APieceDroppedOnAnotherSlotGoesBackAndThatSlotStaysEmpty) {
    // Read from the piece and not from the layout, because the board may shuffle the tray places.
    const Vec3 start = piece(2).local_position();
    drag_through(2, {slot(3).world_position()});
    rt.step_seconds(0.4);
    expect_near3(piece(2).local_position(), start, 1e-4f, "back in the tray");
    EXPECT_EQ(pro(3), 0);
    EXPECT_EQ(pro(2), 0);
    EXPECT_NEAR(piece(2).local_scale().x, layout.rest, 1e-3f);
    EXPECT_TRUE(take_sounds().empty());
    // A finger's width off its own slot lands in the next cell: back as well.
    const Vec3 off = slot(2).world_position() + Vec3{layout.cell * 0.6f, 0, 0};
    // With four pieces the piece sits 1.2 units from its own slot and 0.8 from the next. Half of
    // its 1.7 collider plus half of the slot's 0.25 is 0.975, so it overlaps the neighbour but no
    // longer its own slot.
    drag_through(2, {off});
    rt.step_seconds(0.4);
    expect_near3(piece(2).local_position(), start, 1e-4f, "a near miss goes back");
}

// The failing route comes first: it sends b2 back to the tray, from where the second drag can
// start. The other way round, b2 would be locked and could not be dragged again.
TEST_P(JigsawBoth, OnlyEnteringTheOwnSlotLastLocks) {
    const Vec3 start = piece(2).local_position();
    // Over the own slot and on to a neighbour before letting go: back.
    drag_through(2, {slot(2).world_position(), slot(3).world_position()});
    rt.step_seconds(0.4);
    expect_near3(piece(2).local_position(), start, 1e-4f, "own slot, then a neighbour");
    // Over the neighbour, then onto the own slot: locks.
    drag_through(2, {slot(3).world_position(), slot(2).world_position()});
    rt.step_seconds(0.4);
    EXPECT_EQ(pro(2), 1);
}

TEST_P(JigsawBoth, AnyOverlapChangeAfterTheOwnSlotSpoilsTheDrop) {
    // A marker collider lying over the edge of slot a2's cell: entering it after a2 spoils the
    // drop, and so does leaving it again while still over a2.
    GameObject& marker = board_object->add_child("c7");
    marker.set_local_position(slot(2).local_position() + Vec3{0, layout.cell * 0.45f, 0});
    marker.add<Collider>().size = {0.2f, 0.2f};
    const Vec3 start = piece(2).local_position();
    const Vec3 on = slot(2).world_position();
    drag_through(2, {on, on + Vec3{0, 0.4f, 0}});  // enters the marker after a2
    rt.step_seconds(0.4);
    expect_near3(piece(2).local_position(), start, 1e-4f, "entered something after the own slot");
    drag_through(2, {on + Vec3{0, 0.4f, 0}, on});  // onto a2 and the marker, then off the marker
    rt.step_seconds(0.4);
    expect_near3(piece(2).local_position(), start, 1e-4f, "left something after the own slot");
    EXPECT_EQ(pro(2), 0);
}

TEST_P(JigsawBoth, ATapWithoutMovementGlidesNowhereAndResetsTheDrawingOrder) {
    const Vec3 start = piece(3).local_position();
    tap(piece(3));
    rt.step_seconds(0.5);
    expect_near3(piece(3).local_position(), start, 1e-5f, "same place");
    EXPECT_EQ(piece(3).get<SpriteRenderer>()->sorting_order, 10);
    EXPECT_NEAR(piece(3).local_scale().x, layout.rest, 1e-3f);
}

TEST_P(JigsawBoth, APieceCaughtWhileGlidingBackStillGoesHomeToItsTrayPlace) {
    const Vec3 start = piece(2).local_position();
    drag_through(2, {slot(3).world_position()});
    rt.step();  // one frame into the glide back
    const Vec3 caught = piece(2).world_position();
    // Guards the test itself: a piece already home would make the catch below an ordinary press,
    // and the test would pass without proving anything.
    ASSERT_GT(std::abs(piece(2).local_position().x - start.x), 0.2f) << "still on its way";
    press_at(caught);
    move_to(caught + Vec3{0, -0.5f, 0});
    move_to(caught + Vec3{0, -1.0f, 0});
    expect_near3(piece(2).world_position(), caught + Vec3{0, -1.0f, 0}, 1e-3f, "follows the finger, not the glide");
    rt.step();
    release();
    // Let go away from the slots, the piece must glide to its tray place and not to the point
    // where it was caught.
    rt.step_seconds(0.5);
    expect_near3(piece(2).local_position(), start, 1e-4f, "home in the tray");
}

TEST_P(JigsawBoth, ALockedPieceIgnoresPressesUntilTheNextSet) {
    drag_home(2);
    rt.step_seconds(0.7);
    const Vec3 locked = piece(2).local_position();
    // The press goes to the centre of the locked piece, whose collider has shrunk to size 0, so
    // the drag has nothing to pick up.
    drag_through(2, {Vec3{0, -3, 0}});
    rt.step_seconds(0.4);
    expect_near3(piece(2).local_position(), locked, 1e-5f, "stays on its slot");
}

TEST_P(JigsawBoth, TheLastLockShowsTheWinOneSecondLaterAndAnyOtherReopensTheLock) {
    for (int k = 2; k <= layout.pieces; ++k) {
        // Closed before each drop, so an open lock afterwards must come from that drop and cannot
        // be left over from an earlier one. The last piece stays out of the loop because its lock
        // leads to the win.
        set_lock(rt, false);
        drag_home(k);
        EXPECT_TRUE(lock_open(rt)) << "lock " << k << " of " << layout.pieces;
    }
    drag_home(layout.pieces + 1);
    const std::string win = layout.pieces == 4 ? "level6/board/win1" : "level6/board/win2";
    // Stops just short of the 1 s delay; the further 0.1 s below brings the total to 1.05 s, just
    // past it. Together the two checks pin the moment of the win from both sides.
    rt.step_seconds(0.95);
    EXPECT_FALSE(at(win).active_self());
    EXPECT_GT(piece(2).local_scale().x, 0.1f);
    rt.step_seconds(0.1);
    EXPECT_TRUE(at(win).active_self());
    EXPECT_TRUE(success_effect->active_self());
    for (const char* name : {"b1", "b2", "a2", "bg"}) EXPECT_FLOAT_EQ(at(std::string("level6/board/") + name).local_scale().x, 0.0f) << name;
    EXPECT_FALSE(star->active_self()) << "no star left over the vanished board";
}

TEST_P(JigsawBoth, LeavingRightAfterTheLastLockBringsNoWinAndNoStarLater) {
    solve();
    container->set_active(false);  // the back control acts whatever the lock
    // Longer than the 1 s delay, so a win still pending from the closed board would have shown by
    // now.
    rt.step_seconds(1.5);
    EXPECT_FALSE(success_effect->active_self());
    EXPECT_FALSE(star->active_self());
    container->set_active(true);
    rt.step();
    EXPECT_FALSE(at(layout.pieces == 4 ? "level6/board/win1" : "level6/board/win2").active_self());
    EXPECT_NEAR(piece(2).local_scale().x, layout.rest, 1e-3f) << "the board is there to play";
    EXPECT_FLOAT_EQ(at("level6/board/bg").local_scale().x, at("level6/board/bg").local_scale().y);
    EXPECT_GT(at("level6/board/bg").local_scale().x, 0.5f);
}

// A win and its star belong to the visit that earned them: the child who leaves and taps the
// same plate again before they are due finds the fresh board to play, with no star over an
// empty slot and no win covering it.
TEST_P(JigsawBoth, AQuickReEntryGetsNeitherTheLeftVisitsStarNorItsWin) {
    const std::string win = layout.pieces == 4 ? "level6/board/win1" : "level6/board/win2";
    drag_home(2);
    rt.step_seconds(0.1);
    board_object->set_active(false);  // back to the jigsaw menu
    rt.step_seconds(0.25);
    board_object->set_active(true);  // the same plate, 0.35 s after the lock
    // Now 0.75 s after the lock, time enough for a star that had survived the re-entry to appear.
    rt.step_seconds(0.4);
    EXPECT_FALSE(star->active_self()) << "a star over the empty slot";
    EXPECT_EQ(pro(2), 0);

    solve();
    rt.step_seconds(0.1);
    board_object->set_active(false);
    rt.step_seconds(0.2);
    board_object->set_active(true);
    // The left visit's win would have come due about 0.7 s into this wait, so the checks below
    // look well after that moment.
    rt.step_seconds(1.5);
    EXPECT_FALSE(at(win).active_self()) << "the left visit's win over the fresh board";
    EXPECT_FALSE(success_effect->active_self());
    EXPECT_FALSE(star->active_self());
    for (int k = 1; k <= layout.pieces + 1; ++k)
        EXPECT_NEAR(at("level6/board/b" + std::to_string(k)).local_scale().x, layout.rest, 1e-3f) << "b" << k;
    EXPECT_GT(at("level6/board/bg").local_scale().x, 0.5f);
}

// The arrow that follows a held piece goes when the board closes under the finger: the piece is
// let go without a release, which would otherwise have hidden it.
TEST_P(JigsawBoth, ClosingTheBoardUnderAHeldPieceTakesItsArrowAway) {
    press_at(piece(3).world_position());
    // Each move is measured from where the piece is now, so the finger keeps ahead of it and
    // travels about 1 unit across and 0.5 up in total.
    for (int i = 1; i <= 5; ++i) move_to(piece(3).world_position() + Vec3{0.2f, 0.1f, 0});
    // Without this the later checks would also pass if the arrow had never been shown.
    ASSERT_TRUE(go->active_self());
    board_object->set_active(false);
    rt.step();
    EXPECT_FALSE(go->active_self());
    // The late release meets a piece that was already let go and must not bring the arrow back.
    release();
    EXPECT_FALSE(go->active_self());
}

TEST_P(JigsawBoth, NextShowsTheFollowingSetsAndWrapsFromTwentyToOne) {
    EXPECT_EQ(sprite_of("level6/board/b1"), "set1_1");
    const int n = layout.pieces + 1;
    // v is the value the win counter should reach, from 2 to 21. The last round goes beyond set
    // 20: the set wraps to 1 while the counter reads 21 and the win picture is win0.
    for (int v = 2; v <= 21; ++v) {
        solve();
        rt.step_seconds(1.1);
        board->next_set();
        rt.step();
        const int want = v > 20 ? 1 : v;
        EXPECT_EQ(set_number(), want);
        EXPECT_EQ(sprite_of("level6/board/b1"), "set" + std::to_string(want) + "_1");
        EXPECT_EQ(sprite_of("level6/board/b" + std::to_string(n)), "set" + std::to_string(want) + "_" + std::to_string(n));
        EXPECT_EQ(board->win_counter(), v);
        EXPECT_EQ(sprite_of(layout.pieces == 4 ? "level6/board/win1/success" : "level6/board/win2/success"),
                  "win" + std::to_string(v % 3));
        EXPECT_FALSE(success_effect->active_self());
        for (int k = 2; k <= n; ++k) {
            ASSERT_EQ(pro(k), 0);
            ASSERT_NEAR(piece(k).local_scale().x, layout.rest, 1e-3f);
            // The board sizes the colliders anew for every set. Locking had set them to 0, so
            // without this the pieces of the next set could not be picked up.
            ASSERT_FLOAT_EQ(collider(k).x, layout.pieces == 4 ? 1.7f : 2.0f);
        }
    }
}

TEST_P(JigsawBoth, ANewVisitStartsAtSetOneWhileTheWinCounterGoesOn) {
    solve();
    rt.step_seconds(1.1);
    board->next_set();
    rt.step();
    solve();
    // Leaves straight after the last lock, before the win is due, so the slots have to be cleared
    // by the closing itself.
    container->set_active(false);
    EXPECT_FALSE(success_effect->active_self());
    for (int k = 2; k <= layout.pieces + 1; ++k) EXPECT_EQ(pro(k), 0) << "the pieces clear their slots";
    container->set_active(true);
    rt.step();
    EXPECT_EQ(set_number(), 1);
    EXPECT_EQ(sprite_of("level6/board/b2"), "set1_2");
    EXPECT_EQ(board->win_counter(), 2);
    // Compares with the board's own list, since the places may have been shuffled for this visit.
    // Entry 0 is for b2, hence the 2 added to the index.
    for (size_t i = 0; i < board->tray_places.size(); ++i)
        expect_near3(piece(int(i) + 2).local_position(), board->tray_places[i], 1e-5f, "in the tray");
    // The two numbers part here: the set goes from 1 to 2 while the counter, kept from the visit
    // before, goes from 2 to 3.
    board->next_set();
    rt.step();
    EXPECT_EQ(board->win_counter(), 3);
    EXPECT_EQ(set_number(), 2);
}

INSTANTIATE_TEST_SUITE_P(Boards, JigsawBoth, ::testing::Values(&kFour, &kNine),
                         [](const auto& info) { return info.param->pieces == 4 ? "FourPieces" : "NinePieces"; });

struct NinePieces : Jigsaw {
    NinePieces() { build(kNine); }
};

TEST_F(NinePieces, AHeldPieceGrowsAndShrinksBackWhenItGlidesHome) {
    press_at(piece(4).world_position());
    rt.step_seconds(0.35);
    EXPECT_NEAR(piece(4).local_scale().x, 0.8827f, 1e-3f);
    EXPECT_FLOAT_EQ(collider(4).x, 1.7f);
    // Below the grid and clear of the slots, so the release sends the piece home.
    move_to({0, -3, 0});
    rt.step();
    release();
    rt.step_seconds(0.35);
    EXPECT_NEAR(piece(4).local_scale().x, 0.6178901f, 1e-3f);
    EXPECT_FLOAT_EQ(collider(4).x, 1.7f) << "the smaller box stays until the board sizes them again";
}

TEST_F(NinePieces, LeavingPutsEveryPieceBackAtItsRestingSize) {
    // One piece is left at the larger locked size, so the check below covers both a locked piece
    // and those still in the tray.
    drag_home(5);
    rt.step_seconds(0.7);
    container->set_active(false);
    for (int k = 2; k <= 10; ++k) EXPECT_NEAR(piece(k).local_scale().x, 0.6178901f, 1e-4f) << k;
}

// The shuffle keeps the last place and moves every other one into one random cycle.
struct ShuffleCase {
    // Counts the last place too, which stays put: 4 places mean a cycle of 3.
    int places;
    uint64_t seed;
};

class Shuffle : public Jigsaw, public ::testing::WithParamInterface<ShuffleCase> {
public:
    Shuffle() : Jigsaw(GetParam().seed) {}
};

TEST_P(Shuffle, KeepsTheLastPlaceAndLeavesTheOthersInOneCycle) {
    // The board is needed for its generator and its shuffle; the list shuffled below is the test's
    // own and can have any length.
    build(kFour);
    const int m = GetParam().places;
    std::vector<Vec3> list;
    // The x value serves as the identity of a place, so the order can be read back as whole
    // numbers.
    for (int i = 0; i < m; ++i) list.push_back({float(i), 0, 0});
    std::set<std::vector<int>> seen;
    for (int round = 0; round < 40; ++round) {
        std::vector<int> before;
        for (const Vec3& v : list) before.push_back(int(v.x));
        // Shuffles the result of the round before, not a fresh list, which is why the starting
        // order is read again in each round.
        board->shuffle_places(list);
        std::vector<int> after;
        for (const Vec3& v : list) after.push_back(int(v.x));
        ASSERT_EQ(after.back(), before.back());
        // Follow where each place's content went: one cycle through all m - 1 others.
        int i = 0, steps = 0;
        // Example with 4 places: 0,1,2,3 becomes 1,2,0,3. Content 0 went to place 2, content 2 to
        // place 1 and content 1 back to place 0: 3 steps, which is m - 1. Two shorter cycles, or a
        // place that kept its content, would close too early. The bound on steps keeps the loop
        // finite.
        do {
            const int content = before[size_t(i)];
            i = int(std::find(after.begin(), after.end(), content) - after.begin());
            ++steps;
        } while (i != 0 && steps <= m);
        ASSERT_EQ(steps, m - 1) << "round " << round;
        seen.insert(after);
    }
    // With 2 places the first has no partner to trade with, so one order is seen in all rounds.
    // With 4, the three movable places can form two different cycles.
    if (m > 3) {
        EXPECT_GT(seen.size(), 1u) << "the generator varies the order";
    }
}

INSTANTIATE_TEST_SUITE_P(Places, Shuffle, ::testing::Values(ShuffleCase{4, 1}, ShuffleCase{9, 2}, ShuffleCase{2, 3}),
                         [](const auto& info) { return std::to_string(info.param.places) + "Places"; });

TEST_F(NinePieces, TheLastPieceKeepsItsTrayPlaceOverManySets) {
    const Vec3 last = piece(10).local_position();
    for (int s = 0; s < 5; ++s) {
        board->next_set();
        rt.step();
        expect_near3(piece(10).local_position(), last, 1e-5f, "b10");
    }
    // Building the board cleared the log, so the list begins with the first call of next_set,
    // which moves from set 1 to 2.
    EXPECT_EQ(info_lines(), (std::vector<std::string>{"2", "3", "4", "5", "6"})) << "the set numbers";
}

}  // namespace
}  // namespace tapland::puzzle_test

namespace tapland::puzzle_test {
namespace {

// The content checks run when the scene loads: a set past the end of the pictures and a win
// index outside the win pictures stop the game with one line.
struct ListCase {
    const char* name;
    // Changes the fitting lists in one spot, so a complaint can be traced to that change.
    std::function<void(FourPieceJigsaw&)> spoil;
    const char* says;  // "" when the lists are fine
};

// Found by GoogleTest through its name; it makes a failure print the case's name instead of the
// raw bytes of the struct.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class MatchLists : public ::testing::TestWithParam<ListCase> {};

TEST_P(MatchLists, AreCheckedAtLoadTime) {
    // A bare component without object or scene is enough, because the check reads nothing but the
    // lists.
    FourPieceJigsaw b;
    for (int v = 0; v <= 20; ++v) b.set_starts.push_back(v == 0 ? 0 : (v - 1) * 5);
    // Exactly 20 sets of 5 pictures. A last set starting at 95 uses pictures 95 to 99 and fits;
    // one starting at 96 would need picture 100, one past the end.
    b.pictures.resize(100);
    b.win_pictures.resize(3);
    b.win_picture_of = {0, 1, 2, 0, 1};
    // Runs after the lists are filled and before they are checked; any other order would lose the
    // change.
    GetParam().spoil(b);
    const std::string said = JigsawBoard::validate_lists(b);
    // A fitting case must give an empty message. For the others a part of the text is enough, so
    // the wording around the entry and its value may change.
    if (std::string(GetParam().says).empty()) EXPECT_EQ(said, "");
    else EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchLists,
    ::testing::Values(
        ListCase{"FittingLists", [](FourPieceJigsaw&) {}, ""},
        ListCase{"TheLastSetEndsAtTheLastPicture", [](FourPieceJigsaw& b) { b.set_starts[20] = 95; }, ""},
        ListCase{"ASetRunsPastTheEnd", [](FourPieceJigsaw& b) { b.set_starts[20] = 96; }, "arr_val entry 20 is 96"},
        ListCase{"ANegativeFirstPicture", [](FourPieceJigsaw& b) { b.set_starts[3] = -1; }, "arr_val entry 3 is -1"},
        ListCase{"TooFewSets", [](FourPieceJigsaw& b) { b.set_starts.resize(20); }, "it has 20 entries"},
        ListCase{"AWinIndexPastTheWinPictures", [](FourPieceJigsaw& b) { b.win_picture_of[4] = 3; }, "win_arr_val entry 4 is 3"},
        ListCase{"ANegativeWinIndex", [](FourPieceJigsaw& b) { b.win_picture_of[0] = -2; }, "win_arr_val entry 0 is -2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland::puzzle_test
