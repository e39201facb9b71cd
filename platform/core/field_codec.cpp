/*
 * Turns JSON content into typed fields, with an empty string for success and otherwise a phrase
 * saying what is wrong. The readers check the JSON type before calling get, because nlohmann
 * throws on a mismatch. Paths, pictures and clips are resolved through the FieldContext, while
 * numbers inside vectors and action arguments pass the same range checks as plain number fields.
 * The output may already have been changed when an error comes back, so use it only after an empty
 * result.
 */
#include "platform/core/field_codec.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace tapland::field_codec {

namespace {
// A number of content that fits a float and is finite; "" or what is wrong.
std::string read_finite(float& out, const nlohmann::json& j) {
    const double d = j.get<double>();
    // Content numbers stay well inside a float; beyond this they are slips, and squared or
    // summed they would overflow.
    constexpr double kMax = 1e9;
    // Checked as a double, before narrowing, since converting a double beyond float's range is
    // undefined. Exactly 1e9 still passes; on failure `out` keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > kMax) return j.dump() + " is out of range (-1e9 to 1e9)";
    out = float(d);
    return "";
}
}  // namespace

std::string Codec<int32_t>::read(int32_t& out, const nlohmann::json& j, FieldContext&) {
    // A number written 3.0 is a float in the JSON and is refused here, although its value is
    // whole.
    if (!j.is_number_integer()) return "expected an integer";
    // Unsigned values are compared as uint64_t because a huge one would wrap in int64_t:
    // 18446744073709551615 would turn into -1 and pass the range test.
    if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT32_MAX)
                               : (j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX))
        return j.dump() + " is out of range (-2147483648 to 2147483647)";
    out = j.get<int32_t>();
    return "";
}

std::string Codec<float>::read(float& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number()) return "expected a number";
    return read_finite(out, j);
}

std::string Codec<bool>::read(bool& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return "";
}

std::string Codec<std::string>::read(std::string& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) return "expected a text";
    // The longest text of the game's own content (a grown-ups' page) is some 500 characters;
    // a text many times that is a slip, and would be drawn, sent or matched as it is.
    constexpr size_t kMaxText = 4096;
    // Taken by reference, so an overlong text is measured without being copied. The size is in
    // bytes of UTF-8, and 4096 itself is accepted.
    const auto& text = j.get_ref<const std::string&>();
    if (text.size() > kMaxText)
        return "a text of " + std::to_string(text.size()) + " characters is longer than " + std::to_string(kMaxText);
    out = text;
    return "";
}

std::string Codec<Vec2>::read(Vec2& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return "expected [x, y]";
    // Components are stored one at a time: [1, 2e9] returns the error for y with out.x already set
    // to 1.
    std::string err = read_finite(out.x, j[0]);
    if (err.empty()) err = read_finite(out.y, j[1]);
    return err;
}

std::string Codec<Vec3>::read(Vec3& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return "expected [x, y, z]";
    std::string err = read_finite(out.x, j[0]);
    if (err.empty()) err = read_finite(out.y, j[1]);
    if (err.empty()) err = read_finite(out.z, j[2]);
    return err;
}

std::string Codec<GameObject*>::read(GameObject*& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return "";
    }
    if (!j.is_string()) return "expected an object path";
    // An unknown path also overwrites `out`, leaving it null alongside the error.
    out = ctx.object(j.get<std::string>());
    if (!out) return "no object at path \"" + j.get<std::string>() + "\"";
    return "";
}

std::string Codec<Picture>::read(Picture& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = {};
        return "";
    }
    std::string err;
    // The JSON goes on whole, without a type check here, so the context decides which forms of
    // picture it accepts.
    out = ctx.picture(j, err);
    return err;
}

std::string Codec<Clip>::read(Clip& out, const nlohmann::json& j, FieldContext& ctx) {
    if (j.is_null()) {
        out = {};
        return "";
    }
    if (!j.is_string()) return "expected a clip name";
    std::string err;
    out = ctx.clip(j.get<std::string>(), err);
    return err;
}

std::string read_reference_object(GameObject*& out, std::string& written, const nlohmann::json& j,
                                  FieldContext& ctx) {
    // Reset first, so a failure never leaves an earlier object behind. `written` is set only for a
    // text; the component codec quotes it when the object exists but lacks the needed component.
    out = nullptr;
    if (j.is_null()) return "";
    if (!j.is_string()) return "expected an object path";
    written = j.get<std::string>();
    out = ctx.object(written);
    if (!out) return "no object at path \"" + written + "\"";
    return "";
}

