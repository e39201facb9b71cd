#pragma once
// DriverProbe: a component for test scenes of driver scripts (docs/driver.md). It makes its
// object draggable by its collider and writes what its collider sees to the log, so that a
// script can check pointer hooks and overlaps through the log:
//   "probe PATH pressed", "probe PATH released",
//   "probe PATH enter OTHER" and "probe PATH exit OTHER" (OTHER: the other collider's path).
// The game's own boards never use it.

#include "platform/core/component_table.hpp"

namespace tapland {

class DriverProbe : public Component {
public:
    bool draggable = true;  // the object follows the pointer while pressed on its collider

    static const ComponentType& describe();
    void on_pressed() override;
    void on_dragged() override;
    void on_released() override;
    void on_overlap_enter(Collider& other) override;
    void on_overlap_exit(Collider& other) override;

private:
    Vec3 grab_offset_{};  // object position minus the pointer's world point at the press
    Vec3 pointer_world() const;
};

}  // namespace tapland
