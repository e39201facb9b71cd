/*
 * Pages through a book of pictures and targets, forwards by itself once a page is solved and both
 * ways by button. The page number is kept in the run's state and reached through two small
 * accessors, so every board of the run sees the same page. The helpers build their object names
 * from that number, which is why a turn first clears and hides the old page, then changes the
 * number, then shows the new page. The places recorded at the start serve as home for the two
 * pictures of whichever page is opened.
 */
#include "boards/puzzle/drag_and_hit_board.hpp"

#include <string>

#include "boards/puzzle/pieces.hpp"
#include "platform/core/log.hpp"
#include "platform/core/run_state.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/item_property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

namespace {
// The page on show, for every drag-and-hit board of the run; a new scene opens page 1.
struct DragAndHitPage {
    int32_t page = 1;
    void new_scene() { page = 1; }
};

// --- content check --------------------------------------------------------------------------

// The board turns through all its pages, each with its two pictures and their two shadows.
std::string validate_drag_and_hit(const DragAndHitBoard& b) {
    BoardNeeds needs(b);
    needs.set(b.pages, "abc_container").set(b.next_button, "next_btn").set(b.previous_button, "prev_btn");
    // Stops at an unset field, since the page check below dereferences pages.
    if (!needs.problem().empty()) return needs.problem();
    needs.numbered(*b.pages, "b", 1, DragAndHitBoard::kPages, "the pages");
    // Checks each page by full path, four parts on each of 16 pages, so a missing part is reported
    // by the content check and not first met as a null during play.
    for (int32_t p = 1; p <= DragAndHitBoard::kPages; ++p)
        for (const char* part : {"a1", "a2", "b1", "b2"}) needs.object(b.object(), "game_level/" + numbered("b", p) + "/" + part);
    return needs.problem();
}
}  // namespace

const ComponentType& DragAndHitBoard::describe() {
    // "cnt" lives in the run's state and so needs a getter and a setter. Setting it changes only
    // the number: no page is shown or hidden by it.
    static const ComponentType t =
        TypeBuilder<DragAndHitBoard>("Drag_and_hit")
            .field("abc_container", &DragAndHitBoard::pages)
            .field("next_btn", &DragAndHitBoard::next_button)
            .field("prev_btn", &DragAndHitBoard::previous_button)
            .shared_field<int32_t>("cnt", [](const DragAndHitBoard& b) { return b.page(); },
                                   [](DragAndHitBoard& b, int32_t page) { b.page_number() = page; })
            .readonly("start_b1_val", &DragAndHitBoard::first_picture_home)
            .readonly("start_b2_val", &DragAndHitBoard::second_picture_home)
            .op("check_fun", &DragAndHitBoard::check_page)
            .op("next_level", &DragAndHitBoard::next_page)
            .op("pre_level", &DragAndHitBoard::previous_page)
            .validate(validate_drag_and_hit)
            .build();
    return t;
}

int32_t DragAndHitBoard::page() const { return run_state<DragAndHitPage>(*this).page; }
// Returns a reference into the run's state, so an assignment through it turns the page for page()
// and the helpers as well.
int32_t& DragAndHitBoard::page_number() { return run_state<DragAndHitPage>(*this).page; }

// --- lifecycle ------------------------------------------------------------------------------

void DragAndHitBoard::on_activated() {
    page_number() = 1;
    if (pages) {
        // Sets all 16 pages, leaving exactly one open whichever was active before.
        for (int32_t p = 1; p <= kPages; ++p)
            if (GameObject* page = pages->child(numbered("b", p))) page->set_active(p == 1);
    } else {
        report_content_error(*this, "the field abc_container is not set");
    }
    set_active_ref(*this, previous_button, "prev_btn", false);
    set_active_ref(*this, next_button, "next_btn", true);
}

void DragAndHitBoard::on_started() {
    controller = find_controller(*this);
    // Looked up on the page on show. on_activated has set that to 1, so the homes come from page
    // 1.
    if (GameObject* b1 = page_part("b1")) first_picture_home = b1->local_position();
    if (GameObject* b2 = page_part("b2")) second_picture_home = b2->local_position();
}

void DragAndHitBoard::on_deactivated() {
    // The page number must still be that of the open page for this call and the next, so it is not
    // reset here.
    show_page(false);
    clear_targets();
    if (controller) controller->hide_go_arrow();
}

// --- pages ----------------------------------------------------------------------------------

void DragAndHitBoard::check_page() {
    GameObject* a1 = page_part("a1");
    GameObject* a2 = page_part("a2");
    const ItemProperty* p1 = a1 ? first_property(*a1) : nullptr;
    const ItemProperty* p2 = a2 ? first_property(*a2) : nullptr;
    // Both flags must be 1. They stay set during the delay, and next_page clears them when it
    // runs.
    if (p1 && p2 && p1->flag == 1 && p2->flag == 1) invoke_in_visit(*this, &DragAndHitBoard::next_page, kTurnDelay_s);
}

void DragAndHitBoard::next_page() {
    // Comes before the number changes, because clear_targets empties the targets of the page on
    // show.
    clear_targets();
    show_page(false);
    int32_t& page = page_number();
    // Pages 1 to 15 move on by one; 16 or anything above goes back to 1.
    page = page >= kPages ? 1 : page + 1;
    // The pictures may have been dragged on an earlier visit, so they go home before the page
    // becomes visible.
    place_pictures();
    show_page(true);
    // False only after the wrap to page 1, which has no page before it.
    set_active_ref(*this, previous_button, "prev_btn", page != 1);
}

void DragAndHitBoard::previous_page() {
    // The previous button is hidden on page 1; a call from anywhere else there has no page
    // before it to open (page 0 does not exist).
    if (page() <= 1) return;
    set_active_ref(*this, next_button, "next_btn", true);
    set_active_ref(*this, previous_button, "prev_btn", true);
    show_page(false);
    // The number changes between the two show_page calls, so that the first closes the old page
    // and the second opens the one before it.
    --page_number();
    show_page(true);
    runtime().log().info(std::to_string(page()));
    // Switched on above for every page, the button goes off again when the turn from page 2
    // reaches page 1.
    if (page() <= 1) set_active_ref(*this, previous_button, "prev_btn", false);
    place_pictures();
}

// --- helpers --------------------------------------------------------------------------------

void DragAndHitBoard::show_page(bool shown) {
    // The star of the page's last hit would stay behind over the next page or the menu.
    if (!shown && controller) controller->hide_star_burst();
    // The star burst has already been hidden by now; only the page itself needs the container.
    if (!pages) return;
    if (GameObject* page = pages->child(numbered("b", page_number()))) page->set_active(shown);
}

void DragAndHitBoard::clear_targets() {
    for (const char* name : {"a1", "a2"})
        if (GameObject* target = page_part(name))
            if (ItemProperty* p = puzzle::property_or_report(*this, *target)) p->flag = 0;
}

void DragAndHitBoard::place_pictures() {
    // The same two homes serve all 16 pages, so a page laid out differently from page 1 still gets
    // page 1's places.
    if (GameObject* b1 = page_part("b1")) b1->set_local_position(first_picture_home);
    if (GameObject* b2 = page_part("b2")) b2->set_local_position(second_picture_home);
}

GameObject* DragAndHitBoard::page_part(const char* name) {
    // For page 12 and "b1" this looks for "game_level/b12/b1" below the board and gives null if it
    // is absent, so callers test the result.
    return object().find("game_level/" + numbered("b", page_number()) + "/" + name);
}

}  // namespace tapland
