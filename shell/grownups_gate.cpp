/*
 * Puts a multiplication question in front of an action and runs the action only after the right
 * answer. ask() keeps the action in passed_, draws a question and shows the panel; open() goes the
 * same way with on_passed as the action. answer() then either shuts the gate and runs the action
 * or goes through refuse(), which shuts it too and records the time. Enough recent refusals move
 * locked_until_s_ forward, and ask() puts no question until then.
 */
#include "shell/grownups_gate.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/content_errors.hpp"

namespace tapland {

namespace {
constexpr size_t kAnswers = 4;

// Fisher-Yates with the gate's own generator.
template <class T>
void shuffle(std::vector<T>& v, Random& r) {
    for (int i = int(v.size()) - 1; i > 0; --i) std::swap(v[size_t(i)], v[size_t(r.range(0, i + 1))]);
}

std::string replaced(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}
}  // namespace

const ComponentType& GrownupsGate::describe() {
    static const ComponentType t =
        TypeBuilder<GrownupsGate>("grownups_gate")
            .field("Panel", &GrownupsGate::panel)
            .field("Question", &GrownupsGate::question_label)
            .field("Answers", &GrownupsGate::answer_buttons)
            .field("question", &GrownupsGate::question)
            .field("smallest", &GrownupsGate::smallest)
            .field("largest", &GrownupsGate::largest)
            .field("read_time", &GrownupsGate::read_time_s)
            .field("wrong_limit", &GrownupsGate::wrong_limit)
            .field("wrong_window", &GrownupsGate::wrong_window_s)
            .field("lock_time", &GrownupsGate::lock_time_s)
            .field("onPassed", &GrownupsGate::on_passed)
            .readonly("asking", [](const GrownupsGate& g) { return std::string(g.asking() ? "true" : "false"); })
            .readonly("locked", [](const GrownupsGate& g) { return std::string(g.locked() ? "true" : "false"); })
            .readonly("answer", [](const GrownupsGate& g) {
                const GameObject* o = g.right_answer();
                return o ? o->path() : std::string("none");
            })
            .op("Open", &GrownupsGate::open)
            .op("Answer", &GrownupsGate::answer)
            .op("Close", &GrownupsGate::close)
            .validate([](const GrownupsGate& g) -> std::string {
                if (g.answer_buttons.size() != kAnswers)
                    return "field Answers: expected " + std::to_string(kAnswers) + " answer buttons, got " + std::to_string(g.answer_buttons.size());
                for (const GameObject* a : g.answer_buttons)
                    if (!a || !a->child("Number") || !a->child("Number")->get<Text>())
                        return "field Answers: each answer needs a child \"Number\" with a Text";
                // new_question() redraws until the pair differs from the last one, so the range
                // needs more than one value. Factors of at least 2 keep the product at 4 or more,
                // which leaves enough positive near misses.
                if (g.smallest < 2 || g.largest < g.smallest + 2 || g.largest > 99)
                    return "fields smallest and largest: expected 2 <= smallest, smallest + 2 <= largest <= 99, got " +
                           std::to_string(g.smallest) + " and " + std::to_string(g.largest);
                if (g.question.find("{a}") == std::string::npos || g.question.find("{b}") == std::string::npos)
                    return "field question: expected the places {a} and {b} for the two numbers, got \"" + g.question + "\"";
                // Written as !(x >= 0) so that NaN, for which x >= 0 is false, is rejected too.
                if (g.wrong_limit < 1 || !(g.wrong_window_s >= 0) || !(g.lock_time_s >= 0) || !(g.read_time_s >= 0))
                    return "fields wrong_limit, wrong_window, lock_time, read_time: expected a limit of at least 1 and "
                           "seconds of at least 0";
                return "";
            })
            .build();
    return t;
}

void GrownupsGate::on_created() { random_ = runtime().make_random(); }

void GrownupsGate::on_started() {
    if (!panel) report_content_error(*this, "the field Panel is not set; the gate cannot ask");
    // A question asked before this start stays on screen.
    if (panel && !asking_) panel->set_active(false);
}

bool GrownupsGate::locked() const { return runtime().time_s() < locked_until_s_; }

GameObject* GrownupsGate::right_answer() const {
    if (!asking_ || right_slot_ < 1 || size_t(right_slot_) > answer_buttons.size()) return nullptr;
    return answer_buttons[size_t(right_slot_ - 1)];
}

void GrownupsGate::open() {
    ask([this] { runtime().run_actions(on_passed); });
}

void GrownupsGate::ask(std::function<void()> passed) {
    if (!panel || answer_buttons.size() != kAnswers) return;
    if (locked()) {
        runtime().log().info("grown-ups gate: locked");
        return;
    }
    // A call while a question is open replaces its action, its numbers and its reading time.
    passed_ = std::move(passed);
    new_question();
    asking_ = true;
    asked_at_s_ = runtime().time_s();
    panel->set_active(true);
    runtime().log().info("grown-ups gate: asks");
}

// Two numbers unlike the last pair, their product and three near misses a guess or a sum would
// give (the product plus or minus one factor, the sum, ten off), in a shuffled order.
void GrownupsGate::new_question() {
    int a = a_, b = b_;
    // The pair starts equal to the last one, so the body runs at least once. Order does not count:
    // after 7 and 6, a draw of 6 and 7 is repeated.
    while ((a == a_ && b == b_) || (a == b_ && b == a_)) {
        a = random_.range(smallest, largest + 1);
        b = random_.range(smallest, largest + 1);
    }
    a_ = a;
    b_ = b;
    const int p = a * b;
    std::vector<int> near{p + a, p - a, p + b, p - b, a + b, p + 10, p - 10, p + 1, p - 1};
    // unique() drops only equal neighbours, hence the sort. For 3 and 3 the product is 9 and the
    // list comes down to 6, 8, 10, 12 and 19: the repeats go, and so does -1. At least p - 1, p +
    // 1 and p + 10 remain, so near[0] to near[2] exist.
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::erase_if(near, [p](int v) { return v <= 0 || v == p; });
    shuffle(near, random_);
    values_ = {p, near[0], near[1], near[2]};
    shuffle(values_, random_);
    // The near misses exclude p, so only one slot can match; values 35, 42, 13, 52 give index 1
    // and slot 2.
    right_slot_ = int(std::find(values_.begin(), values_.end(), p) - values_.begin()) + 1;
    show_numbers();
}

void GrownupsGate::show_numbers() {
    if (question_label) question_label->text = replaced(replaced(question, "{a}", std::to_string(a_)), "{b}", std::to_string(b_));
    for (size_t i = 0; i < answer_buttons.size() && i < values_.size(); ++i)
        if (GameObject* n = answer_buttons[i] ? answer_buttons[i]->child("Number") : nullptr)
            if (Text* t = n->get<Text>()) t->text = std::to_string(values_[i]);
}

void GrownupsGate::answer(int32_t slot) {
    if (!asking_) return;
    // Comes before the slot check, so even the right answer is refused and counted when it is too
    // early.
    if (runtime().time_s() - asked_at_s_ < read_time_s) return refuse("too soon");
    if (slot != right_slot_) return refuse("wrong answer");
    // Taken out first because shut() clears passed_; run last so that an action asking a new
    // question does not have its panel hidden again.
    std::function<void()> passed = std::move(passed_);
    shut();
    runtime().log().info("grown-ups gate: passed");
    if (passed) passed();
}

void GrownupsGate::close() {
    if (!asking_) return;
    shut();
    runtime().log().info("grown-ups gate: closed");
}

// Closed without a hint; enough of these close together lock the gate.
void GrownupsGate::refuse(const char* why) {
    shut();
    const double now = runtime().time_s();
    // Times are added in order, so the oldest is at the front. With a limit of 3 and 60 s for both
    // window and lock, refusals at 10, 40 and 69 s lock the gate until 129 s; a third at 71 s
    // finds the first one dropped and does not lock.
    wrong_at_s_.push_back(now);
    while (!wrong_at_s_.empty() && now - wrong_at_s_.front() > wrong_window_s) wrong_at_s_.pop_front();
    runtime().log().info(std::string("grown-ups gate: refused (") + why + ")");
    if (int(wrong_at_s_.size()) >= wrong_limit) {
        // Without this, the first refusal after a lock shorter than the window could lock the gate
        // again at once.
        wrong_at_s_.clear();
        locked_until_s_ = now + lock_time_s;
        runtime().log().info("grown-ups gate: locked for " + format_number(lock_time_s) + " s");
    }
}

void GrownupsGate::shut() {
    asking_ = false;
    passed_ = nullptr;
    if (panel) panel->set_active(false);
}

}  // namespace tapland
