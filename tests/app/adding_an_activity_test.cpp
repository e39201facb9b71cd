// A new activity made by the steps of docs/adding-an-activity.md and nothing else: a board (a
// tiny component, registered beside the game's types), its content file (tests/app/scenes/
// level17.json) with its include in game.json and its plate in menu.json, and its line in the
// registry. The registry check, the monkey's rules and the activity walk take it as they are.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/monkey.hpp"
#include "boards/registry.hpp"
#include "platform/core/input.hpp"
#include "platform/core/physics.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_state.hpp"
#include "tests/app/activity_walk.hpp"
#include "tests/app/game_fixture.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

// Step 1, the board: a tapped star says its word and stays at `raised` above the others.
class StarBoard final : public Component {
public:
    int32_t raised = 20;

    static const ComponentType& describe() {
        static const ComponentType t = TypeBuilder<StarBoard>("star_board").field("raised", &StarBoard::raised).build();
        return t;
    }

    void on_frame() override {
        RuntimeServices& rt = runtime();
        if (!rt.input().went_down() || !rt.run_states().get<GameState>().input_lock.is_open()) return;
        const Vec3 at = rt.camera().screen_to_world(rt.input().screen_position());
        Collider* hit = rt.physics().pick({at.x, at.y});
        if (!hit || !hit->object().is_descendant_of(object())) return;
        if (auto* sprite = hit->object().get<SpriteRenderer>()) sprite->sorting_order = raised;
        rt.log().info("star_board: " + hit->object().name());
    }
};

void add_star_board(ComponentRegistry& r) { r.add(StarBoard::describe()); }

std::string read_text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `text` with `line` put after the line holding `after` (which must be there once).
std::string with_line_after(const std::string& text, const std::string& after, const std::string& line) {
    const size_t at = text.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    EXPECT_EQ(text.find(after, at + 1), std::string::npos) << after;
    const size_t end = text.find('\n', at);
    return text.substr(0, end + 1) + line + "\n" + text.substr(end + 1);
}

// Step 2, the content: the game's own content folder (linked) with the new file, its include
// and its plate. The folder goes with the test.
struct ContentWithActivity17 {
    fs::path dir;
    ContentWithActivity17() {
        const fs::path game = game_content_dir(), source = fs::path(game).parent_path();
        dir = fs::temp_directory_path() / ("tapland_activity17_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "scenes");
        for (const auto& e : fs::directory_iterator(game))
            if (e.path().filename() != "scenes") fs::create_symlink(fs::absolute(e.path()), dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(game / "scenes"))
            if (e.path().filename() != "game.json" && e.path().filename() != "menu.json")
                fs::create_symlink(fs::absolute(e.path()), dir / "scenes" / e.path().filename());
        fs::copy_file(source / "tests/app/scenes/level17.json", dir / "scenes/level17.json");
        std::ofstream(dir / "scenes/game.json")
            << with_line_after(read_text(game / "scenes/game.json"), "\"scenes/level16.json\"",
                               "    {\"include\": \"scenes/level17.json\"},");
        // A plate at the right edge, beside the four rows.
        std::string menu = read_text(game / "scenes/menu.json");
        const std::string last = "\"x\": 510,  \"y\": -345}";
        EXPECT_NE(menu.find(last), std::string::npos);
        menu.replace(menu.find(last), last.size(),
                     last + ",\n      {\"name\": \"m17\", \"arg\": 17, \"icon\": \"pictures/things/star.svg\", \"plate\": \"red\", "
                            "\"x\": 790, \"y\": 0}");
        std::ofstream(dir / "scenes/menu.json") << menu;
    }
    ~ContentWithActivity17() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Step 3, its line in the registry (here a registry of the test's own: the game's lines and it).
ActivityRegistry with_activity17(BoardEntry board) {
    ActivityRegistry r = game_activities();
    r.add(numbered_activity(17, "scenes/level17.json", {std::move(board)}));
    return r;
}
const BoardEntry kStarBoardLine{"star_board", {false, 30, false}};

std::set<std::string> board_types_with_star_board() { return walk::board_types(add_star_board); }

struct NewActivity : ContentWithActivity17, GameOnMenu {
    NewActivity() : GameOnMenu(dir.string(), add_star_board) {}

    void tap(const std::string& path) {
        GameObject* o = rt->find(path);
        ASSERT_TRUE(o) << path;
        testing_support::set_lock(*rt, true);
        rt->input().queue_press(rt->camera().world_to_screen(o->world_position()));
        rt->step();
        rt->input().queue_release();
        rt->step();
    }

    const ActivityRegistry activities = with_activity17(kStarBoardLine);
};

TEST_F(NewActivity, TheRegistryCheckTakesItsLineAndMissesNoneWithout) {
    ASSERT_TRUE(rt->find("level17")) << "the content did not load";
    EXPECT_EQ(walk::registry_faults(*rt, activities, board_types_with_star_board()), std::vector<std::string>{});
    // Without its line, its plate opens an activity the registry does not know.
    EXPECT_EQ(walk::registry_faults(*rt, game_activities(), board_types_with_star_board()),
              std::vector<std::string>{"the plate \"Category1/m17\" opens activity 17, which the registry does not give it"});
    // A line that forgets its board.
    EXPECT_EQ(walk::registry_faults(*rt, with_activity17({"star_board_typo"}), board_types_with_star_board()),
              (std::vector<std::string>{"level17: its board \"star_board_typo\" is not in the scene there",
                                        "level17: the board \"star_board\" is missing from its line in the registry"}));
}

// The monkey's invariants read the new board's rest rule from its line: a star the board keeps
// raised is at rest; the same run under a line without the rule is a breach.
TEST_F(NewActivity, TheMonkeyTakesItsRestRuleFromItsLine) {
    Invariants with_rule(*rt, activities);
    const ActivityRegistry without = with_activity17({"star_board"});
    Invariants without_rule(*rt, without);
    EXPECT_EQ(with_rule.check(), "");
    EXPECT_EQ(without_rule.check(), "");
    tap("Category1/m17");
    ASSERT_TRUE(rt->find("level17")->active_in_hierarchy());
    tap("level17/board/b2");
    EXPECT_TRUE(log.contains("star_board: b2"));
    EXPECT_EQ(rt->find("level17/board/b2")->get<SpriteRenderer>()->sorting_order, 30);
    testing_support::set_lock(*rt, true);
    rt->call(*rt->root().get<GameController>(), "back_level");
    std::string breach;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        rt->step();
        EXPECT_EQ(with_rule.check(), "") << "frame " << frame;
        if (breach.empty()) breach = without_rule.check();
    }
    EXPECT_FALSE(rt->find("level17")->active_in_hierarchy());
    EXPECT_NE(breach.find("\"level17/board/b2\" is not back at rest"), std::string::npos) << breach;
    EXPECT_NE(breach.find("sort=30 (rest 5)"), std::string::npos) << breach;
}

// The walk opens it from its plate, taps its stars and leaves it, first and after the others.
TEST_F(NewActivity, TheWalkTakesIt) {
    walk::ActivityWalk w(*rt, activities);
    w.from(*activities.find(17));
    w.from(*activities.find(1));
    EXPECT_NE(w.trail().find(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"), std::string::npos) << w.trail();
    EXPECT_EQ(log.count("star_board: b1") + log.count("star_board: b2") + log.count("star_board: b3"), 6);
}

}  // namespace
}  // namespace tapland
