#pragma once
// The swap puzzle: nine pieces of a picture on a three-by-three grid. A tap selects a piece (it
// pulses); a tap on a piece next to it in the same row or column swaps the two over 0.3 s; any
// other piece cancels the selection. When every piece stands in its own cell the board shows
// its child "success" and leaves the input lock closed (the content of "success" reopens it).
//
// Cells are numbered 1 to 9 in reading order; piece "b"+k stands at cell k at start and its
// descriptor's `val` is the cell it occupies now. The arrangement persists between visits.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/component_table.hpp"
#include "platform/core/tween.hpp"
#include "shell/input_lock.hpp"

namespace tapland {

class GameController;

class swap_puzz : public Component {
public:
    static constexpr int32_t kCells = 9;

    // --- class-wide ---
    static GameController* global;
    static GameObject* mclip;   // the piece under the latest accepted tap
    static GameObject* clip1;   // the selected (pulsing) piece; null when nothing is selected
    static GameObject* clip2;   // the second piece, set only while a swap runs
    static Vec2 temp1, temp2;   // local positions of clip1 and clip2 when their swap started
    static int32_t temp_val;
    static const std::vector<int32_t>* temp_arr;  // the neighbour list of clip1's cell
    // main_arr[c] is the neighbour list of cell c; entry 0 is a placeholder.
    static std::array<std::vector<int32_t>, kCells + 1> main_arr;

    // --- per board ---
    TweenHandle scale_Sequence;  // the pulse of the selected piece
    int32_t total_obj = kCells;
    // The goal: entry i-1 is the cell in which piece "b"+i belongs.
    std::vector<int32_t> ans_arr{7, 5, 3, 1, 8, 6, 4, 2, 9};

    static const ComponentType& describe();

    // Finds the controller; gives each piece a descriptor (val = its cell) and a collider.
    void on_started() override;
    // Forgets the selection; a pulsing piece stops and goes back to its resting size.
    void on_deactivated() override;
    // A press while the input lock is open on a piece runs Swapp.
    void on_frame() override;

    // Selects mclip, cancels the selection, or starts a swap with the selected piece.
    void Swapp();
    // 0.31 s after a swap began: the two pieces exchange their cells; the win is tested.
    void check_fun();

private:
    int32_t cell_of(GameObject& piece) const;  // the piece's val, 0 without a descriptor

private:
    InputLock::Hold input_hold_;  // this board's hold on the input lock
};

}  // namespace tapland
