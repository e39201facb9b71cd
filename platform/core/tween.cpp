// The tween runtime.
//
// Storage: every live tween and sequence is one Node in `nodes_`, a vector kept in creation order
// (so that of two tweens on the same property the later one wins, every frame). Handles name a
// slot (index + generation), and the slot names the node's place in the vector, so nodes may move
// when the vector grows or is compacted. Killed nodes are only marked; they leave the vector at the
// end of an update, which is what lets a callback kill any tween in the middle of an update.
//
// Re-entrancy: callbacks, and the getters and setters of float_to, may start or kill tweens while
// an update runs. Starting one may reallocate `nodes_`, so no Node& is held across user code: the
// update re-reads nodes_[i] after every such call. A sequence's children live in their own buffer,
// which a vector move never reallocates, so a Child& stays valid (Node must move without throwing,
// or the vector would copy it and that buffer would change; see the static_assert below).
//
// Sequences: the playhead moves in remapped time (p' = D * ease(p / D)); each move touches only the
// children whose span the move crosses, forward in start order and backward in reverse start order,
// so that of two children on one property the one nearer the playhead is applied last.

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <type_traits>

#include "platform/core/tween.hpp"

namespace tapland {

namespace {

// An endless loop inside a sequence becomes this many passes (a sequence needs a finite length).
constexpr int kEndlessPassesInSequence = 1'000'000;
// A single update that jumps over this many passes of a looping sequence skips whole pairs of
// passes (each pair ends where it began) instead of walking through them one by one.
constexpr double kPassSkipThreshold = 64;

struct Timing {
    float duration_s = 0;
    int loops = 1;  // >= 1, or -1 for endless
    LoopType loop_type = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool linear_motion = false;

    bool endless() const { return loops < 0; }
    double length_s() const { return double(duration_s) * loops; }  // finite loops only
};

int normalised_loops(int count) { return count < 0 ? -1 : std::max(count, 1); }

// The eased fraction at `in_pass_s` seconds into pass number `pass`.
float fraction_in_pass(const Timing& t, long long pass, double in_pass_s) {
    float u = std::clamp(float(in_pass_s / t.duration_s), 0.0f, 1.0f);
    // A backward yoyo pass is the forward pass played in reverse time.
    if (t.loop_type == LoopType::Yoyo && (pass & 1)) u = 1 - u;
    return t.linear_motion ? u : ease_value(t.ease, u);
}

// The eased fraction of a tween `local_s` seconds after it started playing; past the last pass it
// stays at the end of that pass. A zero-length tween is always at its end.
float fraction_at(const Timing& t, double local_s) {
    if (t.duration_s <= 0) return 1;
    const double d = t.duration_s;
    if (local_s <= 0) return fraction_in_pass(t, 0, 0);
    if (t.loops == 1) return fraction_in_pass(t, 0, std::min(local_s, d));
    if (!t.endless() && local_s >= d * t.loops) return fraction_in_pass(t, t.loops - 1, d);
    const double pass = std::floor(local_s / d);
    return fraction_in_pass(t, (long long)pass, local_s - pass * d);
}

}  // namespace

class TweenSpecAccess {
public:
    static const std::shared_ptr<TweenSpec::Driver>& driver(const TweenSpec& s) { return s.driver_; }
    // The driver for one use of a TweenSpec: a copy of its driver, so that a spec played twice or
    // appended twice keeps separate start values.
    static std::shared_ptr<TweenSpec::Driver> driver_for_use(const TweenSpec& s) {
        if (!s.driver_) return nullptr;
        auto copy = s.driver_->clone();
        return copy ? copy : s.driver_;
    }
    static const std::function<void()>& on_complete(const TweenSpec& s) { return s.on_complete_; }
    static float delay_s(const TweenSpec& s) { return std::max(s.delay_s_, 0.0f); }
    static Timing timing(const TweenSpec& s) {
        return {std::max(s.duration_s_, 0.0f), normalised_loops(s.loops_), s.loop_type_, s.ease_,
                s.linear_motion_};
    }
};

TweenSpec TweenSpec::make(std::shared_ptr<Driver> d, float duration_s, bool linear_motion) {
    TweenSpec s;
    s.driver_ = std::move(d);
    s.duration_s_ = std::max(duration_s, 0.0f);
    s.linear_motion_ = linear_motion;
    return s;
}

struct Tweens::Impl {
    struct Child {
        std::shared_ptr<TweenSpec::Driver> driver;
        std::function<void()> on_complete;
        Timing timing;
        double start_s = 0;  // sequence time (its own delay included)
        double end_s = 0;
        bool started = false;  // start value read
        bool at_end = false;   // the playhead is at or past the end (for on_complete)
    };

