#pragma once
// The two picture jigsaws of the jigsaw menu: a faded guide picture "b1", the pieces "b2" onwards
// lying in a tray, and one slot "a"+k per piece "b"+k. A piece dropped on its own slot locks
// there (the drag pieces); when every slot holds its piece the board vanishes and its win
// display comes up; the content's next control shows the next of 20 picture sets with the pieces
// reshuffled in the tray. `match_puz` has four pieces, `match_puz1` nine; they differ only by
// the numbers of MatchTraits.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/assets.hpp"
#include "platform/core/component_table.hpp"
#include "platform/core/random.hpp"

namespace tapland {

class GameController;

// What sets one jigsaw apart from the other.
struct MatchTraits {
    int32_t pictures;          // pictures per set: the guide "b1" and the pieces "b2" onwards
    Vec2 piece_collider;       // the pieces' collider size while they are free
    float rest_scale;          // resting scale of every picture of the set and of the slots
    float bg_rest_scale;       // resting scale of "bg"
    const char* win_display;   // "win1"
    const char* win_picture;   // "win1/success"
    const char* win_op;        // the win operation's name, reached by a delayed call
    bool rescale_pieces;       // a new set puts the pieces back at rest_scale and logs its number
    const char* win_list_field;   // the content's names of the win picture list and its index list
    const char* win_index_field;
    int32_t pieces() const { return pictures - 1; }
};

// The shared body of both boards. The set number and the win counter are class-wide: each
// board class has its own pair, handed in by the class.
class MatchBoard : public Component {
public:
    static constexpr int32_t kSets = 20;
    static constexpr double kWinDelay_s = 1.0;

    std::vector<Picture> images_arr;   // all picture sets, one after another
    std::vector<Picture> win_image;    // the win pictures
    std::vector<int32_t> arr_val;      // arr_val[v]: index in images_arr of set v's first picture
    std::vector<int32_t> win_arr_val;  // win_arr_val[c]: index in win_image for win counter c
    std::vector<Vec3> pos_vector;      // the tray places; entry i belongs to piece "b"+(i+2)
    GameController* global = nullptr;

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
    void check();
    // Hides the board (scale 0) and shows the win display and the success effect.
    void win();
    // Restores the board, hides the win display and asks for the next set.
    void next();
    // Shows the next set with the pieces reshuffled in the tray.
    void select_puzz_images();
    // Shuffles in place so that the last entry stays and the others end in a random cyclic order.
    void Shuffle_vector(std::vector<Vec3>& positions);

    const MatchTraits& traits() const { return traits_; }
    int32_t set_number() const { return *val_arr_; }
    int32_t win_counter() const { return *win_counter_; }

    // The content checks of both boards: every set lies inside images_arr, every win index
    // inside win_image.
    static std::string validate_lists(const MatchBoard& b);

protected:
    MatchBoard(const MatchTraits& traits, int32_t& val_arr, int32_t& win_counter);

private:
    void show_set(int32_t set);
    void size_piece_colliders();
    void scale_board(float pictures_and_slots, float bg);

    const MatchTraits& traits_;
    int32_t* val_arr_;
    int32_t* win_counter_;
    std::optional<Random> random_;
};

// The four-piece jigsaw on "level6/match_puz1".
class match_puz : public MatchBoard {
public:
    static const MatchTraits kTraits;
    static int32_t val_arr;  // the set on show, 1 to 20
    static int32_t win_val;  // the win counter, never reset
    match_puz() : MatchBoard(kTraits, val_arr, win_val) {}
    static const ComponentType& describe();
};

// The nine-piece jigsaw on "level6/match_puz2".
class match_puz1 : public MatchBoard {
public:
    static const MatchTraits kTraits;
    static int32_t val_arr;
    static int32_t win2_val;
    match_puz1() : MatchBoard(kTraits, val_arr, win2_val) {}
    static const ComponentType& describe();
};

}  // namespace tapland
