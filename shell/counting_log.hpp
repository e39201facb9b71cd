#pragma once
// Writes a fixed list of numbers to the debug log at start, last entry first.

#include <cstdint>
#include <vector>

#include "platform/core/component_table.hpp"

namespace tapland {

class CountingLog : public Component {
public:
    std::vector<int32_t> numbers{0, 6, 5, 4, 3, 2, 1};  // "reverse"

    static const ComponentType& describe();
    // Logs 1, 2, 3, 4, 5, 6, 0: one number a line.
    void on_started() override;
};

}  // namespace tapland
