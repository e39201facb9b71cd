#pragma once
// The two picture jigsaws of the jigsaw menu: a faded guide picture "b1", the pieces "b2" onwards
// lying in a tray, and one slot "a"+k per piece "b"+k. A piece dropped on its own slot locks
// there (the jigsaw pieces); when every slot holds its piece the board vanishes and its win
// display comes up; the content's next control shows the next of 20 picture sets with the pieces
// reshuffled in the tray. `FourPieceJigsaw` has four pieces, `NinePieceJigsaw` nine; they differ
// only by the numbers of JigsawTraits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"

namespace tapland {

class GameController;

// What sets one jigsaw apart from the other.
struct JigsawTraits {
    int32_t pictures;          // pictures per set: the guide "b1" and the pieces "b2" onwards
    Vec2 piece_collider;       // the pieces' collider size while they are free
    float rest_scale;          // resting scale of every picture of the set and of the slots
    float bg_rest_scale;       // resting scale of "bg"
    const char* win_display;   // "win1"
    const char* win_picture;   // "win1/success"
    bool rescale_pieces;       // a new set puts the pieces back at rest_scale and logs its number
    const char* win_list_field;   // the content's names of the win picture list and its index list
    const char* win_index_field;
    int32_t pieces() const { return pictures - 1; }
};

// The set on show and the win counter of one jigsaw class, shared by its boards for the run
// (each class has its own pair); a new scene starts both at 1.
struct JigsawProgress {
    int32_t set = 1;   // 1 to 20
    int32_t wins = 1;  // raised with every new set, never put back within a scene
    void new_scene() { set = wins = 1; }
};

// The shared body of both boards.
class JigsawBoard : public Component {
public:
    static constexpr int32_t kSets = 20;
    static constexpr double kWinDelay_s = 1.0;

    std::vector<Picture> pictures;       // all picture sets, one after another
    std::vector<Picture> win_pictures;
    std::vector<int32_t> set_starts;     // set_starts[v]: index in pictures of set v's first picture
    std::vector<int32_t> win_picture_of; // win_picture_of[c]: index in win_pictures for win counter c
    std::vector<Vec3> tray_places;       // entry i belongs to piece "b"+(i+2)
    GameController* controller = nullptr;

    // Takes the board's own generator, in creation order so a seeded run repeats.
    void on_created() override;
    // Shows set 1 (no shuffle) and makes the pieces pickable again.
    void on_activated() override;
    // Finds the controller and records the tray places.
    void on_started() override;
    // Back to the resting look: set 1, every piece in its tray place, no win display.
    void on_deactivated() override;

    // A piece has just locked onto its slot: counts the filled slots; the last one asks for
    // the win 1 s later, any other reopens the input lock.
    void check_slots();
    // Hides the board (scale 0) and shows the win display and the success effect.
    void show_win();
    // Restores the board, hides the win display and asks for the next set.
    void next_set();
    // Shows the next set with the pieces reshuffled in the tray.
    void show_next_set();
    // Shuffles in place so that the last entry stays and the others end in a random cyclic order.
    void shuffle_places(std::vector<Vec3>& places);

    int32_t set_number() const { return progress().set; }
    int32_t win_counter() const { return progress().wins; }
    // The run's progress of this board's class.
    JigsawProgress& progress() const { return progress_of_(*this); }

    // The content checks of both boards: every set lies inside the pictures, every win index
    // inside the win pictures.
    static std::string validate_lists(const JigsawBoard& b);

protected:
    using ProgressOf = JigsawProgress& (*)(const Component&);
    JigsawBoard(const JigsawTraits& traits, ProgressOf progress_of);

private:
    void show_set(int32_t set);
    void size_piece_colliders();
    void scale_board(float pictures_and_slots, float bg);

    const JigsawTraits& traits_;
    ProgressOf progress_of_;
    std::optional<Random> random_;
};

// The four-piece jigsaw on "level6/match_puz1".
class FourPieceJigsaw : public JigsawBoard {
public:
    static const JigsawTraits kTraits;
    FourPieceJigsaw();
    static const ComponentType& describe();
};

// The nine-piece jigsaw on "level6/match_puz2".
class NinePieceJigsaw : public JigsawBoard {
public:
    static const JigsawTraits kTraits;
    NinePieceJigsaw();
    static const ComponentType& describe();
};

}  // namespace tapland
