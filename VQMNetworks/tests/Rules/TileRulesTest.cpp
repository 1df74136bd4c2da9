#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Rules/cVQMFileTokenizer.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Rules/cVQMTileInfo.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// Cells around the solved one, by position; unset positions are empty.
class cMapNeighborhood : public cVQMTileNeighborhood
{
public:
    // The centre goes to the base class and also into the map, so position 0 has the same word
    // whichever way it is read.
    explicit cMapNeighborhood(uint32 centre, std::map<uint8, uint32> words = {}) : mWords(std::move(words))
    {
        SetCentre(cVQMTileNeighborhoodCompact(centre));
        mWords[0] = centre;
    }
    bool IsValidSolutionPos(uint8 position) override { return mInvalid.count(position) == 0; }
    void ComputeCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out) override
    {
        ++mComputations[position];
        // The count is checked first because operator[] would insert an entry for a position that
        // was never set.
        out = cVQMTileNeighborhoodCompact(mWords.count(position) ? mWords[position] : 0);
    }

    std::map<uint8, uint32> mWords;
    std::set<uint8> mInvalid;
    std::map<uint8, int> mComputations;
};

// Each rule as "centre:piece@position rRotation[f]...", in lookup order.
std::vector<std::string> Rules(const cVQMTileEvaluator& evaluator)
{
    std::vector<std::string> rules;
    for (const auto& [centre, rule] : evaluator.GetRules())
    {
        char text[32];
        std::snprintf(text, sizeof text, "%08X:", centre);
        std::string line = text;
        for (const cVQMTileInfo& solution : rule.mSolutions)
        {
            std::snprintf(text, sizeof text, " %X@%d r%d%s", solution.mPieceID, solution.mPosition,
                          solution.GetRotation(), solution.IsFlipped() ? "f" : "");
            line += text;
        }
        rules.push_back(line);
    }
    return rules;
}

using tLines = std::vector<std::string>;

cVQMTileEvaluator Loaded(const std::string& text, bool* added = nullptr)
{
    cVQMTileEvaluator evaluator;
    const bool ok = AddRuleText(evaluator, text);
    if (added)
        *added = ok;
    return evaluator;
}

// The piece IDs the lookup answers, or "none".
std::string LookedUp(const cVQMTileEvaluator& evaluator, cVQMTileNeighborhood& neighborhood)
{
    // Starts as null so that a failed lookup which still writes the pointer shows up in the
    // answer.
    const std::vector<cVQMTileInfo>* solutions = nullptr;
    if (!evaluator.Lookup(neighborhood, solutions))
        return solutions ? "none, but solutions set" : "none";
    std::string pieces;
    // IDs are printed in decimal here, unlike in Rules: piece 0x300 appears as 768.
    for (const cVQMTileInfo& solution : *solutions)
        pieces += std::to_string(solution.mPieceID) + ";";
    return pieces;
}
} // namespace

// The '#' must be the very first character; even a blank before it gets the resource refused. The
// header ends at a comma or a line end, so rules may follow on the same line. A header alone is
// accepted with zero rules. With #plain the rule stays as written, which is why it counts as one.
TEST(TileRules, AResourceNeedsAHashHeader)
{
    struct Case
    {
        const char* text;
        bool added;
        size_t rules;
    };
    for (const Case& c :
         {Case{"", false, 0}, Case{"1,2,0,2,0\n3,0,1,0,0\n", false, 0},
          Case{" #Transmogrify\n1,2,0,2,0\n3,0,1,0,0\n", false, 0}, Case{"#Transmogrify\n", true, 0},
          Case{"#plain\n1,2,0,2,0\n3,0,1,0,0\n", true, 1}, Case{"#plain,1,2,0,2,0,3,0,1,0,0\n", true, 1}})
    {
        bool added;
        const cVQMTileEvaluator evaluator = Loaded(c.text, &added);
        EXPECT_EQ(added, c.added) << c.text;
        EXPECT_EQ(evaluator.GetRules().size(), c.rules) << c.text;
        cMapNeighborhood straight(0x00020002);
        EXPECT_EQ(LookedUp(evaluator, straight), c.rules ? "1;" : "none") << c.text;
    }
}

