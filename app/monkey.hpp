#pragma once
// The seeded monkey: plays the game the way a small child does (taps and drags on what can be
// tapped, random points, double taps, holds, back, sound, the exit panel, the app sent to the
// background and back) for a number of events, and checks the game's invariants after every
// frame. Its events are driver commands run through the Driver, so the events of a run are a
// driver script that replays it exactly (with the same --seed) under --invariants.

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/driver.hpp"
#include "boards/registry.hpp"
#include "platform/core/math.hpp"

namespace tapland {

class Runtime;
class GameObject;

// What the game promises about itself at every frame. check() gives "" or what is breached.
class Invariants {
public:
    // The activities and their boards come from `activities` (the game's own by default).
    explicit Invariants(Runtime& runtime, const ActivityRegistry& activities = game_activities());
    // Call after each frame.
    std::string check();

    // Locked input longer than this, outside the places that lock it on purpose, is a stuck game.
    static constexpr double kMaxLockSeconds = 20;
    // Items of a closed board are back at rest this long after it closed.
    static constexpr double kRestSeconds = 2;

private:
    struct Rest {
        GameObject* object;
        Vec3 position, scale;
        int32_t sort;
        bool dealt = false;        // the board deals places and sizes; where it left them is their rest
        int32_t raised_sort = 0;   // a sort order the board keeps after a tap (0: none)
    };
    struct Board {
        GameObject* object;
        std::vector<Rest> items;
        bool was_open = false;
        double closed_at = -1;  // game time it closed, until its items were checked
    };
    void snapshot();
    void add_board(GameObject& board);
    std::string check_activities();
    std::string check_colliders_and_transforms(const GameObject& o);
    std::string check_music();
    std::string check_lock();
    std::string check_boards();

    Runtime& rt_;
    const ActivityRegistry& activities_;
    const GameObject* scene_root_ = nullptr;
    std::vector<Board> boards_;
    uint64_t errors_seen_ = 0;
    double locked_since_ = -1;
};

class Monkey {
public:
    Monkey(Runtime& runtime, Driver& driver, uint64_t events, uint64_t seed, int window_w, int window_h);
    // Frame phase 0, before the driver: when the last event is over, plans the next one as
    // driver commands due now (or waits).
    void before_frame();
    bool finished() const { return made_ >= events_ && driver_.done(); }
    uint64_t events_made() const { return made_; }
    // The time of the last command made (some are due after the current frame).
    double last_time_s() const { return last_at_s_; }
    // The whole run so far as a driver script; `last` > 0 keeps only the last events.
    std::string script(size_t last = 0) const;
    // Which kind of event each made; for the summary.
    const std::map<std::string, uint64_t>& counts() const { return counts_; }

    // The answers a child gives to what covers the game (a full-screen ad, a dialog, a picker):
    // each returns the command (without its time) for one event, or nothing when it has nothing
    // to answer; `r` is a draw from 0 to 1 for its choice. Half of the events made while
    // something covers the game answer it.
    using ServiceAction = std::string (*)(Runtime&, double r);
    std::vector<ServiceAction> service_actions;

private:
    struct Target {
        std::string path;
        bool back = false;  // a back or sound button, pressed more often than the rest
    };
    std::vector<Target> tappables() const;
    void add(double at_s, const std::string& command);
    std::string quoted(const std::string& path) const;
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    Runtime& rt_;
    Driver& driver_;
    uint64_t events_;
    uint64_t made_ = 0;
    std::mt19937_64 rng_;
    int window_w_, window_h_;
    double next_at_s_ = 0;
    double last_at_s_ = 0;
    bool in_background_ = false;
    std::vector<std::string> lines_;  // every command made, as script lines
    std::vector<size_t> event_starts_;  // index in lines_ where each event begins
    std::map<std::string, uint64_t> counts_;
};

}  // namespace tapland
