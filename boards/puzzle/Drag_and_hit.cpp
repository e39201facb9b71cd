/*
 * Shows a book of picture pages one at a time and turns them when both targets are filled or a
 * button is pressed. The static cnt names the open page, and the helpers that hide, clear or place
 * things look up their objects through it. The order around a change of cnt therefore matters: the
 * old page is cleared and hidden first, and the new one is shown after. Activation opens page 1,
 * the start records where its two pictures stand, and page turns put the pictures of the opened
 * page at those places.
 */
#include "boards/puzzle/Drag_and_hit.hpp"

#include <string>

#include "boards/puzzle/pieces.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "shell/game_controller.hpp"
#include "shell/Property.hpp"
#include "shell/content_errors.hpp"
#include "shell/effects.hpp"

namespace tapland {

// --- content check --------------------------------------------------------------------------

namespace {
// The board turns through all its pages, each with its two pictures and their two shadows.
std::string validate_drag_and_hit(const Drag_and_hit& b) {
    BoardNeeds needs(b);
    needs.set(b.abc_container, "abc_container").set(b.next_btn, "next_btn").set(b.prev_btn, "prev_btn");
    // Returns early because the next check dereferences abc_container, which may be one of the
    // unset fields.
    if (!needs.problem().empty()) return needs.problem();
    needs.numbered(*b.abc_container, "b", 1, Drag_and_hit::kPages, "the pages");
    // Looks up four objects on each of 16 pages, 64 in all, from "game_level/b1/a1" to
    // "game_level/b16/b2".
    for (int32_t p = 1; p <= Drag_and_hit::kPages; ++p)
        for (const char* part : {"a1", "a2", "b1", "b2"}) needs.object(b.object(), "game_level/" + numbered("b", p) + "/" + part);
    return needs.problem();
}
}  // namespace

GameController* Drag_and_hit::global = nullptr;
int32_t Drag_and_hit::cnt = 1;

const ComponentType& Drag_and_hit::describe() {
    static const ComponentType t =
        TypeBuilder<Drag_and_hit>("Drag_and_hit")
            .field("abc_container", &Drag_and_hit::abc_container)
            .field("next_btn", &Drag_and_hit::next_btn)
            .field("prev_btn", &Drag_and_hit::prev_btn)
            .field("cnt", &Drag_and_hit::cnt)
            .readonly("start_b1_val", &Drag_and_hit::start_b1_val)
            .readonly("start_b2_val", &Drag_and_hit::start_b2_val)
            .op("check_fun", &Drag_and_hit::check_fun)
            .op("next_level", &Drag_and_hit::next_level)
            .op("pre_level", &Drag_and_hit::pre_level)
            .validate(validate_drag_and_hit)
            .reset([] {
                // Statics keep their values when a board goes away, so the pointer and the page
                // number are put back here.
                Drag_and_hit::global = nullptr;
                Drag_and_hit::cnt = 1;
            })
            .build();
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void Drag_and_hit::on_activated() {
    cnt = 1;
    if (abc_container) {
        // Goes through every page and not just the first, so a page that was left active is closed
        // too.
        for (int32_t p = 1; p <= kPages; ++p)
            if (GameObject* page = abc_container->child(numbered("b", p))) page->set_active(p == 1);
    } else {
        report_content_error(*this, "the field abc_container is not set");
    }
    set_active_ref(*this, prev_btn, "prev_btn", false);
    set_active_ref(*this, next_btn, "next_btn", true);
}

void Drag_and_hit::on_started() {
    global = find_controller(*this);
    // page_part reads the page in cnt, so these are page 1's places because on_activated has set
    // cnt to 1.
    if (GameObject* b1 = page_part("b1")) start_b1_val = b1->local_position();
    if (GameObject* b2 = page_part("b2")) start_b2_val = b2->local_position();
}

void Drag_and_hit::on_deactivated() {
    // Both calls act on the page in cnt, which is left unchanged here; the next activation sets it
    // to 1.
    show_page(false);
    clear_targets();
    if (global) global->hide_go_arrow();
}

// --- pages ----------------------------------------------------------------------------------

void Drag_and_hit::check_fun() {
    GameObject* a1 = page_part("a1");
    GameObject* a2 = page_part("a2");
    const Property* p1 = a1 ? first_property(*a1) : nullptr;
    const Property* p2 = a2 ? first_property(*a2) : nullptr;
    // A missing target or property counts as not filled. With pro at 1 and 0 nothing happens; with
    // 1 and 1 the turn is scheduled, and next_level sets both back to 0.
    if (p1 && p2 && p1->pro == 1 && p2->pro == 1) invoke_in_visit(*this, "next_level", kTurnDelay_s);
}

void Drag_and_hit::next_level() {
    // Has to run while cnt still names the page being left, or the wrong page's targets would be
    // emptied.
    clear_targets();
    show_page(false);
    // Page 15 goes to 16, and page 16 wraps to 1.
    cnt = cnt >= kPages ? 1 : cnt + 1;
    // Done before the page is shown, so its pictures are already in place when it appears.
    place_pictures();
    show_page(true);
    set_active_ref(*this, prev_btn, "prev_btn", cnt != 1);
}

void Drag_and_hit::pre_level() {
    // The previous button is hidden on page 1; a call from anywhere else there has no page
    // before it to open (page 0 does not exist).
    if (cnt <= 1) return;
    set_active_ref(*this, next_btn, "next_btn", true);
    set_active_ref(*this, prev_btn, "prev_btn", true);
    show_page(false);
    // Sits between hiding and showing because show_page takes its page from cnt: from page 3, the
    // first call closes 3 and the second opens 2.
    --cnt;
    show_page(true);
    runtime().log().info(std::to_string(cnt));
    // Going from page 2 to 1 hides the button that was switched on above.
    if (cnt <= 1) set_active_ref(*this, prev_btn, "prev_btn", false);
    place_pictures();
}

// --- helpers --------------------------------------------------------------------------------

void Drag_and_hit::show_page(bool shown) {
    // The star of the page's last hit would stay behind over the next page or the menu.
    if (!shown && global) global->hide_star_burst();
    // Tested after the star burst is hidden, so that part works even without a page container.
    if (!abc_container) return;
    if (GameObject* page = abc_container->child(numbered("b", cnt))) page->set_active(shown);
}

void Drag_and_hit::clear_targets() {
    for (const char* name : {"a1", "a2"})
        if (GameObject* target = page_part(name))
            if (Property* p = puzzle::property_or_report(*this, *target)) p->pro = 0;
}

void Drag_and_hit::place_pictures() {
    if (GameObject* b1 = page_part("b1")) b1->set_local_position(start_b1_val);
    if (GameObject* b2 = page_part("b2")) b2->set_local_position(start_b2_val);
}

GameObject* Drag_and_hit::page_part(const char* name) {
    // With cnt at 7 and the name "a2" the path is "game_level/b7/a2". The result can be null, and
    // the callers test it.
    return object().find("game_level/" + numbered("b", cnt) + "/" + name);
}

}  // namespace tapland
