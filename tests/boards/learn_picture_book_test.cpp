// The picture book: the page buttons on the first, second and last page, the page sounds, the
// pulse and the sound stopped by a page turn, and what entering and leaving do.
#include "boards/learn/picture_book.hpp"
#include "tests/boards/scenes/learn_scene.hpp"
#include "tests/support/input_lock.hpp"

using tapland::testing_support::lock_open;
using tapland::testing_support::set_lock;

namespace tapland::learn_test {
namespace {

// Builds a whole book in code, with a board, pages "1" to "26" of one picture each and both
// buttons, and enters it. Each test therefore starts on page 1 with an empty log.
struct PictureBookTest : LearnScene {
    GameObject* container = nullptr;
    GameObject* pages = nullptr;
    PictureBook* book = nullptr;
    GameObject* next = nullptr;
    GameObject* prev = nullptr;

    PictureBookTest() {
        container = &level("level9");
        GameObject& board = container->add_child("board");
        pages = &board.add_child("abc_container");
        for (int n = 1; n <= PictureBook::kPages; ++n) {
            // Only page 1 starts active. The number is also the object's name, by which page()
            // finds it.
            GameObject& page = pages->add_child(std::to_string(n), n == 1);
            GameObject& pic = picture(page, "pic", -2, 0, {0.8f, 0.8f, 1});
            pic.add<Collider>();
            // A tap needs both parts: the collider to be hit, and the descriptor without which the
            // book ignores the hit.
            pic.add<ItemProperty>();
        }
        next = &board.add_child("next_btn");
        prev = &board.add_child("prev_btn");
        book = &board.add<PictureBook>();
        book->pages = pages;
        book->next_button = next;
        book->previous_button = prev;
        // Activation comes last because entering shows page 1 and sets the buttons, for which the
        // pages and both pointers must be in place.
        container->set_active(true);
        rt.step();
        forget_log();
    }
    GameObject& page(int n) { return *pages->child(std::to_string(n)); }
    GameObject& pic(int n) { return *page(n).child("pic"); }
    // Goes page by page through the book's own methods, so each page on the way is hidden and its
    // sound stopped as in play.
    void turn_to(int n) {
        while (book->page < n) book->next_page();
        while (book->page > n) book->previous_page();
        rt.step();
    }
    // Returns a list and not one number, so that two pages shown at once, or none, fail a
    // comparison too.
    std::vector<int> shown_pages() {
        std::vector<int> out;
        for (int n = 1; n <= PictureBook::kPages; ++n)
            if (page(n).active_self()) out.push_back(n);
        return out;
    }
};

TEST_F(PictureBookTest, TheButtonsShowOnPage1Page2AndPage26AsTheBookAllows) {
    EXPECT_EQ(shown_pages(), std::vector<int>{1});
    EXPECT_FALSE(prev->active_self());
    EXPECT_TRUE(next->active_self());

    book->next_page();
    EXPECT_EQ(shown_pages(), std::vector<int>{2});
    EXPECT_TRUE(prev->active_self());
    EXPECT_TRUE(next->active_self());

    book->previous_page();
    EXPECT_EQ(shown_pages(), std::vector<int>{1});
    EXPECT_FALSE(prev->active_self());
    EXPECT_TRUE(next->active_self());

    // 25 presses from page 1 reach page 26, the last one.
    for (int n = 0; n < 25; ++n) book->next_page();
    EXPECT_EQ(book->page, 26);
    EXPECT_EQ(book->shared().shown_page, 26);
    EXPECT_EQ(shown_pages(), std::vector<int>{26});
    EXPECT_FALSE(next->active_self());
    EXPECT_TRUE(prev->active_self());
}

struct PageSoundCase {
    int page;
    const char* sound;
};

class PageSound : public PictureBookTest, public ::testing::WithParamInterface<PageSoundCase> {};

TEST_P(PageSound, ATapOnAPictureOfThePagePlaysThePagesSound) {
    turn_to(GetParam().page);
    // Drops what the page turns logged, which leaves only the tap's own sound to compare.
    forget_log();
    tap(pic(GetParam().page));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{GetParam().sound});
}

// Page 26 has no entry of its own: it goes on counting with "27".
INSTANTIATE_TEST_SUITE_P(Pages, PageSound,
                         ::testing::Values(PageSoundCase{1, "apple"}, PageSoundCase{2, "bat and ball"},
                                           PageSoundCase{4, "elephant"}, PageSoundCase{5, "6"},
                                           PageSoundCase{25, "26"}, PageSoundCase{26, "27"}),
                         [](const auto& info) { return "page" + std::to_string(info.param.page); });

TEST_F(PictureBookTest, TurningThePageStopsItsSoundAndThePulseAndPutsThePictureBack) {
    tap(pic(1));
    rt.step_frames(12);
    EXPECT_NE(pic(1).local_scale(), (Vec3{0.8f, 0.8f, 1})) << "pulsing";
    forget_log();
    book->next_page();
    EXPECT_EQ(take_sounds("stop"), std::vector<std::string>{"apple"});
    // Putting the picture back restores the recorded x and y but writes z as 0, although the
    // picture was built with z 1.
    EXPECT_EQ(pic(1).local_scale(), (Vec3{0.8f, 0.8f, 0}));
    EXPECT_FALSE(book->pulse.alive());
    // After a page turn a set pointer doesn't mean that a pulse is running; only the handle's
    // alive() tells that.
    EXPECT_EQ(book->shared().pulsing, &pic(1)) << "stays set";
    // If the tween still ran, it would change the scale again within these frames.
    rt.step_frames(20);
    EXPECT_EQ(pic(1).local_scale(), (Vec3{0.8f, 0.8f, 0}));

    for (int n = 2; n < 26; ++n) book->next_page();
    forget_log();
    book->previous_page();  // away from page 26: stops what page 26 says
    EXPECT_EQ(take_sounds("stop"), std::vector<std::string>{"27"});
}

TEST_F(PictureBookTest, TheLockHoldsTapsForOneSecondButNotThePageButtons) {
    press(pic(1));
    EXPECT_FALSE(lock_open(rt));
    // At 60 frames a second this is about 0.83 s, still inside the lock. The 10 frames further
    // down take it past 1 s.
    rt.step_frames(50);
    forget_log();
    tap(pic(1));
    EXPECT_TRUE(take_sounds().empty());
    book->next_page();
    EXPECT_EQ(book->page, 2);
    rt.step_frames(10);
    EXPECT_TRUE(lock_open(rt));
    tap(pic(2));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"bat and ball"});
}

