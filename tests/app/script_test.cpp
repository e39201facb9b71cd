/*
 * Runs script text through parse_script and checks either the commands it returns or the
 * ScriptError it fills. A command carries its op, text arguments, source line and time, and for
 * some ops numbers in fields of their own. Two parameterized tables cover single lines, good and
 * bad; the plain tests at the end cover a script of several lines and one without commands.
 */
#include "app/script.hpp"

#include <gtest/gtest.h>

namespace tapland {
namespace {

// Only the op and the text arguments are compared; times and numbers are left to the test of a
// whole script further down.
struct GoodLine {
    std::string text;
    ScriptOp op;
    std::vector<std::string> args;
};

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLine, ParsesIntoItsCommandAndArguments) {
    const GoodLine& c = GetParam();
    ScriptError error;
    auto script = parse_script(c.text, error);
    // The result is false on failure, so this stops before the dereference and prints the parser's
    // own reason.
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->size(), 1u);
    EXPECT_EQ((*script)[0].op, c.op);
    EXPECT_EQ((*script)[0].args, c.args);
}

// How a line splits depends on its command. A lone path runs to the end of the line, so Scroll
// View2 needs no quotes. get takes its last two words as component and field and leaves the rest
// to the path. call takes its path from the front, because its last argument may hold blanks (good
// job), so a path with a blank needs quotes there. A # after a blank starts a comment, but a#1
// stays whole. The 0.5 of drag is a number and so is missing from the arguments.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"0 tap level4/board/b3", ScriptOp::Tap, {"level4/board/b3"}},
        GoodLine{"1.5 tap Scroll View2", ScriptOp::Tap, {"Scroll View2"}},
        GoodLine{"1.5 tap   \"Scroll View2\"  ", ScriptOp::Tap, {"Scroll View2"}},
        GoodLine{"0 dump /", ScriptOp::Dump, {"/"}},
        GoodLine{"0 list a b # the rest is a comment", ScriptOp::List, {"a b"}},
        GoodLine{"0 components a#1", ScriptOp::Components, {"a#1"}},
        GoodLine{"0 down x", ScriptOp::Down, {"x"}},
        GoodLine{"0 move x", ScriptOp::Move, {"x"}},
        GoodLine{"0 up", ScriptOp::Up, {}},
        GoodLine{"0 quit", ScriptOp::Quit, {}},
        GoodLine{"0 call / Global Play_Sound good job", ScriptOp::Call, {"/", "Global", "Play_Sound", "good job"}},
        GoodLine{"0 call / Global level_fun 7", ScriptOp::Call, {"/", "Global", "level_fun", "7"}},
        GoodLine{"0 call / Global back_level", ScriptOp::Call, {"/", "Global", "back_level"}},
        GoodLine{"0 call \"Scroll View2\" Global Play_Sound \"a \\\"b\\\"\"", ScriptOp::Call,
                 {"Scroll View2", "Global", "Play_Sound", "a \"b\""}},
        GoodLine{"0 get Scroll View2 ScrollView content", ScriptOp::Get, {"Scroll View2", "ScrollView", "content"}},
        GoodLine{"0 get \"a b\" Global mouse_enabled", ScriptOp::Get, {"a b", "Global", "mouse_enabled"}},
        GoodLine{"0 drag \"a b\" c 0.5", ScriptOp::Drag, {"a b", "c"}},
        GoodLine{"0 screenshot out/title screen.png", ScriptOp::Screenshot, {"out/title screen.png"}},
        GoodLine{"0 app background", ScriptOp::App, {"background"}},
        GoodLine{"0 app foreground", ScriptOp::App, {"foreground"}}));