    struct Node {
        // --- hot: read by every update ---
        TweenSpec::Driver* driver = nullptr;  // standalone tweens; null for sequences
        double elapsed_s = 0;                 // standalone, until it starts: time since creation
        double in_pass_s = 0;                 // time within the current pass (sequences: raw)
        long long pass = 0;                   // index of the current pass
        Timing timing;                        // standalone: its own timing
        float delay_s = 0;
        uint32_t slot = 0;
        bool is_sequence = false;
        bool started = false;
        bool finished = false;
        bool killed = false;
        bool auto_kill = true;
        // --- sequences ---
        double seq_duration_s = 0;  // one pass: the latest end of any child
        double last_insert_s = 0;   // where join() places the next child
        int seq_loops = 1;
        LoopType seq_loop_type = LoopType::Restart;
        Ease seq_ease = Ease::Linear;
        double head_s = 0;          // remapped playhead
        bool inclusive = true;      // the next move also touches children ending exactly at head
        std::vector<Child> children;
        // --- cold ---
        std::shared_ptr<TweenSpec::Driver> owned_driver;
        std::function<void()> on_complete;
    };
    static_assert(std::is_nothrow_move_constructible_v<Node>,
                  "children's buffers must survive a reallocation of nodes_ (see the top of the file)");

    struct Slot {
        uint32_t generation = 1;
        uint32_t index = 0;  // into nodes_
    };

    std::vector<Node> nodes_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    std::vector<size_t> fired_;  // children whose on_complete is due, for the sequence being updated
    size_t alive_ = 0;
    size_t killed_pending_ = 0;
    bool updating_ = false;

    // --- slots and handles ---

    static uint64_t make_id(uint32_t slot, uint32_t generation) { return (uint64_t(generation) << 32) | slot; }

    uint64_t create(Node node) {
        uint32_t slot;
        if (!free_slots_.empty()) {
            slot = free_slots_.back();
            free_slots_.pop_back();
        } else {
            slot = uint32_t(slots_.size());
            slots_.push_back({});
        }
        node.slot = slot;
        slots_[slot].index = uint32_t(nodes_.size());
        nodes_.push_back(std::move(node));
        ++alive_;
        return make_id(slot, slots_[slot].generation);
    }

    // The live node of a handle, or null for empty, killed or reused ids.
    Node* find(uint64_t id) {
        const uint32_t slot = uint32_t(id & 0xffffffffu);
        const uint32_t generation = uint32_t(id >> 32);
        if (generation == 0 || slot >= slots_.size() || slots_[slot].generation != generation) return nullptr;
        return &nodes_[slots_[slot].index];
    }

    size_t index_of(const Node& n) const { return slots_[n.slot].index; }

    // Marks the node dead at once (handles go stale, it applies nothing more); it leaves the
    // vector at the end of the next update.
    void kill_node(Node& n) {
        if (n.killed) return;
        n.killed = true;
        Slot& s = slots_[n.slot];
        if (++s.generation == 0) s.generation = 1;
        --alive_;
        ++killed_pending_;
    }

    void compact() {
        if (killed_pending_ == 0) return;
        for (const Node& n : nodes_)
            if (n.killed) free_slots_.push_back(n.slot);
        std::erase_if(nodes_, [](const Node& n) { return n.killed; });
        for (size_t i = 0; i < nodes_.size(); ++i) slots_[nodes_[i].slot].index = uint32_t(i);
        killed_pending_ = 0;
    }

    // --- building ---

    Node* sequence_to_build(uint64_t id) {
        Node* n = find(id);
        if (!n) return nullptr;
        assert(n->is_sequence && "sequence building on a handle that is not a sequence");
        assert(!n->started && "a sequence's contents are fixed after its first update");
        if (!n->is_sequence || n->started) return nullptr;
        return n;
    }

