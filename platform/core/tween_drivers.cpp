// The factory functions: one Driver per kind of property. Every driver reads its start value in
// start() (called when the tween starts playing, never when it is built) and lands exactly on its
// target when the eased fraction is 1, so chained tweens on one property meet without a seam.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/tween.hpp"

namespace tapland {

namespace {

Vec3 lerp_to(const Vec3& start, const Vec3& change, const Vec3& end, float eased) {
    if (eased == 1) return end;
    return start + change * eased;
}

// Position and scale: plain per-component interpolation.
template <Vec3 (GameObject::*Get)() const, void (GameObject::*Set)(const Vec3&)>
class Vec3Driver final : public TweenSpec::Driver {
public:
    Vec3Driver(GameObject& target, const Vec3& end) : target_(target), end_(end) {}
    void start() override {
        start_ = (target_.*Get)();
        change_ = end_ - start_;
    }
    void apply(float eased) override { (target_.*Set)(lerp_to(start_, change_, end_, eased)); }
    std::shared_ptr<Driver> clone() const override { return std::make_shared<Vec3Driver>(*this); }

private:
    GameObject& target_;
    Vec3 end_, start_{}, change_{};
};

// wrap_degrees, without its fmod for the common case of an angle already in range.
float in_turn(float deg) { return deg >= 0 && deg < 360 ? deg : wrap_degrees(deg); }

// The per-axis change the shortest way: target mod 360 (sign kept) minus the start in [0, 360),
// folded into [-180, 180]; exactly 180 keeps its sign so that a half turn asked for as -180 turns
// the other way from one asked for as 180.
float shortest_change(float start_deg, float target_deg) {
    float change = std::fmod(target_deg, 360.0f) - start_deg;
    if (change > 180) change -= 360;
    if (change < -180) change += 360;
    return change;
}

// Rotation: euler angles interpolated per axis (not slerp), so a card turned about y sweeps y only.
template <Vec3 (GameObject::*Get)() const, void (GameObject::*Set)(const Vec3&)>
class EulerDriver final : public TweenSpec::Driver {
public:
    EulerDriver(GameObject& target, const Vec3& end_deg) : target_(target), target_deg_(end_deg) {}
    void start() override {
        const Vec3 now = (target_.*Get)();
        start_ = {wrap_degrees(now.x), wrap_degrees(now.y), wrap_degrees(now.z)};
        change_ = {shortest_change(start_.x, target_deg_.x), shortest_change(start_.y, target_deg_.y),
                   shortest_change(start_.z, target_deg_.z)};
        end_ = {wrap_degrees(target_deg_.x), wrap_degrees(target_deg_.y), wrap_degrees(target_deg_.z)};
    }
    void apply(float eased) override {
        const Vec3 e = lerp_to(start_, change_, end_, eased);
        (target_.*Set)({in_turn(e.x), in_turn(e.y), in_turn(e.z)});
    }
    std::shared_ptr<Driver> clone() const override { return std::make_shared<EulerDriver>(*this); }

private:
    GameObject& target_;
    Vec3 target_deg_;
    Vec3 start_{}, change_{}, end_{};
};

class FloatDriver final : public TweenSpec::Driver {
public:
    FloatDriver(std::function<float()> get, std::function<void(float)> set, float end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void start() override {
        start_ = get_ ? get_() : 0.0f;
        change_ = end_ - start_;
    }
    void apply(float eased) override {
        if (set_) set_(eased == 1 ? end_ : start_ + change_ * eased);
    }
    std::shared_ptr<Driver> clone() const override { return std::make_shared<FloatDriver>(*this); }

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    float end_, start_ = 0, change_ = 0;
};

// A shake: offsets from the local position read at start-up, visited one after the other with
// linear motion; the last offset is zero.
class ShakeDriver final : public TweenSpec::Driver {
public:
    ShakeDriver(GameObject& target, std::vector<Vec3> offsets, std::vector<float> segment_ends, bool snapping)
        : target_(target), offsets_(std::move(offsets)), ends_(std::move(segment_ends)), snapping_(snapping) {}
    void start() override { origin_ = target_.local_position(); }
    void apply(float t) override {
        if (offsets_.empty()) return;  // duration 0: a shake that does nothing
        Vec3 offset = offset_at(std::clamp(t, 0.0f, 1.0f));
        if (snapping_) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        target_.set_local_position(origin_ + offset);
    }
    // The copy keeps the waypoints: they were drawn once, when the shake was built.
    std::shared_ptr<Driver> clone() const override { return std::make_shared<ShakeDriver>(*this); }

private:
    Vec3 offset_at(float t) const {
        if (t >= 1) return {};
        // Waypoints are few (vibrato * duration); a scan is cheaper than a search.
        size_t k = 0;
        while (k + 1 < ends_.size() && t > ends_[k]) ++k;
        const float begin = k == 0 ? 0.0f : ends_[k - 1];
        const Vec3 from = k == 0 ? Vec3{} : offsets_[k - 1];
        const float span = ends_[k] - begin;
        const float u = span > 0 ? std::clamp((t - begin) / span, 0.0f, 1.0f) : 1.0f;
        return from + (offsets_[k] - from) * u;
    }

