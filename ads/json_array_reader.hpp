#pragma once
// Reads a JSON text that holds a bare array ("[1, 2]", "[{...}, {...}]") into a list of T. The
// array is put under {"data": ...} and read into Wrapper<T>, whose one field is filled by
// name, so any T that nlohmann-json can read and write (numbers, texts, records with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE or a from_json/to_json pair) works.
//
// Numbers are checked against the field they land in, never read into one they do not fit:
// nlohmann-json casts without a check, so 3000000000 read into an int would come out as
// -1294967296 and 1e300 would not be a number at all. A whole-number field takes a whole number
// within its range (a decimal is cut to its whole part, as nlohmann-json does); a decimal field
// takes any number.

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace tapland {

class JsonArrayReader {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> data;
    };

    // The array's elements; an empty list when the text is not an array of T, with what is
    // wrong in `error` when one is given.
    template <class T>
    static std::vector<T> read(const std::string& json, std::string* error = nullptr) {
        std::string why;
        std::vector<T> got = read_checked<T>(json, why);
        if (error) *error = why;
        if (!why.empty()) got.clear();
        return got;
    }

private:
    template <class T>
    static std::vector<T> read_checked(const std::string& text, std::string& why) {
        // The text is read on its own and put under "data" as a value, never spliced into
        // other text: a text such as `[1], "data": [2]` must not read as the array [2].
        auto array = nlohmann::json::parse(text, nullptr, false);
        if (array.is_discarded() || !array.is_array()) {
            why = "not a JSON array: \"" + text + "\"";
            return {};
        }
        try {
            // Where does each number land? The array with every number set to 0.5, read and
            // written back, says: a 0.5 that comes back as a whole number sat in a
            // whole-number field.
            nlohmann::json probe = array;
            for_each_number(probe, [](nlohmann::json& n) { n = 0.5; });
            const nlohmann::json landed = nlohmann::json(read_wrapped<T>(probe));

            // Decimals bound for whole-number fields become whole numbers first (reading a
            // decimal beyond a whole number's range into one is undefined behaviour).
            std::string bad;
            walk_pair(array, landed, [&](nlohmann::json& n, const nlohmann::json& field) {
                if (!bad.empty() || !field.is_number_integer() || !n.is_number_float()) return;
                const double d = n.get<double>();
                if (!(d > -9.2e18 && d < 9.2e18)) bad = n.dump();
                else n = static_cast<int64_t>(std::trunc(d));
            });
            if (!bad.empty()) return out_of_range<T>(bad, text, why);

            std::vector<T> got = read_wrapped<T>(array);
            // A whole number that did not fit its field comes back as another number. (Compared
            // as text: json's own == takes 18446744073709551615 and -1 for the same number.)
            const nlohmann::json back = nlohmann::json(got);
            walk_pair(array, back, [&](nlohmann::json& n, const nlohmann::json& field) {
                if (bad.empty() && field.is_number_integer() && n.dump() != field.dump()) bad = n.dump();
            });
            if (!bad.empty()) return out_of_range<T>(bad, text, why);
            why.clear();
            return got;
        } catch (const nlohmann::json::exception& e) {
            why = std::string("cannot read the array: ") + e.what();
            return {};
        }
    }

    template <class T>
    static std::vector<T> read_wrapped(const nlohmann::json& array) {
        const nlohmann::json doc{{"data", array}};
        Wrapper<T> w;
        doc.at("data").get_to(w.data);
        return std::move(w.data);
    }

    template <class T>
    static std::vector<T> out_of_range(const std::string& number, const std::string& text, std::string& why) {
        why = "the number " + number + " is beyond the range of the whole-number field it is read into: \"" + text + "\"";
        return {};
    }

    // Calls `f` on every number in `v`, without recursion (the depth is the text's to choose).
    template <class F>
    static void for_each_number(nlohmann::json& v, F f) {
        std::vector<nlohmann::json*> todo{&v};
        while (!todo.empty()) {
            nlohmann::json* j = todo.back();
            todo.pop_back();
            if (j->is_number()) f(*j);
            else if (j->is_structured())
                for (auto& child : *j) todo.push_back(&child);
        }
    }

    // Calls `f(number, field)` for every number of `read` that has a counterpart at the same
    // place in `written` (what T made of it); keys that T does not read have none.
    template <class F>
    static void walk_pair(nlohmann::json& read, const nlohmann::json& written, F f) {
        std::vector<std::pair<nlohmann::json*, const nlohmann::json*>> todo{{&read, &written}};
        while (!todo.empty()) {
            auto [r, w] = todo.back();
            todo.pop_back();
            if (r->is_number() && w->is_number()) {
                f(*r, *w);
            } else if (r->is_array() && w->is_array()) {
                for (size_t i = 0; i < r->size() && i < w->size(); ++i) todo.emplace_back(&(*r)[i], &(*w)[i]);
            } else if (r->is_object() && w->is_object()) {
                for (auto it = r->begin(); it != r->end(); ++it) {
                    auto field = w->find(it.key());
                    if (field != w->end()) todo.emplace_back(&it.value(), &*field);
                }
            }
        }
    }
};

}  // namespace tapland
