#pragma once
// Reads a JSON text that holds a bare array ("[1, 2]", "[{...}, {...}]") into a list of T. The
// array is put under {"data": ...} and read into Wrapper<T>, whose one field is filled by
// name, so any T that nlohmann-json can read (numbers, texts, records with a from_json or
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE) works.

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace tapland {

class JsonHelper {
public:
    // True when every decimal number in `value` lies within an int's range: a decimal read into
    // a whole-number field beyond it ("[1e300]" as ints) would not be a number at all.
    static bool decimals_fit_an_int(const nlohmann::json& value) {
        std::vector<const nlohmann::json*> todo{&value};
        while (!todo.empty()) {
            const nlohmann::json* v = todo.back();
            todo.pop_back();
            if (v->is_number_float()) {
                const double d = v->get<double>();
                if (!(d > double(std::numeric_limits<int>::min()) - 1 && d < double(std::numeric_limits<int>::max()) + 1))
                    return false;
            } else if (v->is_structured()) {
                for (const auto& child : *v) todo.push_back(&child);
            }
        }
        return true;
    }

    template <class T>
    struct Wrapper {
        std::vector<T> data;
    };

    // The array's elements; an empty list when the text is not an array of T, with what is
    // wrong in `error` when one is given.
    template <class T>
    static std::vector<T> GetArray(const std::string& json, std::string* error = nullptr) {
        // The text is read on its own and put under "data" as a value, never spliced into
        // other text: a text such as `[1], "data": [2]` must not read as the array [2].
        auto array = nlohmann::json::parse(json, nullptr, false);
        if (array.is_discarded() || !array.is_array()) {
            if (error) *error = "not a JSON array: \"" + json + "\"";
            return {};
        }
        if (!std::is_floating_point_v<T> && !decimals_fit_an_int(array)) {
            if (error) *error = "a number in the array is beyond the range of a whole number: \"" + json + "\"";
            return {};
        }
        try {
            const nlohmann::json doc{{"data", std::move(array)}};
            Wrapper<T> w;
            doc.at("data").get_to(w.data);
            if (error) error->clear();
            return w.data;
        } catch (const nlohmann::json::exception& e) {
            if (error) *error = std::string("cannot read the array: ") + e.what();
            return {};
        }
    }
};

}  // namespace tapland
