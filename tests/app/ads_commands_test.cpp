// The command line's --ads and the driver lines that answer what the platform shows over the
// game (ads, dialogs, pickers).
#include <gtest/gtest.h>

#include "app/options.hpp"
#include "app/script.hpp"

namespace tapland {
namespace {

// One command line, its words in the order typed, and the fill mode that parsing it must leave in
// the options.
struct FillCase {
    std::vector<std::string> args;
    AdFill fill;
};

// The body is empty because each case arrives through GetParam(). Cases run under the suite name
// "Modes/AdsOption", while the plain TEST further down runs under "AdsOption", so a test filter
// has to cover both names.
class AdsOption : public ::testing::TestWithParam<FillCase> {};

TEST_P(AdsOption, PicksHowTheSimulatedNetworkFills) {
    Options o;
    // Fatal on purpose: the mode is worth comparing only once the command line has been accepted.
    ASSERT_EQ(parse_options(GetParam().args, o).status, ParseResult::Run);
    EXPECT_EQ(o.ads, GetParam().fill);
}

// The empty command line pins the default, Fill. The last row pins that a repeated option is no
// error and the later one wins: nofill, then slow, ends as Slow.
INSTANTIATE_TEST_SUITE_P(Modes, AdsOption,
                         ::testing::Values(FillCase{{}, AdFill::Fill}, FillCase{{"--ads", "fill"}, AdFill::Fill},
                                           FillCase{{"--ads", "nofill"}, AdFill::NoFill},
                                           FillCase{{"--ads", "slow"}, AdFill::Slow},
                                           FillCase{{"--ads", "off"}, AdFill::Off},
                                           FillCase{{"--ads", "nofill", "--ads", "slow"}, AdFill::Slow}));

TEST(AdsOption, AnUnknownModeIsABadCommandLine) {
    Options o;
    const ParseResult r = parse_options({"--ads", "sometimes"}, o);
    EXPECT_EQ(r.status, ParseResult::Exit);
    EXPECT_EQ(r.exit_code, 2);
    // Only the option's name is looked for, so the rest of the message can be reworded freely.
    EXPECT_NE(r.message.find("--ads"), std::string::npos) << r.message;
}

struct AudienceCase {
    std::vector<std::string> args;
    std::optional<AdAudience> audience;  // empty: the content decides
};
class AdsAudienceOption : public ::testing::TestWithParam<AudienceCase> {};

TEST_P(AdsAudienceOption, PicksWhoTheAdsAreForOrLeavesItToTheContent) {
    Options o;
    ASSERT_EQ(parse_options(GetParam().args, o).status, ParseResult::Run);
    // Compares optionals, so the row without arguments passes only if the field stays empty; a
    // parser that filled in General by default would fail it.
    EXPECT_EQ(o.ads_audience, GetParam().audience);
}

INSTANTIATE_TEST_SUITE_P(Audiences, AdsAudienceOption,
                         ::testing::Values(AudienceCase{{}, std::nullopt}, AudienceCase{{"--ads-audience", "general"}, AdAudience::General},
                                           AudienceCase{{"--ads-audience", "children"}, AdAudience::Children},
                                           AudienceCase{{"--ads-audience", "general", "--ads-audience", "children"}, AdAudience::Children}));

TEST(AdsAudienceOption, AnUnknownAudienceIsABadCommandLine) {
    Options o;
    // A near synonym of "children" is refused like any other unknown word.
    const ParseResult r = parse_options({"--ads-audience", "kids"}, o);
    EXPECT_EQ(r.status, ParseResult::Exit);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.message.find("--ads-audience"), std::string::npos) << r.message;
}

// A script line and what it parses to. The leading number and the command word are not in `args`:
// "1 picker set 1992-06-01" gives Picker with "set" and "1992-06-01", the date still as text.
struct AnswerLine {
    std::string text;
    ScriptOp op;
    std::vector<std::string> args;
};

class AnswerGoodLine : public ::testing::TestWithParam<AnswerLine> {};

TEST_P(AnswerGoodLine, ParsesIntoItsCommandAndArguments) {
    ScriptError error;
    auto script = parse_script(GetParam().text, error);
    // Must stop the test here, since the lines below dereference the result.
    ASSERT_TRUE(script) << error.message;
    ASSERT_EQ(script->size(), 1u);
    EXPECT_EQ((*script)[0].op, GetParam().op);
    EXPECT_EQ((*script)[0].args, GetParam().args);
}

INSTANTIATE_TEST_SUITE_P(Lines, AnswerGoodLine,
                         ::testing::Values(AnswerLine{"1 ad close", ScriptOp::Ad, {"close"}},
                                           AnswerLine{"1 ad watch", ScriptOp::Ad, {"watch"}},
                                           AnswerLine{"1 ad fail-show", ScriptOp::Ad, {"fail-show"}},
                                           AnswerLine{"1 dialog accept", ScriptOp::Dialog, {"accept"}},
                                           AnswerLine{"1 dialog neutral", ScriptOp::Dialog, {"neutral"}},
                                           AnswerLine{"1 dialog ok", ScriptOp::Dialog, {"ok"}},
                                           AnswerLine{"1 picker set 1992-06-01", ScriptOp::Picker, {"set", "1992-06-01"}},
                                           AnswerLine{"1 picker close", ScriptOp::Picker, {"close"}}));

struct BadAnswer {
    std::string text;
    std::string message;
};

class AnswerBadLine : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(AnswerBadLine, IsRejectedWithWhatIsWrong) {
    ScriptError error;
    EXPECT_FALSE(parse_script("0 up\n" + GetParam().text, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.message, GetParam().message);
}

// The rows cover a missing word, an unknown one, one too many ("yes no", each valid alone) and a
// "set" without its value. Messages are compared whole, so a new dialog answer listed in the
// message changes all three dialog rows.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerBadLine,
    ::testing::Values(BadAnswer{"1 ad", "ad: expected \"close\", \"watch\" or \"fail-show\""},
                      BadAnswer{"1 ad skip", "ad: expected \"close\", \"watch\" or \"fail-show\""},
                      BadAnswer{"1 dialog", "dialog: expected one of accept, neutral, decline, yes, no, ok"},
                      BadAnswer{"1 dialog maybe", "dialog: expected one of accept, neutral, decline, yes, no, ok"},
                      BadAnswer{"1 dialog yes no", "dialog: expected one of accept, neutral, decline, yes, no, ok"},
                      BadAnswer{"1 picker set", "picker: expected \"set VALUE\" or \"close\""},
                      BadAnswer{"1 picker open", "picker: expected \"set VALUE\" or \"close\""}));

}  // namespace
}  // namespace tapland
