/*
 * Replaces ${...} placeholders inside JSON values with the results of small expressions over
 * numbers, lists and records. substitute walks a value and hands strings with placeholders to
 * substitute_string, which cuts out each expression and passes it to evaluate. There a Parser
 * computes the result while it reads, without building a syntax tree, and resolves names through
 * the caller's NameLookup. Errors travel back as returned texts, empty for success, and the first
 * one ends the work.
 */
#include "platform/core/content/placeholders.hpp"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/component_table.hpp"

namespace tapland::content {
namespace {

using json = nlohmann::json;

// Parentheses, indexes and signs nest at most this deep: enough for any real expression, and
// the parser's recursion stays small.
constexpr int kMaxDepth = 64;

// Recursive descent over one expression; the first error stops it.
//   expr    := term (("+" | "-") term)*
//   term    := unary (("*" | "/" | "%") unary)*
//   unary   := "-" unary | postfix
//   postfix := primary ("[" expr "]" | "." name)*
//   primary := number | name | "(" expr ")"
class Parser {
public:
    // Neither the text nor the lookup is copied, so both must outlive the parser; evaluate uses it
    // within a single statement.
    Parser(std::string_view text, const NameLookup& names) : s_(text), names_(names) {}

    std::string run(json& out) {
        out = expr();
        skip_space();
        // The expression has to use up the whole text: "1 2" yields 1 and then fails on the
        // remaining "2".
        if (error_.empty() && pos_ < s_.size()) fail("unexpected \"" + std::string(s_.substr(pos_, 40)) + "\"");
        return error_;
    }

private:
    json expr() {
        // Parentheses and indexes both come back through expr, so one counter bounds them
        // together. The outermost expression is level 1, hence 63 nested parentheses pass and 64
        // fail. Leaving a level lowers the count again, so "(1)+(2)" never goes beyond 2.
        if (++depth_ > kMaxDepth) {
            fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            --depth_;
            return {};
        }
        json left = expr_body();
        --depth_;
        return left;
    }

    json expr_body() {
        json left = term();
        for (;;) {
            const char op = peek();
            // The error test must come first: after a failure the loop would otherwise go on
            // consuming operators.
            if (!ok() || (op != '+' && op != '-')) return left;
            ++pos_;
            // Folding into left makes operators of equal rank group from the left: 10 - 4 - 3
            // becomes 6 - 3 and gives 3.
            left = arithmetic(op, left, term());
        }
    }

    json term() {
        json left = unary();
        for (;;) {
            const char op = peek();
            if (!ok() || (op != '*' && op != '/' && op != '%')) return left;
            ++pos_;
            // Whole-number division cuts off at each step, so 7 / 2 * 2 is 3 * 2, which is 6.
            left = arithmetic(op, left, unary());
        }
    }

    json unary() {
        // Signs are counted in a loop instead of by recursion, so a long run of them uses no extra
        // stack.
        int signs = 0;
        while (ok() && peek() == '-') {
            ++pos_;
            ++signs;
        }
        if (signs > kMaxDepth) {
            fail("more than " + std::to_string(kMaxDepth) + " signs in a row");
            return {};
        }
        json value = postfix();
        // Applied after postfix, so -a[0] negates the element and not the list. Subtracting from a
        // whole 0 keeps whole numbers whole and lets arithmetic refuse a text or list.
        for (int i = 0; i < signs; ++i) value = arithmetic('-', json(0), value);
        return value;
    }

    json postfix() {
        json value = primary();
        for (;;) {
            const char c = peek();
            if (!ok()) return value;
            if (c == '[') {
                ++pos_;
                // The index is a full expression of its own, so rows[i + 1] works.
                json index = expr();
                if (!expect(']')) return value;
                value = element(value, index);
            } else if (c == '.') {
                ++pos_;
                const std::string key = name();
                if (key.empty()) { fail("expected a name after \".\""); return value; }
                // a.b is the same lookup as indexing with the text "b", so it fails on a list,
                // which wants a whole number.
                value = element(value, json(key));
            } else {
                return value;
            }
        }
    }

