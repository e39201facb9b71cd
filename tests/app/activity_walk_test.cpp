// The walk over the game's own activities (tests/app/activity_walk.hpp), and the registry
// against the game's content.
#include <set>
#include <string>

#include "boards/registry.hpp"
#include "tests/app/activity_walk.hpp"
#include "tests/app/game_fixture.hpp"

namespace tapland {
namespace {

using walk::board_types;

using ActivityWalk = GameOnMenu;

TEST_F(ActivityWalk, EveryTapReachesTheOpenActivityWhateverWasOpenedBefore) {
    ASSERT_GE(game_activities().size(), 10u);
    walk::ActivityWalk w(*rt, game_activities());
    for (const Activity& first : game_activities().activities()) {
        w.from(first);
        if (HasFailure()) return;  // one broken walk says it all
    }
}

// Every activity of the content is on its line, with every board it holds, and every line is
// in the content: an activity added without its line (or a board moved without it) fails here.
TEST_F(ActivityWalk, TheRegistryListsEveryActivityAndBoardOfTheContent) {
    const std::set<std::string> boards = board_types();
    ASSERT_FALSE(boards.empty());
    EXPECT_EQ(walk::registry_faults(*rt, game_activities(), boards), std::vector<std::string>{});
    // Each board type is on one line only: the monkey finds a board's rules by its type.
    std::set<std::string> seen;
    for (const Activity& a : game_activities().activities())
        for (const BoardEntry& b : a.boards) EXPECT_TRUE(seen.insert(b.type).second) << b.type << " is on two lines";
    for (const std::string& t : boards) EXPECT_TRUE(seen.count(t)) << "the board type " << t << " is on no line";
}

// The check itself finds what a forgotten or wrong line leaves behind.
TEST_F(ActivityWalk, TheRegistryCheckNamesAForgottenBoardAndAWrongLine) {
    std::vector<Activity> lines = game_activities().activities();
    for (Activity& a : lines)
        if (a.number == 12) a.boards.clear();                             // swap_puzz forgotten
    lines.push_back(numbered_activity(40, "scenes/level40.json", {}));   // a line with no activity
    lines.front().boards.push_back({"swap_puzz"});                        // a board the class rooms lack
    const auto faults = walk::registry_faults(*rt, ActivityRegistry(lines), board_types());
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "level1: its board \"swap_puzz\" is not in the scene there",
                          "level12: the board \"swap_puzz\" is missing from its line in the registry",
                          "activity 40: no object \"level40\" under the root",
                      }));
}

}  // namespace
}  // namespace tapland
