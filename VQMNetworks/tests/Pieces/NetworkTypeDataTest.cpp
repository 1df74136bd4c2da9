/*
 * Feeds the network type tables with small exemplars, ini texts and rule files and checks what the
 * loaders make of them. Part of the data lands in a local cVQMNetworkTypeInfo, part in static
 * tables of that class and of cVQMNetworkTool, which outlive a single test; tests therefore reload
 * or clear the tables where old content would count. Much of the input is malformed on purpose, to
 * pin down whether a loader drops an entry, a field or nothing.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMNetworks/Pieces/VQMNetworkNames.h"
#include "VQMNetworks/Pieces/cVQMNetworkTypeInfo.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMNetworks/tests/Pieces/NetworkDataFixture.h"
#include "VQMNetworks/tests/Rules/RulePackage.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace
{
using NetworkTypeDataTest = NetworkDataFixture;

constexpr uint32 kExemplarType = 0x6534284A;

// A rise is the height gained over one 16 unit cell: 45 degrees gives 16 * tan(45) = 16. The
// diagonal rise is that divided by the square root of 2, 11.3137.
TEST_F(NetworkTypeDataTest, PlacementParametersTakeDefaultsAndTurnDegreesIntoRises)
{
    cVQMNetworkTypeInfo info;
    EXPECT_EQ(std::vector<float>({info.mSlopeRise, info.mDiagonalSlopeRise, info.mSmoothnessRise,
                                  info.mDiagonalSmoothnessRise, info.mThirdRise}),
              std::vector<float>({10.0f, 7.0710678f, 10.0f, 7.0710678f, 20.0f}));

    // Three values set ahead of the load show three outcomes: the ground raise has no property and
    // survives, the cost is overwritten by one, and the straight flag is reset.
    info.mPlacementParams.mMaxGroundRaise = 3;
    info.mPlacementParams.mCostPerCell = 99;
    info.mPlacementParams.mbStraightOnly = true;
    // The loader is given just the instance; type and group are fixed on its side and must match
    // this key.
    cKZPropertyHolder& placement = AddExemplar({kExemplarType, 0x084344E0, 0x0781214F});
    SetFloat(placement, 0x879D12E7, 45.0f);
    SetFloat(placement, 0x07B36C71, 0.0f);
    // Three tunnel pieces without rotations or heights: both lists are filled up to the same
    // length, with 0 and 10, so they can be indexed together.
    SetArray<uint32>(placement, 0xE974EAA4, {7, 8, 9});
    placement.AddProperty(0x4A2D49B9, uint32(5), false);
    info.LoadPlacementParams(0x0781214F);

    const cIVQMNetworkTool::tPlacementParams& params = info.mPlacementParams;
    // Given in degrees, kept in radians.
    EXPECT_NEAR(params.mMaxSlopeAngle, 0.7853982f, 1e-6f);
    EXPECT_NEAR(info.mSlopeRise, 16.0f, 1e-4f);
    EXPECT_NEAR(info.mDiagonalSlopeRise, 11.313708f, 1e-4f);
    EXPECT_EQ(info.mSmoothnessRise, 0.0f);
    EXPECT_EQ(params.mMaxGroundRaise, 3.0f) << "kept when absent";
    EXPECT_EQ(params.mCostPerCell, 5u);
    EXPECT_EQ(params.mTunnelCostPerStep, 20u);
    // Filled in by the load because the exemplar lacks the property. The record without an
    // exemplar below still has 0 here.
    EXPECT_EQ(params.mDemolitionCost, 1u);
    EXPECT_EQ(params.mAnchorDelayMs, 1000u);
    EXPECT_EQ(params.mCrewPathType, 1u);
    EXPECT_EQ(params.mTunnelPieceRotations, std::vector<uint32>({0, 0, 0}));
    EXPECT_EQ(params.mTunnelPieceHeights, std::vector<float>({10, 10, 10}));
    EXPECT_FALSE(params.mbStraightOnly);

    // Without its exemplar a record keeps its values but still recomputes.
    cVQMNetworkTypeInfo missing;
    missing.LoadPlacementParams(0x1234);
    // Falls from the initial 10 to 0, since the rise is worked out again from an angle that was
    // not loaded.
    EXPECT_EQ(missing.mSlopeRise, 0.0f);
    EXPECT_EQ(missing.mPlacementParams.mDemolitionCost, 0u);
}

// The flag does not come from the placement exemplar, whose load clears it; it has to be set per
// type afterwards, and for the street alone.
TEST_F(NetworkTypeDataTest, LoadingAllTypesMakesOnlyTheStreetStraight)
{
    cVQMNetworkTool::ReloadRules();
    for (int type = 0; type < kNetworkTypeCount; ++type)
        EXPECT_EQ(cVQMNetworkTool::sNetworkTypeInfo[type].mPlacementParams.mbStraightOnly,
                  type == cIVQMNetworkManager::kStreet)
            << type;
    EXPECT_TRUE(cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPipe].mbLoaded);
    EXPECT_TRUE(cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPowerLine].mbLoaded)
        << "its header alone";
}

TEST_F(NetworkTypeDataTest, EachTypeGetsTheUserInterfaceDataOfItsTools)
{
    cVQMNetworkTool::ReloadRules();
    // One row per tool, compared as a whole tuple so that a mismatch prints all fields together.
    // Zero means that the type has no such ID. The pen is wider than one cell for the avenue, 2 by
    // 2, and the power line, 1 by 2.
    const struct
    {
        int type;
        int32 scheme;
        uint32 control, group, view, cursor, directional, width, height;
    } cases[] = {
        {cIVQMNetworkManager::kRoad, 1, 0xA766C101, 0x2821ED93, 0, 0xE17BB266, 0x49E13260, 1, 1},
        {cIVQMNetworkManager::kMonorail, 2, 0xABE08433, 0xEBE084C2, 0, 0xEBE091B6, 0, 1, 1},
        {cIVQMNetworkManager::kAvenue, 0, 0x0B730A26, 0xCB730FAC, 0, 0x6B730B83, 0, 2, 2},
        {cIVQMNetworkManager::kSubway, 1, 0x8A15EE13, 0x8A15F3F2, 0xF1, 0xC17BB329, 0, 1, 1},
        {cIVQMNetworkManager::kPowerLine, 0, 0xA88E1592, 0x088E1962, 0, 0xA16F1463, 0x69E13770, 1, 2}};
    for (const auto& c : cases)
    {
        const cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[c.type];
        EXPECT_EQ(
            std::tuple(info.mNetworkClass, info.mViewInputControlID, info.mPieceExemplarGroup,
                       info.mToolViewID, info.mCursorID, info.mDirectionalCursorBase, info.mPenWidth,
                       info.mPenHeight),
            std::tuple(c.scheme, c.control, c.group, c.view, c.cursor, c.directional, c.width, c.height))
            << c.type;
    }
}

// Slot 0 holds the complex set and slot 1 the simple one. The order matters to users of
// mEvaluators, and a missing rule file must leave an empty set in its slot so the other one does
// not move.
TEST_F(NetworkTypeDataTest, EachTypeKeepsItsComplexThenItsSimpleRuleSetAcrossReloads)
{
    cRulePackage package(mResources);
    const auto ruleKey = [](uint32 instance)
    {
        return cHBPersistResourceKey{cVQMTileEvaluator::kResourceType, cVQMTileEvaluator::kResourceGroup,
                                     instance};
    };
    // Road: complex 8, simple 7; Rail: complex 6, simple 5; Highway: complex 2, simple 1.
    ASSERT_TRUE(package.Write(ruleKey(8), "#Transmogrify\n1,2,2,0,0\n3,0,0x5D01,0,0\n"));
    // The first line does not begin with #, so the whole file yields no rules.
    ASSERT_TRUE(package.Write(ruleKey(7), "no header\n1,2,0,2,0\n3,0,0x5D00,0,0\n"));
    ASSERT_TRUE(package.Write(ruleKey(5), "#\n1,2,0,2,0\n3,0,0x5D02,0,0\n"));
    ASSERT_TRUE(package.Write(ruleKey(2), "#\n1,2,0,2,0\n3,0,0x5D03,0,0\n1,0,2,0,2\n3,0,0x5D03,1,0\n"));

    // Loading twice would leave four evaluators per type if a reload appended instead of
    // replacing.
    for (int load = 0; load < 2; ++load)
        cVQMNetworkTool::ReloadRules();

    const struct
    {
        int type;
        size_t complexRules, simpleRules;
    } cases[] = {{cIVQMNetworkManager::kRoad, 4, 0},
                 {cIVQMNetworkManager::kRail, 0, 1},
                 {cIVQMNetworkManager::kHighway, 2, 0},
                 {cIVQMNetworkManager::kPipe, 0, 0}};
    for (const auto& c : cases)
    {
        const auto& evaluators = cVQMNetworkTool::sNetworkTypeInfo[c.type].mEvaluators;
        ASSERT_EQ(evaluators.size(), 2u)
            << c.type << ": a reload replaces the sets, a missing one stays empty";
        EXPECT_EQ(evaluators[0]->GetRules().size(), c.complexRules) << c.type;
        EXPECT_EQ(evaluators[1]->GetRules().size(), c.simpleRules) << c.type;
    }
    const auto& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
    // 0x5D01 comes from file 8; finding 0x5D00 here would mean that the two slots were swapped.
    EXPECT_EQ(road.mEvaluators[0]->GetRules().begin()->second.mSolutions.at(0).mPieceID, 0x5D01u);
    EXPECT_TRUE(cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPowerLine].mEvaluators.empty());
}

// Of seven entries three survive, in file order: 17, 0x12 and 0x16. An entry with fewer than four
// fields is kept with its ID alone, while one whose exemplar is missing or exceeds a cap is
// dropped.
TEST_F(NetworkTypeDataTest, BridgeEntriesNeedFourFieldsAndAnExemplar)
{
    cKZPropertyHolder& design = AddExemplar({kExemplarType, 5, 7});
    design.AddProperty(0x482CB442, uint32(2), false); // S
    // One piece more than the two end steps can take; 0xC is ignored.
    SetArray<uint32>(design, 0x482CB443, {0xA, 0xB, 0xC});
    SetArray<float>(design, 0x482CB44D, {-1, 2});
    SetArray<float>(design, 0x482CB44B, {0, 1, 1, 3});
    SetArray<float>(design, 0x482CB44E, {1, 0, 2, 0, 2, 1, 1, 1});
    // An outline needs eight floats, four points of two. With three the second outline stays empty
    // and the design is still accepted.
    SetArray<float>(design, 0x482CB45E, {1, 2, 3});
    design.AddProperty(0x482CB448, uint32(2), false); // M
    design.AddProperty(0x482CB447, uint32(6), false);
    // One piece for two middle places; the second is padded with an empty piece.
    SetArray<uint32>(design, 0x482CB449, {0x20});
    cKZPropertyHolder& named = AddExemplar({kExemplarType, 5, 11});
    // Group and instance of a text resource, whose text replaces the name from the ini line.
    SetArray<uint32>(named, 0x482CD466, {0x111, 0x222});
    mResources.mTexts[{kVQMTextResourceType, 0x111, 0x222}] = "Loaded name";
    // Past the caps on end steps, pieces per step and middle pieces.
    for (const auto& [instance, id, count] :
         {std::tuple{8u, 0x482CB442u, 65u}, {9u, 0x482CB45Fu, 5u}, {10u, 0x482CB448u, 65u}})
        AddExemplar({kExemplarType, 5, instance}).AddProperty(id, count, false);

    cVQMNetworkTypeInfo info;
    const auto ini = Ini("[RoadBridgeExemplars]\n"
                         "0x10 = 0x6534284A,5,99,Gone\n"
                         "17 = 0x6534284A,5,7\n"
                         "0x12 = 0x6534284A,5,7,Arch\n"
                         "0x13 = 0x6534284A,5,8,Huge\n"
                         "0x14 = 0x6534284A,5,9,Wide\n"
                         "0x15 = 0x6534284A,5,10,Long\n"
                         "0x16 = 0x6534284A,5,11,Ini name\n");
    info.LoadBridgeTypes(*ini, cJXString("RoadBridgeExemplars"), 0x1000, 1);

    ASSERT_EQ(info.mBridgeTypes.size(), 3u);
    EXPECT_STREQ(info.mBridgeTypes[2].mName.ToChar(), "Loaded name") << "the text resource wins";
    const cVQMNetworkBridgeTypeInfo& idOnly = info.mBridgeTypes[0];
    EXPECT_EQ(idOnly.mID, 17u);
    // The line names the same exemplar as Arch, whose minimum is 6, so 0 shows that the exemplar
    // was not read for it.
    EXPECT_EQ(idOnly.mMinSpan, 0u);
    EXPECT_EQ(idOnly.mName.Strlen(), 0u);

    const cVQMNetworkBridgeTypeInfo& arch = info.mBridgeTypes[1];
    EXPECT_EQ(arch.mID, 0x12u);
    EXPECT_STREQ(arch.mName.ToChar(), "Arch");
    EXPECT_EQ(arch.mMinSpan, 6u);
    // Nothing in the exemplar sets this or the next limit, so both are defaults.
    EXPECT_EQ(arch.mMaxSpan, 100000u);
    EXPECT_EQ(arch.mMaxMiddleSpans, 100u);
    EXPECT_EQ(arch.mEndPieces, (std::vector<cVQMNetworkBridgePiece>{{0xA, 0}, {0xB, 0}}));
    EXPECT_EQ(arch.mLastEndStepWithValue, 1);
    // Sums run from each step to the end of the list, so there is one entry more than steps and
    // the last is 0. The first, 3, is also the total.
    EXPECT_EQ(arch.mEndSums, std::vector<float>({3, 2, 0}));
    EXPECT_EQ(arch.mEndTops, std::vector<float>({3, 3}));
    EXPECT_EQ(arch.mTotalEndSum, 3.0f);
    // The four points are stored once for each quarter turn, 4 * 8 floats, so element 8 starts the
    // copy turned once.
    ASSERT_EQ(arch.mOutline.size(), 32u);
    EXPECT_NEAR(arch.mOutline[8], 0.0f, 1e-6f) << "(1, 0) turned a quarter";
    EXPECT_NEAR(arch.mOutline[9], 1.0f, 1e-6f);
    EXPECT_TRUE(arch.mSecondOutline.empty()) << "not eight floats";
    EXPECT_EQ(arch.mMiddlePieces, (std::vector<cVQMNetworkBridgePiece>{{0x20, 0}, {0, 0}}));
    EXPECT_EQ(arch.mMiddleValues.size(), 2u);
    EXPECT_EQ(arch.mEndToPylonSteps, 6u) << "the middle span's steps";
    EXPECT_FALSE(arch.mbHasCables);
}

// A malformed list is emptied but its support stays in the table, under the ID from its first
// property.
TEST_F(NetworkTypeDataTest, SupportsKeepOnlyWellFormedSegmentsAndOutlines)
{
    cKZPropertyHolder& good = AddExemplar({kExemplarType, 0x8974F80F, 1});
    good.AddProperty(0xE974EAA1, uint32(0x40), false);
    SetArray<uint32>(good, 0xE974EAA2, {0, 4, 2, 3});
    SetArray<float>(good, 0xE974EAA3, {1, 1, 1, 2, 2, 2, 2, 1});
    cKZPropertyHolder& bad = AddExemplar({kExemplarType, 0x8974F80F, 2});
    bad.AddProperty(0xE974EAA1, uint32(0x41), false);
    // Rejected along with the outline below, which has two floats where eight are needed.
    SetArray<uint32>(bad, 0xE974EAA2, {0, 5});
    SetArray<float>(bad, 0xE974EAA3, {1, 1});
    // Sits in another group than the one loaded, so 0x42 must not turn up.
    AddExemplar({kExemplarType, 0x1234, 3}).AddProperty(0xE974EAA1, uint32(0x42), false);

    cVQMNetworkTypeInfo info;
    info.LoadSupports(0x8974F80F);
    // Counted before indexing, because looking up a missing key with [] would add an empty
    // support.
    ASSERT_EQ(info.mSupports.size(), 2u);
    EXPECT_EQ(info.mSupports[0x40].mSideSegments, std::vector<uint32>({0, 4, 2, 3}));
    EXPECT_EQ(info.mSupports[0x40].mOutline.size(), 32u);
    EXPECT_TRUE(info.mSupports[0x41].mSideSegments.empty());
    EXPECT_TRUE(info.mSupports[0x41].mOutline.empty());
}

// The whole name must match, so "Roads" is not "road", and -1 stands for unknown. Appending an ID
// outside 0 to 12 leaves the text as it was.
TEST_F(NetworkTypeDataTest, NamesMapToTypesWithoutRegardToCase)
{
    EXPECT_EQ(NetworkNameToID(cJXString("road")), 0);
    EXPECT_EQ(NetworkNameToID(cJXString("GROUNDHIGHWAY")), 12);
    EXPECT_EQ(NetworkNameToID(cJXString("Roads")), -1);
    EXPECT_EQ(NetworkNameToID(cJXString("")), -1);
    cJXString text("x");
    AppendNetworkName(text, cIVQMNetworkManager::kLightRail);
    AppendNetworkName(text, 13);
    AppendNetworkName(text, -1);
    EXPECT_STREQ(text.ToChar(), "xLightRail");
}

// An override line counts when it holds exactly two known names, and it works both ways: Road gets
// the bit of Rail and Rail the bit of Road.
TEST_F(NetworkTypeDataTest, OverrideMatrixAndMultiTypeSolutionsSkipMalformedEntries)
{
    const auto ini = Ini("[AllowedOverrides]\n"
                         "a = Road , Rail\n"
                         "b = street,avenue\n"
                         "c = Road, Ferry\n"
                         "d = Road, Rail, Pipe\n"
                         "[RoadRailIntersectionSolutions]\n"
                         "a = 0x02000200, 0x00020002, 0x5000, 1, 0\n"
                         "b = 0x02000200, 0x00020002, 0x5001, 2, 1\n"
                         "c = 1, 2, 3, 4\n"
                         "[HighwayGroundHighwayIntersectionSolutions]\n"
                         "x = 1, 2, 0x77, 3, 1\n");
    // Sets just the first element; the Road mask must lose these bits, which shows that the loader
    // clears the masks and does not add to them.
    uint32 masks[13] = {0xFFFF};
    VQMNetworkLoadOverrideMatrix(*ini, masks);
    EXPECT_EQ(masks[cIVQMNetworkManager::kRoad], 0x2u);
    EXPECT_EQ(masks[cIVQMNetworkManager::kRail], 0x1u);
    EXPECT_EQ(masks[cIVQMNetworkManager::kStreet], 1u << cIVQMNetworkManager::kAvenue);
    EXPECT_EQ(masks[cIVQMNetworkManager::kAvenue], 1u << cIVQMNetworkManager::kStreet);
    EXPECT_EQ(masks[cIVQMNetworkManager::kPipe], 0u);

    cVQMNetworkTool::ReadAllMultiTypeIntersectionSolutions(*ini);
    // 13 types make 13 * 12 / 2 = 78 pairs, and each has an entry even when the ini has no section
    // for it.
    EXPECT_EQ(cVQMNetworkTool::sAllMixedTypeSolutions.size(), 78u);
    const auto& roadRail = cVQMNetworkTool::sAllMixedTypeSolutions.at({0, 1});
    ASSERT_EQ(roadRail.size(), 1u);
    // Lines a and b share a key and the later one wins. Rotation 2 with the flip set packs into
    // 0x82, the flip being bit 0x80.
    EXPECT_EQ(roadRail.at({0x02000200, 0x00020002}), (tMixedTypeIntxSolution{0x5001, 0x82}));
    EXPECT_EQ(cVQMNetworkTool::sAllMixedTypeSolutions.at({2, 12}).at({1, 2}),
              (tMixedTypeIntxSolution{0x77, 0x83}));
}

// A rule override needs six numbers on each side of the equals sign. Lines three and four fall one
// side short and are dropped, while line two is kept although its right side is all zeros.
TEST_F(NetworkTypeDataTest, RuleOverridesAndVerifiersReadWholeGroupsOnly)
{
    const auto ini = Ini("[RuleOverrides]\n"
                         "0x100, 1, 0, 0x200, 3, 1 = 0x300, 0, 0, 0, 0, 0\n"
                         "0x100, 2, 0, 0x201, 0, 0 = 0, 0, 0, 0, 0, 0\n"
                         "0x100, 2, 0, 0x201 = 0, 0, 0, 0, 0, 0\n"
                         "010, 0, 0, 0, 0, 0 = 1, 1, 1, 1, 1\n"
                         "[TileVerifiers]\n"
                         "5A = 3, 0x10, 1, 1, 7, 11, 2, 0\n"
                         "5A = 25, 12, 0, 0, 4294967299, 12, 0, 0, 24, 13, 3, 0, 8\n"
                         "7 = 1, 2\n");
    cVQMNetworkTypeInfo::sTileConflictRules.clear();
    cVQMNetworkTypeInfo::LoadTileConflictRules(*ini, cJXString("RuleOverrides"));
    ASSERT_EQ(cVQMNetworkTypeInfo::sTileConflictRules.size(), 2u);
    auto [first, second] = cVQMNetworkTypeInfo::sTileConflictRules.equal_range(0x100);
    ASSERT_EQ(std::distance(first, second), 2);
    EXPECT_EQ(first->second.mRotFlipA, 1u);
    EXPECT_EQ(first->second.mPieceB, 0x200u);
    // Rotation 3 and flip 1 in one byte: 0x80 | 3.
    EXPECT_EQ(first->second.mRotFlipB, 0x83u);
    EXPECT_EQ(first->second.mReplacementA, 0x300u);
    EXPECT_EQ(std::next(first)->second.mPieceB, 0x201u) << "file order within a piece";

    cVQMNetworkTypeInfo::LoadTilePatternVerifiers(*ini, cJXString("TileVerifiers"));
    using Entries = std::vector<cVQMNetworkTileVerificationEntry>;
    std::vector<Entries> patterns;
    auto [begin, end] = cVQMNetworkTypeInfo::sTilePatternVerifyRules.equal_range(0x5A);
    for (auto it = begin; it != end; ++it)
        patterns.push_back(it->second);
    // Ordered by length, so the checks below do not rest on the order in which equal keys are
    // stored.
    std::sort(patterns.begin(), patterns.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    ASSERT_EQ(patterns.size(), 2u);
    // Verifier entries come in fours: position, piece, rotation, flip. The piece is read as hex
    // even without a prefix, so 11 is 0x11, while the position 24 below is decimal.
    EXPECT_EQ(patterns[0], (Entries{{0x10, 0x81, 3}, {0x11, 0x02, 7}}));
    // 4294967299 is 2^32 + 3 and has to be skipped, not wrapped round to position 3. The lone 8 at
    // the end starts a group that is not complete.
    EXPECT_EQ(patterns[1], (Entries{{0x13, 0x03, 24}}))
        << "positions past 24 skipped, the part group dropped";
    // A line without one full group still leaves its key in the table, with an empty list.
    EXPECT_TRUE(cVQMNetworkTypeInfo::sTilePatternVerifyRules.find(7)->second.empty());
}

// One bad number discards the whole line, so that a truncated value cannot match some other piece.
TEST_F(NetworkTypeDataTest, RuleOverridesRefuseNumbersPast32Bits)
{
    // Pieces and rotations may go up to 4294967295, flips stay within the signed range, and text
    // that is no number is refused as well.
    const char* const refused[] = {
        "0x100000000, 0, 0, 0x200, 0, 0",    "0x100, 4294967296, 0, 0x200, 0, 0",
        "0x100, 0, 2147483648, 0x200, 0, 0", "0x100, 0, -2147483649, 0x200, 0, 0",
        "0x100, 0, 0, -0x80000001, 0, 0",    "0x100, 0, 0, 99999999999999999999, 0, 0",
        "0x100, 0, 0, 0x200, 0, x",
    };
    for (const char* key : refused)
    {
        cVQMNetworkTypeInfo::sTileConflictRules.clear();
        cVQMNetworkTypeInfo::LoadTileConflictRules(
            *Ini(std::string("[RuleOverrides]\n") + key + " = 0x300, 0, 0, 0, 0, 0\n"),
            cJXString("RuleOverrides"));
        EXPECT_TRUE(cVQMNetworkTypeInfo::sTileConflictRules.empty()) << key;
    }

    cVQMNetworkTypeInfo::sTileConflictRules.clear();
    // Values right at the limits are accepted. A leading zero means octal, so 010 is rotation 8,
    // and any flip other than 0 sets the bit: 0x80 | 8 = 0x88.
    cVQMNetworkTypeInfo::LoadTileConflictRules(*Ini("[RuleOverrides]\n0xFFFFFFFF, 010, -2147483648, "
                                                    "-0x80000000, 0x3, 1 = 4294967295, 0, 2147483647, 0, "
                                                    "0, 0\n"),
                                               cJXString("RuleOverrides"));
    ASSERT_EQ(cVQMNetworkTypeInfo::sTileConflictRules.size(), 1u);
    const cVQMNetworkTileConflictRule& rule = cVQMNetworkTypeInfo::sTileConflictRules.begin()->second;
    EXPECT_EQ(rule.mPieceA, 0xFFFFFFFFu);
    EXPECT_EQ(rule.mRotFlipA, 0x88u);
    // The negative number keeps its 32 bits, so -0x80000000 becomes 0x80000000.
    EXPECT_EQ(rule.mPieceB, 0x80000000u);
    EXPECT_EQ(rule.mRotFlipB, 0x83u);
    EXPECT_EQ(rule.mReplacementA, 0xFFFFFFFFu);
    EXPECT_EQ(rule.mReplacementRotFlipA, 0x80u);
}
} // namespace
