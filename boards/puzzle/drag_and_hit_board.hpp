#pragma once
// The drag-and-hit board: a book of 16 pages, each with two pictures "b1", "b2" and their two
// targets "a1", "a2". A picture dropped on its target glides onto it, pulses and says its word
// (DragAndHitPicture); when both targets of the page are filled the board turns to the next
// page 1.5 s later, after page 16 back to page 1. Next and previous buttons page by hand.
//
// Pages are the children "b1" to "b16" of the page container, which is "game_level" below the
// board; a picture reaches the board three levels up (picture, page, "game_level", board).
// The page on show is shared by every board of the kind (the game has one) and kept in the run's
// state; the content and the driver see it as the board's "cnt".

#include <cstdint>

#include "platform/core/component_table.hpp"

namespace tapland {

class GameController;

class DragAndHitBoard : public Component {
public:
    static constexpr int32_t kPages = 16;
    static constexpr double kTurnDelay_s = 1.5;

    Vec3 first_picture_home{};   // where page 1's pictures stood at the first start; every
    Vec3 second_picture_home{};  // page's pictures go there
    GameObject* pages = nullptr;  // set in the content: the page container ("abc_container")
    GameObject* next_button = nullptr;
    GameObject* previous_button = nullptr;
    GameController* controller = nullptr;

    static const ComponentType& describe();

    // Opens page 1 and shows only the next button.
    void on_activated() override;
    // Finds the controller and records the start places of page 1's pictures.
    void on_started() override;
    // Hides the page on show and empties its targets.
    void on_deactivated() override;

    // Both targets of the page filled: turns the page 1.5 s later.
    void check_page();
    void next_page();
    void previous_page();

    // The page on show, 1 to 16.
    int32_t page() const;

private:
    int32_t& page_number();
    void show_page(bool shown);
    void clear_targets();
    void place_pictures();
    GameObject* page_part(const char* name);  // "game_level/b<page>/<name>", null when absent
};

}  // namespace tapland
