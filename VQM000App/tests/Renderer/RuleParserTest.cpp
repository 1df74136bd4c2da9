/*
 * Feeds rule texts to a cVQMRuleParser and checks the rules, option groups, graphics card and
 * error messages that come out. The fixture gives each test a new parser over a render properties
 * table, and its Parse sends a text line by line between the begin and end calls and turns a
 * thrown parse error into a string. The tests then read the parser's own lists through Rules and
 * Groups. The last test does without the fixture and lets the file parser read two files from a
 * temporary folder, so that variables and the handling of errors per file take part as well.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMRuleParser.h"
#include "VQMRes/Parser/cFileParser.h"
#include "VQMRes/Parser/cParseError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using tBool = cVQMPropertySet::cEntry<bool>;
using tInt = cVQMPropertySet::cEntry<int32>;
using tFloat = cVQMPropertySet::cEntry<float>;

// A rule parser over a fresh render properties table, fed lines directly the
// way the file parser feeds it: the first error ends the text.
class RuleParserTest : public testing::Test
{
protected:
    void SetUp() override { NewParser(); }
    void TearDown() override { mpParser->Shutdown(); }

    // Can also be called in the middle of a test, when a case needs a parser that carries nothing
    // over from the one before. The old parser is shut down before the assignment lets go of it;
    // on the first call, from SetUp, there is none yet.
    void NewParser()
    {
        if (mpParser)
            mpParser->Shutdown();
        mpParser = new cVQMRuleParser(mpProperties);
        mpParser->Init();
    }

    // The parse error's message, or "" when the whole text parsed.
    std::string Parse(const std::string& text)
    {
        std::string error;
        mpParser->ParseBegin();
        std::istringstream lines(text);
        try
        {
            // std::getline gives no extra empty line after a final newline, so "rule\nend\n" is
            // exactly two commands.
            for (std::string line; std::getline(lines, line);)
                mpParser->ParseCommand(cJXString(line.c_str()));
            // Skipped when a line throws, because the exception leaves the try block first.
            // ParseEnd stands outside the block and so runs after a success and after a parse
            // error alike.
            mpParser->ParseEndSuccess();
        }
        catch (const nKZRes::cParseError& failure)
        {
            error = failure.What();
        }
        mpParser->ParseEnd();
        return error;
    }

    // Both accessors refer to the lists inside the current parser. A reference taken from them
    // must not be kept across NewParser or another Parse, which starts the lists afresh.
    const std::vector<cVQMConfigRule>& Rules() { return mpParser->Rules(); }
    const std::vector<cVQMOptionGroup>& Groups() { return mpParser->OptionGroups(); }

    // Declared before mpParser so that it exists when a parser is made from it, and is released
    // after the parser. Each parser that NewParser makes within one test gets this same table.
    cJXAutoRefCount<cIVQMRenderProperties> mpProperties{new cVQMRenderProperties};
    cJXAutoRefCount<cVQMRuleParser> mpParser;
};

TEST_F(RuleParserTest, VendorAndCardLinesFindTheMachinesCard)
{
    struct cCase
    {
        const char* text;
        bool found;
        const char* vendor;
        const char* card;
    };
    // The machine is vendor 0x12 with card 0x40. A vendor line may list several ids and one match
    // is enough: in the first case 0x10de fails and 0x12 hits. Ids may be hexadecimal or decimal,
    // so the card 64 of the last case is 0x40 again.
    const cCase cases[] = {
        // Only vendor and card lines: no rules, no groups, yet the card.
        {"vendor Acme 0x10de 0x12\ncard 0x2 Other\ncard 0x40 Blaster\nend\n", true, "Acme", "Blaster"},
        // The first vendor block with a matching card decides.
        {"vendor First 0x12\ncard 0x3 Nope\nend\nvendor Second 0x12\ncard 0x40 Hit\nend\n"
         "vendor Third 0x12\ncard 0x40 Late\nend\n",
         true, "Second", "Hit"},
        // A vendor that is not the machine's leaves its cards without effect.
        {"vendor Other 0x99\ncard 0x40 Wrong\nend\n", false, "", ""},
        {"vendor Acme 0x12\ncard 64 Decimal\nend\n", true, "Acme", "Decimal"},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The cases share one parser, so the third, which finds nothing, also shows that the card
        // found by the second is forgotten when the next parse begins.
        mpParser->SetMachineIDs(0x12, 0x40);
        ASSERT_EQ(Parse(c.text), "");
        EXPECT_TRUE(Rules().empty());
        EXPECT_TRUE(Groups().empty());
        EXPECT_EQ(mpParser->CardFound(), c.found);
        // Without a match the names are not compared, so the empty strings in the table only fill
        // the fields.
        if (c.found)
        {
            EXPECT_STREQ(mpParser->VendorName().ToChar(), c.vendor);
            EXPECT_STREQ(mpParser->CardName().ToChar(), c.card);
        }
    }
}

TEST_F(RuleParserTest, RulesKeepFileOrderWithTheDepthOfTheirBlocks)
{
    // A rule without a name takes the name of the rule before it in the file, at whatever depth,
    // with ">" added: "two stages" leads to "two stages>", then "two stages>>". The switches -any
    // and -partial set the flags, partialRule is another way to set the partial one, and an
    // unknown switch on a rule line is ignored.
    ASSERT_EQ(Parse("rule standard\n"
                    "  partialRule \"two stages\"\n"
                    "    atLeast textureStages 2\n"
                    "    property UseSecondStage true\n"
                    "  end\n"
                    "  rule\n"
                    "    rule -any -partial\n"
                    "    end\n"
                    "  end\n"
                    "end\n"
                    "rule -unknownSwitch\n"
                    "end\n"),
              "");
    // An assertion that ends the test, since the loop below indexes the five expected entries by
    // the number of rules.
    ASSERT_EQ(Rules().size(), 5u);
    const struct
    {
        const char* name;
        uint32 depth;
        bool partial;
        bool any;
    } expected[] = {{"standard", 0, false, false},
                    {"two stages", 1, true, false},
                    {"two stages>", 1, false, false},
                    {"two stages>>", 2, true, true},
                    {"two stages>>>", 0, false, false}};
    for (size_t i = 0; i < Rules().size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_STREQ(Rules()[i].mName.ToChar(), expected[i].name);
        // The depth counts the blocks open around the rule. The innermost rule stands inside two,
        // so it has 2, and the last one is back at 0 because each block before it was closed.
        EXPECT_EQ(Rules()[i].mDepth, expected[i].depth);
        EXPECT_EQ(Rules()[i].mbPartial, expected[i].partial);
        EXPECT_EQ(Rules()[i].mbAny, expected[i].any);
    }
    const cVQMConfigRule& twoStages = Rules()[1];
    ASSERT_EQ(twoStages.mAtLeast.size(), 1u);
    EXPECT_EQ(twoStages.mAtLeast[0].mNumber, kVQMConfigNumber_textureStages);
    EXPECT_EQ(twoStages.mAtLeast[0].mThreshold, 2);
    // The entry holds the property's index in the bool table, here 11, and the value to set, not
    // the name.
    EXPECT_EQ(twoStages.mProperties.mBools, (std::vector<tBool>{{11, true}}));
    EXPECT_TRUE(Rules()[0].mProperties.IsEmpty());

    // With no earlier rule to borrow a name from, the parser falls back to "unknown". It also
    // shows that the names of the parse above do not reach into this one.
    ASSERT_EQ(Parse("rule\nend\n"), "");
    EXPECT_STREQ(Rules()[0].mName.ToChar(), "unknown");
}

TEST_F(RuleParserTest, TestLinesGoToTheInnermostOpenRule)
{
    // The last "hasNo" comes after the inner "end", so it must land on the outer rule again.
    ASSERT_EQ(Parse("rule outer\n"
                    "  has DXT\n"
                    "  rule inner\n"
                    "    has DXT\n"
                    "    hasNo DXT\n"
                    "    atLeast memory 255.9\n"
                    "    atMost screenBPP -16.7\n"
                    "    stringMatch cardName \"*radeon*\"\n"
                    "    stringNotMatch CPU ?86\n"
                    "    option 2 1\n"
                    "  end\n"
                    "  hasNo hardwareDriver\n"
                    "end\n"),
              "");
    ASSERT_EQ(Rules().size(), 2u);
    const cVQMConfigRule& outer = Rules()[0];
    // The mask tells which flags a rule tests and the values tell what they must be. "has DXT"
    // sets the bit in both, while "hasNo hardwareDriver" sets it in the mask alone.
    EXPECT_EQ(outer.mFlagMask.to_ulong(), (1u << kVQMConfigFlag_DXT) | (1u << kVQMConfigFlag_hardwareDriver));
    EXPECT_EQ(outer.mFlagValues.to_ulong(), 1u << kVQMConfigFlag_DXT);

    const cVQMConfigRule& inner = Rules()[1];
    // The later of "has" and "hasNo" for one flag wins.
    EXPECT_EQ(inner.mFlagMask.to_ulong(), 1u << kVQMConfigFlag_DXT);
    // A clear value bit under a set mask bit means that the flag must be absent; without the mask
    // bit the rule would not test it.
    EXPECT_EQ(inner.mFlagValues.to_ulong(), 0u);
    ASSERT_EQ(inner.mAtLeast.size(), 1u);
    EXPECT_EQ(inner.mAtLeast[0].mNumber, kVQMConfigNumber_memory);
    // Thresholds lose their fraction towards zero: 255.9 becomes 255, and -16.7 below becomes -16,
    // not -17.
    EXPECT_EQ(inner.mAtLeast[0].mThreshold, 255);
    ASSERT_EQ(inner.mAtMost.size(), 1u);
    EXPECT_EQ(inner.mAtMost[0].mNumber, kVQMConfigNumber_screenBPP);
    EXPECT_EQ(inner.mAtMost[0].mThreshold, -16);
    ASSERT_EQ(inner.mStringMatches.size(), 1u);
    EXPECT_EQ(inner.mStringMatches[0].mString, kVQMConfigString_cardName);
    EXPECT_STREQ(inner.mStringMatches[0].mPattern.ToChar(), "*radeon*");
    ASSERT_EQ(inner.mStringNonMatches.size(), 1u);
    EXPECT_EQ(inner.mStringNonMatches[0].mString, kVQMConfigString_CPU);
    EXPECT_STREQ(inner.mStringNonMatches[0].mPattern.ToChar(), "?86");
    ASSERT_EQ(inner.mOptions.size(), 1u);
    EXPECT_EQ(inner.mOptions[0].mGroup, 2);
    EXPECT_EQ(inner.mOptions[0].mSetting, 1);
    // An option line of a rule makes no group: evaluating it does.
    EXPECT_TRUE(Groups().empty());
}

TEST_F(RuleParserTest, PropertyNamesAreFoundInTheBoolThenIntThenFloatTable)
{
    // Property names are matched without regard to case, and a short name serves as well as a long
    // one: rs here and RenderShadows in the next test both give bool 9. Values may be sums, as 1+1
    // shows.
    ASSERT_EQ(Parse("rule\n"
                    "  property rs 0\n"
                    "  property USESECONDSTAGE on\n"
                    "  property RenderSnapshot 2\n"
                    "  property ViewOffsetX 2.6\n"
                    "  property sd -3\n"
                    "  property OpaqueUIAlphaValue 0.5\n"
                    "  property pd 1+1\n"
                    "end\n"),
              "");
    const cVQMPropertySet& set = Rules()[0].mProperties;
    // A bool takes numbers as well as words: 0 is false and 2 is true.
    EXPECT_EQ(set.mBools, (std::vector<tBool>{{9, false}, {11, true}, {28, true}}));
    // An int property rounds to the nearest number, so 2.6 gives 3, unlike a threshold, which
    // would drop the fraction.
    EXPECT_EQ(set.mInts, (std::vector<tInt>{{1, 3}, {4, -3}}));
    // Entries stay in the order of the lines and are not sorted by index, which is why 14 stands
    // before 3.
    EXPECT_EQ(set.mFloats, (std::vector<tFloat>{{14, 0.5f}, {3, 2.0f}}));
}

TEST_F(RuleParserTest, OptionGroupsCollectTheirSettingsValues)
{
    ASSERT_EQ(Parse("optionGroup 2\n"
                    "  option 0\n"
                    "    property RenderShadows off\n"
                    "  option 3\n"
                    "    property ShadowQuality 1\n"
                    "end\n"
                    "optionGroup 2\n"
                    "  option 0\n"
                    "    property ShadowQuality 0\n"
                    "end\n"
                    "optionGroup 0\n"
                    "end\n"),
              "");
    // A group's number is its index in the list, so naming group 2 first makes three groups. Group
    // 1 is never named and stays empty, and the later block for group 0 finds its place already
    // there.
    ASSERT_EQ(Groups().size(), 3u);
    EXPECT_TRUE(Groups()[0].mSettings.empty());
    EXPECT_TRUE(Groups()[1].mSettings.empty());
    const cVQMOptionGroup& shadows = Groups()[2];
    EXPECT_EQ(shadows.mAutoSetting, 0);
    // Settings are indexed in the same way: option 3 makes four, and those between that no line
    // names stay empty.
    ASSERT_EQ(shadows.mSettings.size(), 4u);
    // A second block of the same number adds to the same group.
    EXPECT_EQ(shadows.mSettings[0].mBools, (std::vector<tBool>{{9, false}}));
    EXPECT_EQ(shadows.mSettings[0].mInts, (std::vector<tInt>{{12, 0}}));
    EXPECT_TRUE(shadows.mSettings[1].IsEmpty());
    EXPECT_EQ(shadows.mSettings[3].mInts, (std::vector<tInt>{{12, 1}}));
    EXPECT_TRUE(Rules().empty());
}

TEST_F(RuleParserTest, FaultyLinesAreParseErrors)
{
    // Flag, string and number names must match in case, unlike property names, so "dxt" fails
    // where "DXT" parses. A null error accepts any message as long as there is one. The limits are
    // tried just past the edge: 256 where 255 is the highest, and 2147483648 where an int32 ends
    // at 2147483647.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"rule\nhas dxt\nend\n", "Unknown enum 'dxt'"},
        {"rule\nstringMatch cardname x\nend\n", "Unknown enum 'cardname'"},
        {"rule\natLeast Memory 1\nend\n", "Unknown enum 'Memory'"},
        {"rule\nproperty NoSuchProperty 1\nend\n", "Unknown render property"},
        {"rule\nproperty rs\nend\n", "Expecting at least 2 arguments"},
        {"rule\natMost memory\nend\n", "Expecting at least 2 arguments"},
        {"vendor Acme\nend\n", "Expecting at least 2 arguments"},
        {"rule\nhas DXT -now\nend\n", "Unexpected switch: -now"},
        {"has DXT\n", "Unknown command 'has'"},
        {"vendor Acme 1\nend\ncard 1 Loose\n", "Unknown command 'card'"},
        {"rule\nproperty ViewOffsetX nothing\nend\n", nullptr},
        // Every group or setting number sizes a list.
        {"optionGroup 256\nend\n", "Option number 256 above 255"},
        {"optionGroup 1\noption 4294967295\nend\n", "Option number 4294967295 above 255"},
        {"rule\noption 1 256\nend\n", "Option number 256 above 255"},
        {"rule\noption 300 1\nend\n", "Option number 300 above 255"},
        // A property of no setting.
        {"optionGroup 1\nproperty rs 1\nend\n", "Property before the first option of option group 1"},
        {"optionGroup 1\noption 1\nend\noptionGroup 1\nproperty rs 1\nend\n",
         "Property before the first option of option group 1"},
        {"optionGroup 1\noption 0\noptionGroup 2\nend\nproperty rs 1\nend\n", "Not inside an option group"},
        // Thresholds an int32 does not hold.
        {"rule\natLeast memory 2147483648\nend\n", "Threshold out of range: 2147483648"},
        {"rule\natMost memory -3e9\nend\n", "Threshold out of range: -3e9"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A failed parse may leave blocks open and rules half filled, so each case gets its own
        // parser.
        NewParser();
        const std::string error = Parse(c.text);
        if (c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, "");
    }
}

TEST_F(RuleParserTest, AnErrorKeepsWhatCameBeforeIt)
{
    // The third line throws, so neither fsd nor the second rule is read. The first rule stays in
    // the list with the one property it had by then, although its "end" was never reached.
    EXPECT_EQ(Parse("rule first\nproperty rs 0\nproperty Unknown 1\nproperty fsd 1\nend\nrule second\nend\n"),
              "Unknown render property");
    ASSERT_EQ(Rules().size(), 1u);
    EXPECT_EQ(Rules()[0].mProperties.mBools, (std::vector<tBool>{{9, false}}));
}

TEST_F(RuleParserTest, TooManyRulesAreAParseError)
{
    std::string text;
    // The loop runs one past the limit, so the last "rule" line is the one refused, and the rules
    // up to the limit are kept.
    for (size_t i = 0; i <= cVQMRuleParser::kMaxRules; ++i)
        text += "rule\nend\n";
    EXPECT_EQ(Parse(text), "More than 10000 rules");
    EXPECT_EQ(Rules().size(), cVQMRuleParser::kMaxRules);
}

TEST_F(RuleParserTest, ANewParseStartsAfresh)
{
    mpParser->SetMachineIDs(1, 2);
    // The "end" after the option closes the option group and the last one closes the vendor, so
    // "rule a" is still open when the text ends. That alone is no parse error.
    ASSERT_EQ(Parse("rule a\noptionGroup 1\noption 0\nend\nvendor V 1\ncard 2 C\nend\n"), "");
    ASSERT_EQ(Parse("rule b\nend\noptionGroup 0\nend\n"), "");
    ASSERT_EQ(Rules().size(), 1u);
    EXPECT_STREQ(Rules()[0].mName.ToChar(), "b");
    // The first parse made groups 0 and 1. One group now means that the list was emptied rather
    // than reused.
    EXPECT_EQ(Groups().size(), 1u);
    EXPECT_FALSE(mpParser->CardFound());
    // The rule block the first parse left open is closed for the next one.
    EXPECT_EQ(Parse("has DXT\n"), "Unknown command 'has'");
    EXPECT_EQ(Parse("end\nend\n"), "Not inside a block!");
}

// Both files through the file parser in one pass: the options file adds to
// what the rules file made, and its faulty line ends only that file.
TEST(RuleParserFiles, TheOptionsFileAddsToTheRulesFile)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qm-rule-parser";
    std::filesystem::create_directories(folder);
    const std::string rules = (folder / "Graphics Rules.kgr").string();
    const std::string options = (folder / "Graphics Options.kgr").string();
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the file parser opens the file.
    std::ofstream(rules) << "# the rules\nrule standard\n  atLeast cpuSpeed $prefsFirstTime\nend\n"
                            "optionGroup 1\n  option 0\n    property rs off\nend\n";
    std::ofstream(options) << "rule\nend\noptionGroup 1\n  option 0\n    property rd off\n"
                              "    property nothing 1\n    property fsd on\nend\nrule never\nend\n";

    cJXAutoRefCount<cIVQMRenderProperties> properties = new cVQMRenderProperties;
    cJXAutoRefCount<cVQMRuleParser> parser = new cVQMRuleParser(properties);
    cJXAutoRefCount<nKZRes::cIFileParser> files = new nKZRes::cFileParser;
    files->Init();
    files->SetParser(parser);
    files->AddInputFilePath(cJXString(rules.c_str()), nKZRes::cIFileParser::kRequired);
    files->AddInputFilePath(cJXString(options.c_str()), 0);
    // Must come before ParseFiles, since the rules file uses $prefsFirstTime as a threshold and
    // the value is put in while its line is parsed.
    parser->SetVariable("prefsFirstTime", "1");
    // Succeeds although a line of the options file is faulty; that file was added without
    // kRequired.
    EXPECT_TRUE(files->ParseFiles()) << files->ErrorString().ToChar();

    // One rule from each file. "rule never" follows the faulty line and is not read.
    ASSERT_EQ(parser->Rules().size(), 2u);
    EXPECT_EQ(parser->Rules()[0].mAtLeast[0].mThreshold, 1);
    // The nameless rule of the second file takes its name from the last rule of the first, so the
    // parser's state carries over from file to file within one pass.
    EXPECT_STREQ(parser->Rules()[1].mName.ToChar(), "standard>");
    ASSERT_EQ(parser->OptionGroups().size(), 2u);
    // The first entry comes from the rules file and the second from the options file. The fsd line
    // after the error adds nothing.
    EXPECT_EQ(parser->OptionGroups()[1].mSettings[0].mBools, (std::vector<tBool>{{9, false}, {10, false}}));
    files->Shutdown();
    files->SetParser(nullptr);
    std::filesystem::remove_all(folder);
}
} // namespace