    static void add_child(Node& seq, double at_s, const TweenSpec& spec) {
        assert(TweenSpecAccess::driver(spec) && "a sequence child needs a tween built by a factory");
        if (!TweenSpecAccess::driver(spec)) return;
        Child c;
        c.driver = TweenSpecAccess::driver_for_use(spec);
        c.on_complete = TweenSpecAccess::on_complete(spec);
        c.timing = TweenSpecAccess::timing(spec);
        if (c.timing.endless()) c.timing.loops = kEndlessPassesInSequence;
        c.start_s = std::max(at_s, 0.0) + TweenSpecAccess::delay_s(spec);
        c.end_s = c.start_s + c.timing.length_s();
        seq.last_insert_s = std::max(at_s, 0.0);
        seq.seq_duration_s = std::max(seq.seq_duration_s, c.end_s);
        seq.children.push_back(std::move(c));
    }

    // --- the update ---

    void update(float dt_s) {
        assert(!updating_ && "Tweens::update called from inside a tween callback");
        if (updating_) return;
        const double dt = dt_s > 0 ? dt_s : 0.0;
        // Even if a callback throws (the frame loop catches and logs it), the next update runs.
        struct EndOfUpdate {
            Impl& impl;
            ~EndOfUpdate() {
                impl.updating_ = false;
                impl.compact();
            }
        } end_of_update{*this};
        updating_ = true;
        // Tweens started by callbacks during this update wait for the next one.
        const size_t count = nodes_.size();
        for (size_t i = 0; i < count; ++i) {
            const Node& n = nodes_[i];
            if (n.killed || n.finished) continue;
            if (n.is_sequence)
                step_sequence(i, dt);
            else
                step_tween(i, dt);
        }
    }

    // Standalone tweens keep their pass and the time within it, so that the frame's work is a
    // few additions (no division by the duration to find the pass).
    void step_tween(size_t i, double dt) {
        Node* n = &nodes_[i];
        if (!n->started) {
            n->elapsed_s += dt;
            if (n->elapsed_s < n->delay_s) return;
            n->started = true;
            n->in_pass_s = n->elapsed_s - n->delay_s;
            n->driver->start();
            n = &nodes_[i];
            if (n->killed) return;
        } else {
            n->in_pass_s += dt;
        }
        const Timing& t = n->timing;
        const double d = t.duration_s;
        if (d <= 0) {  // a delayed tween of duration 0: its end value once the delay is over
            n->driver->apply(1);
            finish(i);
            return;
        }
        if (n->in_pass_s >= d) {
            // Leftover time at a turnaround carries into the next pass.
            const long long last = t.endless() ? LLONG_MAX : t.loops - 1;
            long long whole = (long long)(n->in_pass_s / d);
            whole = std::min(whole, last - n->pass);
            n->pass += whole;
            n->in_pass_s -= double(whole) * d;
        }
        const bool done = !t.endless() && n->pass >= t.loops - 1 && n->in_pass_s >= d;
        n->driver->apply(fraction_in_pass(t, n->pass, std::min(n->in_pass_s, d)));
        if (done) finish(i);
    }

    // Completion: the final value is already applied. The callback runs while the tween is still
    // alive; auto-kill follows unless the callback killed it already.
    void finish(size_t i) {
        Node& n = nodes_[i];
        if (n.killed) return;
        n.finished = true;
        std::function<void()> callback = std::move(n.on_complete);
        n.on_complete = nullptr;
        if (callback) callback();
        Node& after = nodes_[i];
        if (after.auto_kill) kill_node(after);
    }

    void step_sequence(size_t i, double dt) {
        Node& s = nodes_[i];
        if (!s.started) {
            s.started = true;
            std::stable_sort(s.children.begin(), s.children.end(),
                             [](const Child& a, const Child& b) { return a.start_s < b.start_s; });
        }
        fired_.clear();
        const bool done = advance_sequence(i, dt);
        // Children's callbacks run after the sequence has applied this update's values; the
        // children's buffer is stable (see the top of the file), so they are called in place.
        for (size_t k = 0; k < fired_.size(); ++k) {
            if (nodes_[i].killed) return;
            nodes_[i].children[fired_[k]].on_complete();
        }
        if (done) finish(i);
    }