const std::string* text_of(const nlohmann::json& j) {
    // The pointer refers to the string inside `j`, so it is good only while `j` lives unchanged.
    return j.is_string() ? j.get_ptr<const std::string*>() : nullptr;
}

std::optional<size_t> list_size(const nlohmann::json& j) {
    // The type test matters because size() also answers for other values: 1 for a number or text,
    // the key count for an object. An empty list gives 0, which differs from no value.
    if (!j.is_array()) return std::nullopt;
    return j.size();
}

// There is no bounds check: `j` must be a list and `i` below its list_size. The reference points
// into `j`.
const nlohmann::json& list_entry(const nlohmann::json& j, size_t i) { return j[i]; }

// Content writes an action as {"target": PATH, "component": TYPE, "op": NAME, "arg": VALUE}.
std::string read_action_list(ActionList& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return "expected a list of actions";
    // Cleared only once `j` is known to be a list. If entry 2 is bad, `out` ends up holding
    // actions 0 and 1.
    out.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& a = j[i];
        const std::string where = "action " + std::to_string(i) + ": ";
        if (!a.is_object()) return where + "expected {\"target\", \"component\", \"op\"}";
        // Refusing unknown keys turns a misspelt "args" into an error; otherwise the action would
        // be accepted without its argument.
        for (const auto& [key, value] : a.items())
            if (key != "target" && key != "component" && key != "op" && key != "arg")
                return where + "unknown key \"" + key + "\"";
        // contains comes first because operator[] on a const object requires the key to exist.
        if (!a.contains("target") || !a["target"].is_string()) return where + "\"target\" must be an object path";
        if (!a.contains("component") || !a["component"].is_string()) return where + "\"component\" must be a type name";
        if (!a.contains("op") || !a["op"].is_string()) return where + "\"op\" must be an operation name";
        Action act;
        act.target = ctx.object(a["target"].get<std::string>());
        if (!act.target) return where + "no object at path \"" + a["target"].get<std::string>() + "\"";
        // Component and operation are kept as names; nothing here looks them up on the target.
        act.component = a["component"].get<std::string>();
        act.op = a["op"].get<std::string>();
        if (a.contains("arg")) {
            const auto& v = a["arg"];
            // Through the codecs of fields: an integer beyond 32 bits would wrap, a text of
            // megabytes would be passed on.
            std::string err;
            // Integers must be tested first, since is_number is true for them too: 5 is stored as
            // int32_t, 5.0 as float. A boolean or an explicit null is refused.
            if (v.is_number_integer()) {
                int32_t i = 0;
                err = Codec<int32_t>::read(i, v, ctx);
                act.arg = i;
            } else if (v.is_number()) {
                float f = 0;
                err = Codec<float>::read(f, v, ctx);
                act.arg = f;
            } else if (v.is_string()) {
                std::string t;
                err = Codec<std::string>::read(t, v, ctx);
                act.arg = std::move(t);
            } else {
                err = "must be a number or a text";
            }
            // The codec's phrase completes the sentence, as in: action 0: "arg" 3000000000 is out
            // of range. The half-built action is dropped.
            if (!err.empty()) return where + "\"arg\" " + err;
        }
        out.push_back(std::move(act));
    }
    return "";
}

std::string print_action_list(const ActionList& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        const Action& a = v[i];
        // Two entries print like [Board/Door Lock.open 3, none Lock.close "slow"], where "none"
        // stands for a null target.
        s += (i ? ", " : "") + (a.target ? a.target->path() : std::string("none")) + " " + a.component + "." + a.op;
        // At most one of these three tests holds, and an argument of no such type adds nothing
        // after the operation name.
        if (std::holds_alternative<int32_t>(a.arg)) s += " " + std::to_string(std::get<int32_t>(a.arg));
        if (std::holds_alternative<float>(a.arg)) s += " " + format_number(std::get<float>(a.arg));
        if (std::holds_alternative<std::string>(a.arg)) s += " \"" + std::get<std::string>(a.arg) + "\"";
    }
    return s + "]";
}

}  // namespace tapland::field_codec
