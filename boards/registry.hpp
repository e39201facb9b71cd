#pragma once
// The game's activities in one table: for each, its number (the menu plate's argument), the
// object the menu opens and the logs name, the plate that opens it, the content file it comes
// from and the boards it holds, by their content type names. The monkey, the board benchmarks
// and the activity walk read this table; nothing else keeps a list of the activities or boards.
//
// Boards are named by the type name the scene files write ("find_same_obj"), never by their C++
// class: the table is data, and needs no board header. A board adds to its line what the game's
// own checks must know about it (how its pictures rest once it closed, why it may keep the input
// locked for long); a board with nothing special gives its type name only.
//
// docs/adding-an-activity.md says where a new activity's line goes and what else it needs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tapland {

// How a board leaves the pictures it shows once it has closed (the monkey checks that they are
// back at rest; by default where and as large as they were before any tap, in their own order).
struct BoardRest {
    bool deals_places = false;     // places and sizes the board deals outlive it
    int32_t raised_sort = 0;       // a sort order a tapped picture keeps afterwards (0: none)
    bool raised_relative = false;  // raised_sort is added to the picture's own ItemProperty.sort_order

    bool any() const { return deals_places || raised_sort != 0; }
};

// When a board keeps the input locked on purpose for as long as the child likes (the monkey
// counts such a lock as no stuck game).
struct BoardLockHold {
    std::string while_child_shows;  // while this child of the board's object shows ("success")
    std::string while_field_alive;  // while this read-only field of the board prints "alive"
};

struct BoardEntry {
    std::string type;  // the content type name, as the scene files write it
    BoardRest rest{};
    BoardLockHold lock{};
};

struct Activity {
    int number = 0;            // the menu plate's level_fun argument
    std::string name;          // its object under the root, as the menu opens it and logs name it
    std::string menu_button;   // the plate that opens it
    std::string content_file;  // under content/, the file its objects come from
    std::vector<BoardEntry> boards;
};

class ActivityRegistry {
public:
    ActivityRegistry() = default;
    explicit ActivityRegistry(std::vector<Activity> activities) : activities_(std::move(activities)) {}

    void add(Activity a) { activities_.push_back(std::move(a)); }
    const std::vector<Activity>& activities() const { return activities_; }
    size_t size() const { return activities_.size(); }

    const Activity* find(int number) const {
        for (const Activity& a : activities_)
            if (a.number == number) return &a;
        return nullptr;
    }
    // By the activity's object name ("level4").
    const Activity* find(std::string_view name) const {
        for (const Activity& a : activities_)
            if (a.name == name) return &a;
        return nullptr;
    }
    // The line of a board type, or null for a type that is no board of any activity.
    const BoardEntry* board(std::string_view type) const {
        for (const Activity& a : activities_)
            for (const BoardEntry& b : a.boards)
                if (b.type == type) return &b;
        return nullptr;
    }

private:
    std::vector<Activity> activities_;
};

// Activity n is the object "level<n>", opened by the plate "Category1/m<n>".
inline Activity numbered_activity(int n, std::string content_file, std::vector<BoardEntry> boards) {
    const std::string k = std::to_string(n);
    return {n, "level" + k, "Category1/m" + k, std::move(content_file), std::move(boards)};
}

// The game's own activities.
inline const ActivityRegistry& game_activities() {
    static const ActivityRegistry registry({
        // The class rooms: the alphabet strip (its letters renew the lock while they slide in),
        // the capital letters, the letter sounds, the counting tiles.
        numbered_activity(1, "scenes/level1.json",
                          {{"Scorll_alpha", {}, {"", "mySeq1"}}, {"upperCase"}, {"Sound_level"}, {"RaimsAlpha"}}),
        numbered_activity(2, "scenes/songs.json", {}),  // the song pages: the game controller plays them
        numbered_activity(3, "scenes/songs.json", {}),
        numbered_activity(4, "scenes/level4.json", {{"number"}}),
        numbered_activity(5, "scenes/level5.json", {{"number1"}}),
        // The jigsaw picker and its two jigsaws with their pieces.
        numbered_activity(6, "scenes/level6.json", {{"match_puz"}, {"match_puz1"}, {"Drag_puzzle"}, {"Drag_puzzle1"}}),
        numbered_activity(7, "scenes/level7.json", {{"touch"}}),
        numbered_activity(8, "scenes/level8.json", {{"traceObj"}}),
        numbered_activity(9, "scenes/level9.json", {{"LevelChange"}}),
        // The tap reactions keep a tapped picture 4 above its own order.
        numbered_activity(10, "scenes/level10.json", {{"click_object", {false, 4, true}}}),
        // The number strip keeps a tapped picture at 500.
        numbered_activity(11, "scenes/level11.json", {{"Scroll_number", {false, 500, false}}}),
        // A won swap puzzle keeps the input locked under its "success" panel until the child leaves.
        numbered_activity(12, "scenes/level12.json", {{"swap_puzz", {}, {"success", ""}}}),
        numbered_activity(13, "scenes/level13.json", {{"Drag_and_hit"}, {"drag_obj"}}),
        // The memory cards and find-the-object deal places and sizes that outlive the board
        // (their delayed calls run on after it closed).
        numbered_activity(14, "scenes/level14.json", {{"find_same_obj", {true, 0, false}}}),
        numbered_activity(15, "scenes/level15.json", {{"Find_correct_obj", {true, 0, false}}}),
        numbered_activity(16, "scenes/level16.json", {{"type"}}),
    });
    return registry;
}

}  // namespace tapland
