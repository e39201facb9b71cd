// The grown-ups gate on the game's own content: a product to read and work out before the
// grown-ups corner (and, for children, before every link out), refused without a word when the
// answer is wrong, too quick or beside the answers, locked after three refusals in a minute, and
// out of reach of a mashing child.
#include <gtest/gtest.h>

#include <set>

#include "ads/ad_network_controller.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/input.hpp"
#include "platform/core/ui.hpp"
#include "platform/core/ui_rect.hpp"
#include "shell/grownups_gate.hpp"
#include "tests/app/game_fixture.hpp"

namespace tapland {
namespace {

struct Gate : GameOnMenu {
    GrownupsGate* gate = nullptr;
    Gate() {
        rt->log().set_tracing(true);
        gate = rt->find("GrownUpsGate")->get<GrownupsGate>();
        log.lines.clear();
    }
    bool shown(const char* path) { return rt->find(path) && rt->find(path)->active_in_hierarchy(); }
    bool corner_open() { return shown("GrownUpsCorner/Credits"); }
    void tap_at(Vec2 px) {
        rt->input().queue_press(px);
        rt->step();
        rt->input().queue_release();
        rt->step();
    }
    void tap(const GameObject& o) { tap_at(rt->camera().world_to_screen(o.world_position())); }
    GameObject* wrong_answer() {
        for (GameObject* a : gate->answer_buttons)
            if (a != gate->right_answer()) return a;
        return nullptr;
    }
    // What a grown-up does: reads the question for a moment, then taps its answer.
    void answer_right() {
        rt->step_seconds(1.2);
        tap(*gate->right_answer());
    }
    std::string question() { return rt->find("GrownUpsGate/Ask/Question")->get<Text>()->text; }
    bool opened_url() {
        for (const LogLine& l : log.lines)
            if (l.text.rfind("open url ", 0) == 0) return true;
        return false;
    }
};

TEST_F(Gate, TheHoldAsksAProductWithFourNumberedAnswersAndTheRightOneOpensTheCorner) {
    rt->input().queue_press(rt->camera().world_to_screen(rt->find("Exit/GrownUps")->world_position()));
    rt->step_seconds(2.1);
    rt->input().queue_release();
    rt->step();
    ASSERT_TRUE(gate->asking());
    EXPECT_FALSE(corner_open());  // the hold alone no longer opens it

    int a = 0, b = 0;
    ASSERT_EQ(std::sscanf(question().c_str(), "Tap %d \xC3\x97 %d", &a, &b), 2) << question();
    std::set<std::string> numbers;
    for (GameObject* answer : gate->answer_buttons) numbers.insert(answer->child("Number")->get<Text>()->text);
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(gate->right_answer()->child("Number")->get<Text>()->text, std::to_string(a * b));

    answer_right();
    EXPECT_FALSE(gate->asking());
    EXPECT_TRUE(corner_open());
}

// A second tap on the right answer, a moment after the first (past the guard on what a tap has
// just revealed), lands on the corner that has opened: no part of an answer lies over one of its
// buttons.
TEST_F(Gate, ASecondTapOnTheRightAnswerOpensNothingInTheCorner) {
    for (int i = 0; i < 8; ++i) {  // the right answer in each of the four places, twice over
        gate->open();
        rt->step_seconds(1.2);
        GameObject& right = *gate->right_answer();
        // Near the bottom edge of the button, where a finger may well land.
        float top = 1e9f, bottom = -1e9f, x = 0;
        for (Vec2 corner : world_corners(right, right.get<Image>()->size)) {
            const Vec2 px = rt->camera().world_to_screen({corner.x, corner.y, 0});
            top = std::min(top, px.y);
            bottom = std::max(bottom, px.y);
            x += px.x / 4;
        }
        const Vec2 near_bottom{x, bottom - (bottom - top) * 0.05f};
        tap_at(near_bottom);
        ASSERT_TRUE(corner_open());
        rt->step_seconds(0.3);  // the second tap of a quick double tap
        tap_at(near_bottom);
        EXPECT_EQ(rt->dialogs().dialog(), nullptr) << right.path();
        EXPECT_TRUE(corner_open()) << right.path();
        EXPECT_FALSE(rt->ads().inspector_open()) << right.path();
        rt->find("GrownUpsCorner/Credits")->set_active(false);
    }
}

TEST_F(Gate, EveryOpeningAsksANewQuestionWithItsAnswersInAShuffledOrder) {
    std::string last;
    std::set<GameObject*> right_places;
    for (int i = 0; i < 20; ++i) {
        gate->open();
        EXPECT_NE(question(), last);
        last = question();
        right_places.insert(gate->right_answer());
        gate->close();
    }
    EXPECT_EQ(right_places.size(), 4u);  // the right answer is not always in the same place
}

// Each way of not answering right closes the gate and opens nothing; only the close button
// does not count towards the lock.
struct Refusal {
    const char* name;
    std::function<void(Gate&)> act;
    bool counts;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
struct Refusals : Gate, ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, CloseTheGateWithoutAHintAndOpenNothing) {
    const Refusal& r = GetParam();
    for (int i = 0; i < 3; ++i) {
        gate->open();
        r.act(*this);
        EXPECT_FALSE(gate->asking());
        EXPECT_FALSE(shown("GrownUpsGate/Ask"));
        EXPECT_FALSE(corner_open());
    }
    EXPECT_EQ(gate->locked(), r.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Refusals,
    ::testing::Values(Refusal{"AWrongAnswer", [](Gate& g) { g.rt->step_seconds(1.5); g.tap(*g.wrong_answer()); }, true},
                      Refusal{"TheRightAnswerTooSoonToHaveReadTheQuestion", [](Gate& g) { g.tap(*g.gate->right_answer()); }, true},
                      Refusal{"ATapBesideThePanel", [](Gate& g) { g.rt->step_seconds(1.5); g.tap_at({20, 360}); }, true},
                      Refusal{"TheCloseButton", [](Gate& g) { g.tap(*g.rt->find("GrownUpsGate/Ask/Close")); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gate, ThreeWrongAnswersInAMinuteLockItForAMinute) {
    auto wrong = [&] {
        gate->open();
        rt->step_seconds(1.5);
        tap(*wrong_answer());
    };
    // Two, then a pause longer than the minute, then one: no lock.
    wrong();
    wrong();
    rt->step_seconds(61);
    wrong();
    EXPECT_FALSE(gate->locked());
    wrong();
    wrong();
    ASSERT_TRUE(gate->locked());
    rt->step_seconds(57);  // the lock holds however it is asked
    gate->open();
    EXPECT_FALSE(gate->asking());
    rt->step_seconds(4);
    gate->open();
    ASSERT_TRUE(gate->asking());
    answer_right();
    EXPECT_TRUE(corner_open());
}

// A child mashing the screen: 1,000 taps at random points, a tenth to nine tenths of a second
// apart, and the gate asked again whenever it has closed and is not locked (a child who has held
// the button each time). The corner never opens; then a grown-up opens it.
TEST_F(Gate, RefusesAThousandRandomTapsAndOpensOnTheRightAnswer) {
    Random random(2027);
    int locks = 0;
    bool was_locked = false;
    for (int i = 0; i < 1000; ++i) {
        if (!gate->asking() && !gate->locked()) gate->open();
        rt->step_seconds(random.uniform(0.1f, 0.9f));
        tap_at({random.uniform(0, 1280), random.uniform(0, 720)});
        ASSERT_FALSE(corner_open()) << "tap " << i;
        locks += gate->locked() && !was_locked;
        was_locked = gate->locked();
    }
    EXPECT_GE(locks, 2);
    EXPECT_EQ(log.count("grown-ups gate: passed"), 0);
    rt->step_seconds(61);
    gate->open();
    answer_right();
    EXPECT_TRUE(corner_open());
}

TEST_F(Gate, StaysWhollyOnScreenFromFourByThreeToTwentyByNine) {
    gate->open();
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1600, 720}}) {
        rt->camera().set_viewport(w, h);
        std::vector<GameObject*> parts = gate->answer_buttons;
        parts.push_back(rt->find("GrownUpsGate/Ask/Close"));
        parts.push_back(rt->find("GrownUpsGate/Ask/Panel"));
        for (GameObject* p : parts)
            for (Vec2 corner : world_corners(*p, p->get<Image>()->size)) {
                const Vec2 px = rt->camera().world_to_screen({corner.x, corner.y, 0});
                EXPECT_TRUE(px.x >= 0 && px.y >= 0 && px.x <= float(w) && px.y <= float(h)) << p->path() << " at " << w << "x" << h;
            }
    }
}

// For children the rating page and the walkthrough video open only past the gate; under the
// plain rules they open at once.
struct LinkOut {
    const char* name;
    const char* op;
    std::optional<AdAudience> audience;  // empty: the content's (children)
    bool gated;
};
void PrintTo(const LinkOut& l, std::ostream* os) { *os << l.name; }
struct LinksOut : Gate, ::testing::WithParamInterface<LinkOut> {};

TEST_P(LinksOut, OpenOnlyPastTheGateForChildren) {
    const LinkOut& c = GetParam();
    rt->ads().set_audience_override(c.audience);
    auto* ads = rt->find("Ads")->get<AdNetworkController>();
    auto accept = [&] {
        if (c.op == std::string("Rating_Game")) ads->ask_for_rating();
        else ads->offer_walkthrough();
        rt->step();
        std::string error;
        ASSERT_TRUE(rt->dialogs().answer("accept", error)) << error;
        rt->step_seconds(0.5);
    };
    accept();
    EXPECT_EQ(gate->asking(), c.gated);
    EXPECT_EQ(opened_url(), !c.gated);
    if (!c.gated) return;
    rt->step_seconds(1.5);
    tap(*wrong_answer());
    EXPECT_FALSE(opened_url());
    accept();
    answer_right();
    EXPECT_TRUE(opened_url());
}

INSTANTIATE_TEST_SUITE_P(Links, LinksOut,
                         ::testing::Values(LinkOut{"RatingForChildren", "Rating_Game", std::nullopt, true},
                                           LinkOut{"WalkthroughForChildren", "ShowRewardedAds", std::nullopt, true},
                                           LinkOut{"RatingUnderThePlainRules", "Rating_Game", AdAudience::General, false},
                                           LinkOut{"WalkthroughUnderThePlainRules", "ShowRewardedAds", AdAudience::General, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland
