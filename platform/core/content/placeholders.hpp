#pragma once
// Placeholders in content strings: "${n}", "b${n}", "${n+1}", "${letters[n]}", "${sets[k].picture}".
// Only what repeated structure needs: whole and decimal numbers, + - * / % and parentheses,
// names (template parameters, loop variables, tables), indexing lists and records.
// A string that is exactly one placeholder takes the value's own JSON type ("${n}" -> 3);
// anywhere else the value is written into the text.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tapland::content {

// Resolves a name used in a placeholder; null when there is no such name.
using NameLookup = std::function<const nlohmann::json*(std::string_view name)>;

// Evaluates one expression (the text between "${" and "}"); returns an error text or "".
std::string evaluate(std::string_view expression, const NameLookup& names, nlohmann::json& out);

// True if the string holds a placeholder (cheap; most strings have none).
inline bool has_placeholder(std::string_view s) { return s.find("${") != std::string_view::npos; }

// Replaces the placeholders of one string. Returns an error text or "".
std::string substitute_string(const std::string& text, const NameLookup& names, nlohmann::json& out);

// Replaces the placeholders of every string inside `value` (lists and records included; keys are
// left alone). Returns an error text or "".
std::string substitute(nlohmann::json& value, const NameLookup& names);

}  // namespace tapland::content
