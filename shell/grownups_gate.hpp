#pragma once
// The grown-ups gate: a question a grown-up answers at a glance and a pre-school child cannot,
// in front of the grown-ups corner and (for children) of every link out of the game. It asks
// for a product ("Tap 7 × 6") and offers four numbered answers in a shuffled order, a new
// question each time. A wrong answer, a tap beside the answers or an answer given before the
// question could have been read closes the gate without a word; `wrong_limit` of those within
// `wrong_window_s` seconds lock it for `lock_time_s` seconds, in which it does not open at all.
//
// Its draws come from a generator of its own, so a run with --seed asks the same questions.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"

namespace tapland {

class Text;

class GrownupsGate : public Component {
public:
    GameObject* panel = nullptr;              // shown while the gate asks; its backdrop takes every tap
    Text* question_label = nullptr;           // the question's label ("Question")
    std::vector<GameObject*> answer_buttons;  // the four answer buttons, each with a "Number" text child
    std::string question = "Tap {a} \xC3\x97 {b}";  // {a} and {b} become the two numbers
    int32_t smallest = 3, largest = 9;    // the range of both numbers
    float read_time_s = 1.0f;             // an answer sooner than this after the question is refused
    int32_t wrong_limit = 3;
    float wrong_window_s = 60;
    float lock_time_s = 60;
    ActionList on_passed;                 // what passing the gate opened by open() runs

    static const ComponentType& describe();
    void on_created() override;
    void on_started() override;

    // Asks a new question; passing runs on_passed (the grown-ups corner's hold calls this).
    void open();
    // Asks a new question; passing runs `passed` (a link out). Nothing while locked.
    void ask(std::function<void()> passed);
    // An answer button, 1 to 4 (0: a tap beside the answers).
    void answer(int32_t slot);
    // Closes the gate without an answer (its close button); counts as nothing.
    void close();

    bool asking() const { return asking_; }
    bool locked() const;
    // The right answer's button, for the driver and tests (the child sees only numbers).
    GameObject* right_answer() const;

private:
    void new_question();
    void show_numbers();
    void shut();
    void refuse(const char* why);

    Random random_{0};
    bool asking_ = false;
    int a_ = 0, b_ = 0;
    std::vector<int> values_;             // the number on each answer button
    int right_slot_ = 0;                  // 1-based
    double asked_at_s_ = 0;
    double locked_until_s_ = -1;
    std::deque<double> wrong_at_s_;
    std::function<void()> passed_;
};

}  // namespace tapland
