// One tween update over many running tweens: 10,000 standalone tweens, and 1,000 sequences of
// five children shaped like the boards' pulses and wobbles. The budget is well under 1 ms per
// update on one core; both loop endlessly, so every iteration does the full work.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/runtime.hpp"
#include "platform/core/tween.hpp"

namespace tapland {
namespace {

constexpr float kFrame = 1 / 60.0f;

struct Scene {
    ComponentRegistry registry;
    Runtime rt{registry};
    Tweens tweens;

    std::vector<GameObject*> items(int count) {
        std::vector<GameObject*> out;
        out.reserve(count);
        for (int i = 0; i < count; ++i) out.push_back(&rt.root().add_child("b" + std::to_string(i + 1)));
        return out;
    }
};

void UpdateOfTenThousandRunningTweens(benchmark::State& state) {
    Scene s;
    int k = 0;
    for (GameObject* o : s.items(10'000)) {
        // A mix of the properties the boards drive, each looping for ever.
        const float d = 0.3f + 0.001f * float(k % 100);
        switch (k++ % 3) {
        case 0: s.tweens.play(scale_to(*o, {1.15f, 1.15f, 1}, d).loops(-1, LoopType::Yoyo)); break;
        case 1: s.tweens.play(move_local_to(*o, {1, 2, 0}, d).loops(-1, LoopType::Yoyo)); break;
        default: s.tweens.play(rotate_local_to(*o, {0, 0, 20}, d).loops(-1, LoopType::Yoyo)); break;
        }
    }
    s.tweens.update(kFrame);  // start-up: start values are read once, outside the timed loop
    for (auto _ : state) s.tweens.update(kFrame);
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(UpdateOfTenThousandRunningTweens)->Unit(benchmark::kMicrosecond);

void UpdateOfThousandRunningSequences(benchmark::State& state) {
    Scene s;
    for (GameObject* o : s.items(1'000)) {
        // Pulse up and down, a wobble left and right and back, a little hop under it all.
        TweenHandle seq = s.tweens.sequence();
        seq.append(scale_to(*o, {1.15f, 1.15f, 1}, 0.2f))
            .append(scale_to(*o, {1, 1, 1}, 0.2f))
            .append(rotate_local_to(*o, {0, 0, 10}, 0.1f))
            .append(rotate_local_to(*o, {0, 0, -10}, 0.2f))
            .insert(0, move_local_to(*o, {0, 0.3f, 0}, 0.35f))
            .set_loops(-1, LoopType::Yoyo);
    }
    s.tweens.update(kFrame);
    for (auto _ : state) s.tweens.update(kFrame);
    state.SetItemsProcessed(state.iterations() * 1'000);
}
BENCHMARK(UpdateOfThousandRunningSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapland
