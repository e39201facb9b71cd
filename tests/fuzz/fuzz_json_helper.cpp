// Bytes as the text of a JSON array read by JsonArrayReader: reading never throws, a failed read says
// why, and what it reads is exactly the array the text holds on its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/json_array_reader.hpp"

namespace {
struct Item {
    std::string name;
    int count = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, name, count)

template <class T>
void read_as(const std::string& text) {
    std::string error;
    const std::vector<T> got = tapland::JsonArrayReader::read<T>(text, &error);
    if (!error.empty()) {
        if (!got.empty()) std::abort();  // a failed read gives nothing
        return;
    }
    // A read that succeeded: the text on its own is that array.
    const auto alone = nlohmann::json::parse(text, nullptr, false);
    if (alone.is_discarded() || !alone.is_array() || alone.size() != got.size()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    read_as<int>(text);
    read_as<std::string>(text);
    read_as<Item>(text);
    return 0;
}
