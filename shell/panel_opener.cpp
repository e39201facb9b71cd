/*
 * Gives the content one operation, which activates the object held in its Panel field; nothing
 * here hides it again.
 */
#include "shell/panel_opener.hpp"

#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& PanelOpener::describe() {
    static const ComponentType t =
        TypeBuilder<PanelOpener>("panal").field("Panel", &PanelOpener::panel).op("OpenPanel", &PanelOpener::open_panel).build();
    return t;
}

void PanelOpener::open_panel() {
    if (panel) panel->set_active(true);
}

}  // namespace tapland
