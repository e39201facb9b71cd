#pragma once
// How the shell's components report content that lacks an object they address: one error line
// naming the component, its object and what is missing, and the caller carries on without it.

#include <string>
#include <string_view>

#include "platform/core/scene.hpp"

namespace tapland {

// Writes one error line "TYPE on PATH: message" for `owner`.
void report_content_error(const Component& owner, std::string_view message);

// The object at `path` below `from`, or null after one error line naming the path.
GameObject* find_or_report(const Component& owner, const GameObject& from, std::string_view path);

// Sets the active flag of the object at `path` below `from`; a missing path is reported.
void set_active_at(const Component& owner, const GameObject& from, std::string_view path, bool active);

// Sets the active flag of a referenced object; an unset reference is reported by field name.
void set_active_ref(const Component& owner, GameObject* target, std::string_view field, bool active);

// What a board will address when it is played, checked when its content loads: each board's
// validate step (its type's validate, near the top of its file) lists its needs, and the loader
// refuses the content with the file, the board's path and the first need that fails, so that a
// broken board stops the start instead of failing when a child opens it.
//   return BoardNeeds(b).set(b.text_show, "text_show").numbered(b.object(), "b", 1, 4).problem();
class BoardNeeds {
public:
    explicit BoardNeeds(const Component& board) : board_(board) {}
    // A reference field content must set.
    BoardNeeds& set(const void* target, std::string_view field);
    // An object at `path` below `from` ("b1/ans1").
    BoardNeeds& object(const GameObject& from, std::string_view path);
    // The children PREFIX<first> to PREFIX<last> of `from`, each there exactly once (a second
    // of one name would never be found). `what` names them in the message ("the cards").
    BoardNeeds& numbered(const GameObject& from, std::string_view prefix, int first, int last, std::string_view what = "");
    // A need of the board's own: `message` when `ok` is false.
    BoardNeeds& check(bool ok, const std::string& message);
    // The first need that failed, or "" when all hold.
    const std::string& problem() const { return problem_; }

private:
    bool failed() const { return !problem_.empty(); }
    std::string where(const GameObject& from) const;
    const Component& board_;
    std::string problem_;
};

}  // namespace tapland