    // Moves the playhead by dt through as many passes as it covers; true when the last one ended.
    bool advance_sequence(size_t i, double dt) {
        const double d = nodes_[i].seq_duration_s;
        if (d <= 0) {
            go(i, 0);
            return true;
        }
        double remaining = dt;
        for (;;) {
            Node& s = nodes_[i];
            const double raw = s.in_pass_s + remaining;
            if (raw < d) {
                s.in_pass_s = raw;
                go(i, head_at(s, raw));
                return false;
            }
            go(i, head_at(s, d));  // to the end of this pass
            Node& t = nodes_[i];
            if (t.killed) return false;
            remaining = raw - d;
            t.in_pass_s = 0;
            ++t.pass;
            const bool endless = t.seq_loops < 0;
            if (!endless && t.pass >= t.seq_loops) return true;
            if (t.seq_loop_type == LoopType::Restart) {
                // Rewind every started child to its stored start, latest first, then play again.
                t.inclusive = true;
                go(i, 0);
                if (nodes_[i].killed) return false;
            }
            Node& u = nodes_[i];
            u.inclusive = true;
            if (remaining >= kPassSkipThreshold * d) {
                long long pairs = (long long)(remaining / (2 * d)) - 1;
                if (!endless) pairs = std::min(pairs, (u.seq_loops - u.pass - 1) / 2);
                if (pairs > 0) {
                    u.pass += 2 * pairs;
                    remaining -= double(pairs) * 2 * d;
                }
            }
        }
    }

    // The remapped playhead at raw time `raw_s` of the current pass.
    static double head_at(const Node& s, double raw_s) {
        const double d = s.seq_duration_s;
        const bool backward = s.seq_loop_type == LoopType::Yoyo && s.pass % 2 == 1;
        const double forward_s = backward ? d - raw_s : raw_s;
        if (s.seq_ease == Ease::Linear) return forward_s;
        return d * ease_value(s.seq_ease, float(forward_s / d));
    }

    void go(size_t i, double to_s) {
        Node& s = nodes_[i];
        const double from_s = s.head_s;
        const bool inclusive = s.inclusive;
        s.head_s = to_s;
        s.inclusive = false;
        move(i, from_s, to_s, inclusive);
    }