TEST_F(PictureBookTest, ATapOnAColliderWithoutADescriptorDoesNothing) {
    GameObject& frame = picture(page(1), "frame", 3, 0);
    frame.add<Collider>();
    tap(frame);
    EXPECT_TRUE(take_sounds().empty());
    // The open lock shows that the tap was dropped before any part of the answer began, since an
    // answered tap closes it for a second.
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(book->shared().pulsing, nullptr);
}

TEST_F(PictureBookTest, PressingPastEitherEndSkipsMissingPagesAndPlaysNothingOutsideTheBook) {
    for (int n = 0; n < 27; ++n) book->next_page();  // the driver can press past the hidden button
    // The page number isn't held at 26: 27 presses from page 1 give 28. Looking up a page or a
    // sound must therefore cope with numbers outside the book, for which page_sound returns an
    // empty string.
    EXPECT_EQ(book->page, 28);
    EXPECT_TRUE(shown_pages().empty());
    forget_log();
    book->previous_page();
    EXPECT_TRUE(take_sounds("stop").empty());
    EXPECT_EQ(book->page_sound(0), "");
    EXPECT_EQ(book->page_sound(-3), "");
    EXPECT_EQ(book->page_sound(27), "");
    EXPECT_EQ(errors(), 0);
}

// The content and the driver reach the shown page and the pulsing picture by their content
// names; the page the content sets is the one whose sound a tap plays.
TEST_F(PictureBookTest, TheTableReadsAndSetsTheShownPageByItsContentNames) {
    turn_to(5);
    tap(pic(5));
    EXPECT_EQ(table_get(*book, "current_num"), "5");
    // Both names read the same shown page, while "mclip1" gives the path of the pulsing picture.
    EXPECT_EQ(table_get(*book, "cnt"), "5");
    EXPECT_EQ(table_get(*book, "mclip1"), pic(5).path());
    // Setting the number doesn't turn the page. Picture 5 stays up and can be tapped, but the
    // sound is now that of page 2.
    table_set(*book, "current_num", 2);
    // Waits out the lock of the first tap, or the second would be ignored.
    rt.step_seconds(1.0);
    forget_log();
    tap(pic(5));
    EXPECT_EQ(take_sounds(), std::vector<std::string>{"bat and ball"});
}

TEST_F(PictureBookTest, LeavingHidesTheShownPagePutsThePulsingPictureAtRestAndReEnteringShowsPage1) {
    turn_to(3);
    const Vec3 rest = pic(3).local_scale();
    tap(pic(3));
    rt.step_frames(12);
    // Makes sure that the pulse has moved the picture off its resting scale; otherwise the check
    // after leaving would prove nothing.
    ASSERT_GT(pic(3).local_scale().x, rest.x);
    forget_log();
    container->set_active(false);
    EXPECT_FALSE(page(3).active_self());
    // Leaving clears the pointer, whereas a page turn leaves it set.
    EXPECT_EQ(book->shared().pulsing, nullptr);
    EXPECT_TRUE(take_sounds("stop").empty()) << "the page sound is not stopped when the book is left";
    rt.step_frames(10);
    EXPECT_EQ(pic(3).local_scale(), (Vec3{rest.x, rest.y, 0}));

    // Closed by hand, so that an open lock afterwards can only come from entering the book.
    set_lock(rt, false);
    container->set_active(true);
    EXPECT_TRUE(lock_open(rt));
    EXPECT_EQ(shown_pages(), std::vector<int>{1});
    EXPECT_EQ(book->page, 1);
    EXPECT_FALSE(prev->active_self());
    EXPECT_TRUE(next->active_self());
}

}  // namespace
}  // namespace tapland::learn_test
