/*
 * Sends the list in numbers to the info log once the component starts, walking it with reverse
 * iterators so that the stored order stays untouched, and registers that list read-only as
 * "reverse".
 */
#include "shell/counting_log.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

const ComponentType& CountingLog::describe() {
    static const ComponentType t = TypeBuilder<CountingLog>("Learn_basics")
                                       .readonly("reverse", &CountingLog::numbers)
                                       .build();
    return t;
}

void CountingLog::on_started() {
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) runtime().log().info(std::to_string(*it));
}

}  // namespace tapland