// Four quarter turns, each with its mirror image, make up to eight images, and equal ones are
// stored once. A quarter turn moves each edge value up one edge: the corner 00000202 becomes
// 00020200, then 02020000, then 02000002. The lists below are ordered by centre word, so r3 comes
// before r2.
TEST(TileRules, ExpansionKeepsOneRuleForEachDistinctImage)
{
    // A straight piece: its half turn and mirror images repeat it or its
    // quarter turn.
    EXPECT_EQ(Rules(Loaded("#Transmogrify\n1,2,0,2,0\n3,0,0x100,0,0\n")),
              (tLines{"00020002: 100@0 r0", "02000200: 100@0 r1"}));
    // A corner: one rule per quarter turn.
    EXPECT_EQ(
        Rules(Loaded("#Transmogrify\n1,2,2,0,0\n3,0,0x200,0,0\n")),
        (tLines{"00000202: 200@0 r0", "00020200: 200@0 r1", "02000002: 200@0 r3", "02020000: 200@0 r2"}));

    // A condition off the axes breaks every symmetry: eight images, four
    // without flips, one untransformed.
    const std::string rule = "1,2,0,2,0\n2,4,2,?,?,?\n3,0,0x300,0,0\n";
    EXPECT_EQ(Loaded("#Transmogrify\n" + rule).GetRules().size(), 8u);
    EXPECT_EQ(Loaded("#Transmogrify\nnoflip\n" + rule).GetRules().size(), 4u);
    EXPECT_EQ(Loaded("#Transmogrify\nnotrans\n" + rule).GetRules().size(), 1u);
    EXPECT_EQ(Loaded("#asis\n" + rule).GetRules().size(), 1u);
    // The modifiers count only exactly as written.
    EXPECT_EQ(Loaded("#Transmogrify\nNoFlip\n" + rule).GetRules().size(), 0u);
    // A modifier that is not recognised stands where a rule should begin and ends the reading, so
    // even the rule after it is lost.
    EXPECT_EQ(Loaded("#Transmogrify\n noflip\n" + rule).GetRules().size(), 0u);
}

// A line starting with 2 is a condition (position, four edges), one starting with 3 a solution
// (position, piece, rotation, flip). A quarter turn takes offset (dx, dz) to (-dz, dx), so
// position 4 at (1, -1) goes to (1, 1), which is position 6. In the fifth case the neighbour runs
// the wrong way; in the last, position 4 is empty.
TEST(TileRules, ExpandedImagesMatchTheTurnedAndMirroredSurroundings)
{
    // Straight along x with a straight neighbour at position 4 (1, -1).
    const cVQMTileEvaluator evaluator =
        Loaded("#Transmogrify\n1,2,0,2,0\n2,4,2,?,2,?\n3,0,0x300,0,0\n3,4,0x301,1,1\n");
    struct Case
    {
        uint32 centre;
        uint8 position;
        uint32 word;
        const char* expected;
    };
    for (const Case& c : {Case{0x00020002, 4, 0x00020002, "768;769;"}, // the rule itself
                          Case{0x02000200, 6, 0x02000200, "768;769;"}, // turned a quarter: (1, -1) to (1, 1)
                          Case{0x00020002, 2, 0x00020002, "768;769;"}, // mirrored: (-1, -1)
                          Case{0x00020002, 6, 0x00020002, "768;769;"}, // half turn
                          Case{0x00020002, 4, 0x02000200, "none"}, Case{0x00020002, 5, 0x00020002, "none"}})
    {
        cMapNeighborhood neighborhood(c.centre, {{c.position, c.word}});
        EXPECT_EQ(LookedUp(evaluator, neighborhood), c.expected)
            << std::hex << c.centre << " at " << int(c.position);
    }
    // The image that answers for (-1, -1) carries the mirrored, flipped solution.
    cMapNeighborhood mirrored(0x00020002, {{2, 0x00020002}});
    const std::vector<cVQMTileInfo>* solutions = nullptr;
    ASSERT_TRUE(evaluator.Lookup(mirrored, solutions));
    // The second solution was given at position 4 with its flip set. Mirroring moves it to
    // position 2 and flips it once more, which cancels the flip.
    EXPECT_EQ((*solutions)[1].mPosition, 2);
    EXPECT_TRUE((*solutions)[1].IsFlipped() == false) << "flipped twice";
}

