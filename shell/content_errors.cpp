/*
 * Reports faults in the content and checks what a board needs. The free functions log an error at
 * once and let the caller go on. The chained BoardNeeds checks log nothing: they keep the first
 * problem in problem_, and once one has failed the later ones leave it as it is.
 */
#include "shell/content_errors.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"

namespace tapland {

void report_content_error(const Component& owner, std::string_view message) {
    // A component without a type is reported as "component".
    const std::string type = owner.type() ? owner.type()->name : std::string("component");
    owner.runtime().log().error(type + " on \"" + owner.object().path() + "\": " + std::string(message));
}

GameObject* find_or_report(const Component& owner, const GameObject& from, std::string_view path) {
    GameObject* o = from.find(path);
    if (!o) report_content_error(owner, "no object at path \"" + std::string(path) + "\"");
    return o;
}

void set_active_at(const Component& owner, const GameObject& from, std::string_view path, bool active) {
    if (GameObject* o = find_or_report(owner, from, path)) o->set_active(active);
}

void set_active_ref(const Component& owner, GameObject* target, std::string_view field, bool active) {
    if (!target) {
        report_content_error(owner, "the field " + std::string(field) + " is not set");
        return;
    }
    target->set_active(active);
}

BoardNeeds& BoardNeeds::set(const void* target, std::string_view field) {
    if (!failed() && !target) problem_ = "the field " + std::string(field) + " is not set";
    return *this;
}

// A path below the board is named from the board; one elsewhere by its whole path.
std::string BoardNeeds::where(const GameObject& from) const {
    // The result goes straight in front of a name, hence the closing slash. For a board at
    // "game/level5", its child "row" gives "row/". The slash added to the board's path keeps
    // "game/level50/row" from being taken for something below "game/level5".
    if (&from == &board_.object()) return "";
    const std::string board = board_.object().path() + "/", path = from.path();
    return (path.rfind(board, 0) == 0 ? path.substr(board.size()) : path) + "/";
}

BoardNeeds& BoardNeeds::object(const GameObject& from, std::string_view path) {
    if (!failed() && !from.find(path)) problem_ = "needs an object at \"" + where(from) + std::string(path) + "\"; there is none";
    return *this;
}

BoardNeeds& BoardNeeds::numbered(const GameObject& from, std::string_view prefix, int first, int last, std::string_view what) {
    // Stops at the first number that fails; a range with first above last checks nothing.
    for (int n = first; n <= last && !failed(); ++n) {
        const std::string name = std::string(prefix) + std::to_string(n);
        int count = 0;
        // Direct children are counted one by one because a lookup by path would not reveal a
        // duplicate. For 1 to 3 with "item2" present twice, "item1" passes, "item2" counts 2 and
        // is reported, and "item3" is not looked at.
        for (const auto& c : from.children()) count += c->name() == name ? 1 : 0;
        if (count == 1) continue;
        const std::string all = what.empty() ? std::string() : " (" + std::string(what) + ", \"" + std::string(prefix) +
                                                                     std::to_string(first) + "\" to \"" + std::string(prefix) +
                                                                     std::to_string(last) + "\")";
        problem_ = count == 0 ? "needs an object at \"" + where(from) + name + "\"" + all + "; there is none"
                              : "has " + std::to_string(count) + " objects named \"" + where(from) + name + "\"" + all +
                                    "; only the first would ever be found";
    }
    return *this;
}

BoardNeeds& BoardNeeds::check(bool ok, const std::string& message) {
    if (!failed() && !ok) problem_ = message;
    return *this;
}

}  // namespace tapland
