/*
 * Drives a picture-matching board whose counters are class-wide statics reached through pointers.
 * A visit starts at set 1; check counts the filled slots and, once all are filled, asks for the
 * win operation by its registered name. next restores the board and asks for select_puzz_images,
 * which advances the counters, changes the pictures and reshuffles the places. Because these calls
 * go by name, the strings in the traits and in next must match the operations registered by the
 * two describe functions.
 */
#include "boards/puzzle/match_board.hpp"

#include <string>

#include "boards/puzzle/pieces.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

using puzzle::scale_now;

// The seventh entry, win_level, is the name check passes to invoke_in_visit, so it must equal the
// operation registered in match_puz::describe. The last two names appear in validate_lists
// messages and should stay equal to the field names registered there.
const MatchTraits match_puz::kTraits{5, {1.7f, 1.7f}, 1.0f, 0.6595211f, "win1", "win1/success", "win_level", false, "win_image", "win_arr_val"};
// Ten pictures make nine pieces, b2 to b10, with slots a2 to a10. The pieces rest at 0.6178901,
// and the true flag makes each new set put them back to that scale.
const MatchTraits match_puz1::kTraits{10, {2.0f, 2.0f}, 0.6178901f, 0.8827f, "win2", "win2/success", "win2_level", true, "win2_imgae", "win2_arr_val"};

// Every board of a class works on the same pair of counters, and the two classes do not affect
// each other. The reset callbacks in the describe functions return them to 1.
int32_t match_puz::val_arr = 1;
int32_t match_puz::win_val = 1;
int32_t match_puz1::val_arr = 1;
int32_t match_puz1::win2_val = 1;

// Only the addresses of the counters are kept, so they must outlive the board; the class statics
// above do.
MatchBoard::MatchBoard(const MatchTraits& traits, int32_t& val_arr, int32_t& win_counter)
    : pos_vector(size_t(traits.pieces())), traits_(traits), val_arr_(&val_arr), win_counter_(&win_counter) {}

// --- lifecycle ------------------------------------------------------------------------------

void MatchBoard::on_created() { random_.emplace(runtime().make_random()); }

// Starts each visit at set 1 but does not touch the win counter, so the next win picture depends
// on all the sets dealt since the last reset.
void MatchBoard::on_activated() {
    *val_arr_ = 1;
    show_set(1);
    size_piece_colliders();
}

// Index i belongs to piece b(i + 2), an offset that on_deactivated and select_puzz_images must
// share.
void MatchBoard::on_started() {
    global = find_controller(*this);
    for (size_t i = 0; i < pos_vector.size(); ++i)
        if (GameObject* piece = numbered_child(*this, "b", int32_t(i) + 2))
            pos_vector[i] = piece->local_position();
}

// Writes back pos_vector in its current order. Once select_puzz_images has run, that is the last
// shuffled layout rather than the one recorded in on_started.
void MatchBoard::on_deactivated() {
    *val_arr_ = 1;
    for (size_t i = 0; i < pos_vector.size(); ++i)
        if (GameObject* piece = object().child(numbered("b", int32_t(i) + 2))) piece->set_local_position(pos_vector[i]);
    scale_board(traits_.rest_scale, traits_.bg_rest_scale);
    set_active_at(*this, object(), traits_.win_display, false);
    if (global) {
        set_active_ref(*this, global->success_effect, "Global.Success_effect", false);
        // The star of the last lock and the arrow of a piece held while the board closes
        // would otherwise stay over the jigsaw menu.
        global->hide_star_burst();
        global->hide_go_arrow();
    }
}

// --- play -----------------------------------------------------------------------------------

void MatchBoard::check() {
    // Removes the previous star with no delay before the slots are counted.
    if (global) runtime().invoke(*global, "star_effect_hide", 0);
    int32_t filled = 0;
    // Starts at 2 because picture 1 is the guide and has no slot. Missing slots or properties are
    // passed over, so the count then stays below pieces() and no win is asked for.
    for (int32_t k = 2; k <= traits_.pictures; ++k)
        if (GameObject* slot = object().child(numbered("a", k)))
            if (const Property* p = first_property(*slot); p && p->pro == 1) ++filled;
    // On the four-piece board, three filled slots reopen the input; the fourth asks for win_level
    // after the delay and leaves the input as it is.
    if (filled == traits_.pieces()) invoke_in_visit(*this, traits_.win_op, kWinDelay_s);
    else input_lock(*this).open_all();
}

