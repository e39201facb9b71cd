#include "boards/puzzle/swap_puzzle_board.hpp"

#include <algorithm>
#include <array>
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

namespace {
constexpr float kPulseGrowPercent = 115;
constexpr float kPulseStep_s = 0.5f;
constexpr int32_t kRaisedOrder = 5;  // a selected or moving piece draws above the others
constexpr float kGlide_s = 0.3f;
constexpr double kCheckDelay_s = 0.31;  // just after the glide has ended

// kNeighbours[c] lists the cells beside cell c in its row and column; entry 0 is a placeholder.
const std::array<std::vector<int32_t>, SwapPuzzleBoard::kCells + 1> kNeighbours{
    {{0}, {2, 4}, {1, 5, 3}, {2, 6}, {1, 5, 7}, {2, 4, 8, 6}, {3, 5, 9}, {4, 8}, {7, 5, 9}, {6, 8}}};

// --- content check --------------------------------------------------------------------------

// Every piece the board numbers is one child of its own: a missing one would leave a hole no
// swap fills, a second of one name could never be tapped into place.
std::string validate_swap_puzzle(const SwapPuzzleBoard& b) {
    if (b.piece_count < 1 || b.piece_count > SwapPuzzleBoard::kCells) return "total_obj must be 1 to 9";
    if (int32_t(b.goal_cells.size()) < b.piece_count) return "ans_arr needs an entry for every piece";
    for (int32_t c : b.goal_cells)
        if (c < 1 || c > SwapPuzzleBoard::kCells) return "ans_arr: every entry is a cell 1 to 9";
    return BoardNeeds(b).numbered(b.object(), "b", 1, b.piece_count, "the pieces").object(b.object(), "success").problem();
}
}  // namespace

const ComponentType& SwapPuzzleBoard::describe() {
    using puzzle::printed;
    static const ComponentType t =
        TypeBuilder<SwapPuzzleBoard>("swap_puzz")
            .field("total_obj", &SwapPuzzleBoard::piece_count)
            .field("ans_arr", &SwapPuzzleBoard::goal_cells)
            .readonly("Global", &SwapPuzzleBoard::controller)
            .readonly("mclip", [](const SwapPuzzleBoard& b) { return printed(b.selection().tapped); })
            .readonly("clip1", [](const SwapPuzzleBoard& b) { return printed(b.selection().selected); })
            .readonly("clip2", [](const SwapPuzzleBoard& b) { return printed(b.selection().partner); })
            .readonly("scale_Sequence", &SwapPuzzleBoard::pulse)
            .op("check_fun", &SwapPuzzleBoard::finish_swap)
            .validate(validate_swap_puzzle)
            .build();
    return t;
}

SwapSelection& SwapPuzzleBoard::selection() const { return run_state<SwapSelection>(*this); }

// --- lifecycle ------------------------------------------------------------------------------

void SwapPuzzleBoard::on_started() {
    controller = find_controller(*this);
    for (int32_t i = 1; i <= piece_count; ++i) {
        GameObject* piece = numbered_child(*this, "b", i);
        if (!piece) continue;
        auto collider = std::make_unique<Collider>();
        if (const auto* sprite = piece->get<SpriteRenderer>()) collider->size = sprite->drawn_size();
        piece->add<ItemProperty>().value = i;
        piece->attach(std::move(collider));
    }
}

void SwapPuzzleBoard::on_deactivated() {
    SwapSelection& s = selection();
    // A piece left pulsing would keep pulsing (the pulse never ends by itself) and come back
    // raised and enlarged: it is stopped and set to its resting size and order.
    if (s.selected && !s.partner) {
        pulse.kill();
        if (const ItemProperty* p = first_property(*s.selected)) {
            s.selected->set_local_scale({p->scale.x, p->scale.y, 0});
            puzzle::set_sorting_order(*this, *s.selected, p->sort_order);
        }
    }
    // A swap under way keeps its two pieces: its delayed finish still runs after the board has
    // closed, and must exchange their cells (they have glided over) and open the input lock.
    if (s.partner) return;
    s.selected = nullptr;
}

// --- taps -----------------------------------------------------------------------------------

