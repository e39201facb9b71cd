#include "app/monkey.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "boards/registry.hpp"
#include "platform/core/ads.hpp"
#include "platform/core/audio.hpp"
#include "platform/core/dialogs.hpp"
#include "platform/core/log.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"
#include "shell/game_state.hpp"
#include "shell/item_property.hpp"
#include "shell/hold_button.hpp"

namespace tapland {

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// In the plane only: z of a 2D object's scale draws nothing.
bool near(const Vec3& a, const Vec3& b) {
    auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-3f * std::max(1.0f, std::fabs(y)); };
    return close(a.x, b.x) && close(a.y, b.y);
}

std::string vec(const Vec3& v) { return format_number(v.x) + "," + format_number(v.y) + "," + format_number(v.z); }

// Activities are the root's children the registry names.
bool is_activity(const GameObject& o, const ActivityRegistry& activities) {
    return o.parent() && !o.parent()->parent() && activities.find(std::string_view(o.name()));
}

// The exit panel's yes ends the game: the monkey, a child who never confirms, plays on.
bool leaves_the_game(const Button& b) {
    return std::any_of(b.on_click.begin(), b.on_click.end(), [](const Action& a) {
        return a.op == "onUserClickYesNo" && std::holds_alternative<int32_t>(a.arg) && std::get<int32_t>(a.arg) == 1;
    });
}

std::string time_text(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", t);
    return buf;
}

// The rest rule of the nearest board around `item` that leaves its pictures otherwise than it
// found them, on purpose (its registry line says how), or null.
const BoardRest* rest_rule(const GameObject& item, const ActivityRegistry& activities) {
    for (const GameObject* o = &item; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->type())
                if (const BoardEntry* b = activities.board(c->type()->name); b && b->rest.any()) return &b->rest;
    return nullptr;
}

}  // namespace

// --- invariants ---------------------------------------------------------------------------------

Invariants::Invariants(Runtime& runtime, const ActivityRegistry& activities)
    : rt_(runtime), activities_(activities), errors_seen_(runtime.log().errors_written()) {}

// At a new scene: every board's items as they rest before any child touched them. A board is an
// activity, or a part of one that carries components of its own and closes while the activity
// stays open (the class rooms inside activity 1).
void Invariants::snapshot() {
    scene_root_ = &rt_.root();
    boards_.clear();
    for (const auto& child : rt_.root().children()) {
        if (!is_activity(*child, activities_)) continue;
        add_board(*child);
        for (const auto& part : child->children())
            if (!part->components().empty()) add_board(*part);
    }
}

void Invariants::add_board(GameObject& board) {
    Board b{&board, {}, board.active_in_hierarchy(), -1};
    std::vector<GameObject*> todo{&board};
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        // A board's items are what a child taps: a picture with its word (ItemProperty).
        const auto* s = o->get<SpriteRenderer>();
        if (s && o->get<ItemProperty>()) {
            Rest r{o, o->local_position(), o->local_scale(), s->sorting_order};
            if (const BoardRest* rule = rest_rule(*o, activities_)) {
                r.dealt = rule->deals_places;
                r.raised_sort = rule->raised_sort + (rule->raised_relative ? o->get<ItemProperty>()->sort_order : 0);
            }
            b.items.push_back(r);
        }
        for (const auto& c : o->children()) todo.push_back(c.get());
    }
    if (!b.items.empty()) boards_.push_back(std::move(b));
}

std::string Invariants::check() {
    if (scene_root_ != &rt_.root() || boards_.empty()) snapshot();
    if (rt_.log().errors_written() != errors_seen_) {
        errors_seen_ = rt_.log().errors_written();
        return "an error line: " + rt_.log().last_error();
    }
    for (auto f : {&Invariants::check_activities, &Invariants::check_music, &Invariants::check_lock, &Invariants::check_boards})
        if (std::string b = (this->*f)(); !b.empty()) return b;
    return check_colliders_and_transforms(rt_.root());
}

std::string Invariants::check_activities() {
    std::vector<std::string> open;
    for (const auto& child : rt_.root().children())
        if (is_activity(*child, activities_) && child->active_in_hierarchy()) open.push_back(child->name());
    if (open.size() <= 1) return "";
    std::string names;
    for (const auto& n : open) names += (names.empty() ? "" : ", ") + n;
    return "more than one activity open: " + names;
}

std::string Invariants::check_colliders_and_transforms(const GameObject& o) {
    if (!finite(o.local_position()) || !finite(o.local_scale()) || !finite(o.local_euler()))
        return "a non-finite transform on \"" + o.path() + "\": pos=" + vec(o.local_position()) + " scale=" +
               vec(o.local_scale());
    if (const auto* c = o.get<Collider>(); c && c->body && !o.active_in_hierarchy())
        return "the collider of \"" + o.path() + "\" is live while the object is inactive in the hierarchy";
    for (const auto& child : o.children())
        if (std::string b = check_colliders_and_transforms(*child); !b.empty()) return b;
    return "";
}