// The value is first taken modulo 256, then stored as minor * 8 + major. 12 gives 1 * 8 + 2 =
// 0x0A, 255 gives 25 * 8 + 5 = 0xCD, 23 gives 2 * 8 + 3 = 0x13, and 256 wraps to 0.
TEST(TileRules, EdgeValuesAndConditionTokens)
{
    // Last digit the major type, leading digits the minor type, modulo 256.
    EXPECT_EQ(Rules(Loaded("#x\n1,12,255,23,256\n3,0,1,0,0\n")), (tLines{"0013CD0A: 1@0 r0"}));

    // Both rules share a centre, so piece 20 shows that the condition of the first one failed.
    // 0x07000007 has edge 1 empty and passes although edges 0 and 3 are set; 0x00000200 has edge 1
    // set and falls through.
    const cVQMTileEvaluator evaluator = Loaded("#x\n"
                                               "1,2,0,2,0\n2,5,?,0,?,?\n3,0,10,0,0\n"
                                               "1,2,0,2,0\n3,0,20,0,0\n");
    struct Case
    {
        uint32 east;
        const char* expected;
    };
    // '?' leaves an edge unchecked; 0 requires it empty.
    for (const Case& c :
         {Case{0, "10;"}, Case{0x07000007, "10;"}, Case{0x00000200, "20;"}, Case{0x00000100, "20;"}})
    {
        cMapNeighborhood neighborhood(0x00020002, {{5, c.east}});
        EXPECT_EQ(LookedUp(evaluator, neighborhood), c.expected) << std::hex << c.east;
    }
}

TEST(TileRules, EveryLineEndReadsAlike)
{
    const std::string lines[] = {"#x", ";comment",  "1,2,0,2,0", "3,0,0x100,0,0",
                                 "",   "1,0,2,0,2", "3,0,7,1,1"};
    std::vector<std::string> expected;
    for (const char* end : {"\n", "\r\n", "\n\r", "\r"})
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + end;
        const std::vector<std::string> rules = Rules(Loaded(text));
        // The first line end sets the list the others are held against; the check after the loop
        // pins its contents.
        if (expected.empty())
            expected = rules;
        EXPECT_EQ(rules, expected);
    }
    EXPECT_EQ(expected, (tLines{"00020002: 100@0 r0", "02000200: 7@0 r1f"}));

    // Two carriage returns are two line ends, with an empty line between.
    cTextFile file("a\r\rb\n\r\n\rc\r\nd");
    // A carriage return and a line feed in either order make one line end. After b the text
    // \n\r\n\r is therefore two ends with one empty line between them. The last line, d, is
    // returned although no line end follows it.
    std::vector<std::string> read;
    cJXString line;
    while (ReadLine(file.Get(), line))
        read.push_back(line.ToChar());
    EXPECT_EQ(read, (tLines{"a", "", "b", "", "c", "d"}));
}

TEST(TileRules, TokensAreNotTrimmedAndEmptyOnesAreSkipped)
{
    // A ';' starts a comment only as the first character of a line: ;c,d is dropped whole, while "
    // ;e" after a blank is an ordinary token. Commas in a row and empty lines yield no tokens.
    cTextFile file("#h,,a, b ,\n\n;c,d\n ;e,,\n,f");
    cVQMFileTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Init(file.Get()));
    EXPECT_FALSE(tokenizer.Init(file.Get())) << "already open";
    std::vector<std::string> tokens;
    while (const char* token = tokenizer.GetToken())
        tokens.push_back(token);
    EXPECT_EQ(tokens, (tLines{"#h", "a", " b ", " ;e", "f"}));
    // Pushing back works even after the end was reported: the last token comes once more, then the
    // end again.
    tokenizer.PushBack();
    EXPECT_STREQ(tokenizer.GetToken(), "f");
    EXPECT_EQ(tokenizer.GetToken(), nullptr);
}

