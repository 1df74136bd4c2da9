/*
 * Tests a filter that reads its rules from text tokens: keywords for occupant types, hexadecimal
 * group ids, view levels and a query box. A test builds a specification and then either asks about
 * single occupants or runs a box query, whose arguments are kept by a recorder installed as the
 * occupant manager. Building again replaces the previous specification, so one filter can serve
 * several cases in a test.
 */
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Utility/BoxQueryRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>

namespace
{
using tSpecBox = std::array<float, 6>;

class StringSpecificationFilter : public testing::Test
{
protected:
    void SetUp() override
    {
        mFilter = new cVQMStringSpecificationOccupantFilter;
        WL::spOccupantManager = &mManager;
    }
    // The recorder belongs to the fixture, so the global must not keep pointing at it after the
    // test.
    void TearDown() override { WL::spOccupantManager = nullptr; }

    // The box a query with the specification built from these tokens asks for.
    tSpecBox BoxOf(std::vector<cJXString> tokens)
    {
        mFilter->BuildSpecification(tokens);
        ilist<cIVQMOccupant*> list;
        EXPECT_TRUE(mFilter->GetOccupantsByBBox(list, 7));
        // Besides the box, the query must name this very filter and pass on the limit of 7
        // unchanged.
        EXPECT_EQ(mManager.mFilter, static_cast<cIVQMOccupantFilter*>(mFilter));
        EXPECT_EQ(mManager.mMaxCount, 7u);
        return mManager.mBox;
    }

    cBoxQueryRecorder mManager;
    cJXAutoRefCount<cVQMStringSpecificationOccupantFilter> mFilter;
};

// Negated FLT_MAX, because FLT_MIN is the smallest positive normal float and not the lowest value.
// The pair leaves the height open in boxes given without one.
constexpr float kLow = -FLT_MAX;
constexpr float kHigh = FLT_MAX;
} // namespace

TEST_F(StringSpecificationFilter, BuildingFloraAndSurfaceSelectSurfaceBuildingsAndFlora)
{
    // Type keywords widen the choice and the level narrows it: either type passes, but the
    // building in group 0x4217 fails the surface level.
    mFilter->BuildSpecification(cJXString("building FLORA SurfaceLevel"));
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    cFilterTestOccupant tree(cIVQMOccupant::kTypeFlora);
    cFilterTestOccupant prop(cIVQMOccupant::kTypeProp);
    cFilterTestOccupant undergroundBuilding(cIVQMOccupant::kTypeBuilding);
    undergroundBuilding.mGroups = {0x4217};
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&building));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&tree));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&prop));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&undergroundBuilding));
}

TEST_F(StringSpecificationFilter, KeywordsMatchTheStartOfATokenInAnyCase)
{
    struct Case
    {
        const char* token;
        uint32 includedType;
    };
    const Case cases[] = {
        {"network", cIVQMOccupant::kTypeNetwork},
        {"NetworkPieces", cIVQMOccupant::kTypeNetwork},
        {"powerline", cIVQMOccupant::kTypePowerLine},
        {"PROPS", cIVQMOccupant::kTypeProp},
        {"LotRetainingWall", cIVQMOccupant::kTypeLotRetainingWall},
        {"lotbasetexture", cIVQMOccupant::kTypeLotBaseTexture},
    };
    // Named by none of the cases. Its refusal proves that the token selected something, since a
    // specification without a selection would let it through.
    cFilterTestOccupant flora(cIVQMOccupant::kTypeFlora);
    for (const Case& c : cases)
    {
        mFilter->BuildSpecification(std::vector<cJXString>{c.token});
        cFilterTestOccupant named(c.includedType);
        EXPECT_TRUE(mFilter->IsOccupantIncluded(&named)) << c.token;
        EXPECT_FALSE(mFilter->IsOccupantIncluded(&flora)) << c.token;
    }
    // A keyword in the middle of a token, or a token that matches nothing,
    // selects nothing, so everything stays included.
    mFilter->BuildSpecification(cJXString("MyBuilding Tree"));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&flora));
}

