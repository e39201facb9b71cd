/*
 * Runs a jigsaw visit from the first picture set to the win display and on to the next set.
 * Activation shows set 1; each locked piece leads to check_slots, which after the last one asks
 * for show_win. next_set then restores the scales and asks for show_next_set, which clears the
 * slot flags, advances the set and reshuffles the tray. Set number and win counter live in the
 * run's state, one pair per board class, while tray places belong to the single board.
 * validate_lists checks the index lists that show_set and show_next_set read.
 */
#include "boards/puzzle/jigsaw_board.hpp"

#include <string>

#include "boards/puzzle/pieces.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/run_state.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

using puzzle::scale_now;

// The first number counts the guide picture too, so 5 gives pieces() = 4: pieces b2 to b5 and
// slots a2 to a5.
const JigsawTraits FourPieceJigsaw::kTraits{5, {1.7f, 1.7f}, 1.0f, 0.6595211f, "win1", "win1/success", false, "win_image", "win_arr_val"};
// The last two strings are registered as field names by describe_jigsaw, so the content must spell
// them exactly as here. rescale_pieces is true because a locked piece of this board ends its pulse
// at 0.8827, not at the rest scale 0.6178901; the four-piece pulse already ends at its rest scale
// of 1.0.
const JigsawTraits NinePieceJigsaw::kTraits{10, {2.0f, 2.0f}, 0.6178901f, 0.8827f, "win2", "win2/success", true, "win2_imgae", "win2_arr_val"};

namespace {
// Each class keeps its own progress in the run's state.
template <class Board>
struct ProgressOfClass : JigsawProgress {};

// The template argument gives each board class a state type of its own. Returning the base type
// lets JigsawBoard hold one plain function pointer without knowing which class it serves.
template <class Board>
JigsawProgress& progress_of_class(const Component& board) {
    return run_state<ProgressOfClass<Board>>(board);
}
}  // namespace

// tray_places is declared before traits_ and so is initialised first; its size must come from the
// parameter, not from the member.
JigsawBoard::JigsawBoard(const JigsawTraits& traits, ProgressOf progress_of)
    : tray_places(size_t(traits.pieces())), traits_(traits), progress_of_(progress_of) {}

FourPieceJigsaw::FourPieceJigsaw() : JigsawBoard(kTraits, &progress_of_class<FourPieceJigsaw>) {}
NinePieceJigsaw::NinePieceJigsaw() : JigsawBoard(kTraits, &progress_of_class<NinePieceJigsaw>) {}

// --- lifecycle ------------------------------------------------------------------------------

void JigsawBoard::on_created() { random_.emplace(runtime().make_random()); }

// The colliders are sized on every visit because locking a piece shrinks its collider to 0 by 0.
// The win counter is left alone here, so it runs on across visits while the set starts again at 1.
void JigsawBoard::on_activated() {
    progress().set = 1;
    show_set(1);
    size_piece_colliders();
}

// Entry 0 takes the place of b2, entry 1 that of b3, and so on. show_next_set later permutes these
// entries in place, so they hold the content's original layout only until the first shuffle.
void JigsawBoard::on_started() {
    controller = find_controller(*this);
    for (size_t i = 0; i < tray_places.size(); ++i)
        if (GameObject* piece = numbered_child(*this, "b", int32_t(i) + 2))
            tray_places[i] = piece->local_position();
}

// The pieces return to tray_places as the latest shuffle left them, so after a next set the
// following visit shows set 1 in that shuffled order.
void JigsawBoard::on_deactivated() {
    progress().set = 1;
    for (size_t i = 0; i < tray_places.size(); ++i)
        if (GameObject* piece = object().child(numbered("b", int32_t(i) + 2))) piece->set_local_position(tray_places[i]);
    scale_board(traits_.rest_scale, traits_.bg_rest_scale);
    set_active_at(*this, object(), traits_.win_display, false);
    if (controller) {
        set_active_ref(*this, controller->success_effect, "Global.Success_effect", false);
        // The star of the last lock and the arrow of a piece held while the board closes
        // would otherwise stay over the jigsaw menu.
        controller->hide_star_burst();
        controller->hide_go_arrow();
    }
}

// --- play -----------------------------------------------------------------------------------

void JigsawBoard::check_slots() {
    // Clears the star of an earlier lock straight away; the star for the current lock is shown by
    // the piece half a second after it locks.
    if (controller) runtime().invoke(*controller, &GameController::hide_star_burst, 0);
    int32_t filled = 0;
    // Recounts the flags on every call instead of keeping a running total, so clearing a flag
    // elsewhere needs no bookkeeping here. A slot that is missing or has no property does not
    // count as filled.
    for (int32_t k = 2; k <= traits_.pictures; ++k)
        if (GameObject* slot = object().child(numbered("a", k)))
            if (const ItemProperty* p = first_property(*slot); p && p->flag == 1) ++filled;
    // With nine pieces, eight filled slots reopen the input and the ninth starts the 1 s wait for
    // show_win, without opening the input here.
    if (filled == traits_.pieces()) invoke_in_visit(*this, &JigsawBoard::show_win, kWinDelay_s);
    else input_lock(*this).open_all();
}

