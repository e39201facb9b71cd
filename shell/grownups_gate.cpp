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

const ComponentType& grownups_gate::describe() {
    static const ComponentType t =
        TypeBuilder<grownups_gate>("grownups_gate")
            .field("Panel", &grownups_gate::Panel)
            .field("Question", &grownups_gate::Question)
            .field("Answers", &grownups_gate::Answers)
            .field("question", &grownups_gate::question)
            .field("smallest", &grownups_gate::smallest)
            .field("largest", &grownups_gate::largest)
            .field("read_time", &grownups_gate::read_time)
            .field("wrong_limit", &grownups_gate::wrong_limit)
            .field("wrong_window", &grownups_gate::wrong_window)
            .field("lock_time", &grownups_gate::lock_time)
            .field("onPassed", &grownups_gate::onPassed)
            .readonly("asking", [](const grownups_gate& g) { return std::string(g.asking() ? "true" : "false"); })
            .readonly("locked", [](const grownups_gate& g) { return std::string(g.locked() ? "true" : "false"); })
            .readonly("answer", [](const grownups_gate& g) {
                const GameObject* o = g.right_answer();
                return o ? o->path() : std::string("none");
            })
            .op("Open", &grownups_gate::Open)
            .op("Answer", &grownups_gate::Answer)
            .op("Close", &grownups_gate::Close)
            .validate([](const grownups_gate& g) -> std::string {
                if (g.Answers.size() != kAnswers)
                    return "field Answers: expected " + std::to_string(kAnswers) + " answer buttons, got " + std::to_string(g.Answers.size());
                for (const GameObject* a : g.Answers)
                    if (!a || !a->child("Number") || !a->child("Number")->get<Text>())
                        return "field Answers: each answer needs a child \"Number\" with a Text";
                if (g.smallest < 2 || g.largest < g.smallest + 2 || g.largest > 99)
                    return "fields smallest and largest: expected 2 <= smallest, smallest + 2 <= largest <= 99, got " +
                           std::to_string(g.smallest) + " and " + std::to_string(g.largest);
                if (g.question.find("{a}") == std::string::npos || g.question.find("{b}") == std::string::npos)
                    return "field question: expected the places {a} and {b} for the two numbers, got \"" + g.question + "\"";
                if (g.wrong_limit < 1 || !(g.wrong_window >= 0) || !(g.lock_time >= 0) || !(g.read_time >= 0))
                    return "fields wrong_limit, wrong_window, lock_time, read_time: expected a limit of at least 1 and "
                           "seconds of at least 0";
                return "";
            })
            .build();
    return t;
}

void grownups_gate::on_created() { random_ = runtime().make_random(); }

void grownups_gate::on_started() {
    if (!Panel) report_content_error(*this, "the field Panel is not set; the gate cannot ask");
    if (Panel && !asking_) Panel->set_active(false);
}

bool grownups_gate::locked() const { return runtime().time_s() < locked_until_s_; }

GameObject* grownups_gate::right_answer() const {
    if (!asking_ || right_slot_ < 1 || size_t(right_slot_) > Answers.size()) return nullptr;
    return Answers[size_t(right_slot_ - 1)];
}

void grownups_gate::Open() {
    ask([this] { runtime().run_actions(onPassed); });
}

void grownups_gate::ask(std::function<void()> passed) {
    if (!Panel || Answers.size() != kAnswers) return;
    if (locked()) {
        runtime().log().info("grown-ups gate: locked");
        return;
    }
    passed_ = std::move(passed);
    new_question();
    asking_ = true;
    asked_at_s_ = runtime().time_s();
    Panel->set_active(true);
    runtime().log().info("grown-ups gate: asks");
}

// Two numbers unlike the last pair, their product and three near misses a guess or a sum would
// give (the product plus or minus one factor, the sum, ten off), in a shuffled order.
void grownups_gate::new_question() {
    int a = a_, b = b_;
    while ((a == a_ && b == b_) || (a == b_ && b == a_)) {
        a = random_.range(smallest, largest + 1);
        b = random_.range(smallest, largest + 1);
    }
    a_ = a;
    b_ = b;
    const int p = a * b;
    std::vector<int> near{p + a, p - a, p + b, p - b, a + b, p + 10, p - 10, p + 1, p - 1};
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::erase_if(near, [p](int v) { return v <= 0 || v == p; });
    shuffle(near, random_);
    values_ = {p, near[0], near[1], near[2]};
    shuffle(values_, random_);
    right_slot_ = int(std::find(values_.begin(), values_.end(), p) - values_.begin()) + 1;
    show_numbers();
}

void grownups_gate::show_numbers() {
    if (Question) Question->text = replaced(replaced(question, "{a}", std::to_string(a_)), "{b}", std::to_string(b_));
    for (size_t i = 0; i < Answers.size() && i < values_.size(); ++i)
        if (GameObject* n = Answers[i] ? Answers[i]->child("Number") : nullptr)
            if (Text* t = n->get<Text>()) t->text = std::to_string(values_[i]);
}

void grownups_gate::Answer(int32_t slot) {
    if (!asking_) return;
    if (runtime().time_s() - asked_at_s_ < read_time) return refuse("too soon");
    if (slot != right_slot_) return refuse("wrong answer");
    std::function<void()> passed = std::move(passed_);
    shut();
    runtime().log().info("grown-ups gate: passed");
    if (passed) passed();
}

void grownups_gate::Close() {
    if (!asking_) return;
    shut();
    runtime().log().info("grown-ups gate: closed");
}

// Closed without a hint; enough of these close together lock the gate.
void grownups_gate::refuse(const char* why) {
    shut();
    const double now = runtime().time_s();
    wrong_at_s_.push_back(now);
    while (!wrong_at_s_.empty() && now - wrong_at_s_.front() > wrong_window) wrong_at_s_.pop_front();
    runtime().log().info(std::string("grown-ups gate: refused (") + why + ")");
    if (int(wrong_at_s_.size()) >= wrong_limit) {
        wrong_at_s_.clear();
        locked_until_s_ = now + lock_time;
        runtime().log().info("grown-ups gate: locked for " + format_number(lock_time) + " s");
    }
}

void grownups_gate::shut() {
    asking_ = false;
    passed_ = nullptr;
    if (Panel) Panel->set_active(false);
}

}  // namespace tapland