// Music is every clip under sounds/music/; the looping ones are the backgrounds.
std::string Invariants::check_music() {
    std::map<std::string, int> playing;
    std::set<std::string> loops;
    std::vector<const GameObject*> todo{&rt_.root()};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        for (const auto& c : o->components())
            if (const auto* s = dynamic_cast<const AudioSource*>(c.get()))
                if (s->clip && s->clip.name().rfind("sounds/music/", 0) == 0 && s->is_playing()) {
                    ++playing[s->clip.name()];
                    if (s->loop) loops.insert(s->clip.name());
                }
        for (const auto& child : o->children()) todo.push_back(child.get());
    }
    for (const auto& [clip, n] : playing)
        if (n > 1) return "the music \"" + clip + "\" plays " + std::to_string(n) + " times at once";
    if (loops.size() > 1) return "two looping musics play at once: " + *loops.begin() + " and " + *std::next(loops.begin());
    return "";
}

// A board that keeps the input locked on purpose for as long as the child likes (the registry
// says when): a won swap puzzle under its "success" panel until the child leaves it; the
// alphabet strip's letters, which work under the lock and renew it with each press until 3.8 s
// after their slide-in, while the slide-in runs (the count starts when none runs any more).
static bool board_holds_lock(const GameObject& o, const ActivityRegistry& activities) {
    if (!o.active_in_hierarchy()) return false;
    for (const auto& c : o.components()) {
        const BoardEntry* board = c->type() ? activities.board(c->type()->name) : nullptr;
        if (!board) continue;
        if (const std::string& shown = board->lock.while_child_shows; !shown.empty()) {
            const GameObject* child = o.child(shown);
            if (child && child->active_self()) return true;
        }
        if (const std::string& field = board->lock.while_field_alive; !field.empty()) {
            const FieldDesc* f = c->type()->field(field);
            if (f && f->get && f->get(*c) == "alive") return true;
        }
    }
    for (const auto& child : o.children())
        if (board_holds_lock(*child, activities)) return true;
    return false;
}

// An open exit panel holds the input on purpose; so do some boards.
std::string Invariants::check_lock() {
    const double now = rt_.time_s();
    const GameObject* panel = rt_.find("exitpanel");
    const bool excused = (panel && panel->active_in_hierarchy()) || board_holds_lock(rt_.root(), activities_);
    if (rt_.run_states().get<GameState>().input_lock.is_open() || excused) {
        locked_since_ = -1;
        return "";
    }
    if (locked_since_ < 0) locked_since_ = now;
    if (now - locked_since_ > kMaxLockSeconds)
        return "the input lock has been closed for more than " + format_number(kMaxLockSeconds) + " s";
    return "";
}

std::string Invariants::check_boards() {
    const double now = rt_.time_s();
    for (Board& b : boards_) {
        const bool open = b.object->active_in_hierarchy();
        if (b.was_open && !open) b.closed_at = now;
        if (open) b.closed_at = -1;
        b.was_open = open;
        if (b.closed_at < 0 || now - b.closed_at < kRestSeconds) continue;
        b.closed_at = -1;
        for (const Rest& r : b.items) {
            const auto* s = r.object->get<SpriteRenderer>();
            const bool placed = r.dealt || (near(r.object->local_position(), r.position) && near(r.object->local_scale(), r.scale));
            const bool sorted = !s || s->sorting_order == r.sort || (r.raised_sort && s->sorting_order == r.raised_sort);
            if (!placed || !sorted)
                return "\"" + r.object->path() + "\" is not back at rest " + format_number(kRestSeconds) +
                       " s after its board closed: pos=" + vec(r.object->local_position()) + " (rest " + vec(r.position) +
                       ") scale=" + vec(r.object->local_scale()) + " (rest " + vec(r.scale) + ") sort=" +
                       std::to_string(s ? s->sorting_order : 0) + " (rest " + std::to_string(r.sort) + ")";
        }
    }
    return "";
}

// --- the monkey ---------------------------------------------------------------------------------

namespace {
// A test ad or the ad inspector on show: closed (a rewarded ad closed early pays nothing).
std::string close_ad(Runtime& rt, double) {
    return rt.ads().showing() || rt.ads().inspector_open() ? "ad close" : std::string{};
}
// The newest dialog: one of its buttons, any of them; but the game's own "Exit Game" question is
// always answered no, as the exit panel is always cancelled: leaving would end the run.
std::string answer_dialog(Runtime& rt, double r) {
    const Dialog* d = rt.dialogs().dialog();
    if (!d || d->buttons.empty()) return {};
    if (d->title == "Exit Game") return "dialog " + d->buttons.back().role;
    const size_t k = std::min(d->buttons.size() - 1, size_t(r * double(d->buttons.size())));
    return "dialog " + d->buttons[k].role;
}
// A picker is closed with whatever it shows.
std::string close_picker(Runtime& rt, double) { return rt.dialogs().picker() ? "picker close" : std::string{}; }
}  // namespace