void JigsawBoard::show_win() {
    // Asked for a second before by this visit (a visit left since drops it); called by name
    // while the board is closed, it has nothing to show.
    if (!active()) return;
    // Scale 0 hides the pictures, slots and background one by one; the board object itself stays
    // active, as the win display is looked up from it.
    scale_board(0, 0);
    if (controller) {
        set_active_ref(*this, controller->success_effect, "Global.Success_effect", true);
        // The star of the last piece would hang in the air over the vanished board.
        controller->hide_star_burst();
    }
    set_active_at(*this, object(), traits_.win_display, true);
}

// Undoes show_win step by step before asking for the new set, since show_next_set neither restores
// the slots and background nor hides the win display.
void JigsawBoard::next_set() {
    scale_board(traits_.rest_scale, traits_.bg_rest_scale);
    set_active_at(*this, object(), traits_.win_display, false);
    if (controller) set_active_ref(*this, controller->success_effect, "Global.Success_effect", false);
    invoke_in_visit(*this, &JigsawBoard::show_next_set, 0);
}

// Deals the next set: locked pieces get their colliders back, slots are emptied, then pictures,
// places and win picture change. The flags must be cleared here, or check_slots would count the
// previous set's pieces and the drag would refuse to move them.
void JigsawBoard::show_next_set() {
    size_piece_colliders();
    JigsawProgress& progress = this->progress();
    ++progress.set;
    for (int32_t k = 2; k <= traits_.pictures; ++k) {
        if (GameObject* slot = numbered_child(*this, "a", k))
            if (ItemProperty* p = puzzle::property_or_report(*this, *slot)) p->flag = 0;
        if (traits_.rescale_pieces)
            if (GameObject* piece = object().child(numbered("b", k))) scale_now(*piece, traits_.rest_scale);
    }
    // The wrap has to come before show_set: after set 20 the counter stands at 21, which becomes
    // 1.
    if (progress.set > kSets) progress.set = 1;
    if (traits_.rescale_pieces) runtime().log().info(std::to_string(progress.set));
    show_set(progress.set);
    // Shuffles the stored places themselves, so on_deactivated later puts the pieces back where
    // this set had them.
    shuffle_places(tray_places);
    for (size_t i = 0; i < tray_places.size(); ++i)
        if (GameObject* piece = object().child(numbered("b", int32_t(i) + 2))) piece->set_local_position(tray_places[i]);

    // Past the end of the index list the win picture stays as it is (the load checked that
    // every index in the list names a win picture).
    const int32_t c = ++progress.wins;
    // wins starts at 1 and is raised before it is used, so the first new set of a scene reads
    // entry 2. Unlike the set number it does not wrap, which is why the end of the list has to be
    // checked.
    if (c >= 0 && size_t(c) < win_picture_of.size()) {
        const int32_t index = win_picture_of[size_t(c)];
        if (index >= 0 && size_t(index) < win_pictures.size()) set_sprite_at(*this, traits_.win_picture, win_pictures[size_t(index)]);
    }
}

// Each r is below j, so every place but the last is sure to move. With A B C D: j = 2 and r = 1
// give A C B D, then j = 1 and r = 0 give C A B D, and j = 0 swaps an entry with itself. The
// signed m keeps m - 2 negative for fewer than two places, so the loop does not run.
void JigsawBoard::shuffle_places(std::vector<Vec3>& places) {
    const int m = int(places.size());
    for (int j = m - 2; j >= 0; --j) {
        const int r = random_->range(0, j);  // 0 to j - 1; 0 when j is 0
        std::swap(places[size_t(r)], places[size_t(j)]);
    }
}

// --- helpers --------------------------------------------------------------------------------

void JigsawBoard::show_set(int32_t set) {
    // validate_lists made sure at load time that every set lies inside the pictures.
    if (set < 0 || size_t(set) >= set_starts.size()) return;
    // If set 2 starts at index 5, the guide b1 gets picture 5 and the pieces b2 to b5 get pictures
    // 6 to 9.
    const int32_t first = set_starts[size_t(set)];
    for (int32_t k = 1; k <= traits_.pictures; ++k) {
        const int32_t index = first + k - 1;
        if (index >= 0 && size_t(index) < pictures.size()) set_sprite_at(*this, numbered("b", k), pictures[size_t(index)]);
    }
}