void SwapPuzzleBoard::on_frame() {
    GameObject* tapped = tapped_object(*this);
    if (!tapped) return;
    selection().tapped = tapped;
    take_tap();
}

void SwapPuzzleBoard::take_tap() {
    SwapSelection& s = selection();
    if (!s.tapped) return;
    if (!first_property(*s.tapped)) {
        report_content_error(*this, "\"" + s.tapped->path() + "\" is not a piece of the puzzle");
        s.tapped = nullptr;
        return;
    }
    if (!s.selected) {
        s.selected = s.tapped;
        const Vec3 rest = s.selected->local_scale();
        const Vec3 grown{rest.x * kPulseGrowPercent / 100, rest.y * kPulseGrowPercent / 100, rest.z};
        pulse = runtime().tweens().sequence();
        pulse.append(scale_to(*s.selected, grown, kPulseStep_s))
            .append(scale_to(*s.selected, rest, kPulseStep_s))
            .set_loops(-1, LoopType::Yoyo)
            .set_auto_kill(false);
        s.tapped = nullptr;
        puzzle::set_sorting_order(*this, *s.selected, first_property(*s.selected)->sort_order + kRaisedOrder);
        return;
    }
    if (s.tapped == s.selected) return;  // the selected piece again: it goes on pulsing

    s.partner = s.tapped;
    pulse.kill();
    const ItemProperty* first = first_property(*s.selected);
    s.selected->set_local_scale({first->scale.x, first->scale.y, 0});
    input_lock(*this).close(input_hold_);

    const int32_t from = cell_of(*s.selected);
    const std::vector<int32_t>* beside = from >= 1 && from <= kCells ? &kNeighbours[size_t(from)] : nullptr;
    if (!beside || std::find(beside->begin(), beside->end(), cell_of(*s.partner)) == beside->end()) {
        s.selected = nullptr;
        s.partner = nullptr;
        input_lock(*this).release(input_hold_);
        return;
    }
    const Vec3 p1 = s.selected->local_position(), p2 = s.partner->local_position();
    runtime().tweens().play(move_local_to(*s.selected, {p2.x, p2.y, 0}, kGlide_s));
    runtime().tweens().play(move_local_to(*s.partner, {p1.x, p1.y, 0}, kGlide_s));
    puzzle::set_sorting_order(*this, *s.partner, first->sort_order + kRaisedOrder);
    runtime().invoke(*this, &SwapPuzzleBoard::finish_swap, kCheckDelay_s);
}

void SwapPuzzleBoard::finish_swap() {
    SwapSelection& s = selection();
    // Only a swap's own delayed call finds both pieces set; a call from anywhere else (the
    // driver, a second call) has no swap to finish.
    if (!s.selected || !s.partner) return;
    ItemProperty* a = first_property(*s.selected);
    ItemProperty* b = first_property(*s.partner);
    std::swap(a->value, b->value);
    puzzle::set_sorting_order(*this, *s.selected, a->sort_order);
    puzzle::set_sorting_order(*this, *s.partner, b->sort_order);
    s.selected = nullptr;
    s.partner = nullptr;

    std::string vals;
    int32_t in_place = 0;
    for (int32_t i = 1; i <= piece_count; ++i) {
        GameObject* piece = object().child(numbered("b", i));
        const int32_t v = piece ? cell_of(*piece) : 0;
        vals += std::to_string(v) + ",";
        if (v == goal_cells[size_t(i - 1)]) ++in_place;
    }
    runtime().log().info(vals);
    runtime().log().info("cnt..." + std::to_string(in_place));
    runtime().log().info(in_place < piece_count ? "wrong" : "succues");
    // The swap's own hold goes; after a win it stays, and the content of "success" opens the lock.
    if (in_place < piece_count) input_lock(*this).release(input_hold_);
    else set_active_at(*this, object(), "success", true);
    // Won after the board was closed: "success" waits for the next visit, and the hold goes so
    // that the menu showing now answers.
    if (!active()) input_lock(*this).release(input_hold_);
}

int32_t SwapPuzzleBoard::cell_of(GameObject& piece) const {
    const ItemProperty* p = first_property(piece);
    return p ? p->value : 0;
}

}  // namespace tapland