    json primary() {
        const char c = peek();
        if (c == '(') {
            ++pos_;
            json value = expr();
            expect(')');
            return value;
        }
        // A number has to start with a digit, so ".5" is refused. A minus sign has already been
        // taken by unary.
        if (std::isdigit(static_cast<unsigned char>(c))) return number();
        const std::string n = name();
        if (n.empty()) {
            fail(pos_ < s_.size() ? "unexpected \"" + std::string(1, s_[pos_]) + "\"" : "missing value");
            return {};
        }
        const json* value = names_(n);
        if (!value) { fail("unknown name \"" + n + "\""); return {}; }
        return *value;
    }

    json number() {
        // Exponents are not read: in "1e3" the number ends after the 1, and "e3" is left over as
        // unexpected text.
        const size_t start = pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        bool decimal = false;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            decimal = true;
            ++pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        }
        const std::string digits(s_.substr(start, pos_ - start));
        // At most 15 characters, the point included, always fit a long long, so strtoll below
        // cannot overflow.
        if (digits.size() > 15) { fail("number too large: " + digits); return {}; }
        // The point alone decides the type, even with no digits after it: 3 / 2 is 1, but 3 / 2.
        // is 1.5.
        if (decimal) return json(std::strtod(digits.c_str(), nullptr));
        return json(std::strtoll(digits.c_str(), nullptr, 10));
    }

    std::string name() {
        skip_space();
        const size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) {
            // A digit may follow in a name but not open it, so "b3" is a name and "3b" is not.
            if (pos_ == start && std::isdigit(static_cast<unsigned char>(s_[pos_]))) break;
            ++pos_;
        }
        return std::string(s_.substr(start, pos_ - start));
    }

    json element(const json& container, const json& index) {
        if (!ok()) return {};
        if (container.is_array()) {
            if (!index.is_number_integer()) { fail("a list is indexed by a whole number"); return {}; }
            const long long i = index.get<long long>();
            // Negative indexes are errors; they do not count from the end.
            if (i < 0 || i >= static_cast<long long>(container.size())) {
                fail("index " + std::to_string(i) + " is outside the list (0 to " +
                     std::to_string(static_cast<long long>(container.size()) - 1) + ")");
                return {};
            }
            return container[static_cast<size_t>(i)];
        }
        if (container.is_object()) {
            // A record can also be indexed by a number, which is turned into its JSON text first:
            // index 3 finds the entry "3".
            const std::string key = index.is_string() ? index.get<std::string>() : index.dump();
            auto it = container.find(key);
            if (it == container.end()) { fail("no entry \"" + key + "\""); return {}; }
            return *it;
        }
        fail("only lists and records can be indexed");
        return {};
    }

    json arithmetic(char op, const json& a, const json& b) {
        if (!ok()) return {};
        if (!a.is_number() || !b.is_number()) {
            fail(std::string("\"") + op + "\" needs two numbers");
            return {};
        }
        // Two whole numbers give a whole number, and one decimal operand is enough to switch to
        // double. Division rounds toward zero, so -7 / 2 is -3 and -7 % 2 is -1.
        if (a.is_number_integer() && b.is_number_integer()) {
            long long x = 0, y = 0;
            if (!whole(a, x) || !whole(b, y)) { fail("a whole number beyond the range of whole numbers"); return {}; }
            {
                long long r = 0;
                bool overflow = false;
                switch (op) {
                    // Signed overflow is undefined in C++, so these built-ins compute the result
                    // and report whether it fitted.
                    case '+': overflow = __builtin_add_overflow(x, y, &r); break;
                    case '-': overflow = __builtin_sub_overflow(x, y, &r); break;
                    case '*': overflow = __builtin_mul_overflow(x, y, &r); break;
                    default:
                        if (y == 0) { fail("division by zero"); return {}; }
                        // The quotient would be 2^63, one more than a long long holds, so the
                        // division must not be carried out.
                        if (x == LLONG_MIN && y == -1) { overflow = true; break; }
                        r = op == '/' ? x / y : x % y;
                }
                if (overflow) { fail(std::string("\"") + op + "\" goes beyond the range of whole numbers"); return {}; }
                return json(r);
            }
        }
        const double x = a.get<double>(), y = b.get<double>();
        double r = 0;
        switch (op) {
            case '+': r = x + y; break;
            case '-': r = x - y; break;
            case '*': r = x * y; break;
            case '/':
                if (y == 0) { fail("division by zero"); return {}; }
                r = x / y;
                break;
            // A "%" with a decimal operand, such as 5.5 % 2, ends here.
            default: fail("\"%\" needs two whole numbers"); return {};
        }
        if (!std::isfinite(r)) { fail(std::string("\"") + op + "\" goes beyond the range of numbers"); return {}; }
        return json(r);
    }

