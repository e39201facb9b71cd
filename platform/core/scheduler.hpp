#pragma once
// Delayed calls by name and timed routines, the runtime's phase 5: first the calls whose time
// has come, then the routines whose wait is over (see runtime.hpp for the frame and its times).
//
// - A delayed call runs in the first frame whose time is at or after its due time; calls asked
//   for while the phase runs wait for the next frame, so a zero delay cannot loop. Calls due at
//   the same time run in the order they were asked for. They are never cancelled.
// - A routine belongs to the component that started it and ends (is destroyed, never resumed)
//   when that component's object is deactivated. A routine that throws writes one error line
//   naming its owner and ends; the game goes on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/routine.hpp"

namespace tapland {

class RuntimeServices;

class Scheduler {
public:
    explicit Scheduler(RuntimeServices& runtime);
    ~Scheduler();  // destroys the routines still waiting
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // --- delayed calls ---
    // Queues `op` on `target` for game time `due_s`.
    void call_at(double due_s, Component& target, const OpDesc& op, OpArg arg);
    // Queues a step of C++'s own for game time `due_s`, in the same order as calls by name.
    void call_at(double due_s, Component& target, std::function<void()> step);
    // Runs the calls due by the runtime's current time.
    void run_delayed();

    // --- routines ---
    // Takes the routine over and runs it at once up to its first wait.
    void start(Component& owner, Routine routine);
    // Resumes the routines whose wait is over at the runtime's current frame and time.
    void run_routines();
    // Ends the routines owned by components of `o` (it was deactivated).
    void end_routines_of(const GameObject& o);
    size_t routine_count() const { return routines_.size(); }
    // The earliest game time a call or a routine's timed wait is due (+infinity for none);
    // empty while a routine waits for the next frame.
    std::optional<double> next_due_s() const;

    // Drops every call and routine (the scene is replaced).
    void clear();

    // The runtime whose routine runs right now, for the awaitables of routine.hpp.
    static RuntimeServices* resuming();

private:
    struct Delayed {
        double due_s;
        uint64_t order;
        Component* target;
        const OpDesc* op;  // null for a step of C++'s own
        OpArg arg;
        std::function<void()> step;
    };
    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
        bool ended = false;    // the owner went inactive; never resumed again
        bool running = false;  // on the stack right now
    };
    RoutineEntry* find(Routine::Handle h);
    void run_step(Routine::Handle h);
    void resume(Routine::Handle h);
    void report_failure(const RoutineEntry& e, Routine::Handle h);

    RuntimeServices& runtime_;
    std::vector<Delayed> delayed_;
    uint64_t delayed_order_ = 0;
    std::vector<RoutineEntry> routines_;
};

}  // namespace tapland
