/*
 * Switches its panel on through an operation that is registered by name; nothing here switches it
 * off again.
 */
#include "shell/panal.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& panal::describe() {
    static const ComponentType t =
        TypeBuilder<panal>("panal").field("Panel", &panal::Panel).op("OpenPanel", &panal::OpenPanel).build();
    return t;
}

void panal::OpenPanel() {
    if (Panel) Panel->set_active(true);
}

}  // namespace tapland