    // Applies the children whose span the move from `from_s` to `to_s` crosses. `inclusive` also
    // takes children ending (forward) or starting (backward) exactly at `from_s`: at the first
    // update and at the start of each pass.
    void move(size_t i, double from_s, double to_s, bool inclusive) {
        Child* kids = nodes_[i].children.data();
        const size_t count = nodes_[i].children.size();
        if (to_s >= from_s) {
            for (size_t j = 0; j < count; ++j) {
                Child& c = kids[j];
                if (c.start_s > to_s) break;  // sorted by start: no later child is reached
                if (c.started && !(c.end_s > from_s || (inclusive && c.end_s >= from_s))) continue;
                if (!c.started) {
                    c.started = true;
                    c.driver->start();
                }
                c.driver->apply(fraction_at(c.timing, to_s - c.start_s));
                if (to_s >= c.end_s && !c.at_end) {
                    c.at_end = true;
                    if (c.on_complete) fired_.push_back(j);
                }
                if (nodes_[i].killed) return;
            }
        } else {
            for (size_t j = count; j-- > 0;) {
                Child& c = kids[j];
                // Never-started children are skipped: their start value was never read.
                if (!c.started || c.end_s < to_s) continue;
                if (!(c.start_s < from_s || (inclusive && c.start_s <= from_s))) continue;
                // A zero-length child is always at its end, so this sets its end value again.
                c.driver->apply(fraction_at(c.timing, to_s - c.start_s));
                if (to_s < c.end_s) c.at_end = false;
                if (nodes_[i].killed) return;
            }
        }
    }
};

// --- Tweens ---

Tweens::Tweens() : impl_(std::make_shared<Impl>()) {}
Tweens::~Tweens() = default;

TweenHandle Tweens::play(const TweenSpec& spec) {
    const auto driver = TweenSpecAccess::driver_for_use(spec);
    assert(driver && "play() needs a tween built by a factory");
    if (!driver) return {};
    const Timing timing = TweenSpecAccess::timing(spec);
    const float delay_s = TweenSpecAccess::delay_s(spec);
    if (timing.duration_s <= 0 && delay_s <= 0) {
        // Duration 0 sets the value here and now; there is nothing left to keep alive.
        driver->start();
        driver->apply(1);
        if (const auto& callback = TweenSpecAccess::on_complete(spec)) callback();
        return {};
    }
    Impl::Node n;
    n.driver = driver.get();
    n.owned_driver = driver;
    n.timing = timing;
    n.delay_s = delay_s;
    n.on_complete = TweenSpecAccess::on_complete(spec);
    return TweenHandle(this, impl_->create(std::move(n)));
}

TweenHandle Tweens::sequence() {
    Impl::Node n;
    n.is_sequence = true;
    return TweenHandle(this, impl_->create(std::move(n)));
}

void Tweens::update(float dt_s) { impl_->update(dt_s); }

size_t Tweens::alive_count() const { return impl_->alive_; }

bool Tweens::running() const {
    return std::any_of(impl_->nodes_.begin(), impl_->nodes_.end(), [](const Impl::Node& n) { return !n.killed && !n.finished; });
}

// --- TweenHandle ---

TweenHandle::TweenHandle(Tweens* owner, uint64_t id) : owner_(owner), id_(id), store_(owner->impl_) {}

Tweens::Impl* Tweens::impl_of(const TweenHandle& h) {
    return h.owner_ && !h.store_.expired() ? h.owner_->impl_.get() : nullptr;
}

void TweenHandle::kill() {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    if (!impl) return;
    if (auto* n = impl->find(id_)) impl->kill_node(*n);
}

bool TweenHandle::alive() const {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    return impl && impl->find(id_);
}

bool TweenHandle::playing() const {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    const auto* n = impl ? impl->find(id_) : nullptr;
    return n && !n->finished;
}

TweenHandle& TweenHandle::append(const TweenSpec& child) {
    if (Tweens::Impl* impl = Tweens::impl_of(*this))
        if (auto* s = impl->sequence_to_build(id_)) Tweens::Impl::add_child(*s, s->seq_duration_s, child);
    return *this;
}

TweenHandle& TweenHandle::insert(float at_s, const TweenSpec& child) {
    if (Tweens::Impl* impl = Tweens::impl_of(*this))
        if (auto* s = impl->sequence_to_build(id_)) Tweens::Impl::add_child(*s, at_s, child);
    return *this;
}

TweenHandle& TweenHandle::join(const TweenSpec& child) {
    if (Tweens::Impl* impl = Tweens::impl_of(*this))
        if (auto* s = impl->sequence_to_build(id_)) Tweens::Impl::add_child(*s, s->last_insert_s, child);
    return *this;
}

TweenHandle& TweenHandle::append_interval(float seconds) {
    if (Tweens::Impl* impl = Tweens::impl_of(*this))
        if (auto* s = impl->sequence_to_build(id_)) {
            // Like a child: a join right after an interval lands at the interval's start.
            s->last_insert_s = s->seq_duration_s;
            s->seq_duration_s += std::max(seconds, 0.0f);
        }
    return *this;
}

// Loops and easing may be set on a standalone tween too, before its first update.
TweenHandle& TweenHandle::set_loops(int count, LoopType type) {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    auto* n = impl ? impl->find(id_) : nullptr;
    if (!n) return *this;
    assert(!n->started && "loops are fixed once a tween has started");
    if (n->started) return *this;
    if (n->is_sequence) {
        n->seq_loops = normalised_loops(count);
        n->seq_loop_type = type;
    } else {
        n->timing.loops = normalised_loops(count);
        n->timing.loop_type = type;
    }
    return *this;
}

TweenHandle& TweenHandle::set_auto_kill(bool on) {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    auto* n = impl ? impl->find(id_) : nullptr;
    if (!n) return *this;
    n->auto_kill = on;
    // Switching it back on for a tween already paused at its end finishes it now.
    if (on && n->finished) impl->kill_node(*n);
    return *this;
}

TweenHandle& TweenHandle::set_ease(Ease e) {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    auto* n = impl ? impl->find(id_) : nullptr;
    if (!n) return *this;
    if (n->is_sequence)
        n->seq_ease = e;
    else
        n->timing.ease = e;
    return *this;
}

TweenHandle& TweenHandle::on_complete(std::function<void()> f) {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    auto* n = impl ? impl->find(id_) : nullptr;
    if (n && !n->finished) n->on_complete = std::move(f);
    return *this;
}

float TweenHandle::duration_s() const {
    Tweens::Impl* impl = Tweens::impl_of(*this);
    const auto* n = impl ? impl->find(id_) : nullptr;
    if (!n) return 0;
    return n->is_sequence ? float(n->seq_duration_s) : n->timing.duration_s;
}

}  // namespace tapland
