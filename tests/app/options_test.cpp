/*
 * Feeds argument lists to parse_options and checks both of its results: the ParseResult it returns
 * and the Options it fills through the second argument. A usable line has to give Run, after which
 * the fields are compared. Help and bad lines both give Exit and differ in the exit code, 0
 * against 2. Each test starts from a fresh Options, so the tests share no state and can run in any
 * order.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

namespace tapland {
namespace {

// The three switches --headless, --fullscreen and --trace stand directly before another option, so
// the test also fails if one of them swallows the next item as its value. The lone "-" after --log
// has to be taken as a value although it starts with a dash.
TEST(Options, ReadsEveryOptionOfTheDriverContract) {
    Options o;
    const ParseResult r = parse_options({"--headless", "--fullscreen", "--window", "800x600", "--content", "c",
                                         "--script", "s.txt", "--seconds", "2.5", "--log", "-", "--trace",
                                         "--seed", "42", "--platform", "ios", "--dump-scene", "d.json"},
                                        o);
    ASSERT_EQ(r.status, ParseResult::Run) << r.message;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.window_width_px, 800);
    EXPECT_EQ(o.window_height_px, 600);
    EXPECT_EQ(o.content_dir, "c");
    EXPECT_EQ(o.script_file, "s.txt");
    // ASSERT rather than EXPECT: it ends the test when no value was set, so the next line never
    // dereferences an empty one.
    ASSERT_TRUE(o.seconds);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.log_file, "-");
    EXPECT_TRUE(o.trace);
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.platform, PlatformKind::Ios);
    EXPECT_EQ(o.dump_scene_file, "d.json");
}

TEST(Options, DefaultsToAnAndroidWindowOf1280By720) {
    Options o;
    ASSERT_EQ(parse_options(std::vector<std::string>{}, o).status, ParseResult::Run);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.window_width_px, 1280);
    EXPECT_EQ(o.window_height_px, 720);
    EXPECT_EQ(o.platform, PlatformKind::Android);
    // Left out, the run length and the seed stay unset, which a caller can tell apart from a given
    // 0.
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.seed);
}

TEST(Options, AnOptionGivenTwiceTakesItsLastValue) {
    Options o;
    ASSERT_EQ(parse_options({"--content", "a", "--content", "b"}, o).status, ParseResult::Run);
    EXPECT_EQ(o.content_dir, "b");
}

TEST(Options, HelpExitsWithStatusZeroAndTheUsage) {
    Options o;
    const ParseResult r = parse_options({"--help"}, o);
    EXPECT_EQ(r.status, ParseResult::Exit);
    EXPECT_EQ(r.exit_code, 0);
    // find gives npos when the text is absent, so this requires the usage to mention --script;
    // that one option stands in for the list.
    EXPECT_NE(r.message.find("--script"), std::string::npos);
}

// The parameter is a whole argument list, not one string, so a case can also be an option with its
// value missing.
class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, ExitsWithStatusTwoAndOneLine) {
    Options o;
    const ParseResult r = parse_options(GetParam(), o);
    EXPECT_EQ(r.status, ParseResult::Exit);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_FALSE(r.message.empty());
    // Even a newline at the very end fails here, so the message comes without its own line ending.
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
}

// Several values get past a simple check: "1e308" is a finite double, and "nan" compares false
// with any bound, so testing for "below zero" would not catch it. A bare "--script" has no value,
// while "--script" with "" has an empty one; both must be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(std::vector<std::string>{"--bogus"}, std::vector<std::string>{"stray"},
                      std::vector<std::string>{"--window", "1280"}, std::vector<std::string>{"--window", "0x720"},
                      std::vector<std::string>{"--window", "99999999x2"}, std::vector<std::string>{"--seconds", "x"},
                      std::vector<std::string>{"--seconds", "-1"}, std::vector<std::string>{"--seconds", "inf"},
                      std::vector<std::string>{"--seed", "-3"}, std::vector<std::string>{"--seed", "many"},
                      std::vector<std::string>{"--platform", "wii"}, std::vector<std::string>{"--script"},
                      // sizes no screen has, an empty size, and numbers written in hexadecimal or too large
                      std::vector<std::string>{"--window", "50000x50000"}, std::vector<std::string>{"--window", "8193x100"},
                      std::vector<std::string>{"--window", ""}, std::vector<std::string>{"--seconds", "0x10"},
                      std::vector<std::string>{"--seconds", "1e308"}, std::vector<std::string>{"--seconds", "nan"},
                      // empty paths, which would otherwise mean "none"
                      std::vector<std::string>{"--script", ""}, std::vector<std::string>{"--content", ""},
                      std::vector<std::string>{"--log", ""}, std::vector<std::string>{"--dump-scene", ""},
                      // a newline in a value, which would split the line in two
                      std::vector<std::string>{"--window", "12\nx"}, std::vector<std::string>{"--platform", "w\nii"},
                      std::vector<std::string>{"--seconds", "1\n2"}, std::vector<std::string>{"--seed", "1\n2"}));

}  // namespace
}  // namespace tapland
