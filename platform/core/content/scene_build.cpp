/*
 * Builds one scene from parsed content in two passes. The first walks the entries depth first,
 * registers templates and tables as it meets files, replaces placeholders, and creates objects and
 * components with their fields unset. The second sets the fields and then runs the checks across
 * fields, so a field can refer to an object that comes later in the tree. SceneBuilder holds the
 * state of one build and is the FieldContext the setters resolve against. An error is thrown as
 * Stop; build_scene turns it into a false return and a reset scene, and starts the scene when the
 * build went through.
 */
#include "platform/core/content/scene_build.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/content/placeholders.hpp"
#include "platform/core/runtime.hpp"

namespace tapland::content {
namespace {

using json = nlohmann::json;

// More instances than this from one entry is a slip in "from"/"to", not content.
constexpr long long kMaxRepeat = 10000;
// Bounds that keep a slip (or a hostile file) from exhausting the stack or the memory: the
// game's own scenes stay far below each.
constexpr size_t kMaxObjectDepth = 64;      // objects inside objects
// The scene file itself counts as the first of these, since build puts it on include_stack_ before
// expanding anything.
constexpr size_t kMaxIncludeDepth = 32;     // files including files
constexpr size_t kMaxTemplateDepth = 64;    // templates using templates
constexpr size_t kMaxObjects = 200000;      // objects in one scene
// Transform values beyond these are slips (the game's own deepest nesting rests pictures at a
// scale of 5184 under pages scaled 1/5184, so the bounds are wide; drawing caps the rest).
constexpr double kMaxPosition = 1e8;
constexpr double kMaxScale = 1e5;
constexpr int kMaxCropPx = 1 << 20;

// Stops the build at the first content error; caught in build_scene, never leaves this file.
struct Stop {
    // Held by value, because the builder and its interned file names are already destroyed when
    // build_scene catches this.
    ContentError error;
};

// A template as registered. Its body is kept with placeholders unreplaced, since instantiate
// expands it again with different arguments for each use.
struct Template {
    const std::string* file;          // the file it was written in, for messages
    std::vector<std::string> params;  // required parameters
    json defaults = json::object();   // optional parameters with their values
    // A list in both spellings: "object" gives one element, "objects" as many as were written, so
    // expansion needs no second case.
    json body = json::array();        // the entries it stands for
};

// A component whose fields are set once the whole tree exists.
struct PendingComponent {
    // Points at the component its object holds, so components must stay attached and in place
    // until set_fields has finished.
    Component* component;
    const ComponentType* type;
    const std::string* file;
    json fields;  // placeholders already replaced
    // Fields whose whole value is a table ("${sound_entries}"): the table's name, so that an
    // error in it names the file and line the table was written at.
    std::map<std::string, std::string> from_table;
};

// Returns a reference to one shared empty record instead of a temporary, because names() keeps a
// reference to the parameters it is given.
const json& no_params() {
    static const json empty = json::object();
    return empty;
}

// The separator goes in front of a name once the result holds text: "a", "b", "a" with " -> " give
// "a -> b -> a", the form the cycle messages use.
std::string join(const std::vector<std::string>& names, const char* sep) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : sep) + n;
    return s;
}

// One instance serves one build. The stacks, the definitions and the object count start empty and
// are not cleared, and after a throw they are left as they were, so a second build needs a new
// builder.
class SceneBuilder final : public FieldContext {
public:
    SceneBuilder(Runtime& runtime, SourceFiles& files) : runtime_(runtime), files_(files) {}

    // Definitions are registered before the root is built, so the root object can use templates
    // and tables written in the same file, wherever they stand in it. The path goes on
    // include_stack_ first so that a file including the scene file again is reported as a cycle.
    // Fields come last, when object paths can be looked up in the finished tree.
    void build(const std::string& path, const json& doc) {
        const std::string* file = intern(path);
        include_stack_.push_back(path);
        if (!doc.is_object() || !doc.contains("name"))
            fail(file, nullptr, "", "a scene file holds one root object: {\"name\": ..., \"children\": [...]}");
        register_definitions(doc, file);
        build_object(nullptr, without_definitions(doc), no_params(), file);
        set_fields();
    }

    // --- FieldContext: what field setters resolve against ---
    GameObject* object(const std::string& path) override { return runtime_.root().find(path); }

