/*
 * Feeds short rule texts to the tokenizer and to the bridge parser and compares the tokens, pieces
 * and levels that come out. Body parses the inside of one specialization with no bridge types at
 * hand, while Designs runs a whole file against one bridge type and keeps the results in that
 * type, keyed by length. A piece carries the level at which it starts, and the level list has one
 * more entry than there are completed steps. Later cases cover errors, which stop the file but
 * leave earlier results, and the limits on repeats.
 */
#include "VQMNetworks/Rules/cBridgeSpecializationParser.h"
#include "VQMNetworks/Rules/cParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tSpecialization = cVQMNetworkBridgeSpecialization;
using SpecializationPieces = std::vector<tSpecialization::tPiece>;
using Levels = std::vector<float>;
using tTokenType = cParser::eType;

TEST(NetworkRuleLexer, SplitsTextIntoTokens)
{
    // A hex number takes at most eight digits, so the ninth digit of the first one is dropped.
    // Likewise 12x3 gives 12 and a bare 0x gives 0, without a leftover token, while a lone minus
    // is a plain character.
    cParser parser("piece <0x1234ABCD9, -1,1.5> ;# note\r\n\tfoo_2 -.5 07 12x3 0x -");
    std::vector<std::pair<tTokenType, std::string>> kinds;
    std::vector<double> numbers;
    for (cParser::tToken token = parser.NextToken(); token.mType != tTokenType::kEndOfText;
         token = parser.NextToken())
    {
        // Numbers have an empty text, so their values are gathered in a second list and checked
        // apart from the kinds.
        kinds.emplace_back(token.mType, token.mText);
        if (token.IsNumber())
            numbers.push_back(token.Number());
    }
    EXPECT_EQ(kinds, (std::vector<std::pair<tTokenType, std::string>>{
                         {tTokenType::kWord, "piece"},
                         {tTokenType::kCharacter, "<"},
                         {tTokenType::kInteger, ""},
                         {tTokenType::kCharacter, ","},
                         {tTokenType::kInteger, ""},
                         {tTokenType::kCharacter, ","},
                         {tTokenType::kReal, ""},
                         {tTokenType::kCharacter, ">"},
                         {tTokenType::kEndOfLine, ""},
                         {tTokenType::kEndOfLine, ""},
                         {tTokenType::kEndOfLine, ""},
                         {tTokenType::kWord, "foo_2"},
                         {tTokenType::kReal, ""},
                         {tTokenType::kInteger, ""},
                         {tTokenType::kInteger, ""},
                         {tTokenType::kInteger, ""},
                         {tTokenType::kCharacter, "-"},
                     }));
    // Integers are unsigned, so -1 arrives as 4294967295, while the real -.5 keeps its sign.
    EXPECT_EQ(numbers, (std::vector<double>{0x1234ABCD, 4294967295.0, 1.5, -0.5, 7, 12, 0}));

    cParser pushed("a b");
    const cParser::tToken a = pushed.NextToken();
    pushed.PushBack(a);
    EXPECT_TRUE(pushed.NextToken().IsWord("a"));
    EXPECT_TRUE(pushed.NextToken().IsWord("b"));
    EXPECT_EQ(pushed.NextToken().mType, tTokenType::kEndOfText);
    EXPECT_EQ(pushed.NextToken().mType, tTokenType::kEndOfText) << "and stays there";
}

// One bridge design of ID 1 with spans 2 to 10.
struct Designs
{
    // The parser gets this list and the tests read the outcome from it through Lengths, so the
    // parser itself can be a temporary.
    std::vector<cVQMNetworkBridgeTypeInfo> mTypes;
    Designs()
    {
        cVQMNetworkBridgeTypeInfo& type = mTypes.emplace_back();
        type.mID = 1;
        type.mMinSpan = 2;
        type.mMaxSpan = 10;
    }
    const std::map<int32, tSpecialization>& Lengths() const { return mTypes[0].mLengthSpecializations; }
    void Parse(const std::string& text, uint32 piecesPerStep)
    {
        cBridgeSpecializationParser(text, mTypes, piecesPerStep).ParseFile();
    }
};

