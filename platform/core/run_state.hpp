#pragma once
// State that belongs to one run of the game rather than to one component: what several
// components of a kind share (the input lock, the activity last opened), or what must outlive a
// scene (what a grown-up unlocked). The runtime owns one store; a game layer type T is made on
// first use and lives as long as the runtime.
//
// A new scene calls T::new_scene() where T has one (what pointed into the old tree goes, what
// lasts the run stays); a type without one keeps everything across scenes.

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace tapland {

class Component;

class RunStates {
public:
    template <class T>
    T& get() {
        Entry& e = states_[std::type_index(typeid(T))];
        if (!e.state) {
            auto made = std::make_shared<T>();
            if constexpr (requires(T& t) { t.new_scene(); }) e.new_scene = [s = made.get()] { s->new_scene(); };
            e.state = std::move(made);
        }
        return *static_cast<T*>(e.state.get());
    }

    // A new scene is about to be built.
    void new_scene() {
        for (auto& [type, e] : states_)
            if (e.new_scene) e.new_scene();
    }

private:
    struct Entry {
        std::shared_ptr<void> state;
        std::function<void()> new_scene;
    };
    std::map<std::type_index, Entry> states_;
};

// The store of the runtime the component belongs to (defined with the runtime).
RunStates& run_states(const Component& c);

// The component's run state of type T: run_state<GameState>(*this).
template <class T>
T& run_state(const Component& c) {
    return run_states(c).get<T>();
}

}  // namespace tapland
