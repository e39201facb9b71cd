/*
 * Logs the numbers in reverse from last to first when the component starts, one line each. The
 * list itself keeps its order, and an empty one logs nothing.
 */
#include "shell/Learn_basics.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& Learn_basics::describe() {
    static const ComponentType t = TypeBuilder<Learn_basics>("Learn_basics")
                                       .readonly("reverse", &Learn_basics::reverse)
                                       .build();
    return t;
}

void Learn_basics::on_started() {
    for (auto it = reverse.rbegin(); it != reverse.rend(); ++it) runtime().log().info(std::to_string(*it));
}

}  // namespace tapland
