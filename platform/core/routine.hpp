#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the component that started it and
// ends (is destroyed, never resumed) when that component's object is deactivated.
//
//   Routine back_lev() {
//       co_await wait_seconds(0.3);
//       ...
//   }
//   runtime().start_routine(*this, back_lev());
//
// A routine runs synchronously up to its first co_await inside start_routine. One that throws
// keeps the exception here; the scheduler writes one error line for it and ends it.

#include "platform/core/coroutine_compat.hpp"
#include <exception>

namespace tapland {

class Routine {
public:
    struct promise_type {
        // What the routine waits for now: a time (seconds of game time) or the next frame.
        double resume_at_s = 0;
        long long resume_after_frame = -1;
        bool waiting_frame = false;
        std::exception_ptr error;  // what the routine threw, if it did (it has then finished)
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); h_ = o.h_; o.h_ = nullptr; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }
    // Hands the coroutine over (the runtime takes ownership).
    Handle release() { auto h = h_; h_ = nullptr; return h; }

private:
    void reset() { if (h_) h_.destroy(); h_ = nullptr; }
    Handle h_;
};

// Suspends the routine for `seconds` of game time (resumes in the first frame at or after).
struct wait_seconds {
    double seconds;
    explicit wait_seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends the routine until the next frame's routine phase.
struct next_frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace tapland
