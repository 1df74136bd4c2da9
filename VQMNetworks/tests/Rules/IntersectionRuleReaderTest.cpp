/*
 * Feeds rule text to the intersection rule reader and compares the resulting cIntRule fields with
 * expected values. The reader tests go through Read, which fills a map local to the call, so no
 * rules pass from one to the next. The reload test instead uses a package record and the static
 * sIntersectionRules map, which it must clear at its end. Cell pictures and check clauses are also
 * tried alone, through ParseCellsFromASCIIArt and CheckTypeParser.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Rules/CheckTypeParser.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMNetworks/tests/Pieces/NetworkDataFixture.h"
#include "VQMNetworks/tests/Rules/IntRuleDescription.h"
#include "VQMNetworks/tests/Rules/RulePackage.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
using nVQMNetworks::cIntRule;
using tPoints = std::vector<VQMPoint<int>>;

class IntersectionRuleReaderTest : public NetworkDataFixture
{
protected:
    cVQMNetworkTool::tIntersectionRules Read(const std::string& text)
    {
        cVQMNetworkTool::tIntersectionRules rules;
        // A leftover entry: if the reader merely added to the map, the first test would count two
        // rules instead of one.
        rules[0xDEAD];
        cVQMNetworkTool::ReadHighwayIntersectionRules(*Ini(text), &rules);
        return rules;
    }
};

// The three-line picture: owned check tag a, check-only tag b, two cells
// to build on between them.
constexpr const char* kJunction = "[HighwayIntersectionInfo_0x100]\n"
                                  "CheckType = a - highway : 0x00020002\n"
                                  "CellLayout = .....\n"
                                  "CellLayout = <a++b\n"
                                  "CellLayout = .^...\n"
                                  "CheckType = b - Road : 0x0202 check\n"
                                  "ConsLayout = <-#\n"
                                  "ConsLayout = .^X\n"
                                  "Piece = 1.5, -2, 1, 0, 0x1234abcd\n"
                                  "Piece = 1, 2, 3\n"
                                  "OneWayDir = 3\n"
                                  "Costs = 250\n";

// In a picture '<' marks the row z = 0 and '^' the column x = 0. Here '^' stands in column 1, so
// in the row <a++b the a gets x = 0, the plus signs x = 1 and 2, and b in column 4 gets x = 3. b
// is not owned, which is why the box ends at x = 2.
TEST_F(IntersectionRuleReaderTest, TheCellPictureGivesCellsBoxAndTiles)
{
    const auto rules = Read(kJunction);
    ASSERT_EQ(rules.size(), 1u) << "the map is emptied first";
    const cIntRule& rule = rules.at(0x100);
    EXPECT_EQ(rule.mID, 0x100u);
    EXPECT_EQ(rule.mNextRotation, 0x100u);
    EXPECT_EQ(rule.mPrevType, 0x100u);
    ASSERT_EQ(rule.mCheckCells.size(), 2u);
    EXPECT_EQ(rule.mCheckCells[0].mTag, 'a');
    EXPECT_EQ(rule.mCheckCells[0].mX, 0);
    EXPECT_EQ(rule.mCheckCells[1].mTag, 'b');
    EXPECT_EQ(rule.mCheckCells[1].mX, 3);
    EXPECT_EQ(rule.mCheckCells[1].mZ, 0);
    EXPECT_EQ(rule.mPlacementCells, (tPoints{{1, 0}, {2, 0}}));
    EXPECT_EQ(rule.mOwnedCells, (tPoints{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(std::vector<int>({rule.mMinX, rule.mMinZ, rule.mMaxX, rule.mMaxZ}),
              std::vector<int>({0, 0, 2, 0}));
    EXPECT_EQ(rule.mTileMapWidth, 3);
    EXPECT_EQ(rule.mTileMap, (std::vector<uint8>{1, 2, 3}));
    // Tiles are numbered from 1 along the box: key 1 is the a cell, keys 2 and 3 the plus cells.
    // At 256 per key the offsets are 0, 256 and 512.
    for (uint8 key = 1; key <= 3; ++key)
    {
        EXPECT_EQ(rule.mTileDefs.at(key).mTileOffset, 256 * (key - 1));
        EXPECT_EQ(rule.mTileDefs.at(key).mbPlacementOnly, key == 1 ? 0 : 1);
    }
    // One bit for each network type in the check clauses: highway is type 2 and Road type 0, so 4
    // + 1 = 5.
    EXPECT_EQ(rule.mNetworkTypeMask, 0x5u);
    EXPECT_EQ(rule.mConstraintWidth, 3);
    // The row <-# gives 0, 1, 7 and the row .^X gives 0, 0, 8. The markers count as empty cells
    // and set the origin: '^' in column 1, '<' in row 0.
    EXPECT_EQ(rule.mConstraintMap, (std::vector<uint8>{0, 1, 7, 0, 0, 8}));
    EXPECT_EQ(rule.mConstraintOriginX, 1);
    EXPECT_EQ(rule.mConstraintOriginZ, 0);
    ASSERT_EQ(rule.mPieces.size(), 1u) << "a piece without its ID is ignored";
    EXPECT_EQ(rule.mPieces[0].mID, 0x1234ABCDu);
    EXPECT_FLOAT_EQ(rule.mPieces[0].mX, 1.5f);
    EXPECT_FLOAT_EQ(rule.mPieces[0].mZ, -2.0f);
    EXPECT_EQ(rule.mPieces[0].mRotation, 1);
    EXPECT_EQ(rule.mOneWayDir, 3);
    EXPECT_EQ(rule.mCost, 250);
}

TEST_F(IntersectionRuleReaderTest, PicturesWithoutMarkersOrOwnedCells)
{
    cIntRule withoutColumn;
    // The plus sign lies in column 0, one row above '<'. Without a '^' column -1 counts as x = 0,
    // so x = 0 - (-1) = 1 and z = 0 - 1 = -1.
    withoutColumn.ParseCellsFromASCIIArt({cJXString("+."), cJXString("<.")});
    EXPECT_EQ(withoutColumn.mPlacementCells, (tPoints{{1, -1}})) << "columns count from -1";

    // Only a check cell that is not owned: nothing to tile.
    cIntRule checkOnly;
    checkOnly.mCheckTypes['c'].mbOwned = false;
    checkOnly.ParseCellsFromASCIIArt({cJXString("<c"), cJXString(".^")});
    EXPECT_EQ(checkOnly.mCheckCells.size(), 1u);
    EXPECT_EQ(checkOnly.mTileMapWidth, 0);
    EXPECT_TRUE(checkOnly.mTileMap.empty());
    // A box without cells has its maximum below its minimum, so a loop over it runs zero times.
    EXPECT_LT(checkOnly.mMaxX, checkOnly.mMinX);
    EXPECT_EQ(checkOnly.GetTileInfo(0, 0), nullptr);
}

// The first reload reads the record from the registered package. Leaving the inner block destroys
// the package and unregisters its segment, so the second reload has no record to read and must
// leave rule 0x100 in place.
TEST_F(IntersectionRuleReaderTest, AReloadReadsTheRulesAndKeepsThemWhenTheFileIsGone)
{
    {
        cRulePackage package(mResources);
        ASSERT_TRUE(
            package.Write({cVQMNetworkTypeInfo::kRuleResourceType, cVQMNetworkTypeInfo::kRuleResourceGroup,
                           cVQMNetworkTool::kIntersectionRulesResKey},
                          kJunction));
        cVQMNetworkTool::ReloadRules();
        EXPECT_EQ(cVQMNetworkTool::sIntersectionRules.count(0x100), 1u);
    }
    cVQMNetworkTool::ReloadRules();
    EXPECT_EQ(cVQMNetworkTool::sIntersectionRules.count(0x100), 1u);
    // The map is static and outlives this test, so the rule would otherwise still be there for
    // later tests in the process.
    cVQMNetworkTool::sIntersectionRules.clear();
}

class RecordingCheckTypeParser : public CheckTypeParser
{
public:
    using CheckTypeParser::CheckTypeParser;
    std::vector<std::string> mErrors;

protected:
    void Error(const cIHBString& text) override { mErrors.emplace_back(text.ToChar()); }
};

// A clause is a one-letter tag, a dash, then up to two networks with their edges. A number after a
// comma is the mask, 0xFFFFFFFF if left out; a slot without a network holds -1. Both check and
// optional leave the cell not owned. A word after the comma, a missing dash or a missing colon is
// refused without an error text, hence the empty mError in those cases.
TEST(CheckTypeParserTest, ClausesKeywordsAndErrors)
{
    struct tCase
    {
        const char* mText = "";
        bool mbStored = false;
        const char* mError = "";
        int mType0 = -1, mType1 = -1;
        uint32 mEdges0 = 0, mMask0 = 0;
        bool mbMultiOK = false, mbOwned = false, mbOptional = false;
    };
    const tCase cases[] = {
        {"a - highway : 0x00020002", true, "", 2, -1, 0x00020002, 0xFFFFFFFF, false, true, false},
        {"a - Road : 0x0202 , 0x0000FFFF multiok check", true, "", 0, -1, 0x0202, 0xFFFF, true, false, false},
        {"a - optional", true, "", -1, -1, 0, 0xFFFFFFFF, false, false, true},
        {"a - road:1 OneWayRoad:0x0101 # both slots", true, "", 0, 10, 1, 0xFFFFFFFF, false, true, false},
        {"ab - road : 1", false, "Bad map tag"},
        {"a - road : 1 rail : 1 street : 1", false, "Too many network checks in one rule."},
        {"a - Check", false, "Expected network name"},
        {"a - road : 1 , rail : 1", false, ""},
        {"a road : 1", false, ""},
        {"a - road 1", false, ""},
        {"a - road : 1, check", false, ""},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(c.mText);
        RecordingCheckTypeParser parser(c.mText);
        const auto result = parser.Parse();
        EXPECT_EQ(result.has_value(), c.mbStored);
        EXPECT_EQ(parser.mErrors,
                  *c.mError ? std::vector<std::string>{c.mError} : std::vector<std::string>{});
        if (!result)
            continue;
        EXPECT_EQ(result->mTag, 'a');
        EXPECT_EQ(result->mType.mTypes[0], c.mType0);
        EXPECT_EQ(result->mType.mTypes[1], c.mType1);
        EXPECT_EQ(result->mType.mEdges[0], c.mEdges0);
        EXPECT_EQ(result->mType.mMasks[0], c.mMask0);
        EXPECT_EQ(result->mType.mbMultiOK, c.mbMultiOK);
        EXPECT_EQ(result->mType.mbOwned, c.mbOwned);
        EXPECT_EQ(result->mType.mbOptional, c.mbOptional);
    }
}

// The IDs are printed in decimal behind 0x, so 10 becomes 0x10, which is rule 16. Read the
// callers' digits as hexadecimal.
std::string RuleSections(std::initializer_list<int> ids)
{
    std::string text;
    for (int id : ids)
        text += "[HighwayIntersectionInfo_0x" + std::to_string(id) + "]\nCosts = 1\n";
    return text;
}

// 0x99 and 0x98 name no rule and are passed over without taking a place, so 0x12 still pairs with
// 0x22. 20 without a prefix is read as 0x20. An AddTypes line closes a rotation ring of its own
// and joins its members to the type rings: 0x10 to 0x20 to 0x30 and back to 0x10.
TEST_F(IntersectionRuleReaderTest, OrderingLinesBuildRotationAndTypeRings)
{
    const auto rules = Read(RuleSections({10, 11, 12, 20, 21, 22, 30, 31, 32}) +
                            "[Ordering]\nRotationRing = 0x10, 0x11, 0x99, 0x12\n"
                            "AddTypes = 0x98, 20, 21, 22\naddtypes = 0x30,0x31,0x32\n");
    const auto next = [&](uint32 id) { return rules.at(id).mNextRotation; };
    const auto previous = [&](uint32 id) { return rules.at(id).mPrevRotation; };
    EXPECT_EQ(std::vector<uint32>({next(0x10), next(0x11), next(0x12)}),
              std::vector<uint32>({0x11, 0x12, 0x10}));
    EXPECT_EQ(std::vector<uint32>({previous(0x10), previous(0x11), previous(0x12)}),
              std::vector<uint32>({0x12, 0x10, 0x11}));
    EXPECT_EQ(std::vector<uint32>({next(0x20), next(0x21), next(0x22)}),
              std::vector<uint32>({0x21, 0x22, 0x20}));
    for (uint32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rules.at(0x10 + i).mNextType, 0x20 + i);
        EXPECT_EQ(rules.at(0x20 + i).mNextType, 0x30 + i);
        EXPECT_EQ(rules.at(0x30 + i).mNextType, 0x10 + i);
        EXPECT_EQ(rules.at(0x10 + i).mPrevType, 0x30 + i);
        EXPECT_EQ(rules.at(0x30 + i).mPrevType, 0x20 + i);
    }
}

TEST_F(IntersectionRuleReaderTest, CopiedRulesKeepTheirOwnIdentityAndUnknownEntriesChangeNothing)
{
    const std::string text = std::string(kJunction) +
                             "[HighwayIntersectionInfo_0x200]\nCopyFrom = 0x100\nRotate = 1\n"
                             "[HighwayIntersectionInfo_0x201]\nCopyFrom = 0x999\nTranspose =\n"
                             "OneWayDir = 9\nCheckType = ab - road : 1\n"
                             "[highwayintersectioninfo_0x202]\nCosts = 1\n"
                             "[Ordering]\nRotationRing = 0x100, 0x200, 0x201\n";
    const auto rules = Read(text);
    // The expected rule is the source turned by the same Rotate call, then given what a copy must
    // not take over: its own ID and its own links in the rotation and type rings.
    cIntRule turned = rules.at(0x100);
    turned.Rotate(1);
    turned.mID = 0x200;
    turned.mPrevRotation = 0x100;
    turned.mNextRotation = 0x201;
    turned.mPrevType = turned.mNextType = 0x200;
    EXPECT_EQ(DescribeIntRule(rules.at(0x200)), DescribeIntRule(turned));

    cIntRule untouched;
    untouched.mID = untouched.mPrevType = untouched.mNextType = 0x201;
    untouched.mPrevRotation = 0x200;
    untouched.mNextRotation = 0x100;
    EXPECT_EQ(DescribeIntRule(rules.at(0x201)), DescribeIntRule(untouched));
    EXPECT_EQ(rules.count(0x202), 0u) << "the rule prefix is compared case-sensitively";
}

// The section number has no 0x and is decimal 77, while the query ID ab is read as hexadecimal.
// Translate = 2, 3 moves the handle from 0, 0 to 2, 3 and the constraint origin the opposite way,
// to x = -2. One number for ReplacementIntersection sets x and leaves z at 0.
TEST_F(IntersectionRuleReaderTest, EntriesSetTheirFields)
{
    const auto rules =
        Read("[HighwayIntersectionInfo_77]\nStepOffsets = -1, 2\nHandleOffset = 3\n"
             "AutoTileBase = 0x5000\nAutoPathBase = 12\nConvertQueryID = ab\nPlaceQueryID = 0x7\n"
             "PreviewEffect = sparkle\nAutoPlace = yes\nReplacementIntersection = 4\n"
             "Translate = 2, 3\nCosts = many\n");
    const cIntRule& rule = rules.at(77);
    EXPECT_EQ(rule.mFirstStepOffset, -1);
    EXPECT_EQ(rule.mLastStepOffset, 2);
    EXPECT_EQ(rule.mHandleOffsetX, 2) << "a handle with one number is ignored; the translation moves it";
    EXPECT_EQ(rule.mHandleOffsetZ, 3);
    EXPECT_EQ(rule.mAutoTileBase, 0x5000u);
    EXPECT_EQ(rule.mAutoPathBase, 12u);
    EXPECT_EQ(rule.mConvertQueryID, 0xABu);
    EXPECT_EQ(rule.mPlaceQueryID, 7u);
    EXPECT_STREQ(rule.mPreviewEffect.ToChar(), "sparkle");
    EXPECT_TRUE(rule.mbAutoPlace);
    EXPECT_TRUE(rule.mbReplacement);
    EXPECT_EQ(rule.mReplaceOffsetX, 4);
    EXPECT_EQ(rule.mReplaceOffsetZ, 0);
    EXPECT_EQ(rule.mConstraintOriginX, -2);
    EXPECT_EQ(rule.mCost, 0);
}

// 4294967296 is 2^32, one past the largest unsigned value; -2147483649 and 2147483648 lie just
// outside the signed range. A piece ID also needs its 0x, so a plain 5 is refused.
TEST_F(IntersectionRuleReaderTest, NumbersPast32BitsAreRefusedLikeMalformedOnes)
{
    const std::string section = "[HighwayIntersectionInfo_0x55]\n";
    const cIntRule untouched = Read(section).at(0x55);
    const char* const refused[] = {
        "Piece = 1, 2, 4294967296, 0, 0x5",
        "Piece = 1, 2, 0, -2147483649, 0x5",
        "Piece = 1, 2, 0, 0, 0x100000000",
        "Piece = 1, 2, 0, 0, 0x99999999999999999999999",
        "Piece = 1, 2, 0, 0, 5",
        "Piece = 1, 2, 0, 0 x, 0x5",
        "StepOffsets = 1, 2147483648",
        "StepOffsets = -2147483649, 1",
        "StepOffsets = 99999999999999999999, 1",
        "HandleOffset = 1, x",
        "Costs = 2147483648",
        "Costs = -99999999999999999999",
        "Costs = -",
    };
    for (const char* entry : refused)
        EXPECT_EQ(DescribeIntRule(Read(section + entry + "\n").at(0x55)), DescribeIntRule(untouched))
            << entry;

    // Values on the limits are accepted. Rotation and flip keep the low byte: -2147483648 is
    // 0x80000000 and ends as 0, 4294967295 is 0xFFFFFFFF and ends as 0xFF. The ID may have a blank
    // after 0x.
    const cIntRule read =
        Read(section + "Piece = 1, 2, 0x3, 01, 0xFFFFFFFF\nPiece = 0, 0, -2147483648, 4294967295, 0x 7\n"
                       "StepOffsets = -2147483648, 2147483647\nCosts = -2147483648\n")
            .at(0x55);
    ASSERT_EQ(read.mPieces.size(), 2u);
    EXPECT_EQ(read.mPieces[0].mRotation, 3u);
    EXPECT_EQ(read.mPieces[0].mFlip, 1u);
    EXPECT_EQ(read.mPieces[0].mID, 0xFFFFFFFFu);
    EXPECT_EQ(read.mPieces[1].mRotation, 0u);
    EXPECT_EQ(read.mPieces[1].mFlip, 0xFFu);
    EXPECT_EQ(read.mPieces[1].mID, 7u);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(read.mFirstStepOffset, -2147483647 - 1);
    EXPECT_EQ(read.mLastStepOffset, 2147483647);
    EXPECT_EQ(read.mCost, -2147483647 - 1);
}
} // namespace
