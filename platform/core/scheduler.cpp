/*
 * Runs queued calls and coroutine routines against the runtime's game clock. Work enters through
 * call_at and start, and run_delayed and run_routines carry out what is due. A routine's wait is
 * kept in its coroutine promise, which run_routines and next_due_s read back. Code run from here
 * may queue, start or end other work and so move the vectors' elements; entries are therefore
 * moved out, or found again by handle, around such calls.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"

namespace tapland {

namespace {
thread_local RuntimeServices* g_resuming = nullptr;  // the runtime whose routine runs right now

// An exception_ptr gives up its message only by being rethrown. It must not be null; run_step
// checks that before reporting.
std::string what_of(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
}  // namespace

Scheduler::Scheduler(RuntimeServices& runtime) : runtime_(runtime) {}

Scheduler::~Scheduler() { clear(); }

// Handles do not free their coroutine frames, hence the explicit destroy. delayed_order_ is not
// reset, so a call queued after a clear during run_delayed still numbers at or above that pass's
// limit and waits.
void Scheduler::clear() {
    for (auto& r : routines_) r.handle.destroy();
    routines_.clear();
    delayed_.clear();
}

// --- delayed calls ------------------------------------------------------------------------

void Scheduler::call_at(double due_s, Component& target, const OpDesc& op, OpArg arg) {
    // Only the addresses of target and op are kept, so both must outlive the wait.
    delayed_.push_back({due_s, delayed_order_++, &target, &op, std::move(arg), {}});
}

void Scheduler::call_at(double due_s, Component& target, std::function<void()> step) {
    delayed_.push_back({due_s, delayed_order_++, &target, nullptr, {}, std::move(step)});
}

void Scheduler::run_delayed() {
    // Calls asked for during this phase wait for the next frame, so a zero delay cannot loop.
    const uint64_t last_order = delayed_order_;
    const double now = runtime_.time_s();
    // Scans afresh after each call, since a call may change the queue. Due 1.5 with order 7 runs
    // before due 2.0 with order 5.
    for (;;) {
        auto best = delayed_.end();
        for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
            if (it->order >= last_order || it->due_s > now + RuntimeServices::kTimeEpsilon) continue;
            if (best == delayed_.end() || it->due_s < best->due_s ||
                (it->due_s == best->due_s && it->order < best->order))
                best = it;
        }
        if (best == delayed_.end()) return;
        // Moved out and erased first: the call may grow delayed_ and invalidate best.
        Delayed d = std::move(*best);
        delayed_.erase(best);
        if (d.op) d.op->call(*d.target, d.arg);
        else d.step();
    }
}

// --- routines -----------------------------------------------------------------------------

RuntimeServices* Scheduler::resuming() { return g_resuming; }

void wait_seconds::await_suspend(Routine::Handle h) const noexcept {
    RuntimeServices* rt = Scheduler::resuming();
    h.promise().waiting_frame = false;
    // Counts from the current frame's time: a one-second wait begun at 3.01 is due at 4.01.
    h.promise().resume_at_s = (rt ? rt->time_s() : 0.0) + seconds;
}

void next_frame::await_suspend(Routine::Handle h) const noexcept {
    RuntimeServices* rt = Scheduler::resuming();
    h.promise().waiting_frame = true;
    h.promise().resume_after_frame = rt ? rt->frame_index() : 0;
}

void Scheduler::resume(Routine::Handle h) {
    // A routine can start another, which runs at once inside it; restoring the outer value keeps
    // the outer routine's later waits on its own clock.
    RuntimeServices* outer = g_resuming;
    g_resuming = &runtime_;
    h.resume();
    g_resuming = outer;
}

Scheduler::RoutineEntry* Scheduler::find(Routine::Handle h) {
    for (auto& e : routines_)
        if (e.handle == h) return &e;
    return nullptr;
}

void Scheduler::report_failure(const RoutineEntry& e, Routine::Handle h) {
    const Component& c = *e.owner;
    runtime_.log().error("routine of component \"" + (c.type() ? c.type()->name : std::string("?")) + "\" on \"" +
                         c.object().path() + "\" ended by an error: " + what_of(h.promise().error));
}

// Resumes one routine and drops it if it finished, threw, or its owner went inactive meanwhile.
void Scheduler::run_step(Routine::Handle h) {
    if (RoutineEntry* e = find(h)) e->running = true;
    resume(h);
    // Looked up again because the routine may have added or removed entries. The error lives in
    // the promise, so it is reported before destroy.
    RoutineEntry* e = find(h);
    if (!e) return;
    e->running = false;
    if (h.promise().error) report_failure(*e, h);
    if (h.done() || e->ended) {
        h.destroy();
        routines_.erase(routines_.begin() + (e - routines_.data()));
    }
}

void Scheduler::start(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // Listed before its first step, so that run_step and end_routines_of can find it.
    routines_.push_back({&owner, h});
    run_step(h);
}

void Scheduler::end_routines_of(const GameObject& o) {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (&it->owner->object() != &o) {
            ++it;
            continue;
        }
        it->ended = true;
        // A routine that deactivates its own object is on the stack: it goes once it suspends.
        if (it->running) {
            ++it;
            continue;
        }
        it->handle.destroy();
        it = routines_.erase(it);
    }
}

void Scheduler::run_routines() {
    const long long frame = runtime_.frame_index();
    const double now = runtime_.time_s();
    // Handles are collected first because resuming alters routines_; routines started meanwhile
    // are not in this list.
    std::vector<Routine::Handle> due;
    for (const auto& r : routines_) {
        if (r.ended) continue;
        const auto& p = r.handle.promise();
        const bool ready = p.waiting_frame ? p.resume_after_frame < frame : p.resume_at_s <= now + RuntimeServices::kTimeEpsilon;
        if (ready) due.push_back(r.handle);
    }
    for (Routine::Handle h : due) {
        const RoutineEntry* e = find(h);
        if (!e || e->ended) continue;  // ended by an earlier routine of this frame
        run_step(h);
    }
}

std::optional<double> Scheduler::next_due_s() const {
    double due = INFINITY;
    for (const RoutineEntry& r : routines_) {
        if (r.ended) continue;
        const auto& p = r.handle.promise();
        // A frame wait has no due time to report.
        if (p.waiting_frame) return std::nullopt;
        due = std::min(due, p.resume_at_s);
    }
    for (const Delayed& d : delayed_) due = std::min(due, d.due_s);
    return due;
}

}  // namespace tapland
