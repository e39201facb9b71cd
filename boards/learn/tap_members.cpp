#include "boards/learn/tap_members.hpp"

#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"
#include "shell/game_controller.hpp"

namespace tapland {

// The fields every member lists, then the label of the one that shows its word.
template <TapMemberName Name>
const ComponentType& TapMember<Name>::describe() {
    using M = TapMember<Name>;
    static const ComponentType t = [] {
        TypeBuilder<M> b(std::string(Name.view()));
        b.readonly("Global", &M::shared.global)
            .readonly("ans_arr", &M::ans_arr)
            .readonly("total_objects", &M::total_objects)
            .readonly("mclip", &M::shared.mclip)
            .readonly("mclip1", &M::shared.mclip1)
            .readonly("scale_Sequence", &M::scale_Sequence)
            .reset([] { M::shared = {}; });
        if (member_traits().shows_word) b.field("list_name", &TapBoard::list_name);
        return b.build();
    }();
    return t;
}

template class TapMember<"number">;
template class TapMember<"number1">;
template class TapMember<"RaimsAlpha">;
template class TapMember<"Sound_level">;
template class TapMember<"upperCase">;
template class TapMember<"touch">;
template class TapMember<"traceObj">;

}  // namespace tapland