void JigsawBoard::size_piece_colliders() {
    for (int32_t k = 2; k <= traits_.pictures; ++k)
        if (GameObject* piece = numbered_child(*this, "b", k))
            puzzle::set_collider_size(*this, *piece, traits_.piece_collider);
}

// Slots are scaled from k = 2 because the guide b1 has no slot. The background has its own factor,
// as its rest scale differs from that of the pictures.
void JigsawBoard::scale_board(float pictures_and_slots, float bg) {
    for (int32_t k = 1; k <= traits_.pictures; ++k) {
        if (GameObject* picture = object().child(numbered("b", k))) scale_now(*picture, pictures_and_slots);
        if (k >= 2)
            if (GameObject* slot = object().child(numbered("a", k))) scale_now(*slot, pictures_and_slots);
    }
    if (GameObject* background = find_or_report(*this, object(), "bg")) scale_now(*background, bg);
}

// --- content check --------------------------------------------------------------------------

std::string JigsawBoard::validate_lists(const JigsawBoard& b) {
    // 64-bit values keep first + n from overflowing when an entry is close to the int32 limit.
    const int64_t picture_count = int64_t(b.pictures.size());
    const int32_t n = b.traits_.pictures;
    // Sets are numbered from 1, so 20 sets need at least 21 entries.
    if (int64_t(b.set_starts.size()) <= kSets)
        return "arr_val needs the first picture of each set 1 to 20 after the unused entry 0; it has " +
               std::to_string(b.set_starts.size()) + " entries";
    for (int32_t v = 1; v <= kSets; ++v) {
        const int64_t first = b.set_starts[size_t(v)];
        // With 5 pictures per set and 100 pictures, a first index of 95 passes (95 + 5 = 100),
        // while 96 fails because it would need entry 100.
        if (first < 0 || first + n > picture_count)
            return "arr_val entry " + std::to_string(v) + " is " + std::to_string(first) + ": set " + std::to_string(v) +
                   " needs images_arr entries " + std::to_string(first) + " to " + std::to_string(first + n - 1) +
                   " and images_arr has " + std::to_string(picture_count);
    }
    // An empty or short list passes, since show_next_set leaves the win picture unchanged for
    // counters past the end.
    for (size_t c = 0; c < b.win_picture_of.size(); ++c) {
        const int64_t index = b.win_picture_of[c];
        if (index < 0 || index >= int64_t(b.win_pictures.size()))
            return std::string(b.traits_.win_index_field) + " entry " + std::to_string(c) + " is " + std::to_string(index) +
                   ", outside the win pictures (" + b.traits_.win_list_field + " has " + std::to_string(b.win_pictures.size()) +
                   " entries)";
    }
    return "";
}

// --- the two classes ------------------------------------------------------------------------

namespace {
// The content's names that differ between the two classes (beside the traits' list names).
struct JigsawNames {
    const char* type;
    const char* win_counter;
    const char* check;
    const char* win;
    const char* next;
};

// Registers both classes through one template. The set and win counters are reached through
// progress(), so reading or writing them on one board acts on the pair its whole class shares.
template <class Board>
ComponentType describe_jigsaw(const JigsawNames& names) {
    return TypeBuilder<Board>(names.type)
        .field("images_arr", &Board::pictures)
        .field("arr_val", &Board::set_starts)
        .readonly("pos_vector", &Board::tray_places)
        .readonly("Global", &Board::controller)
        .op("select_puzz_images", &Board::show_next_set)
        .validate([](const Board& b) { return JigsawBoard::validate_lists(b); })
        .field(Board::kTraits.win_list_field, &Board::win_pictures)
        .field(Board::kTraits.win_index_field, &Board::win_picture_of)
        .template shared_field<int32_t>("val_arr", [](const Board& b) { return b.progress().set; },
                                        [](Board& b, int32_t set) { b.progress().set = set; })
        .template shared_field<int32_t>(names.win_counter, [](const Board& b) { return b.progress().wins; },
                                        [](Board& b, int32_t wins) { b.progress().wins = wins; })
        .op(names.check, &Board::check_slots)
        .op(names.win, &Board::show_win)
        .op(names.next, &Board::next_set)
        .build();
}
}  // namespace

// The static local is built on the first call, and later calls return the same description.
const ComponentType& FourPieceJigsaw::describe() {
    static const ComponentType t =
        describe_jigsaw<FourPieceJigsaw>({"match_puz", "win_val", "check_match_puzz", "win_level", "next_level"});
    return t;
}

const ComponentType& NinePieceJigsaw::describe() {
    static const ComponentType t =
        describe_jigsaw<NinePieceJigsaw>({"match_puz1", "win2_val", "check_match_puzz1", "win2_level", "next2_level"});
    return t;
}

}  // namespace tapland