// What happens to the rule being read depends on where the text breaks. If the bad token comes
// where a new line type is due, the rule so far is kept and reading stops there. If the break is
// inside a condition or solution line, that rule is dropped. A rule without solutions is dropped
// at the end of the text but kept, with an empty list, when another rule follows. Positions run
// from 0 to 24.
TEST(TileRules, MalformedInputEndsTheReadingAndKeepsEarlierRules)
{
    const std::string good = "#x\n1,2,0,2,0\n3,0,1,0,0\n";
    struct Case
    {
        const char* name;
        const char* tail;
        tLines rules;
    };
    const tLines first{"00020002: 1@0 r0"};
    for (const Case& c : {
             Case{"blank before a solution",
                  "1,0,2,0,2\n3,0,2,0,0\n 3,0,3,0,0\n1,2,2,0,0\n3,0,4,0,0\n",
                  {"00020002: 1@0 r0", "02000200: 2@0 r0"}},
             Case{"centre not 1", "4,0,2,0,2\n3,0,2,0,0\n", first},
             Case{"last rule without solution", "1,0,2,0,2\n", first},
             Case{"rule without solution before another",
                  "1,0,2,0,2\n1,2,2,0,0\n3,0,5,0,0\n",
                  {"00000202: 5@0 r0", "00020002: 1@0 r0", "02000200:"}},
             Case{"ends inside a solution", "1,0,2,0,2\n3,0,2,0\n", first},
             Case{"ends after a condition's type", "1,0,2,0,2\n3,0,2,0,0\n2\n", first},
             Case{"condition edge missing", "1,0,2,0,2\n3,0,2,0,0\n2,1,0,0,0\n", first},
             Case{"junk line type",
                  "1,0,2,0,2\n3,0,2,0,0\nx,1\n1,2,2,0,0\n3,0,4,0,0\n",
                  {"00020002: 1@0 r0", "02000200: 2@0 r0"}},
             Case{"solution position above 24", "1,0,2,0,2\n3,25,2,0,0\n1,2,2,0,0\n3,0,4,0,0\n", first},
             Case{"condition position above 24", "1,0,2,0,2\n2,300,0,0,0,0\n3,0,2,0,0\n", first},
             Case{"negative position", "1,0,2,0,2\n3,-1,2,0,0\n", first},
         })
        EXPECT_EQ(Rules(Loaded(good + c.tail)), c.rules) << c.name;
}

// Three rules share the centre 00020002. The first needs a neighbour at position 1, the second has
// no condition, and the third is therefore never reached. The rule for 02000200 has no solutions,
// and the notrans line after it ends it.
TEST(TileRules, LookupTriesRulesOfTheCentreInFileOrder)
{
    cVQMTileEvaluator evaluator = Loaded("#x\n"
                                         "1,2,0,2,0\n2,1,2,0,2,0\n3,0,1,0,0\n"
                                         "1,2,0,2,0\n3,0,2,0,0\n"
                                         "1,2,0,2,0\n3,0,3,0,0\n"
                                         "1,0,2,0,2\nnotrans\n1,2,2,0,0\n3,0,9,0,0\n");
    cMapNeighborhood plain(0x00020002);
    EXPECT_EQ(LookedUp(evaluator, plain), "2;") << "the earlier line wins";
    cMapNeighborhood west(0x00020002, {{1, 0x00020002}});
    EXPECT_EQ(LookedUp(evaluator, west), "1;");
    // Position 0 is missing from the counts because the constructor already set the centre; the
    // conditions ask for position 1 alone.
    EXPECT_EQ(west.mComputations, (std::map<uint8, int>{{1, 1}}));
    EXPECT_EQ(LookedUp(evaluator, west), "1;");
    EXPECT_EQ(west.mComputations[1], 1) << "each position is computed once";

    cMapNeighborhood empty(0x02000200);
    EXPECT_EQ(LookedUp(evaluator, empty), "") << "a rule without solutions matches with none";
    cMapNeighborhood unknown(0x00000001);
    EXPECT_EQ(LookedUp(evaluator, unknown), "none");
    cMapNeighborhood blocked(0x00000202);
    blocked.mInvalid.insert(0);
    EXPECT_EQ(LookedUp(evaluator, blocked), "none") << "a solution position the neighbourhood refuses";

    // A copy answers from its own rules once the original is gone.
    auto original = std::make_unique<cVQMTileEvaluator>(evaluator);
    const cVQMTileEvaluator copy = *original;
    // Destroying the original first would expose a copy whose lookup still pointed into the
    // original's rules.
    original.reset();
    EXPECT_EQ(LookedUp(copy, west), "1;");
    EXPECT_EQ(LookedUp(copy, plain), "2;");

    // A second resource adds after the rules already held.
    ASSERT_TRUE(AddRuleText(evaluator, "#y\n1,0,2,0,2\n3,0,4,0,0\n"));
    EXPECT_EQ(Rules(evaluator).size(), 6u);
    cMapNeighborhood vertical(0x02000200);
    // The rule without solutions came first for this centre, so piece 4 from the second resource
    // is not reached.
    EXPECT_EQ(LookedUp(evaluator, vertical), "") << "the earlier resource's rule still wins";
    EXPECT_FALSE(AddRuleText(evaluator, "no header"));
    EXPECT_EQ(Rules(evaluator).size(), 6u);
}