    Picture picture(const json& spec, std::string& error) override {
        if (spec.is_string()) return runtime_.assets().picture(spec.get<std::string>(), &error);
        static const char* kShape = "expected a picture path or {\"picture\": PATH, \"crop\": [x, y, w, h]}";
        if (!spec.is_object() || !spec.contains("picture") || !spec["picture"].is_string()) {
            error = kShape;
            return {};
        }
        for (const auto& [key, value] : spec.items())
            if (key != "picture" && key != "crop") {
                error = "unknown key \"" + key + "\" in a picture";
                return {};
            }
        const std::string name = spec["picture"].get<std::string>();
        auto crop = spec.find("crop");
        if (crop == spec.end()) return runtime_.assets().picture(name, &error);
        if (!crop->is_array() || crop->size() != 4) {
            error = "\"crop\" must be [x, y, w, h] in whole pixels";
            return {};
        }
        // Whole numbers written as 10.0 are refused, because the JSON library holds them as
        // floating point. The range is compared as double before the conversion to int: 4294967296
        // is seen as above 1048576 here instead of being narrowed by get<int>() first.
        for (const auto& v : *crop)
            if (!v.is_number_integer() || v.get<double>() < 0 || v.get<double>() > kMaxCropPx) {
                error = "\"crop\" must be [x, y, w, h] in whole pixels from 0 to " + std::to_string(kMaxCropPx);
                return {};
            }
        return runtime_.assets().picture_crop(name, (*crop)[0].get<int>(), (*crop)[1].get<int>(),
                                               (*crop)[2].get<int>(), (*crop)[3].get<int>(), &error);
    }

    Clip clip(const std::string& name, std::string& error) override { return runtime_.assets().clip(name, &error); }

private:
    // --- errors ---
    [[noreturn]] void fail(const std::string* file, const GameObject* where, std::string field, std::string message,
                           int line = 0) {
        // A null file gives an empty file name and a null object an empty path. The path is taken
        // now, while the tree still stands; build_scene resets the scene after catching.
        throw Stop{ContentError{file ? files_.display_name(*file) : std::string(), line, where ? where->path() : "",
                                std::move(field), std::move(message)}};
    }

    // Gives one lasting address per path. Elements of a std::set do not move when others are
    // added, so templates, tables and pending components can hold this pointer for the whole
    // build.
    const std::string* intern(const std::string& path) { return &*file_names_.insert(path).first; }

    // --- placeholders ---
    NameLookup names(const json& params) {
        // Parameters are looked up before tables, so a parameter hides a table of the same name.
        // The lambda refers to params instead of copying it, so it must not outlive the record
        // passed in; the callers here use it within a single substitute call.
        return [this, &params](std::string_view n) -> const json* {
            const std::string key(n);
            if (auto it = params.find(key); it != params.end()) return &*it;
            if (auto it = tables_.find(key); it != tables_.end()) return &it->second;
            return nullptr;
        };
    }

    // A copy of `value` with its placeholders replaced.
    json resolved(const json& value, const json& params, const std::string* file, const GameObject* where,
                  const std::string& field) {
        json out = value;
        std::string error = substitute(out, names(params));
        if (!error.empty()) fail(file, where, field, error);
        return out;
    }