    GameObject& target_;
    std::vector<Vec3> offsets_;
    std::vector<float> ends_;  // cumulative fraction of the duration at the end of each segment
    bool snapping_;
    Vec3 origin_{};
};

float clamp_abs(float v, float limit) {
    const float l = std::fabs(limit);
    return std::clamp(v, -l, l);
}

}  // namespace

TweenSpec scale_to(GameObject& target, const Vec3& scale, float duration_s) {
    using D = Vec3Driver<&GameObject::local_scale, &GameObject::set_local_scale>;
    return TweenSpec::make(std::make_shared<D>(target, scale), duration_s);
}

TweenSpec move_local_to(GameObject& target, const Vec3& position, float duration_s) {
    using D = Vec3Driver<&GameObject::local_position, &GameObject::set_local_position>;
    return TweenSpec::make(std::make_shared<D>(target, position), duration_s);
}

TweenSpec move_world_to(GameObject& target, const Vec3& position, float duration_s) {
    using D = Vec3Driver<&GameObject::world_position, &GameObject::set_world_position>;
    return TweenSpec::make(std::make_shared<D>(target, position), duration_s);
}

TweenSpec rotate_world_to(GameObject& target, const Vec3& euler_deg, float duration_s) {
    using D = EulerDriver<&GameObject::world_euler, &GameObject::set_world_euler>;
    return TweenSpec::make(std::make_shared<D>(target, euler_deg), duration_s);
}

TweenSpec rotate_local_to(GameObject& target, const Vec3& euler_deg, float duration_s) {
    using D = EulerDriver<&GameObject::local_euler, &GameObject::set_local_euler>;
    return TweenSpec::make(std::make_shared<D>(target, euler_deg), duration_s);
}

TweenSpec float_to(std::function<float()> get, std::function<void(float)> set, float target, float duration_s) {
    return TweenSpec::make(std::make_shared<FloatDriver>(std::move(get), std::move(set), target), duration_s);
}

TweenSpec shake_position(GameObject& target, const Shake& shake, Random& random) {
    const auto& [duration_s, strength, vibrato, randomness_deg, snapping, fade_out] = shake;
    std::vector<Vec3> offsets;
    std::vector<float> ends;
    if (duration_s > 0) {
        // The small epsilon keeps products such as 10 * 0.7f (6.9999995) from losing a waypoint.
        const int n = std::max(2, int(std::floor(double(vibrato) * duration_s + 1e-4)));
        const float r = std::fabs(randomness_deg);

        // Segment i (from 1) lasts i units with fade-out, 1 unit without, scaled to the duration.
        const double total = fade_out ? n * (n + 1) / 2.0 : double(n);
        double sum = 0;
        for (int i = 1; i <= n; ++i) {
            sum += fade_out ? i : 1;
            ends.push_back(float(sum / total));
        }
        ends.back() = 1;

        float magnitude = strength.length();
        const float decay = magnitude / n;
        float angle = random.uniform(0, 360);
        for (int i = 0; i < n - 1; ++i) {
            if (i > 0) angle = angle - 180 + random.uniform(-r, r);
            const float turn = random.uniform(-r, r);
            const float a = angle * std::numbers::pi_v<float> / 180;
            Vec3 v = quat_from_euler({0, turn, 0}).rotate(Vec3{std::cos(a), std::sin(a), 0} * magnitude);
            v = {clamp_abs(v.x, strength.x), clamp_abs(v.y, strength.y), clamp_abs(v.z, strength.z)};
            const float len = v.length();
            offsets.push_back(len > 0 ? v * (magnitude / len) : Vec3{});
            if (fade_out) magnitude -= decay;
        }
        offsets.push_back({});  // ends exactly where it started
    }
    auto driver = std::make_shared<ShakeDriver>(target, std::move(offsets), std::move(ends), snapping);
    return TweenSpec::make(std::move(driver), duration_s, /*linear_motion=*/true);
}

}  // namespace tapland