// The top bit is the flip and the low two bits are the rotation. Turning adds to the rotation of
// an unflipped piece and subtracts from that of a flipped one, modulo 4: 0x01 by 1 gives 0x02,
// 0x80 by 1 gives 0x83, and 0x82 by 3 gives 2 - 3 = -1, so 0x83. Bit 2 of 0x05 is dropped even by
// zero turns.
TEST(TileInfo, TurnsAndMirrorsOfASolution)
{
    struct Case
    {
        uint8 rotationAndFlip;
        int turns;
        uint8 expected;
    };
    for (const Case& c : {Case{0x81, 1, 0x80}, Case{0x01, 1, 0x02}, Case{0x80, 1, 0x83}, Case{0x03, 2, 0x01},
                          Case{0x82, 3, 0x83}, Case{0x05, 0, 0x01}})
    {
        const cVQMTileInfo solution{0x100, 1, c.rotationAndFlip};
        cVQMTileInfo turned;
        solution.GetRotationalEquivalent(c.turns, turned);
        EXPECT_EQ(turned.mRotationAndFlip, c.expected) << int(c.rotationAndFlip) << " by " << c.turns;
        EXPECT_EQ(turned.mPieceID, 0x100u);
    }
    const cVQMTileInfo west{0x100, 1, 0x02};
    cVQMTileInfo mirrored;
    west.GetMirrorImageEquivalent(mirrored);
    // Mirroring moves position 1 at (-1, 0) to position 5 at (1, 0) and sets the flip bit, while
    // rotation 2 stays as it is.
    EXPECT_EQ(mirrored, (cVQMTileInfo{0x100, 5, 0x82}));
    int x, z;
    mirrored.GetCell(10, 20, x, z);
    EXPECT_EQ(std::pair(x, z), std::pair(11, 20));
}

TEST(TileInfo, PositionTurnsAndMirrorsFollowTheirOffsets)
{
    for (uint8 position = 0; position < cVQMTileInfo::kPositionCount; ++position)
    {
        int dx, dz, tx, tz, mx, mz;
        cVQMTileInfo::ConvertMetaToRelativePos(position, dx, dz);
        // The table is the inverse of ConvertMetaToRelativePos, a 5 by 5 grid stored row by row
        // with offsets from -2 to 2. Position 4 at (1, -1) sits at index (-1 + 2) * 5 + 1 + 2 = 8.
        EXPECT_EQ(cVQMTileInfo::sMetaForRelativePos[(dz + 2) * 5 + dx + 2], position);
        cVQMTileInfo::ConvertMetaToRelativePos(cVQMTileInfo::RotateMetaPosition(position, 1), tx, tz);
        EXPECT_EQ(std::pair(tx, tz), std::pair(-dz, dx)) << int(position);
        cVQMTileInfo::ConvertMetaToRelativePos(cVQMTileInfo::MirrorMetaPosition(position), mx, mz);
        EXPECT_EQ(std::pair(mx, mz), std::pair(-dx, dz)) << int(position);
    }
}

