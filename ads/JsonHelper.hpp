#pragma once
// Reads a JSON text that holds a bare array ("[1, 2]", "[{...}, {...}]") into a list of T. The
// text is wrapped as {"data": TEXT} and read into Wrapper<T>, whose one field is filled by
// name, so any T that nlohmann-json can read (numbers, texts, records with a from_json or
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE) works.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tapland {

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> data;
    };

    // The array's elements; an empty list when the text is not an array of T, with what is
    // wrong in `error` when one is given.
    template <class T>
    static std::vector<T> GetArray(const std::string& json, std::string* error = nullptr) {
        const std::string wrapped = "{\"data\":" + json + "}";
        const auto doc = nlohmann::json::parse(wrapped, nullptr, false);
        if (doc.is_discarded()) {
            if (error) *error = "not a JSON array: \"" + json + "\"";
            return {};
        }
        try {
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
