#pragma once
// The swap puzzle: nine pieces of a picture on a three-by-three grid. A tap selects a piece (it
// pulses); a tap on a piece next to it in the same row or column swaps the two over 0.3 s; any
// other piece cancels the selection. When every piece stands in its own cell the board shows
// its child "success" and leaves the input lock closed (the content of "success" reopens it).
//
// Cells are numbered 1 to 9 in reading order; piece "b"+k stands at cell k at start and its
// descriptor's `val` is the cell it occupies now. The arrangement persists between visits.
// The selection is shared by every swap board (the game has one) and kept in the run's state.

#include <cstdint>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

// The pieces a swap is made of, for the run; a new scene forgets them.
struct SwapSelection {
    GameObject* tapped = nullptr;    // the piece under the latest accepted tap ("mclip")
    GameObject* selected = nullptr;  // the pulsing piece; null when nothing is selected ("clip1")
    GameObject* partner = nullptr;   // the second piece, set only while a swap runs ("clip2")
    void new_scene() { tapped = selected = partner = nullptr; }
};

class SwapPuzzleBoard : public Component {
public:
    static constexpr int32_t kCells = 9;

    GameController* controller = nullptr;
    TweenHandle pulse;  // the pulse of the selected piece
    int32_t piece_count = kCells;
    // The goal: entry i-1 is the cell in which piece "b"+i belongs.
    std::vector<int32_t> goal_cells{7, 5, 3, 1, 8, 6, 4, 2, 9};

    static const ComponentType& describe();

    // Finds the controller; gives each piece a descriptor (val = its cell) and a collider.
    void on_started() override;
    // Forgets the selection; a pulsing piece stops and goes back to its resting size.
    void on_deactivated() override;
    // A press while the input lock is open on a piece takes the tap.
    void on_frame() override;

    // Selects the tapped piece, cancels the selection, or starts a swap with the selected piece.
    void take_tap();
    // 0.31 s after a swap began: the two pieces exchange their cells; the win is tested.
    void finish_swap();

    SwapSelection& selection() const;
    GameObject* selected_piece() const { return selection().selected; }

private:
    int32_t cell_of(GameObject& piece) const;  // the piece's val, 0 without a descriptor

    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

}  // namespace tapland
