#include <cmath>
#include <numbers>

#include "platform/core/tween.hpp"

namespace tapland {

namespace {

// One row per easing family: its in-curve and out-curve, written as the classic (Penner) formulas
// so that the numbers match what artists tuned against. In-out is built from the two halves
// rather than stored, so every family gets the same in-out shape (back and elastic therefore
// use their plain constants in the in-out form, not Penner's separate in-out constants).
struct Family {
    float (*in)(float t);
    float (*out)(float t);
};

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;          // overshoot of the back family (about 10 %)
constexpr float kElastic = 2 * kPi / 3;    // angular step of the elastic family

float linear(float t) { return t; }

float in_quad(float t) { return t * t; }
float out_quad(float t) { return -t * (t - 2); }

float in_cubic(float t) { return t * t * t; }
float out_cubic(float t) {
    const float u = t - 1;
    return u * u * u + 1;
}

float in_sine(float t) { return 1 - std::cos(t * kPi / 2); }
float out_sine(float t) { return std::sin(t * kPi / 2); }

float in_back(float t) { return t * t * ((kBack + 1) * t - kBack); }
float out_back(float t) {
    const float u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}

float in_elastic(float t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic); }
float out_elastic(float t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1; }

float out_bounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        const float u = t - 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (t < 2.5f / d) {
        const float u = t - 2.25f / d;
        return n * u * u + 0.9375f;
    }
    const float u = t - 2.625f / d;
    return n * u * u + 0.984375f;
}
float in_bounce(float t) { return 1 - out_bounce(1 - t); }

enum FamilyIndex { kLinear, kQuad, kCubic, kSine, kBackF, kElasticF, kBounce };

constexpr Family kFamilies[] = {
    {linear, linear},
    {in_quad, out_quad},
    {in_cubic, out_cubic},
    {in_sine, out_sine},
    {in_back, out_back},
    {in_elastic, out_elastic},
    {in_bounce, out_bounce},
};

enum class Form { In, Out, InOut };

struct Entry {
    FamilyIndex family;
    Form form;
};

// Indexed by Ease; the order must follow the enum in tween.hpp.
constexpr Entry kEases[] = {
    {kLinear, Form::In},
    {kQuad, Form::In},      {kQuad, Form::Out},      {kQuad, Form::InOut},
    {kCubic, Form::In},     {kCubic, Form::Out},     {kCubic, Form::InOut},
    {kSine, Form::In},      {kSine, Form::Out},      {kSine, Form::InOut},
    {kBackF, Form::In},     {kBackF, Form::Out},     {kBackF, Form::InOut},
    {kElasticF, Form::In},  {kElasticF, Form::Out},  {kElasticF, Form::InOut},
    {kBounce, Form::In},    {kBounce, Form::Out},    {kBounce, Form::InOut},
};
static_assert(std::size(kEases) == size_t(Ease::InOutBounce) + 1, "one row per Ease");

}  // namespace

float ease_value(Ease e, float t) {
    // The ends are exact for every curve, so a finished tween lands exactly on its target
    // (elastic and bounce would otherwise miss 1 by a rounding step).
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    const auto index = size_t(e);
    if (index >= std::size(kEases)) return t;
    const Entry entry = kEases[index];
    const Family& f = kFamilies[entry.family];
    switch (entry.form) {
    case Form::In: return f.in(t);
    case Form::Out: return f.out(t);
    case Form::InOut: return t < 0.5f ? f.in(2 * t) / 2 : 0.5f + f.out(2 * t - 1) / 2;
    }
    return t;
}

}  // namespace tapland