    // JSON reads a non-negative whole number as unsigned; it fits when it is below 2^63.
    static bool whole(const json& v, long long& out) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            if (u > static_cast<unsigned long long>(LLONG_MAX)) return false;
            out = static_cast<long long>(u);
            return true;
        }
        out = v.get<long long>();
        return true;
    }

    char peek() {
        skip_space();
        // The end of the text reads as a null character, which matches no operator or bracket, so
        // callers may advance pos_ after a match without checking the length.
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }
    bool expect(char c) {
        if (peek() == c) { ++pos_; return true; }
        // A mismatch consumes nothing.
        fail(std::string("expected \"") + c + "\"");
        return false;
    }
    void skip_space() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool ok() const { return error_.empty(); }
    void fail(std::string e) {
        // Only the first error is kept, since later ones are mostly consequences of it.
        if (error_.empty()) error_ = std::move(e);
    }

    std::string_view s_;
    const NameLookup& names_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
};

std::string as_text(const json& v, std::string& error) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return format_number(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    error = "a " + std::string(v.is_array() ? "list" : v.is_object() ? "record" : "null") +
            " can only fill a whole string, not part of a text";
    return {};
}

// A text as a message shows it: long ones cut, so that one line stays one line.
std::string shown(std::string_view text) {
    constexpr size_t kMax = 60;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

std::string evaluate(std::string_view expression, const NameLookup& names, json& out) {
    // On an error out may hold a partial or null value, so it counts only when the returned text
    // is empty.
    std::string error = Parser(expression, names).run(out);
    if (!error.empty()) return "in \"${" + shown(expression) + "}\": " + shown(error);
    return "";
}

// With n = 3, "row ${n + 1}!" is put together from "row ", "4" and "!", while "${n}" on its own
// yields the number 3.
std::string substitute_string(const std::string& text, const NameLookup& names, json& out) {
    std::string result;
    size_t at = 0;
    for (;;) {
        const size_t open = text.find("${", at);
        if (open == std::string::npos) break;
        // The first closing brace ends the placeholder, so an expression cannot contain one.
        const size_t close = text.find('}', open + 2);
        if (close == std::string::npos) return "unclosed \"${\" in \"" + shown(text) + "\"";
        json value;
        std::string error = evaluate(std::string_view(text).substr(open + 2, close - open - 2), names, value);
        if (!error.empty()) return error;
        // True only for a string that is exactly one placeholder. In "${a}${b}" the first closing
        // brace is not the last character, so the two results are joined as text.
        if (open == 0 && close + 1 == text.size()) {
            out = std::move(value);  // the whole string: keep the value's type
            return "";
        }
        result.append(text, at, open - at);
        result += as_text(value, error);
        if (!error.empty()) return "in \"" + shown(text) + "\": " + error;
        at = close + 1;
    }
    result.append(text, at, std::string::npos);
    out = std::move(result);
    return "";
}

std::string substitute(json& value, const NameLookup& names) {
    if (value.is_string()) {
        // s refers into value itself, so the result is built in a separate out and replaces value
        // only when s is no longer needed.
        const std::string& s = value.get_ref<const std::string&>();
        if (!has_placeholder(s)) return "";
        json out;
        std::string error = substitute_string(s, names, out);
        if (error.empty()) value = std::move(out);
        return error;
    }
    if (value.is_array() || value.is_object()) {
        // For a record this visits the values, so keys are not substituted. An error leaves the
        // elements before it already replaced, and a substituted result is not searched for
        // further placeholders.
        for (auto& element : value) {
            std::string error = substitute(element, names);
            if (!error.empty()) return error;
        }
    }
    return "";
}

}  // namespace tapland::content