Monkey::Monkey(Runtime& runtime, Driver& driver, uint64_t events, uint64_t seed, int window_w, int window_h)
    : service_actions{close_ad, answer_dialog, close_picker},
      rt_(runtime),
      driver_(driver),
      events_(events),
      rng_(seed ^ 0x6d6f6e6b6579ull),
      window_w_(window_w),
      window_h_(window_h) {}

// What a child could tap now: objects active in the hierarchy with a button, a hold button or
// a live collider.
std::vector<Monkey::Target> Monkey::tappables() const {
    std::vector<Target> out;
    std::vector<const GameObject*> todo{&rt_.root()};
    while (!todo.empty()) {
        const GameObject* o = todo.back();
        todo.pop_back();
        if (!o->active_in_hierarchy()) continue;
        const auto* button = o->get<Button>();
        const auto* collider = o->get<Collider>();
        if (button && leaves_the_game(*button)) continue;
        if ((button && button->interactable) || o->get<HoldButton>() || (collider && collider->body)) {
            const std::string& n = o->name();
            out.push_back({o->path(), n == "back" || n == "Back_Room" || n == "jigsaw_Back" || n == "sound"});
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) todo.push_back(it->get());
    }
    return out;
}

std::string Monkey::quoted(const std::string& path) const {
    std::string q = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

void Monkey::add(double at_s, const std::string& command) {
    const std::string line = time_text(at_s) + " " + command;
    ScriptError error;
    auto parsed = parse_script(line, error);
    if (!parsed || parsed->size() != 1) return;  // a path the script form cannot hold; skipped
    lines_.push_back(line);
    last_at_s_ = std::max(last_at_s_, at_s);
    driver_.append(std::move(parsed->front()));
}

void Monkey::before_frame() {
    const double now = rt_.time_s();
    const double frame = 1.0 / 60;
    if (made_ >= events_ || !driver_.done() || now + 1e-9 < next_at_s_) return;
    ++made_;
    event_starts_.push_back(lines_.size());
    // A child taps fast, sometimes waits for what happens, rarely stops for long.
    next_at_s_ = now + (chance(0.1) ? uniform(0.5, 2.0) : uniform(0.0, 0.1));

    if (in_background_) {
        add(now, "app foreground");
        in_background_ = false;
        ++counts_["foreground"];
        return;
    }
    const std::vector<Target> targets = tappables();
    auto pick = [&]() -> const Target& {
        // Back and sound buttons get a share of their own, as a child's favourite buttons do.
        std::vector<const Target*> backs;
        for (const auto& t : targets)
            if (t.back) backs.push_back(&t);
        if (!backs.empty() && chance(0.12)) return *backs[size_t(uniform(0, double(backs.size())))];
        return targets[size_t(uniform(0, double(targets.size())))];
    };
    for (auto action : service_actions)
        if (std::string c = action(rt_, uniform(0, 1)); !c.empty() && chance(0.5)) {
            add(now, c);
            ++counts_["service"];
            return;
        }
    const double r = uniform(0, 1);
    if (targets.empty() || r < 0.12) {
        add(now, "tap-at " + std::to_string(int(uniform(0, window_w_))) + " " + std::to_string(int(uniform(0, window_h_))));
        ++counts_["tap-at"];
    } else if (r < 0.60) {
        add(now, "tap " + pick().path);
        ++counts_["tap"];
    } else if (r < 0.70) {
        const std::string path = pick().path;
        add(now, "tap " + path);
        add(now + frame * double(2 + int(uniform(0, 6))), "tap " + path);
        ++counts_["double-tap"];
    } else if (r < 0.84) {
        const std::string from = pick().path, to = pick().path;
        add(now, "drag " + quoted(from) + " " + quoted(to) + " " + time_text(uniform(0.05, 0.6)));
        ++counts_["drag"];
    } else if (r < 0.95) {
        // A hold: long enough for hold buttons (the exit) now and then, then let go.
        add(now, "down " + pick().path);
        add(now + (chance(0.15) ? uniform(1.0, 3.5) : uniform(0.1, 0.5)), "up");
        ++counts_["hold"];
    } else if (r < 0.98) {
        add(now, "app background");
        in_background_ = true;
        next_at_s_ = now + uniform(0.1, 2.0);
        ++counts_["background"];
    } else {
        next_at_s_ = now + uniform(1.0, 4.0);  // watches what happens
        ++counts_["wait"];
    }
}

std::string Monkey::script(size_t last) const {
    size_t from = 0;
    if (last > 0 && event_starts_.size() > last) from = event_starts_[event_starts_.size() - last];
    std::string s;
    for (size_t i = from; i < lines_.size(); ++i) s += lines_[i] + "\n";
    return s;
}

}  // namespace tapland