// The specialization is returned even when the parse fails, so a caller expecting failure can pass
// false and ignore it.
tSpecialization Body(const std::string& text, uint32 piecesPerStep, bool expected = true)
{
    std::vector<cVQMNetworkBridgeTypeInfo> none;
    cBridgeSpecializationParser parser(text, none, piecesPerStep);
    tSpecialization specialization;
    EXPECT_EQ(parser.ParseBridgeSpecialization(specialization), expected) << text;
    return specialization;
}

TEST(BridgeSpecialization, PieceItemsRepeatAndCompleteSteps)
{
    // With two pieces to a step, both copies start at level 0 and the rise of 1.5 is applied once,
    // when the second completes the step.
    const tSpecialization two = Body("piece 2*<5,0,1.5>\nend\n", 2);
    EXPECT_EQ(two.mPieces, (SpecializationPieces{{0, 5, 0, -1, 0}, {0, 5, 0, -1, 0}}));
    EXPECT_EQ(two.mLevels, (Levels{0, 1.5f}));

    // The third number is the rise after the piece and the fourth is added to the piece's own
    // level, giving 0.25 here without touching the level list. The second number 0x103 is kept as
    // 3. A piece without a rise repeats the level, hence 1 twice, and a count of 0 adds nothing.
    const tSpecialization attributes = Body("piece <7,0x103,1,0.25>:pylon,3.5,end <8,1>:2.0 0*<9,0>\n", 1);
    EXPECT_EQ(attributes.mPieces, (SpecializationPieces{{0.25f, 7, 3, 3.5f, 2}, {1, 8, 1, 2, 0}}));
    EXPECT_EQ(attributes.mLevels, (Levels{0, 1, 1}));

    // The height line also lifts what is already recorded: levels 0 and 1 become 2 and 3, and the
    // next piece goes on from 3 to 4.
    const tSpecialization raised = Body("piece <1,0,1>\nheight 2\npiece <2,0,1>\n", 1);
    EXPECT_EQ(raised.mLevels, (Levels{2, 3, 4}));
    EXPECT_EQ(raised.mPieces[1].mLevel, 3.0f);

    EXPECT_EQ(Body("piece <1,0,-1>\n", 1).mLevels.back(), 4294967295.0f) << "an integer converts as unsigned";
    EXPECT_EQ(Body("piece <1,0,-1.0>\n", 1).mLevels.back(), -1.0f);
}

TEST(BridgeSpecialization, ReferencesCopyForwardOrReversedAndTurned)
{
    Designs designs;
    designs.Parse("section climb\npiece <1,0,1> <2,1,1> <3,0,1>\nend\n"
                  "bridge 1\n"
                  "length 4\npiece <9,0,10> climb\nend\n"
                  "length 5\npiece <9,0,10> rev(climb)\nend\n"
                  "length 6\npiece length(4)\nend\n"
                  "end\n",
                  1);
    ASSERT_EQ(designs.Lengths().size(), 3u);
    const tSpecialization& forward = designs.Lengths().at(4);
    // The section was recorded from level 0, so its copy is shifted by the current level: 0, 1, 2,
    // 3 become 10, 11, 12, 13.
    EXPECT_EQ(forward.mLevels, (Levels{0, 10, 11, 12, 13}));
    EXPECT_EQ(forward.mPieces[1], (tSpecialization::tPiece{10, 1, 0, -1, 0}));

    const tSpecialization& reversed = designs.Lengths().at(5);
    // Reversed, the section runs from its last piece to its first and the rises turn into drops.
    // Piece 3 climbed from 2 to 3, so walked backwards from 10 it starts at 9. Each piece is also
    // turned by two, so 0 becomes 2 and 1 becomes 3.
    EXPECT_EQ(reversed.mLevels, (Levels{0, 10, 9, 8, 7}));
    EXPECT_EQ(reversed.mPieces[1], (tSpecialization::tPiece{9, 3, 2, -1, 0}));
    EXPECT_EQ(reversed.mPieces[2], (tSpecialization::tPiece{8, 2, 3, -1, 0}));
    EXPECT_EQ(reversed.mPieces[3], (tSpecialization::tPiece{7, 1, 2, -1, 0}));

    EXPECT_EQ(designs.Lengths().at(6).mPieces, forward.mPieces);
}

