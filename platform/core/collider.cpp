/*
 * Keeps a box collider registered with physics while its object is active, and describes its
 * content fields.
 */
#include "platform/core/physics.hpp"

#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"

namespace tapland {

void Collider::on_activated() { runtime().physics().add(*this); }

void Collider::on_deactivated() { runtime().physics().remove(*this); }

Collider::~Collider() {
    // Goes through the stored pointer, not runtime(); when it is null there is nothing to forget.
    if (physics_) physics_->forget(*this);
}

const ComponentType& Collider::describe() {
    static const ComponentType t = TypeBuilder<Collider>("BoxCollider2D")
                                       .field("size", &Collider::size)
                                       .field("offset", &Collider::offset)
                                       .build();
    return t;
}

}  // namespace tapland