// Each edge byte holds the major type in its low three bits and the minor type above them. Major 2
// is a straight, 1 and 3 are the two diagonals, and bit 2 is the marker. Merging 0x0A into an
// empty edge gives 0x02; 0x09 with 0x03 gives 0x0A, keeping the minor type; a marked 0x05 with
// 0x03 stays 0x05.
TEST(TileNeighborhoodCompact, EdgeOperations)
{
    struct MergeCase
    {
        uint32 mine, other, expected;
    };
    // Per edge: empty takes the other's type without its minor; opposite
    // diagonals, or a diagonal and a straight, make a straight.
    for (const MergeCase& c :
         {MergeCase{0x00000000, 0x0A0B0C03, 0x02030403}, MergeCase{0x01010103, 0x03020101, 0x02020102},
          MergeCase{0x09020502, 0x03010302, 0x0A020502}, MergeCase{0x12345678, 0, 0x12345678}})
    {
        cVQMTileNeighborhoodCompact word(c.mine);
        word.Merge(cVQMTileNeighborhoodCompact(c.other));
        EXPECT_EQ(word.GetWord(), c.expected) << std::hex << c.mine << " + " << c.other;
    }

    struct MirrorCase
    {
        uint32 word, expected;
    };
    // Edges 0 and 2 swap; diagonals change hand with their marker kept; a
    // straight edge's minor bits 1 and 2 swap and bits 3 and 4 go.
    for (const MirrorCase& c : {MirrorCase{0x00000001, 0x00030000}, MirrorCase{0x00000500, 0x00000700},
                                MirrorCase{0x0000000A, 0x000A0000}, MirrorCase{0x00000012, 0x00220000},
                                MirrorCase{0x000000FA, 0x003A0000}, MirrorCase{0x0B000000, 0x09000000}})
    {
        cVQMTileNeighborhoodCompact mirrored;
        cVQMTileNeighborhoodCompact(c.word).GetMirrorImageEquivalent(mirrored);
        EXPECT_EQ(mirrored.GetWord(), c.expected) << std::hex << c.word;
    }

    cVQMTileNeighborhoodCompact word(0x0E060A02);
    int straight[4], diagonal[4], straightCount, diagonalCount;
    // The minor type is ignored, so 0x0B on edge 0 counts as a diagonal. Edge 2 holds 0x06, a
    // straight with the marker, and appears in neither list.
    cVQMTileNeighborhoodCompact(0x0306020B)
        .GetStraightAndDiagonalEdges(straight, diagonal, straightCount, diagonalCount);
    EXPECT_EQ(std::vector<int>(straight, straight + straightCount), (std::vector<int>{1}));
    EXPECT_EQ(std::vector<int>(diagonal, diagonal + diagonalCount), (std::vector<int>{0, 3}));
    word.ResetEdgeMinorTypes();
    EXPECT_EQ(word.GetWord(), 0x06060202u);
    // Edge 1 holds 0x02 after the reset, so minor type 3 makes it 3 * 8 + 2 = 0x1A.
    word.SetEdgeTypeMinor(1, 3);
    EXPECT_EQ(word.GetEdgeCondition(1), 0x1A);
    word.SetEdgeConnectionDirection(2, 1); // (1 + 4 + 2) mod 4, marker kept
    EXPECT_EQ(word.GetEdgeCondition(2), 0x07);
    // Direction 0 clears the edge completely, including the minor type set above.
    word.SetEdgeConnectionDirection(1, 0);
    EXPECT_EQ(word.GetEdgeCondition(1), 0x00);
    EXPECT_TRUE(word.HasConnectionOnEdge(0));
    EXPECT_FALSE(word.HasConnectionOnEdge(1));
    EXPECT_FALSE(cVQMTileNeighborhoodCompact::HasConnectionOnEdge(0x04, 0))
        << "the marker alone is no connection";
}
