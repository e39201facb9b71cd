#include "boards/find/memory_cards.hpp"

#include <array>

#include "boards/find/find_items.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/countdown_label.hpp"
#include "shell/effects.hpp"
#include "shell/game_state.hpp"

namespace tapland {

namespace {
constexpr int32_t kFirstCard = 2;  // the cards are "b2" to "b7"; "b1" only grows and shrinks
constexpr int32_t kLastCard = 7;

// The order in which the passes turn the cards.
constexpr std::array<int32_t, 6> kOpenOrder{5, 3, 7, 2, 6, 4};
constexpr std::array<int32_t, 6> kCloseOrder{4, 6, 7, 2, 3, 5};
// Second half (back to flat) of each card's face-down turn, in kCloseOrder: 3.4 s in all.
constexpr std::array<float, 6> kCloseBack_s{0.3f, 0.3f, 0.2f, 0.2f, 0.3f, 0.3f};
constexpr float kPassTurn_s = 0.3f;  // each half of a card's turn in a pass
constexpr float kTapTurn_s = 0.5f;   // each half of a tapped card's turn

constexpr float kGrow_s = 1.0f;              // cards, "b1" and the target grow and shrink in 1 s
constexpr double kOpenDelay_s = 1.0;         // entry to the face-up pass
constexpr double kMemorise_s = 5.0;          // play_deal: lock, then the countdown after 5 s
constexpr double kCountdown_s = CountdownLabel::kStart_s;  // the countdown, then the face-down pass
constexpr double kCloseToAsk_s = 3.5;        // the face-down pass, then the target grows
constexpr double kAskToUnlock_s = 1.1;       // the target has grown: the child may tap
constexpr double kAnswerSound_s = 0.5;       // "good job" or "wrong" after the tap
constexpr double kNextDeal_s = 3.0;          // a right tap to the cleared table
constexpr double kRetry_s = 2.5;             // a wrong tap to the lock opening again
constexpr double kNewPictures_s = 1.5;       // the table is cleared: new pictures and places
constexpr double kRegrow_s = 1.0;            // new pictures to the cards growing again
constexpr double kNextFaceUp_s = 3.0;        // the next deal's face-up pass after next_deal
constexpr float kMarkerBelow = 1.0f;         // world units from a right card down to the marker

constexpr Vec3 kFlat{0, 0, 0};
constexpr Vec3 kEdgeOn{0, 90, 0};
constexpr Vec3 kShown{1, 1, 1};
constexpr Vec3 kHidden{0, 0, 0};

std::string card(int32_t k) { return numbered("b", k); }
std::string face(int32_t k) { return card(k) + "/" + numbered("ans", k); }
}  // namespace

// --- content check --------------------------------------------------------------------------

std::string validate_memory_cards(const MemoryCards& b) {
    if (b.pictures.size() < size_t(MemoryCards::kPictures))
        return "images_change_arr needs " + std::to_string(MemoryCards::kPictures) +
               " pictures (indices 0 to 35, the first deal's and every later target's); it has " +
               std::to_string(b.pictures.size());
    BoardNeeds needs(b);
    needs.numbered(b.object(), "b", 1, kLastCard, "the frame and the cards").object(b.object(), "ans1");
    for (int32_t k = kFirstCard; k <= kLastCard; ++k) needs.object(b.object(), face(k));
    return needs.object(b.object(), "timer").object(b.object(), "Time_Text").problem();
}

const ComponentType& MemoryCards::describe() {
    using field_codec::Codec;
    static const ComponentType t =
        TypeBuilder<MemoryCards>("find_same_obj")
            .field("images_change_arr", &MemoryCards::pictures)
            .readonly("mclip1", [](const MemoryCards& b) { return Codec<GameObject*>::print(b.shared().judged_card); })
            .readonly("currunt_obj", [](const MemoryCards& b) { return Codec<GameObject*>::print(b.shared().tapped_card); })
            .readonly("Global", [](const MemoryCards& b) { return Codec<GameController*>::print(b.shared().controller); })
            .readonly("scale_Sequence", &MemoryCards::face_up_pass)
            .readonly("scale_Sequence1", &MemoryCards::face_down_pass)
            .readonly("rand_val", &MemoryCards::target_index)
            .readonly("main_clip", &MemoryCards::marker_position)
            .readonly("Current_val", &MemoryCards::tapped_number)
            .op("open_ani", &MemoryCards::turn_face_up)
            .op("close_ani", &MemoryCards::turn_face_down)
            .op("cor_ans", &MemoryCards::praise)
            .op("wrong_ans", &MemoryCards::say_wrong)
            .op("find_same", &MemoryCards::judge_card)
            .op("suc_click", &MemoryCards::clear_table)
            .op("open_all", &MemoryCards::grow_cards)
            .op("next_image_level", &MemoryCards::deal_pictures)
            .op("next_level", &MemoryCards::next_deal)
            .op("moue_on", &MemoryCards::allow_taps_again)
            .validate(validate_memory_cards)
            .build();
    return t;
}

// --- helpers --------------------------------------------------------------------------------

namespace {
// A card turn: edge-on, the face shown or hidden at once, flat again; appended to `seq`.
void append_turn(const Component& board, TweenHandle& seq, int32_t k, const Vec3& face_scale, float to_edge_s,
                 float back_s) {
    GameObject* c = find_or_report(board, board.object(), card(k));
    GameObject* f = find_or_report(board, board.object(), face(k));
    if (!c || !f) return;
    seq.append(rotate_world_to(*c, kEdgeOn, to_edge_s))
        .append(scale_to(*f, face_scale, 0))
        .append(rotate_world_to(*c, kFlat, back_s));
}

// Plays a tween on the object at `path` below the board; a missing object is reported.
template <class Make>
void play_at(const Component& board, std::string_view path, Make make) {
    if (GameObject* o = find_or_report(board, board.object(), path)) board.runtime().tweens().play(make(*o));
}

// Every card flat with its face hidden, at once.
TweenHandle hide_faces_now(const Component& board) {
    TweenHandle seq = board.runtime().tweens().sequence();
    for (int32_t k : kCloseOrder) append_turn(board, seq, k, kHidden, 0, 0);
    return seq;
}

// Cards "b2" to "b7" vanish and lie flat, at once.
void cards_gone_now(const Component& board) {
    for (int32_t k = kFirstCard; k <= kLastCard; ++k) {
        if (GameObject* c = find_or_report(board, board.object(), card(k))) {
            c->set_local_scale(kHidden);
            board.runtime().tweens().play(rotate_world_to(*c, kFlat, 0));
        }
    }
}

void show_countdown(const Component& board, bool shown) {
    set_active_at(board, board.object(), "timer", shown);
    set_active_at(board, board.object(), "Time_Text", shown);
}
}  // namespace

MemoryCardsShared& MemoryCards::shared() const { return run_state<MemoryCardsShared>(*this); }

Random& MemoryCards::random() {
    if (!random_) random_.emplace(runtime().make_random());
    return *random_;
}

// --- lifecycle ------------------------------------------------------------------------------

void MemoryCards::on_created() {
    target_index = 1;
    random();
}

void MemoryCards::on_started() {
    shared().controller = find_controller(*this);
    input_lock(*this).close(input_hold_);
}

void MemoryCards::on_activated() {
    input_lock(*this).close(input_hold_);
    cards_gone_now(*this);
    for (int32_t k = 1; k <= kLastCard; ++k)
        play_at(*this, card(k), [](GameObject& o) { return scale_to(o, kShown, kGrow_s); });
    face_down_pass = hide_faces_now(*this);
    face_up_pass.kill();
    invoke_in_visit(*this, &MemoryCards::turn_face_up, kOpenDelay_s);
    runtime().start_routine(*this, play_deal());
}

void MemoryCards::on_deactivated() {
    if (GameController* game = controller()) {
        game->stop_sound("card_multi");
        game->stop_sound("count");
    }
    play_at(*this, "ans1", [](GameObject& o) { return rotate_world_to(o, kFlat, 0); });
    cards_gone_now(*this);
    show_countdown(*this, false);
    play_at(*this, "ans1", [](GameObject& o) { return scale_to(o, kHidden, 0); });
    face_down_pass = hide_faces_now(*this);
    face_up_pass.kill();
    // The right card's marker goes with the board: the next deal that would have hidden it
    // belongs to this visit and is dropped with it, and so is the wait for it.
    if (GameController* game = controller()) set_active_ref(*this, game->correct_mark, "Global.correct_click", false);
    found_card_ = 0;
    // A card tapped in the back control's wait closed the lock, and the routine that would
    // open it ends here: the menu and the next board get it open (the next deal locks it again).
    input_lock(*this).open_all();
}

Routine MemoryCards::play_deal() {
    input_lock(*this).close(input_hold_);
    co_await wait_seconds(kMemorise_s);
    show_countdown(*this, true);
    if (GameController* game = controller()) game->play_sound("count");
    co_await wait_seconds(kCountdown_s);
    // The countdown is over: its display goes with it rather than standing at zero while the
    // child looks for the card.
    show_countdown(*this, false);
    turn_face_down();
    co_await wait_seconds(kCloseToAsk_s);
    if (GameController* game = controller()) game->play_sound("open_obj");
    play_at(*this, "ans1", [](GameObject& o) { return scale_to(o, kShown, kGrow_s); });
    if (GameController* game = controller()) reopen_input_after(*game, input_hold_, kAskToUnlock_s);
}

// --- the passes -----------------------------------------------------------------------------

// The passes are steps of the visit that asked for them and never come after the board was
// left; called by name from anywhere else while the board is closed, they leave the lock alone:
// it belongs to whatever is open now (the menu, another board).
void MemoryCards::turn_face_up() {
    lock_while_open();
    if (GameController* game = controller()) game->play_sound("card_multi");
    face_up_pass = runtime().tweens().sequence();
    for (int32_t k : kOpenOrder) append_turn(*this, face_up_pass, k, kShown, kPassTurn_s, kPassTurn_s);
    lock_while_open();
}

void MemoryCards::lock_while_open() {
    if (active()) input_lock(*this).close(input_hold_);
}

void MemoryCards::turn_face_down() {
    lock_while_open();
    if (GameController* game = controller()) game->play_sound("card_multi");
    face_down_pass = runtime().tweens().sequence();
    for (size_t i = 0; i < kCloseOrder.size(); ++i)
        append_turn(*this, face_down_pass, kCloseOrder[i], kHidden, kPassTurn_s, kCloseBack_s[i]);
}

// --- taps -----------------------------------------------------------------------------------

void MemoryCards::on_frame() {
    GameObject* hit = tapped_object(*this);
    if (!hit || found_card_ != 0) return;
    shared().tapped_card = hit;
    judge_card();
}

void MemoryCards::judge_card() {
    MemoryCardsShared& taps = shared();
    taps.judged_card = taps.tapped_card;
    if (!taps.judged_card) return;
    input_lock(*this).open_all();
    GameObject& tapped = *taps.judged_card;
    const std::optional<int32_t> number = item_number(tapped.name());
    const ItemProperty* p = first_property(tapped);
    if (!number || !p) {
        report_content_error(*this, "\"" + tapped.path() + "\" is not a card (a name like \"b2\" and a Property)");
        return;
    }
    tapped_number = *number;
    GameObject* shown = find_or_report(*this, tapped, numbered("ans", tapped_number));
    if (!shown) return;
    auto turn = [&](const Vec3& face_scale) {
        face_down_pass.append(rotate_world_to(tapped, kEdgeOn, kTapTurn_s))
            .append(scale_to(*shown, face_scale, 0))
            .append(rotate_world_to(tapped, kFlat, kTapTurn_s));
    };

    if (GameController* game = controller()) game->play_sound("card_sing");
    face_down_pass = runtime().tweens().sequence();
    turn(kShown);
    if (p->flag == 1) {
        found_card_ = tapped_number;
        marker_position = tapped.world_position();
        marker_position.y -= kMarkerBelow;
        if (GameController* game = controller()) {
            set_active_ref(*this, game->correct_mark, "Global.correct_click", true);
            if (game->correct_mark) game->correct_mark->set_world_position(marker_position);
        }
        invoke_in_visit(*this, &MemoryCards::praise, kAnswerSound_s);
        invoke_in_visit(*this, &MemoryCards::next_deal, kNextDeal_s);
        input_lock(*this).close(input_hold_);
    } else {
        invoke_in_visit(*this, &MemoryCards::say_wrong, kAnswerSound_s);
        turn(kHidden);
        input_lock(*this).close(input_hold_);
        invoke_in_visit(*this, &MemoryCards::allow_taps_again, kRetry_s);
    }
}

void MemoryCards::praise() {
    if (GameController* game = controller()) game->play_sound("good job");
}

void MemoryCards::say_wrong() {
    if (GameController* game = controller()) game->play_sound("wrong");
}

void MemoryCards::allow_taps_again() { input_lock(*this).release(input_hold_); }

// --- the next deal --------------------------------------------------------------------------

void MemoryCards::next_deal() {
    if (GameController* game = controller()) set_active_ref(*this, game->correct_mark, "Global.correct_click", false);
    clear_table();
    invoke_in_visit(*this, &MemoryCards::turn_face_up, kNextFaceUp_s);
    runtime().start_routine(*this, play_deal());
}

void MemoryCards::clear_table() {
    for (int32_t k = 1; k <= 6; ++k)
        play_at(*this, card(k), [](GameObject& o) { return rotate_world_to(o, kFlat, 0); });
    for (int32_t k = 1; k <= kLastCard; ++k)
        play_at(*this, card(k), [](GameObject& o) { return scale_to(o, kHidden, kGrow_s); });
    play_at(*this, "ans1", [](GameObject& o) { return scale_to(o, kHidden, kGrow_s); });
    show_countdown(*this, false);
    // The face of the card found goes; it, not the last card tapped, carries the target.
    const int32_t found = found_card_ != 0 ? found_card_ : tapped_number;
    found_card_ = 0;
    play_at(*this, card(found) + "/ans2", [](GameObject& o) { return scale_to(o, kHidden, 0); });
    invoke_in_visit(*this, &MemoryCards::deal_pictures, kNewPictures_s);
}

void MemoryCards::deal_pictures() {
    // After the last index the targets start over at the first one a code deal uses, so a long
    // game never reads past the pool.
    target_index = target_index + 1 >= kPictures ? kFirstCodeDeal : target_index + 1;

    std::vector<int32_t> indices(kPictures);
    for (int32_t i = 0; i < kPictures; ++i) indices[size_t(i)] = i;
    const int32_t target_entry = indices[size_t(target_index)];
    const Picture target = find::picture_at(*this, pictures, "images_change_arr", target_index);
    set_sprite_at(*this, "ans1", target);
    set_sprite_at(*this, face(kFirstCard), target);

    std::vector<int32_t> other;
    for (int32_t i = 0; i < kPictures; ++i)
        if (i != target_entry) other.push_back(indices[size_t(i)]);
    find::shuffle_from_one(other, random());
    for (int32_t k = 0; k < 5; ++k)
        set_sprite_at(*this, face(k + 3),
                            find::picture_at(*this, pictures, "images_change_arr", other[size_t(k + 1)]));

    std::vector<Vec3> places{kFlat};
    std::array<GameObject*, 5> moved{};
    for (int32_t k = kFirstCard; k <= 6; ++k) {
        moved[size_t(k - kFirstCard)] = find_or_report(*this, object(), card(k));
        places.push_back(moved[size_t(k - kFirstCard)] ? moved[size_t(k - kFirstCard)]->local_position() : kFlat);
    }
    find::shuffle_from_one(places, random());
    for (size_t i = 0; i < moved.size(); ++i)
        if (moved[i]) moved[i]->set_local_position(places[i + 1]);

    invoke_in_visit(*this, &MemoryCards::grow_cards, kRegrow_s);
}

void MemoryCards::grow_cards() {
    for (int32_t k = 1; k <= kLastCard; ++k)
        play_at(*this, card(k), [](GameObject& o) { return scale_to(o, kShown, kGrow_s); });
}

}  // namespace tapland