// The line counts from 1, and the message is a fragment that the reported reason must contain.
struct BadLine {
    std::string text;
    int line;
    std::string message;
};

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsRejectedWithItsLineAndReason) {
    const BadLine& c = GetParam();
    ScriptError error;
    EXPECT_FALSE(parse_script(c.text, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLine,
    ::testing::Values(
        BadLine{"tap x", 1, "expected TIME"},
        BadLine{"-1 tap x", 1, "at least 0"},
        BadLine{"nan tap x", 1, "expected TIME"},
        BadLine{"0 dump a\n\n# note\n2 dump a\n1 dump a", 5, "time 1 is before the previous command's time 2"},
        BadLine{"0", 1, "missing COMMAND"},
        BadLine{"0 jump x", 1, "unknown command \"jump\""},
        BadLine{"0 \"tap\" x", 1, "unknown command"},
        BadLine{"0 tap", 1, "tap: missing PATH"},
        BadLine{"0 dump   # nothing", 1, "dump: missing PATH"},
        BadLine{"0 tap-at 1", 1, "tap-at: expected X Y"},
        BadLine{"0 tap-at 1 2 3", 1, "tap-at: expected X Y"},
        BadLine{"0 tap-at 1 y", 1, "must be numbers"},
        BadLine{"0 tap-at inf 2", 1, "must be numbers"},
        BadLine{"0 drag a b", 1, "drag: expected FROM TO SECONDS"},
        BadLine{"0 drag a b c d", 1, "drag: expected FROM TO SECONDS"},
        BadLine{"0 drag a b -1", 1, "SECONDS must be a number from 0 to 86400"},
        BadLine{"0 call a B", 1, "call: expected PATH COMPONENT OPERATION"},
        BadLine{"0 get a B", 1, "get: expected PATH COMPONENT FIELD"},
        BadLine{"0 screenshot", 1, "screenshot: missing FILE"},
        BadLine{"0 app", 1, "app: expected"},
        BadLine{"0 app away", 1, "app: expected"},
        BadLine{"0 up now", 1, "up: takes no arguments"},
        BadLine{"0 quit 1", 1, "quit: takes no arguments"},
        BadLine{"0 tap \"a b", 1, "unterminated quote"},
        BadLine{"0 tap \"a\"b", 1, "a closing quote must end its argument"},
        // Times a run could never reach, and numbers strtod would read but a person did not mean.
        BadLine{"1e308 quit", 1, "beyond 86400 seconds"},
        BadLine{"86400.5 quit", 1, "beyond 86400 seconds"},
        BadLine{"0x10 quit", 1, "expected TIME"},
        BadLine{"0 drag a b 1e308", 1, "SECONDS must be a number from 0 to 86400"},
        BadLine{"0 drag a b 0x2", 1, "SECONDS must be a number"},
        BadLine{"0 tap-at 0x10 2", 1, "must be numbers"}));

TEST(Script, KeepsTimesLinesAndNumbersOfEveryCommand) {
    ScriptError error;
    // Two commands may share the time 0.5. The first ends in a carriage return and line feed, and
    // the return must not stick to 20.5, or the number would be rejected.
    auto script = parse_script("# a test\n\n0.5 tap-at 10 20.5\r\n0.5 drag a b 1.25\n3 quit\n", error);
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->size(), 3u);
    EXPECT_EQ((*script)[0].line, 3);
    EXPECT_DOUBLE_EQ((*script)[0].time_s, 0.5);
    EXPECT_DOUBLE_EQ((*script)[0].x, 10);
    EXPECT_DOUBLE_EQ((*script)[0].y, 20.5);
    EXPECT_EQ((*script)[1].line, 4);
    EXPECT_DOUBLE_EQ((*script)[1].seconds, 1.25);
    EXPECT_EQ((*script)[2].line, 5);
    EXPECT_DOUBLE_EQ((*script)[2].time_s, 3);
}

// No commands is a success with an empty list, which a caller can tell from a failed parse.
TEST(Script, AnEmptyScriptHasNoCommands) {
    ScriptError error;
    auto script = parse_script("\n  \n# only comments\n", error);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->empty());
}

}  // namespace
}  // namespace tapland
