#include "boards/learn/tap_members.hpp"

#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"

namespace tapland {

// The fields every member lists, then the label of the one that shows its word. The last tapped
// and the pulsing item are the member's shared state (TapBoard::Shared).
template <TapMemberName Name>
const ComponentType& TapMember<Name>::describe() {
    using M = TapMember<Name>;
    using field_codec::Codec;
    static const ComponentType t = [] {
        TypeBuilder<M> b(std::string(Name.view()));
        b.readonly("Global", [](const M& m) { return Codec<GameController*>::print(m.controller()); })
            .readonly("ans_arr", &M::words)
            .readonly("total_objects", &M::item_count)
            .readonly("mclip", [](const M& m) { return Codec<GameObject*>::print(m.shared().last_tapped); })
            .readonly("mclip1", [](const M& m) { return Codec<GameObject*>::print(m.shared().pulsing); })
            .readonly("scale_Sequence", &M::pulse);
        if (member_traits().shows_word) b.field("list_name", &TapBoard::word_label);
        return b.build();
    }();
    return t;
}

// The body of describe() is visible only in this source, so a member name without a line here
// would fail to link.
template class TapMember<"number">;
template class TapMember<"number1">;
template class TapMember<"RaimsAlpha">;
template class TapMember<"Sound_level">;
template class TapMember<"upperCase">;
template class TapMember<"touch">;
template class TapMember<"traceObj">;

}  // namespace tapland