TEST(BridgeSpecialization, ErrorsEndTheFileAndKeepWhatWasRead)
{
    const struct
    {
        const char* text;
        // Lengths that must exist afterwards, in ascending order because the map is walked by key.
        // A length is entered before its body is read, so one whose body fails is still listed, as
        // with the reference to the unknown length 4. A length beyond the span of 10, a repeated
        // length or an unknown bridge ID adds no entry.
        std::vector<int32> lengths;
    } cases[] = {
        {"bridge 1\nlength 2\npiece <1,0>\nend\nlength 11\npiece <1,0>\nend\nlength 3\nend\n", {2}},
        {"bridge 1\nlength 2\nend\nlength 2\nend\nlength 3\nend\n", {2}},
        {"bridge 2\nlength 2\nend\nend\n", {}},
        {"bridge 1\nlength 2\npiece <1,0> junk\nend\nlength 3\nend\n", {2}},
        {"bridge 1\nlength 2\npiece <1,0\n", {2}},
        {"bridge 1\nlength 3\npiece length(4)\nend\n", {3}},
        {"piece <1,0>\nbridge 1\nlength 2\nend\n", {}},
        {"bridge 1\nlength 2\nend\nstop\nlength 3\nend\n", {2}},
        {"bridge 1\nsection s\nend\nend\nbridge 1\nlength 2\npiece s\nend\n", {2}},
    };
    for (const auto& c : cases)
    {
        Designs designs;
        designs.Parse(c.text, 1);
        std::vector<int32> lengths;
        for (const auto& [length, specialization] : designs.Lengths())
            lengths.push_back(length);
        EXPECT_EQ(lengths, c.lengths) << c.text;
    }
    // The block scope is gone after its end: the piece line that names it fails.
    Designs scoped;
    scoped.Parse("bridge 1\nsection s\npiece <1,0>\nend\nend\nbridge 1\nlength 2\npiece s\nend\n", 1);
    EXPECT_TRUE(scoped.Lengths().at(2).mPieces.empty());
}

TEST(BridgeSpecialization, RepeatsAndSelfReferencesStayBounded)
{
    Body("piece 1001*<1,0>\n", 1, false);
    // The largest accepted repeat count is 1000, and one more fails the body.
    EXPECT_EQ(Body("piece 1000*<1,0>\n", 1).mPieces.size(), 1000u);

    Designs designs;
    // A section can name itself while it is being read. Each of the ten references copies all the
    // pieces so far, so one piece grows to 2^10 = 1,024.
    designs.Parse("section s\npiece <1,0,1>\n"
                  "piece s s s s s s s s s s\nend\n"
                  "bridge 1\nlength 2\npiece 1000*s\nend\nend\n",
                  1);
    // 1,024 pieces a copy: the 65th copy would pass the cap and fails the body.
    EXPECT_EQ(designs.Lengths().at(2).mPieces.size(), cBridgeSpecializationParser::kMaxPieces);
    // Doubling stops at the cap: the copies of the last reference do not fit.
    Designs self;
    self.Parse("bridge 1\nlength 2\npiece <1,0,1>\npiece length(2) length(2)\nend\nend\n", 1);
    // The single piece doubles with each reference to its own length, 1 to 2 to 4, and each copy
    // goes on from the level reached so far.
    EXPECT_EQ(self.Lengths().at(2).mPieces.size(), 4u);
    EXPECT_EQ(self.Lengths().at(2).mLevels, (Levels{0, 1, 2, 3, 4}));
}
} // namespace