    // Resolves a value that has to end up as non-empty text. A whole number is accepted and
    // written out, so a name "${n}" with n = 3 becomes "3"; a decimal number, a boolean or an
    // empty string stops the build with "expected" and the words in `what`.
    std::string text(const json& value, const json& params, const std::string* file, const GameObject* where,
                     const std::string& field, const char* what) {
        json v = resolved(value, params, file, where, field);
        if (v.is_number_integer()) return std::to_string(v.get<long long>());  // "${n}" as a name
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) fail(file, where, field, std::string("expected ") + what);
        return v.get<std::string>();
    }

    // --- templates and tables ---
    static json without_definitions(const json& doc) {
        // Works on a copy because the original document must keep its tables: table_sources_
        // points into it for error lines.
        json out = doc;
        out.erase("templates");
        out.erase("tables");
        return out;
    }

    // Adds a file's templates and tables to the maps the whole build shares, so they are visible
    // to entries expanded afterwards in other files too. A file counts once by its path; a name
    // defined by two different files is an error, not an override.
    void register_definitions(const json& doc, const std::string* file) {
        if (!doc.is_object() || !defined_in_.insert(*file).second) return;  // a library included twice
        if (auto t = doc.find("templates"); t != doc.end()) {
            if (!t->is_object()) fail(file, nullptr, "templates", "expected a record of named templates");
            for (const auto& [name, def] : t->items()) add_template(name, def, file);
        }
        if (auto t = doc.find("tables"); t != doc.end()) {
            if (!t->is_object()) fail(file, nullptr, "tables", "expected a record of named tables");
            for (const auto& [name, value] : t->items()) {
                if (auto old = table_files_.find(name); old != table_files_.end())
                    fail(file, nullptr, "tables." + name,
                         "table \"" + name + "\" is already defined in " + files_.display_name(*old->second));
                tables_[name] = value;
                table_files_[name] = file;
                // The address of the table inside the parsed document, not of the copy above,
                // because line_of is asked about the value as it sits in its file. The document
                // must therefore stay in place in files_ until the build ends.
                table_sources_[name] = &value;
            }
        }
    }

    // Checks the shape of a definition and stores it. The body's entries are not looked at here,
    // so a mistake inside an unused template goes unreported until something uses it.
    void add_template(const std::string& name, const json& def, const std::string* file) {
        const std::string field = "templates." + name;
        if (auto old = templates_.find(name); old != templates_.end())
            fail(file, nullptr, field, "template \"" + name + "\" is already defined in " + files_.display_name(*old->second.file));
        if (!def.is_object()) fail(file, nullptr, field, "expected {\"params\": [...], \"object\": {...}}");
        // The remaining members take their defaults: no parameters, an empty record of default
        // values and an empty body.
        Template t{file};
        for (const auto& [key, value] : def.items()) {
            if (key == "params") {
                if (!value.is_array()) fail(file, nullptr, field + ".params", "expected a list of parameter names");
                for (const auto& p : value) {
                    if (!p.is_string() || p.get<std::string>().empty())
                        fail(file, nullptr, field + ".params", "expected a list of parameter names");
                    t.params.push_back(p.get<std::string>());
                }
            } else if (key == "defaults") {
                if (!value.is_object()) fail(file, nullptr, field + ".defaults", "expected a record of parameter values");
                t.defaults = value;
            } else if (key == "object") {
                if (!value.is_object()) fail(file, nullptr, field + ".object", "expected one object");
                t.body.push_back(value);
            } else if (key == "objects") {
                if (!value.is_array()) fail(file, nullptr, field + ".objects", "expected a list of objects");
                for (const auto& o : value) t.body.push_back(o);
            } else {
                fail(file, nullptr, field, "unknown key \"" + key + "\" (a template has params, defaults and object or objects)");
            }
        }
        // The two sides are equal when both keys are present or both are missing, so one
        // comparison refuses both cases.
        if (def.contains("object") == def.contains("objects"))
            fail(file, nullptr, field, "a template has either \"object\" or \"objects\"");
        templates_.emplace(name, std::move(t));
    }

    // --- children entries: objects, includes, template uses ---
    void expand_entries(GameObject& parent, const json& list, const json& params, const std::string* file) {
        if (!list.is_array()) fail(file, &parent, "children", "expected a list");
        for (const auto& entry : list) expand_entry(parent, entry, params, file);
    }

    void expand_entry(GameObject& parent, const json& entry, const json& params, const std::string* file) {
        if (!entry.is_object())
            fail(file, &parent, "children", "each entry is an object, {\"include\": FILE} or {\"use\": TEMPLATE}");
        // These keys are tested before the entry is taken as an object, so an entry with both
        // "include" and "name" goes to include, which refuses the extra key.
        if (entry.contains("include")) return include(parent, entry, params, file);
        if (entry.contains("use")) return use(parent, entry, params, file);
        build_object(&parent, entry, params, file);
    }

    // Expands another content file in place, under the same parent. A file included twice side by
    // side builds its objects twice, while its definitions are registered the first time only.
    void include(GameObject& parent, const json& entry, const json& params, const std::string* file) {
        if (entry.size() != 1) fail(file, &parent, "include", "an include entry has only \"include\"");
        const std::string path = text(entry["include"], params, file, &parent, "include", "the path of a content file");
        if (include_stack_.size() >= kMaxIncludeDepth)
            fail(file, &parent, "include", "files include each other more than " + std::to_string(kMaxIncludeDepth) + " deep");
        // Looks at the files still open, not at those already finished, so repeats are allowed and
        // loops are not. If a.json includes b.json and that includes a.json, the message shows
        // "a.json -> b.json -> a.json".
        for (const auto& open : include_stack_)
            if (open == path) {
                std::vector<std::string> chain(include_stack_.begin(), include_stack_.end());
                chain.push_back(path);
                fail(file, &parent, "include", "include cycle: " + join(chain, " -> "));
            }
        ContentError error;
        const json* doc = files_.load(path, error);
        if (!doc) {
            if (error.line > 0) throw Stop{error};  // a syntax error is reported in the file itself
            // "cannot read the file (why)" from the loader, said of the file included.
            const size_t why = error.message.find(" (");
            fail(file, &parent, "include", "cannot read \"" + files_.display_name(path) + "\"" +
                                               (why == std::string::npos ? std::string() : error.message.substr(why)));
        }
        const std::string* included = intern(path);
        include_stack_.push_back(path);
        // Must come before the entries are expanded, because the file's own objects may use its
        // templates and tables.
        register_definitions(*doc, included);
        if (doc->is_array()) {
            // The included file gets no parameters from the including one, so it reads the same
            // wherever it is included; tables still resolve, as names() finds them in the builder.
            expand_entries(parent, *doc, no_params(), included);
        } else {
            const json rest = without_definitions(*doc);
            if (!rest.is_object()) fail(included, &parent, "", "an included file holds an object, a list of them, or templates");
            // A file that held nothing but templates and tables is empty by now: including it adds
            // definitions and no objects. Otherwise the rest is treated like a children entry, so
            // it may itself be an include or a template use.
            if (!rest.empty()) expand_entry(parent, rest, no_params(), included);
        }
        include_stack_.pop_back();
    }

    // Turns one "use" entry into one or more instances: a count with "repeat", one per record with
    // "for_each", else a single one. Arguments are worked out here in the caller's scope, and
    // instantiate then checks them against the template.
    void use(GameObject& parent, const json& entry, const json& params, const std::string* file) {
        for (const auto& [key, value] : entry.items())
            if (key != "use" && key != "with" && key != "for_each" && key != "repeat")
                fail(file, &parent, key, "unknown key \"" + key + "\" in a template use (use, with, for_each, repeat)");
        const std::string name = text(entry["use"], params, file, &parent, "use", "a template name");
        auto found = templates_.find(name);
        if (found == templates_.end()) fail(file, &parent, "use", "unknown template \"" + name + "\"");
        // A reference into the map stays valid even if the template's body includes a file that
        // registers more templates, since std::map does not move its elements.
        const Template& tpl = found->second;
        const json with = entry.value("with", json::object());
        if (!with.is_object()) fail(file, &parent, "with", "expected a record of parameter values");
        if (entry.contains("repeat") && entry.contains("for_each"))
            fail(file, &parent, "repeat", "a template use has \"repeat\" or \"for_each\", not both");

        if (entry.contains("repeat")) {
            const auto [var, from, to] = repeat_range(entry["repeat"], params, file, parent);
            // A copy, so the loop variable exists for this entry alone. It replaces a caller's
            // parameter of the same name for the length of the loop.
            json scope = params;
            for (long long i = from; i <= to; ++i) {
                scope[var] = i;
                json args = arguments(with, scope, file, parent, var + " = " + std::to_string(i) + ": ");
                // The loop variable is passed on by itself when the template declares it and
                // "with" does not set it. With var "n" from 1 to 3 and a template parameter "n",
                // no "with" is needed; if "with" gives n as "${n+1}", the instances get 2, 3 and
                // 4. A template that does not declare it is not handed it, as instantiate would
                // refuse an unknown argument.
                const bool wanted = std::find(tpl.params.begin(), tpl.params.end(), var) != tpl.params.end() ||
                                    tpl.defaults.contains(var);
                if (wanted && !args.contains(var)) args[var] = i;
                instantiate(parent, name, tpl, std::move(args), file);
            }
        } else if (entry.contains("for_each")) {
            // Read as written, without placeholder replacement of the list itself, so it has to be
            // a literal list; the values inside its records are resolved below.
            const json& list = entry["for_each"];
            if (!list.is_array()) fail(file, &parent, "for_each", "expected a list of parameter records");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string where = "for_each entry " + std::to_string(i) + ": ";
                if (!list[i].is_object()) fail(file, &parent, "for_each", where + "expected a record of parameter values");
                json args = arguments(with, params, file, parent, where);
                // The record's values win over the shared ones: "with" {"w": 2} and an entry {"n":
                // 1, "w": 5} give n = 1 and w = 5. Both are resolved in the caller's scope, so a
                // record cannot refer to a value that "with" sets.
                args.update(arguments(list[i], params, file, parent, where));
                instantiate(parent, name, tpl, std::move(args), file);
            }
        } else {
            instantiate(parent, name, tpl, arguments(with, params, file, parent, ""), file);
        }
    }

    // A checked loop range with both ends included, so from 1 to 1 is one instance.
    struct Range {
        std::string var;
        long long from, to;
    };
    Range repeat_range(const json& spec, const json& params, const std::string* file, GameObject& parent) {
        static const char* kShape = "expected {\"var\": NAME, \"from\": FIRST, \"to\": LAST}";
        if (!spec.is_object() || !spec.contains("var") || !spec.contains("from") || !spec.contains("to") || spec.size() != 3)
            fail(file, &parent, "repeat", kShape);
        // The three parts are resolved separately so that an error names the part it is in. A
        // bound can come from a parameter: "${count}" alone keeps its number type and passes the
        // whole-number test below.
        const json var = resolved(spec["var"], params, file, &parent, "repeat.var");
        const json from = resolved(spec["from"], params, file, &parent, "repeat.from");
        const json to = resolved(spec["to"], params, file, &parent, "repeat.to");
        if (!var.is_string() || var.get<std::string>().empty() || !from.is_number_integer() || !to.is_number_integer())
            fail(file, &parent, "repeat", kShape);
        Range r{var.get<std::string>(), from.get<long long>(), to.get<long long>()};
        if (r.to < r.from) fail(file, &parent, "repeat", "\"to\" (" + std::to_string(r.to) + ") is before \"from\" (" + std::to_string(r.from) + ")");
        // Both ends count, hence >=: from 1 to 10000 has a difference of 9999 and passes, from 1
        // to 10001 has 10000 and is refused.
        if (r.to - r.from >= kMaxRepeat) fail(file, &parent, "repeat", "more than " + std::to_string(kMaxRepeat) + " instances");
        return r;
    }

    // Parameter values of one instance, each with its placeholders replaced in the caller's scope.
    json arguments(const json& with, const json& scope, const std::string* file, GameObject& parent, const std::string& where) {
        // A new record is filled instead of changing `with`, because a repeat resolves the same
        // `with` again for its next value.
        json args = json::object();
        for (const auto& [key, value] : with.items()) {
            json v = value;
            std::string error = substitute(v, names(scope));
            if (!error.empty()) fail(file, &parent, "with." + key, where + error);
            args[key] = std::move(v);
        }
        return args;
    }

    // Builds one instance of a template under parent. Unknown arguments and missing required ones
    // are refused before anything is built; then the defaults fill the gaps and the body is
    // expanded.
    void instantiate(GameObject& parent, const std::string& name, const Template& tpl, json args, const std::string* file) {
        for (const auto& [key, value] : args.items())
            if (std::find(tpl.params.begin(), tpl.params.end(), key) == tpl.params.end() && !tpl.defaults.contains(key))
                fail(file, &parent, "with." + key, "template \"" + name + "\" has no parameter \"" + key + "\"");
        for (const auto& p : tpl.params)
            if (!args.contains(p)) fail(file, &parent, "with", "missing parameter \"" + p + "\" of template \"" + name + "\"");
        // Defaults are copied as written and are not resolved at this point, unlike arguments,
        // which have been through substitute.
        for (const auto& [key, value] : tpl.defaults.items())
            if (!args.contains(key)) args[key] = value;
        // A template reached again while it is still open would go on expanding without end, as no
        // entry here is conditional. Using it again after it has closed is fine.
        for (const auto& open : template_stack_)
            if (open == name) {
                std::vector<std::string> chain = template_stack_;
                chain.push_back(name);
                fail(file, &parent, "use", "template \"" + name + "\" uses itself: " + join(chain, " -> "));
            }
        if (template_stack_.size() >= kMaxTemplateDepth)
            fail(file, &parent, "use", "templates use each other more than " + std::to_string(kMaxTemplateDepth) + " deep");
        template_stack_.push_back(name);
        // The body sees the instance's own arguments and the tables, not the caller's parameters.
        // It is expanded under the template's file, so an error inside the body names the place
        // where the body was written.
        expand_entries(parent, tpl.body, args, tpl.file);
        template_stack_.pop_back();
    }

    // --- objects ---
    // Builds one object under `parent` (null: the scene root, which replaces the runtime's scene).
    void build_object(GameObject* parent, const json& obj, const json& params, const std::string* file) {
        static const std::set<std::string, std::less<>> kKeys = {"name", "active", "position", "scale",
                                                                 "rotation", "components", "children"};
        // Name and active state are read before the object exists, so errors in them are reported
        // at the parent.
        if (!obj.contains("name")) fail(file, parent, "name", "an object needs a name");
        const std::string name = text(obj["name"], params, file, parent, "name", "a name");
        if (name.find('/') != std::string::npos) fail(file, parent, "name", "a name cannot hold \"/\": \"" + name + "\"");
        bool active = true;
        if (auto it = obj.find("active"); it != obj.end()) {
            const json v = resolved(*it, params, file, parent, "active");
            if (!v.is_boolean()) fail(file, parent, "active", "expected true or false");
            active = v.get<bool>();
        }

        GameObject* o;
        if (parent) {
            // The root is level 1. Counting up from the parent, a parent on level 63 gives 63 and
            // may have a child on level 64; a parent on level 64 is refused.
            size_t depth = 1;
            for (const GameObject* p = parent; p->parent(); p = p->parent()) ++depth;
            if (depth >= kMaxObjectDepth)
                fail(file, parent, "children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            // The root does not pass through this branch, so the count covers the objects below
            // it, template instances and included ones alike.
            if (++object_count_ > kMaxObjects)
                fail(file, parent, "children", "more than " + std::to_string(kMaxObjects) + " objects in one scene");
            o = &parent->add_child(name, active);
        } else {
            // Reached once per build, as build passes a null parent for the root alone. From here
            // on the earlier scene is gone.
            o = &runtime_.reset_scene(name);
            if (!active) o->set_active(false);  // nothing is attached yet, so no hook runs
        }
        // Checked after the object is made, so the message carries the object's own path rather
        // than its parent's.
        for (const auto& [key, value] : obj.items())
            if (!kKeys.count(key))
                fail(file, o, key,
                     "unknown key \"" + key + "\" (an object has name, active, position, scale, rotation, components, children)");
        if (auto it = obj.find("position"); it != obj.end())
            o->set_local_position(vector(*it, params, file, *o, "position", false, 0, kMaxPosition));
        if (auto it = obj.find("scale"); it != obj.end())
            o->set_local_scale(vector(*it, params, file, *o, "scale", true, 1, kMaxScale));
        if (auto it = obj.find("rotation"); it != obj.end()) {
            const json v = resolved(*it, params, file, o, "rotation");
            // A single number turns the object about z: 90 becomes [0, 0, 90]. The value is
            // resolved first because "${angle}" shows whether it is a number or a list only after
            // replacement.
            o->set_local_euler(v.is_number() ? vector(json::array({0, 0, v}), params, file, *o, "rotation", false, 0, kMaxPosition)
                                             : vector(v, params, file, *o, "rotation", false, 0, kMaxPosition));
        }
        if (auto it = obj.find("components"); it != obj.end()) {
            if (!it->is_array()) fail(file, o, "components", "expected a list of components");
            // Components go on before the children are expanded, so pending_ lists an object's
            // components ahead of those of its descendants, and set_fields works in that order.
            for (const auto& c : *it) add_component(*o, c, params, file);
        }
        if (auto it = obj.find("children"); it != obj.end()) expand_entries(*o, *it, params, file);
    }

    // [x, y, z] or [x, y] (z = `z`); `uniform` also takes one number for all three.
    // Each number lies within -limit..limit.
    Vec3 vector(const json& value, const json& params, const std::string* file, GameObject& o, const char* field,
                bool uniform, float z, double limit) {
        const json v = resolved(value, params, file, &o, field);
        // The limit is tested on the double before it is narrowed to float. The isfinite test is
        // needed as well, because a NaN compares false against the limit and would pass.
        auto number = [&](const json& e) {
            const double d = e.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > limit)
                fail(file, &o, field, e.dump() + " is out of range (-" + format_number(limit) + " to " + format_number(limit) + ")");
            return float(d);
        };
        if (uniform && v.is_number()) {
            const float f = number(v);
            return {f, f, f};
        }
        const bool ok = v.is_array() && (v.size() == 2 || v.size() == 3) &&
                        std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); });
        if (!ok) fail(file, &o, field, uniform ? "expected a number or [x, y, z]" : "expected [x, y, z] or [x, y]");
        // Two numbers leave z to the caller's default: [2, 3] is {2, 3, 0} as a position and {2,
        // 3, 1} as a scale, so a flat scale does not squash z to zero.
        return {number(v[0]), number(v[1]), v.size() == 3 ? number(v[2]) : z};
    }

    // Creates and attaches a component but sets none of its fields. The field names are checked
    // and the values resolved now, because the parameters in scope are gone by the time set_fields
    // runs.
    void add_component(GameObject& o, const json& entry, const json& params, const std::string* file) {
        if (!entry.is_object() || !entry.contains("type"))
            fail(file, &o, "components", "each component is {\"type\": TYPE, field: value, ...}");
        const std::string type_name = text(entry["type"], params, file, &o, "type", "a component type name");
        const ComponentType* type = runtime_.registry().find(type_name);
        if (!type) fail(file, &o, "type", "unknown component type \"" + type_name + "\"");
        if (!type->create) fail(file, &o, "type", "component type \"" + type_name + "\" cannot be created by content");
        PendingComponent p{nullptr, type, file, json::object()};
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            const std::string field = type_name + "." + key;
            if (!type->field(key))
                fail(file, &o, field, "unknown field \"" + key + "\" of " + type_name + fields_of(*type));
            p.fields[key] = resolved(value, params, file, &o, field);
            // Looks at the value as written, not the resolved one, since after replacement nothing
            // shows that it came from a table.
            if (std::string table = whole_table(value, params); !table.empty()) p.from_table[key] = table;
        }
        p.component = &o.attach_quietly(type->create());
        // Queued even when it has no fields, because set_fields also runs the type's validate on
        // what is in this list.
        pending_.push_back(std::move(p));
    }

    // The table a value names when it is exactly "${NAME}" and NAME is a table, else "".
    std::string whole_table(const json& value, const json& params) const {
        if (!value.is_string()) return "";
        const std::string& s = value.get_ref<const std::string&>();
        // Four characters is the shortest fit, "${a}". For "${letters}" the part between the
        // braces is "letters", and spaces around it are trimmed. Text such as "${a}${b}" also
        // passes this test but leaves "a}${b", which the table lookup below does not find unless a
        // table has that very name.
        if (s.size() < 4 || s.compare(0, 2, "${") != 0 || s.back() != '}') return "";
        std::string name = s.substr(2, s.size() - 3);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        // A parameter of the same name wins in names(), so the value did not come from the table
        // in that case.
        if (params.contains(name) || !tables_.count(name)) return "";
        return name;
    }

    // Reports a field error; when the value came whole from a table of another place, the
    // error names the table's file and the line of the entry it is about ("entry 3: ...").
    [[noreturn]] void fail_field(const PendingComponent& p, const std::string& key, const std::string& error) {
        const std::string field = p.type->name + "." + key;
        auto t = p.from_table.find(key);
        if (t == p.from_table.end()) fail(p.file, &p.component->object(), field, error);
        const std::string* file = table_files_.at(t->second);
        const json* where = table_sources_.at(t->second);
        // Relies on the wording of the setter's message. "entry 3: expected a text" gives 3, read
        // after the six characters of "entry ", and picks the fourth element as entries count from
        // 0. When the number is past the end, or the message has another form, the line reported
        // is that of the whole table.
        if (error.rfind("entry ", 0) == 0 && where->is_array()) {
            const size_t n = std::strtoul(error.c_str() + 6, nullptr, 10);
            if (n < where->size()) where = &(*where)[n];
        }
        fail(file, &p.component->object(), field, error + " (in table \"" + t->second + "\")", files_.line_of(*file, *where));
    }

    static std::string fields_of(const ComponentType& type) {
        std::vector<std::string> names;
        for (const auto& f : type.fields)
            if (f.kind != FieldKind::ReadOnly) names.push_back(f.name);
        return names.empty() ? " (it has no fields set by content)" : " (its fields: " + join(names, ", ") + ")";
    }

    // --- the field pass ---
    void set_fields() {
        for (auto& p : pending_)
            for (const auto& [key, value] : p.fields.items()) {
                // The lookup cannot be null here, as add_component refused names the type does not
                // have.
                const FieldDesc& desc = *p.type->field(key);
                std::string error = desc.set(*p.component, value, *this);
                // Runs after the setter has accepted the list, because check_actions reads
                // "component" and "op" as texts without testing them again.
                if (error.empty() && desc.kind == FieldKind::Actions) error = check_actions(value);
                if (!error.empty()) fail_field(p, key, error);
            }
        // Checks across fields (a table pointing past a list) once every field is in place.
        for (auto& p : pending_) {
            if (!p.type->validate) continue;
            const std::string error = p.type->validate(*p.component);
            if (!error.empty()) fail(p.file, &p.component->object(), p.type->name, error);
        }
    }

    // The codec has resolved the targets; an operation named in content must exist in its type's
    // table and take the argument given, or the button would only fail when a child taps it.
    std::string check_actions(const json& list) const {
        for (size_t i = 0; i < list.size(); ++i) {
            const json& a = list[i];
            const std::string where = "action " + std::to_string(i) + ": ";
            const std::string type_name = a["component"].get<std::string>();
            const ComponentType* type = runtime_.registry().find(type_name);
            if (!type) return where + "unknown component type \"" + type_name + "\"";
            const std::string op_name = a["op"].get<std::string>();
            const OpDesc* op = type->op(op_name);
            if (!op) {
                std::vector<std::string> ops;
                for (const auto& o : type->ops) ops.push_back(o.name);
                return where + type_name + " has no operation \"" + op_name + "\"" +
                       (ops.empty() ? std::string(" (it has none)") : " (its operations: " + join(ops, ", ") + ")");
            }
            const json* arg = a.contains("arg") ? &a["arg"] : nullptr;
            bool fits = true;
            // An argument may be left out for Int, Float and Text, must be absent for None, and is
            // required for Object, where it also has to be the path of an object in the tree just
            // built. A Float operation takes whole numbers too.
            switch (op->arg) {
                case ArgKind::None: fits = !arg; break;
                case ArgKind::Int: fits = !arg || arg->is_number_integer(); break;
                case ArgKind::Float: fits = !arg || arg->is_number(); break;
                case ArgKind::Text: fits = !arg || arg->is_string(); break;
                case ArgKind::Object: fits = arg && arg->is_string() && runtime_.root().find(arg->get<std::string>()); break;
            }
            if (!fits)
                return where + type_name + "." + op_name + " takes " + std::string(arg_kind_name(op->arg)) +
                       (arg ? ", not " + arg->dump() : "");
            if (op->check) {
                // The argument as the action holds it (the codec has checked its range).
                OpArg given;
                // An Int operation without an argument is checked with 0, so its check receives an
                // integer; the other kinds get the empty argument.
                if (!arg) given = op->arg == ArgKind::Int ? OpArg{int32_t{0}} : OpArg{};
                else if (arg->is_number_integer()) given = arg->get<int32_t>();
                else if (arg->is_number()) given = arg->get<float>();
                else if (arg->is_string()) given = arg->get<std::string>();
                if (std::string e = op->check(runtime_.root(), given); !e.empty())
                    return where + type_name + "." + op_name + (arg ? " " + arg->dump() : std::string()) + ": " + e;
            }
        }
        return "";
    }

    Runtime& runtime_;
    SourceFiles& files_;
    std::set<std::string> file_names_;           // every file met; messages point into it
    std::set<std::string> defined_in_;           // files whose templates and tables are registered
    std::map<std::string, Template> templates_;
    // Copies that placeholders read from. table_files_ and table_sources_ hold the same names and
    // are filled together with this map, which is why fail_field can use at() on them.
    std::map<std::string, json> tables_;
    std::map<std::string, const std::string*> table_files_;
    std::map<std::string, const json*> table_sources_;  // each table as written in its file
    size_t object_count_ = 0;
    std::vector<std::string> include_stack_;     // files being expanded, outermost first
    std::vector<std::string> template_stack_;    // templates being expanded, outermost first
    std::deque<PendingComponent> pending_;
};

}  // namespace

// Runs one build and reports its outcome. The document has to come from `files`, which is also
// asked for display names and for the lines of table entries.
bool build_scene(Runtime& runtime, SourceFiles& files, const std::string& path, const json& doc, ContentError& error) {
    try {
        // Scoped to the try block, so the builder and its raw component pointers are gone before
        // the scene starts or is reset.
        SceneBuilder builder(runtime, files);
        builder.build(path, doc);
    } catch (Stop& stop) {
        error = std::move(stop.error);
        // Drops whatever part of the tree was built, so a failed load does not leave half a scene
        // behind.
        runtime.reset_scene();
        return false;
    } catch (const std::exception& e) {  // a field setter or the JSON library; still one clear message
        error = ContentError{files.display_name(path), 0, "", "", std::string("cannot build the scene: ") + e.what()};
        runtime.reset_scene();
        return false;
    }
    // Outside the try block: an exception thrown while the scene starts goes on to the caller and
    // is not reported as a content error.
    runtime.start_scene();
    return true;
}

}  // namespace tapland::content