void MatchBoard::win() {
    // Asked for a second before by this visit (a visit left since drops it); called by name
    // while the board is closed, it has nothing to show.
    if (!active()) return;
    // Hides the board's parts by scale alone, so next can bring them back with the rest scales and
    // needs no saved state.
    scale_board(0, 0);
    if (global) {
        set_active_ref(*this, global->success_effect, "Global.Success_effect", true);
        // The star of the last piece would hang in the air over the vanished board.
        global->hide_star_burst();
    }
    set_active_at(*this, object(), traits_.win_display, true);
}

// Brings the board back before the new set is dealt. The set itself is asked for by name, which
// works because common_fields registers select_puzz_images for both classes.
void MatchBoard::next() {
    scale_board(traits_.rest_scale, traits_.bg_rest_scale);
    set_active_at(*this, object(), traits_.win_display, false);
    if (global) set_active_ref(*this, global->success_effect, "Global.Success_effect", false);
    invoke_in_visit(*this, "select_puzz_images", 0);
}

// Prepares a fresh round. Colliders are restored first, as locked pieces may have none, and every
// slot's pro goes back to 0 so that check starts counting from nothing.
void MatchBoard::select_puzz_images() {
    size_piece_colliders();
    ++*val_arr_;
    for (int32_t k = 2; k <= traits_.pictures; ++k) {
        if (GameObject* slot = numbered_child(*this, "a", k))
            if (Property* p = puzzle::property_or_report(*this, *slot)) p->pro = 0;
        if (traits_.rescale_pieces)
            if (GameObject* piece = object().child(numbered("b", k))) scale_now(*piece, traits_.rest_scale);
    }
    // Set 20 is followed by 21, which turns into 1 here; show_set must not see 21, because arr_val
    // is only guaranteed to reach entry 20.
    if (*val_arr_ > kSets) *val_arr_ = 1;
    if (traits_.rescale_pieces) runtime().log().info(std::to_string(*val_arr_));
    show_set(*val_arr_);
    // The entries change places inside pos_vector, and the loop below then moves each piece to the
    // entry with its own index.
    Shuffle_vector(pos_vector);
    for (size_t i = 0; i < pos_vector.size(); ++i)
        if (GameObject* piece = object().child(numbered("b", int32_t(i) + 2))) piece->set_local_position(pos_vector[i]);

    // Past the end of the index list the win picture stays as it is (the load checked that
    // every index in the list names a win picture).
    const int32_t c = ++*win_counter_;
    // The counter goes up before the lookup: from its starting value 1, the first new set uses
    // win_arr_val[2]. It keeps rising while the sets wrap, so a long run can pass the end of the
    // list.
    if (c >= 0 && size_t(c) < win_arr_val.size()) {
        const int32_t index = win_arr_val[size_t(c)];
        if (index >= 0 && size_t(index) < win_image.size()) set_sprite_at(*this, traits_.win_picture, win_image[size_t(index)]);
    }
}

// Gives each place except the last to a different piece, because r stays below j until j is 0. On
// the four-piece board b5 therefore keeps its place while b2, b3 and b4 all change theirs; on the
// nine-piece board it is b10 that stays. Lists with fewer than two entries skip the loop.
void MatchBoard::Shuffle_vector(std::vector<Vec3>& positions) {
    const int m = int(positions.size());
    for (int j = m - 2; j >= 0; --j) {
        const int r = random_->range(0, j);  // 0 to j - 1; 0 when j is 0
        std::swap(positions[size_t(r)], positions[size_t(j)]);
    }
}

// --- helpers --------------------------------------------------------------------------------

void MatchBoard::show_set(int32_t set) {
    // validate_lists made sure at load time that every set lies inside images_arr.
    if (set < 0 || size_t(set) >= arr_val.size()) return;
    // arr_val holds the index of the guide picture; the pieces use the entries right after it.
    // With first = 10, b1 shows images_arr[10] and b2 shows images_arr[11].
    const int32_t first = arr_val[size_t(set)];
    for (int32_t k = 1; k <= traits_.pictures; ++k) {
        const int32_t index = first + k - 1;
        if (index >= 0 && size_t(index) < images_arr.size()) set_sprite_at(*this, numbered("b", k), images_arr[size_t(index)]);
    }
}

void MatchBoard::size_piece_colliders() {
    for (int32_t k = 2; k <= traits_.pictures; ++k)
        if (GameObject* piece = numbered_child(*this, "b", k))
            puzzle::set_collider_size(*this, *piece, traits_.piece_collider);
}

