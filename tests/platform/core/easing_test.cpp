// The easing table: every curve starts at 0 and ends at 1; chosen values checked by hand.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/tween.hpp"

namespace tapland {
namespace {

// Checks ease_value against tables of cases, with no state shared between tests. One table runs
// each listed curve through its behaviour at and beyond the ends, and a second ties the out and
// in-out curves of a family to its in curve. Those ties only show that three curves agree with
// each other, so a third table pins some of them to numbers worked out separately. A last test
// samples two curves between the ends, where they rise above 1.
struct NamedEase {
    Ease ease;
    const char* name;
};

// Kept by hand: a curve missing from this list gets none of the EveryEase checks.
const NamedEase kAllEases[] = {
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
};

class EveryEase : public ::testing::TestWithParam<NamedEase> {};

TEST_P(EveryEase, StartsExactlyAtZeroAndEndsExactlyAtOne) {
    EXPECT_EQ(ease_value(GetParam().ease, 0.0f), 0.0f);
    EXPECT_EQ(ease_value(GetParam().ease, 1.0f), 1.0f);
}

// The margin of 0.01 over a step of 1e-4 allows an average slope of up to 100, so steep curves
// pass and only a jump fails.
TEST_P(EveryEase, StaysNearItsEndsJustInsideThem) {
    // A curve whose formula is wrong near an end (a sign, a missing "+ 1") jumps here.
    EXPECT_NEAR(ease_value(GetParam().ease, 1e-4f), 0.0f, 0.01f);
    EXPECT_NEAR(ease_value(GetParam().ease, 1 - 1e-4f), 1.0f, 0.01f);
}

// Without the clamp a curve would run on past its end: in-quad at 1.5 would give 2.25.
TEST_P(EveryEase, ClampsTimesOutsideZeroToOne) {
    EXPECT_EQ(ease_value(GetParam().ease, -0.5f), 0.0f);
    EXPECT_EQ(ease_value(GetParam().ease, 1.5f), 1.0f);
}

// The name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Easing, EveryEase, ::testing::ValuesIn(kAllEases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FamilyCase {
    // All three must belong to the same family, since the tests compare them with each other.
    Ease in, out, in_out;
    const char* name;
};

class EveryFamily : public ::testing::TestWithParam<FamilyCase> {};

// A half turn about (0.5, 0.5) gives out(t) = 1 - in(1 - t). For quad at 0.3, in(0.7) is 0.49, so
// out(0.3) is 0.51.
TEST_P(EveryFamily, OutIsTheInCurveTurnedAboutTheCentre) {
    const auto& f = GetParam();
    for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        EXPECT_NEAR(ease_value(f.out, t), 1 - ease_value(f.in, 1 - t), 1e-5f) << "t = " << t;
}

// The first half is in(2t) / 2 and the second 0.5 + out(2t - 1) / 2, so 0.2 reads the in curve at
// 0.4 and 0.8 reads the out curve at 0.6. For quad that gives 0.08 and 0.92.
TEST_P(EveryFamily, InOutIsTheInCurveThenTheOutCurveAtDoubleSpeed) {
    const auto& f = GetParam();
    EXPECT_NEAR(ease_value(f.in_out, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease_value(f.in_out, 0.2f), ease_value(f.in, 0.4f) / 2, 1e-6f);
    EXPECT_NEAR(ease_value(f.in_out, 0.8f), 0.5f + ease_value(f.out, 0.6f) / 2, 1e-6f);
}

// Linear has no in and out forms, so it is left out here.
INSTANTIATE_TEST_SUITE_P(Easing, EveryFamily,
                         ::testing::Values(FamilyCase{Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, "Quad"},
                                           FamilyCase{Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, "Cubic"},
                                           FamilyCase{Ease::InSine, Ease::OutSine, Ease::InOutSine, "Sine"},
                                           FamilyCase{Ease::InBack, Ease::OutBack, Ease::InOutBack, "Back"},
                                           FamilyCase{Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, "Elastic"},
                                           FamilyCase{Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, "Bounce"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
    Ease ease;
    float t;
    // Worked from the formula and not copied from ease_value, or the test would only compare the
    // code with itself.
    float expected;
};

class ChosenValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ChosenValues, MatchTheFormulaWorkedByHand) {
    EXPECT_NEAR(ease_value(GetParam().ease, GetParam().t), GetParam().expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Easing, ChosenValues,
    ::testing::Values(
        // out-quad: -t (t - 2)
        ValueCase{Ease::OutQuad, 0.25f, 0.4375f}, ValueCase{Ease::OutQuad, 0.5f, 0.75f},
        ValueCase{Ease::OutQuad, 0.75f, 0.9375f},
        ValueCase{Ease::InQuad, 0.5f, 0.25f}, ValueCase{Ease::OutCubic, 0.5f, 0.875f},
        ValueCase{Ease::Linear, 0.3f, 0.3f},
        // out-bounce, one case per row of the formula: 7.5625 t^2 ...
        ValueCase{Ease::OutBounce, 0.2f, 0.3025f},
        // ... 7.5625 (t - 1.5/2.75)^2 + 0.75, with t - 1.5/2.75 = -1/22 at t = 0.5
        ValueCase{Ease::OutBounce, 0.5f, 0.765625f},
        // ... 7.5625 (t - 2.25/2.75)^2 + 0.9375, with -1/55 at t = 0.8
        ValueCase{Ease::OutBounce, 0.8f, 0.94f},
        // ... 7.5625 (t - 2.625/2.75)^2 + 0.984375, with -1/220 at t = 0.95
        ValueCase{Ease::OutBounce, 0.95f, 0.98453125f},
        // the rows meet: at 1/2.75 the second row gives 7.5625 (0.5/2.75)^2 + 0.75 = 1
        ValueCase{Ease::OutBounce, 1 / 2.75f, 1.0f}));

TEST(Easing, BackOvershootsAndElasticSwingsPastTheEnd) {
    float back_max = 0, elastic_max = 0;
    // Samples 0.01 to 0.99 and leaves out the ends, which are pinned to 0 and 1 anyway. Dividing
    // by a float matters: with integers each sample would be taken at 0.
    for (int i = 1; i < 100; ++i) {
        back_max = std::max(back_max, ease_value(Ease::OutBack, i / 100.0f));
        elastic_max = std::max(elastic_max, ease_value(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_NEAR(back_max, 1.1f, 0.01f);  // the classic 1.70158 overshoots by about 10 %
    EXPECT_GT(elastic_max, 1.2f);
}

}  // namespace
}  // namespace tapland
