#include "boards/puzzle/swap_puzz.hpp"

#include <algorithm>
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

namespace {
constexpr float kPulseGrowPercent = 115;
constexpr float kPulseStep_s = 0.5f;
constexpr int32_t kRaisedOrder = 5;  // a selected or moving piece draws above the others
constexpr float kGlide_s = 0.3f;
constexpr double kCheckDelay_s = 0.31;  // just after the glide has ended

std::array<std::vector<int32_t>, swap_puzz::kCells + 1> neighbour_lists() {
    return {{{0}, {2, 4}, {1, 5, 3}, {2, 6}, {1, 5, 7}, {2, 4, 8, 6}, {3, 5, 9}, {4, 8}, {7, 5, 9}, {6, 8}}};
}
}  // namespace

// --- content check --------------------------------------------------------------------------

// Every piece the board numbers is one child of its own: a missing one would leave a hole no
// swap fills, a second of one name could never be tapped into place.
namespace {
std::string validate_swap_puzz(const swap_puzz& b) {
    if (b.total_obj < 1 || b.total_obj > swap_puzz::kCells) return "total_obj must be 1 to 9";
    if (int32_t(b.ans_arr.size()) < b.total_obj) return "ans_arr needs an entry for every piece";
    for (int32_t c : b.ans_arr)
        if (c < 1 || c > swap_puzz::kCells) return "ans_arr: every entry is a cell 1 to 9";
    return BoardNeeds(b).numbered(b.object(), "b", 1, b.total_obj, "the pieces").object(b.object(), "success").problem();
}
}  // namespace

GameController* swap_puzz::global = nullptr;
GameObject* swap_puzz::mclip = nullptr;
GameObject* swap_puzz::clip1 = nullptr;
GameObject* swap_puzz::clip2 = nullptr;
Vec2 swap_puzz::temp1{};
Vec2 swap_puzz::temp2{};
int32_t swap_puzz::temp_val = 0;
const std::vector<int32_t>* swap_puzz::temp_arr = nullptr;
std::array<std::vector<int32_t>, swap_puzz::kCells + 1> swap_puzz::main_arr = neighbour_lists();

const ComponentType& swap_puzz::describe() {
    static const ComponentType t =
        TypeBuilder<swap_puzz>("swap_puzz")
            .field("total_obj", &swap_puzz::total_obj)
            .field("ans_arr", &swap_puzz::ans_arr)
            .readonly("Global", &global)
            .readonly("mclip", &mclip)
            .readonly("clip1", &clip1)
            .readonly("clip2", &clip2)
            .readonly("scale_Sequence", &swap_puzz::scale_Sequence)
            .op("check_fun", &swap_puzz::check_fun)
            .validate(validate_swap_puzz)
            .reset([] {
                global = nullptr;
                mclip = clip1 = clip2 = nullptr;
                temp1 = temp2 = {};
                temp_val = 0;
                temp_arr = nullptr;
                main_arr = neighbour_lists();
            })
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void swap_puzz::on_started() {
    global = find_controller(*this);
    for (int32_t i = 1; i <= total_obj; ++i) {
        GameObject* piece = numbered_child(*this, "b", i);
        if (!piece) continue;
        auto collider = std::make_unique<Collider>();
        if (const auto* sprite = piece->get<SpriteRenderer>()) collider->size = sprite->drawn_size();
        piece->add<Property>().val = i;
        piece->attach(std::move(collider));
    }
}

void swap_puzz::on_deactivated() {
    // A piece left pulsing would keep pulsing (the pulse never ends by itself) and come back
    // raised and enlarged: it is stopped and set to its resting size and order.
    if (clip1 && !clip2) {
        scale_Sequence.kill();
        if (const Property* p = first_property(*clip1)) {
            clip1->set_local_scale({p->scale.x, p->scale.y, 0});
            puzzle::set_sorting_order(*this, *clip1, p->sort_order);
        }
    }
    // A swap under way keeps its two pieces: its delayed check_fun still runs after the board
    // has closed, and must exchange their cells (they have glided over) and open the input lock.
    if (clip2) return;
    clip1 = nullptr;
}

// --- taps -----------------------------------------------------------------------------------

void swap_puzz::on_frame() {
    GameObject* tapped = tapped_object(*this);
    if (!tapped) return;
    mclip = tapped;
    Swapp();
}

void swap_puzz::Swapp() {
    if (!mclip) return;
    if (!first_property(*mclip)) {
        report_content_error(*this, "\"" + mclip->path() + "\" is not a piece of the puzzle");
        mclip = nullptr;
        return;
    }
    if (!clip1) {
        clip1 = mclip;
        const Vec3 s = clip1->local_scale();
        const Vec3 grown{s.x * kPulseGrowPercent / 100, s.y * kPulseGrowPercent / 100, s.z};
        scale_Sequence = runtime().tweens().sequence();
        scale_Sequence.append(scale_to(*clip1, grown, kPulseStep_s))
            .append(scale_to(*clip1, s, kPulseStep_s))
            .set_loops(-1, LoopType::Yoyo)
            .set_auto_kill(false);
        mclip = nullptr;
        puzzle::set_sorting_order(*this, *clip1, first_property(*clip1)->sort_order + kRaisedOrder);
        return;
    }
    if (mclip == clip1) return;  // the selected piece again: it goes on pulsing

    clip2 = mclip;
    scale_Sequence.kill();
    const Property* first = first_property(*clip1);
    clip1->set_local_scale({first->scale.x, first->scale.y, 0});
    input_lock(*this).close(input_hold_);

    const int32_t from = cell_of(*clip1);
    temp_arr = from >= 1 && from <= kCells ? &main_arr[size_t(from)] : nullptr;
    const bool neighbours = temp_arr && std::find(temp_arr->begin(), temp_arr->end(), cell_of(*clip2)) != temp_arr->end();
    if (!neighbours) {
        clip1 = nullptr;
        clip2 = nullptr;
        input_lock(*this).open_all();
        return;
    }
    const Vec3 p1 = clip1->local_position(), p2 = clip2->local_position();
    temp1 = {p1.x, p1.y};
    temp2 = {p2.x, p2.y};
    runtime().tweens().play(move_local_to(*clip1, {temp2.x, temp2.y, 0}, kGlide_s));
    runtime().tweens().play(move_local_to(*clip2, {temp1.x, temp1.y, 0}, kGlide_s));
    puzzle::set_sorting_order(*this, *clip2, first->sort_order + kRaisedOrder);
    runtime().invoke(*this, "check_fun", kCheckDelay_s);
}

void swap_puzz::check_fun() {
    // Only a swap's own delayed call finds both pieces set; a call from anywhere else (the
    // driver, a second call) has no swap to finish.
    if (!clip1 || !clip2) return;
    Property* a = first_property(*clip1);
    Property* b = first_property(*clip2);
    temp_val = a->val;
    a->val = b->val;
    b->val = temp_val;
    puzzle::set_sorting_order(*this, *clip1, a->sort_order);
    puzzle::set_sorting_order(*this, *clip2, b->sort_order);
    clip1 = nullptr;
    clip2 = nullptr;

    std::string vals;
    int32_t cnt = 0;
    for (int32_t i = 1; i <= total_obj; ++i) {
        GameObject* piece = object().child(numbered("b", i));
        const int32_t v = piece ? cell_of(*piece) : 0;
        vals += std::to_string(v) + ",";
        if (v == ans_arr[size_t(i - 1)]) ++cnt;
    }
    runtime().log().info(vals);
    runtime().log().info("cnt..." + std::to_string(cnt));
    runtime().log().info(cnt < total_obj ? "wrong" : "succues");
    if (cnt < total_obj) input_lock(*this).open_all();
    else set_active_at(*this, object(), "success", true);
    // Won after the board was closed: "success" waits for the next visit, and the lock stays
    // open for the menu that is showing now.
    if (!active()) input_lock(*this).open_all();
}

int32_t swap_puzz::cell_of(GameObject& piece) const {
    const Property* p = first_property(piece);
    return p ? p->val : 0;
}

}  // namespace tapland