// Used with 0 to hide the board and with the rest scales to show it again, so everything hidden by
// win is covered by the same loop in next.
void MatchBoard::scale_board(float pictures_and_slots, float bg) {
    for (int32_t k = 1; k <= traits_.pictures; ++k) {
        if (GameObject* picture = object().child(numbered("b", k))) scale_now(*picture, pictures_and_slots);
        if (k >= 2)
            if (GameObject* slot = object().child(numbered("a", k))) scale_now(*slot, pictures_and_slots);
    }
    if (GameObject* background = find_or_report(*this, object(), "bg")) scale_now(*background, bg);
}

// --- content check --------------------------------------------------------------------------

std::string MatchBoard::validate_lists(const MatchBoard& b) {
    // Sizes and sums are held in 64 bits, so a very large entry fails the range check instead of
    // overflowing it.
    const int64_t pictures = int64_t(b.images_arr.size());
    const int32_t n = b.traits_.pictures;
    // Entry 0 is never checked or needed as a set, yet it takes up a position, so 20 entries are
    // one too few.
    if (int64_t(b.arr_val.size()) <= kSets)
        return "arr_val needs the first picture of each set 1 to 20 after the unused entry 0; it has " +
               std::to_string(b.arr_val.size()) + " entries";
    for (int32_t v = 1; v <= kSets; ++v) {
        const int64_t first = b.arr_val[size_t(v)];
        // With 10 pictures per set and 200 images, first = 190 is the highest valid start; 191
        // would reach for entry 200.
        if (first < 0 || first + n > pictures)
            return "arr_val entry " + std::to_string(v) + " is " + std::to_string(first) + ": set " + std::to_string(v) +
                   " needs images_arr entries " + std::to_string(first) + " to " + std::to_string(first + n - 1) +
                   " and images_arr has " + std::to_string(pictures);
    }
    // All entries are checked, including 0 and 1, which the counter normally skips. The length is
    // free, because select_puzz_images tests it before reading.
    for (size_t c = 0; c < b.win_arr_val.size(); ++c) {
        const int64_t index = b.win_arr_val[c];
        if (index < 0 || index >= int64_t(b.win_image.size()))
            return std::string(b.traits_.win_index_field) + " entry " + std::to_string(c) + " is " + std::to_string(index) +
                   ", outside the win pictures (" + b.traits_.win_list_field + " has " + std::to_string(b.win_image.size()) +
                   " entries)";
    }
    return "";
}

// --- the two classes ------------------------------------------------------------------------

namespace {
// Adds the registrations shared by both classes to the caller's builder and returns that same
// builder, so the caller can chain its own fields and still call build on its local object.
template <class Board>
TypeBuilder<Board>& common_fields(TypeBuilder<Board>& t) {
    t.field("images_arr", &Board::images_arr)
        .field("arr_val", &Board::arr_val)
        .readonly("pos_vector", &Board::pos_vector)
        .readonly("Global", &Board::global)
        .op("select_puzz_images", &Board::select_puzz_images)
        .validate([](const Board& b) { return MatchBoard::validate_lists(b); });
    return t;
}
}  // namespace

// Since val_arr and win_val are static, their addresses are plain pointers and the fields refer to
// the class, not to one board. The reset callback needs no board for the same reason. The lambda
// runs once, when the static description is first built.
const ComponentType& match_puz::describe() {
    static const ComponentType t = [] {
        TypeBuilder<match_puz> b("match_puz");
        common_fields(b)
            .field("win_image", &match_puz::win_image)
            .field("win_arr_val", &match_puz::win_arr_val)
            .field("val_arr", &match_puz::val_arr)
            .field("win_val", &match_puz::win_val)
            .op("check_match_puzz", &match_puz::check)
            .op("win_level", &match_puz::win)
            .op("next_level", &match_puz::next)
            .reset([] { match_puz::val_arr = 1, match_puz::win_val = 1; });
        return b.build();
    }();
    return t;
}

// Registers this class's own statics and operation names; win2_level here has to stay equal to the
// name in kTraits that check asks for.
const ComponentType& match_puz1::describe() {
    static const ComponentType t = [] {
        TypeBuilder<match_puz1> b("match_puz1");
        common_fields(b)
            .field("win2_imgae", &match_puz1::win_image)
            .field("win2_arr_val", &match_puz1::win_arr_val)
            .field("val_arr", &match_puz1::val_arr)
            .field("win2_val", &match_puz1::win2_val)
            .op("check_match_puzz1", &match_puz1::check)
            .op("win2_level", &match_puz1::win)
            .op("next2_level", &match_puz1::next)
            .reset([] { match_puz1::val_arr = 1, match_puz1::win2_val = 1; });
        return b.build();
    }();
    return t;
}

}  // namespace tapland
