/*
 * Feeds the JSON parser text that is too deep, out of number range or cut off, and checks that it
 * answers with a discarded value and a readable error instead of an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JsonText.h"

namespace engine {
namespace {

// Nested(2) gives [[1]], so the depth equals the number of opening brackets.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ParseJson, RefusesTooDeepAndUnholdableNumbersWithoutThrowing) {
    const struct {
        const char* name;
        std::string text;
        bool parses;
        const char* says;  // part of the error when it does not parse
    } cases[] = {
        {"64 levels", Nested(kMaxJsonDepth), true, ""},
        {"65 levels", Nested(kMaxJsonDepth + 1), false, "deeper than 64 levels (at byte 64)"},
        {"150,000 levels", Nested(150000), false, "deeper than 64"},
        {"150,000 unclosed", std::string(150000, '['), false, "deeper than 64"},
        {"objects count too", std::string(70, '{'), false, "deeper than 64"},
        // Brackets inside strings, escaped quotes among them, are text.
        {"brackets in a string", R"({"a": ")" + std::string(100, '[') + R"(\"[[[", "b": [[1]]})",
         true, ""},
        {"1e999", R"({"a": 1e999})", false, "number overflow parsing '1e999'"},
        {"-1e999", "[-1e999]", false, "number overflow"},
        {"cut off", R"({"a": [1, 2)", false, "parse error"},
        {"empty", "", false, "parse error"},
    };
    for (const auto& c : cases) {
        // Starts non-empty to show that a successful parse clears what an earlier call left.
        std::string error = "stale";
        const nlohmann::json j = ParseJson(c.text, &error);
        EXPECT_EQ(!j.is_discarded(), c.parses) << c.name;
        if (c.parses)
            EXPECT_EQ(error, "") << c.name;
        else
            EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        // The library's own exception prefix must not reach the caller's message, whichever way
        // the parse ended.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << c.name << ": " << error;
    }
}

// Keys before the refused bracket are still delivered, so a caller that gathers through the
// callback keeps them although the result is discarded: "a" and "b" arrive, "c" does not.
TEST(ParseJson, ACallbackSeesTheTextBeforeTheTooDeepBracketAsACutOffFile) {
    std::vector<std::string> keys;
    const auto collect = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& v) {
        // Depth 1 limits this to keys of the outermost object.
        if (depth == 1 && event == nlohmann::json::parse_event_t::key)
            keys.push_back(v.get<std::string>());
        // True keeps the value in the result; false would drop it.
        return true;
    };
    const std::string text = R"({"a": 1, "b": )" + Nested(100000) + R"(, "c": 2})";
    EXPECT_TRUE(ParseJson(text, nullptr, collect).is_discarded());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace engine
