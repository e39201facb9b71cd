#pragma once
// The drag-and-hit board: a book of 16 pages, each with two pictures "b1", "b2" and their two
// targets "a1", "a2". A picture dropped on its target glides onto it, pulses and says its word
// (drag_obj); when both targets of the page are filled the board turns to the next page 1.5 s
// later, after page 16 back to page 1. Next and previous buttons page by hand.
//
// Pages are the children "b1" to "b16" of `abc_container`, which is "game_level" below the
// board; a picture reaches the board three levels up (picture, page, "game_level", board).

#include <cstdint>

#include "platform/core/component_table.hpp"

namespace tapland {

class GameController;

class Drag_and_hit : public Component {
public:
    static constexpr int32_t kPages = 16;
    static constexpr double kTurnDelay_s = 1.5;

    // --- class-wide ---
    static GameController* global;
    static int32_t cnt;  // the page on show, 1 to 16

    Vec3 start_b1_val{};  // where page 1's pictures stood at the first start; every page's go there
    Vec3 start_b2_val{};
    GameObject* abc_container = nullptr;  // set in the content: the page container
    GameObject* next_btn = nullptr;
    GameObject* prev_btn = nullptr;

    static const ComponentType& describe();

    // Opens page 1 and shows only the next button.
    void on_activated() override;
    // Finds the controller and records the start places of page 1's pictures.
    void on_started() override;
    // Hides the page on show and empties its targets.
    void on_deactivated() override;

    // Both targets of the page filled: turns the page 1.5 s later.
    void check_fun();
    void next_level();
    void pre_level();

private:
    void show_page(bool shown);
    void clear_targets();
    void place_pictures();
    GameObject* page_part(const char* name);  // "game_level/b<cnt>/<name>", null when absent
};

}  // namespace tapland