TEST_F(StringSpecificationFilter, GroupsAndViewLevelsMustAllHold)
{
    cFilterTestOccupant member(cIVQMOccupant::kTypeProp);
    member.mGroups = {0x5001};
    cFilterTestOccupant other(cIVQMOccupant::kTypeProp);
    other.mGroups = {0x5002};
    cFilterTestOccupant pipe(cIVQMOccupant::kTypeNetwork);
    // The interface puts this piece underground, while its group is the same as that of the
    // surface prop, so that group and level can be tested apart.
    pipe.mInterfaces = {VQMUnderground::kIIDWaterPipePiece};
    pipe.mGroups = {0x5001};

    // Without a level keyword the group alone decides, so the underground pipe passes beside the
    // surface prop.
    mFilter->BuildSpecification(cJXString("0x5001"));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&member));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&other));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&pipe));

    // One of the listed groups is enough, as the pipe is only in 0x5001, but the level must hold
    // as well. The prefix may be written 0x or 0X.
    mFilter->BuildSpecification(cJXString("0x5002 0X5001 PlumbingLevel"));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&member)) << "at surface level";
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&pipe));
    mFilter->BuildSpecification(cJXString("subwaylevel surfacelevel"));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&member));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&pipe));
    EXPECT_EQ(pipe.mRefCount, 1u);
}

TEST_F(StringSpecificationFilter, BoxKeywordsGiveTheQueryBox)
{
    struct Case
    {
        const char* token;
        tSpecBox box;
    };
    // Boxes list the minimum x, y, z and then the maximum. Rect takes x and z of one corner, then
    // of the other. Cell 2 runs from 2 * 16 = 32 to 3 * 16 = 48. Numbers that are missing or
    // unreadable count as 0, and 1x is read as 1. Values too large for a 32-bit integer stop at
    // its limits.
    const Case cases[] = {
        {"Position:100 200 ", {100, kLow, 200, 100, kHigh, 200}},
        // The last number needs no blank after it.
        {"position:100 200", {100, kLow, 200, 100, kHigh, 200}},
        {"Position:100", {100, kLow, 0, 100, kHigh, 0}},
        {"Rect:-10 20 30 40", {-10, kLow, 20, 30, kHigh, 40}},
        {"BBOX:1 2 3 4 5 6", {1, 2, 3, 4, 5, 6}},
        // City cells are 16 m, and the far cell is included.
        {"Cell:2 3", {32, kLow, 48, 48, kHigh, 64}},
        {"CellRect:1 2 3 4", {16, kLow, 32, 64, kHigh, 80}},
        {"cellrect:0 0 0 0", {0, kLow, 0, 16, kHigh, 16}},
        {"Rect:1x 2 junk", {1, kLow, 2, 0, kHigh, 0}},
        {"Rect:99999999999 -99999999999 0 0", {2147483647.0f, kLow, -2147483648.0f, 0, kHigh, 0}},
    };
    // The type keyword comes along to show that it does not disturb the box. Exact comparison
    // works because these values pass through float without further rounding.
    for (const Case& c : cases)
        EXPECT_EQ(BoxOf({"Building", c.token}), c.box) << c.token;

    // A later box keyword replaces the whole box.
    EXPECT_EQ(BoxOf({"BBox:1 2 3 4 5 6", "Cell:0 0"}), (tSpecBox{0, kLow, 0, 16, kHigh, 16}));
    // In a text, a box keyword and its numbers are one quoted token.
    mFilter->BuildSpecification(cJXString("Flora \"Rect:0 0 64 64\""));
    ilist<cIVQMOccupant*> list;
    mFilter->GetOccupantsByBBox(list, 1);
    EXPECT_EQ(mManager.mBox, (tSpecBox{0, kLow, 0, 64, kHigh, 64}));
}

TEST_F(StringSpecificationFilter, WithoutABoxKeywordTheBoxIsEmpty)
{
    // Every corner value is the lowest float, so no occupant strictly
    // overlaps it, however the filter judges occupants.
    EXPECT_EQ(BoxOf({"Building"}), (tSpecBox{kLow, kLow, kLow, kLow, kLow, kLow}));
    // Index 3 is the maximum x. This gives the filter a real box, so that the next check has
    // something to reset.
    EXPECT_EQ(BoxOf({"Rect:0 0 10 10"})[3], 10);
    EXPECT_EQ(BoxOf({}), (tSpecBox{kLow, kLow, kLow, kLow, kLow, kLow}))
        << "a new specification resets the box";

    // With no occupant manager there is nothing to query, and the call must report that by
    // returning false.
    WL::spOccupantManager = nullptr;
    ilist<cIVQMOccupant*> list;
    EXPECT_FALSE(mFilter->GetOccupantsByBBox(list, 1));
}

TEST_F(StringSpecificationFilter, ATextGivesAtMostSixtyFourTokens)
{
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += "Ignored ";
    // The 64 ignored words use up the limit. If Building were still read, it would be the only
    // type selected and the tree would be refused.
    mFilter->BuildSpecification(cJXString((text + "Building").c_str()));
    cFilterTestOccupant tree(cIVQMOccupant::kTypeFlora);
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&tree)) << "the 65th token is dropped";
}
