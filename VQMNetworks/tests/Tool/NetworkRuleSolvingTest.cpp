/*
 * Checks how the network tool turns the edge words of dragged cells into pieces, and how many drag
 * steps remain buildable. A test writes cell records and rule tables, puts cell keys in
 * mCellsToSolve, then runs the whole SolveNetwork or one inner step opened by cSolvingTool, and
 * reads back edge words, mSolvedCells and mCellsToSolve. A record's mSolvedCellIndex is its place
 * in mSolvedCells, so the two have to change together. The rule tables and type info are static:
 * they outlive a solver that is replaced in mid-test, and TearDown has to undo them.
 */
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// These values serve as indices into sNetworkTypeInfo and mEdges, and kFlagForNetworkType turns
// them into the bits of mNetworkFlags.
constexpr eType kRoad = cIVQMNetworkManager::kRoad;
constexpr eType kRail = cIVQMNetworkManager::kRail;
constexpr eType kHighway = cIVQMNetworkManager::kHighway;
constexpr eType kStreet = cIVQMNetworkManager::kStreet;
constexpr eType kOneWayRoad = cIVQMNetworkManager::kOneWayRoad;

// Edge words: byte e for edge e (0 -x, 1 -z, 2 +x, 3 +z).
constexpr uint32 kAlongX = 0x00020002;
// Straight edges of type 2 in bytes 1 and 3, so the cell runs from -z to +z.
constexpr uint32 kAlongZ = 0x02000200;
// Only byte 0 is set, so a rule for straight cells does not match it. The step-count test uses
// this word to make a chosen cell unsolvable.
constexpr uint32 kDeadEndX = 0x00000002;

using tSolvedNetworkCell = cVQMNetworkTool::tSolvedCell;

// The solver's inner steps, opened for the tests.
class cSolvingTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::AdjustTileSubsets;
    using cVQMNetworkTool::AssignEdgeSubtypes;
    using cVQMNetworkTool::ePatchResult;
    using cVQMNetworkTool::kForbiddenPair;
    using cVQMNetworkTool::kNoPatch;
    using cVQMNetworkTool::kPatched;
    using cVQMNetworkTool::mCellsToSolve;
    using cVQMNetworkTool::mPotentialIntersections;
    using cVQMNetworkTool::PatchTilePair;
    using cVQMNetworkTool::tSortedCellSet;
    using cVQMNetworkTool::VerifyTileSubsets;
};

uint32 CellKey(uint32 x, uint32 z)
{
    return cVQMNetworkCellInfo::MakeKey(x, z);
}

// An ordered copy makes the comparison independent of the order in which the key set is walked.
std::set<uint32> Sorted(const cVQMNetworkTool::tCellKeySet& cells)
{
    return {cells.begin(), cells.end()};
}

// Piece, rotation-and-flip byte and cell key, comparable and printable.
using tEntry = std::tuple<uint32, int, uint32>;

// The rotation-and-flip byte is widened to int so that a failed comparison prints a number instead
// of a character. Its low bits count quarter turns and 0x80 is the flip: 0x81 is one turn,
// flipped.
tEntry Entry(const tSolvedNetworkCell& cell)
{
    return {cell.mPieceId, cell.mRotationFlip, cell.mCellKey};
}

std::vector<tEntry> Entries(const std::vector<tSolvedNetworkCell>& cells)
{
    std::vector<tEntry> entries;
    for (const tSolvedNetworkCell& cell : cells)
        entries.push_back(Entry(cell));
    return entries;
}

// Solver tests that build cells by hand instead of going through a real drag. The helpers act on
// the current mSolver, so cells made before a call to MakeSolver are gone once its result is
// assigned.
class NetworkRuleSolvingTest : public NetworkToolFixture
{
protected:
    // The tests overwrite network classes and allowed overrides in the static type table, so both
    // are copied for every type before a test body can touch them.
    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            mSavedClasses[type] = cVQMNetworkTool::sNetworkTypeInfo[type].mNetworkClass;
            mSavedOverrides[type] = cVQMNetworkTool::sNetworkTypeInfo[type].mAllowedOverrides;
        }
        mSolver = MakeSolver(kRoad);
    }
    // The solver goes first because it points at the fixture's terrain, which the base class may
    // tear down. The static tables are then put back or emptied; a conflict or verify rule left
    // behind would change the pieces chosen in later tests.
    void TearDown() override
    {
        mSolver = nullptr;
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            cVQMNetworkTool::sNetworkTypeInfo[type].mNetworkClass = mSavedClasses[type];
            cVQMNetworkTool::sNetworkTypeInfo[type].mAllowedOverrides = mSavedOverrides[type];
        }
        cVQMNetworkTypeInfo::sTileConflictRules.clear();
        cVQMNetworkTypeInfo::sTilePatternVerifyRules.clear();
        cVQMNetworkTool::sAllMixedTypeSolutions.clear();
        NetworkToolFixture::TearDown();
    }

    // Gives a tool the city size and terrain directly. Table-driven tests call this for every row,
    // so that solved cells and leftover keys of one row cannot leak into the next.
    cJXAutoRefCount<cSolvingTool> MakeSolver(eType type)
    {
        cJXAutoRefCount<cSolvingTool> tool(new cSolvingTool(type));
        tool->mCellCountX = mCity.CellCountX();
        tool->mCellCountZ = mCity.CellCountZ();
        tool->mpTerrain = &mTerrain;
        return tool;
    }

    // A record of one type's edges; step -1 is outside the drag.
    cVQMNetworkCellInfo& Cell(uint32 x, uint32 z, eType type, uint32 word, int32 step = -1)
    {
        // The last argument and mDragStep both come from step, so a cell cannot be marked as
        // dragged without a step number. Calling Cell again for the same place overwrites that
        // type's word, which is how a test swaps one cell of a finished drag.
        cVQMNetworkCellInfo& cell = mSolver->AddCell(x, z, kFlagForNetworkType[type], step >= 0);
        cell.mDragStep = step;
        cell.mEdges[type].SetWord(word);
        // Writing a word into mEdges bypasses the combined edges, so these have to be rebuilt
        // before the solver reads the record.
        cell.RecomputeEdgesFromAllTypes();
        return cell;
    }
    // Adds a second type to a cell.
    static void AddType(cVQMNetworkCellInfo& cell, eType type, uint32 word)
    {
        // Flag and edge word are set together: the flags tell which types a cell holds, and the
        // word tells where that type runs.
        cell.mNetworkFlags |= kFlagForNetworkType[type];
        cell.mEdges[type].SetWord(word);
        cell.RecomputeEdgesFromAllTypes();
    }
    // The cell must already have a record, since the looked-up pointer is used directly.
    uint32 Word(uint32 x, uint32 z, eType type)
    {
        return mSolver->GetCellInfo(CellKey(x, z))->mEdges[type].GetWord();
    }
    // A fatal assertion leaves only the function it stands in, so after a bad rule text the test
    // itself carries on without the evaluator. Evaluators are appended, so a second call for a
    // type adds to its rules.
    static void AddRules(eType type, const std::string& text)
    {
        auto evaluator = std::make_unique<cVQMTileEvaluator>();
        ASSERT_TRUE(AddRuleText(*evaluator, text));
        cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.push_back(std::move(evaluator));
    }
    // Straight road cells along x at z = 2, one per step; steps past the
    // city's width go on in the row at z = 4.
    void StraightRoadDrag(int32 steps)
    {
        mSolver->mValidStepCount = steps;
        for (int32 step = 0; step < steps; ++step)
        {
            const VQMPoint<uint32> at = StepCell(step);
            Cell(at.x, at.z, kRoad, kAlongX, step);
            mSolver->mCellsToSolve.insert(CellKey(at.x, at.z));
        }
    }
    // Eight steps fill a row and the next row lies two cells further on: step 7 is (7, 2), step 8
    // is (0, 4) and step 9 is (1, 4). The empty row between keeps the two runs from being
    // neighbours.
    static VQMPoint<uint32> StepCell(int32 step) { return {uint32(step % 8), uint32(2 + 2 * (step / 8))}; }
    // The rule is stored under piece A, the key by which candidates are later looked up with
    // equal_range. Passing 0 for both new pieces states that the pair is forbidden.
    static void AddConflictRule(uint32 pieceA, uint8 rotA, uint32 pieceB, uint8 rotB, uint32 newA,
                                uint8 newRotA, uint32 newB, uint8 newRotB)
    {
        cVQMNetworkTypeInfo::sTileConflictRules.emplace(
            pieceA, cVQMNetworkTileConflictRule{pieceA, rotA, pieceB, rotB, newA, newRotA, newB, newRotB});
    }
    // Sets the solved cells as if the rules had chosen them.
    void Solved(const std::vector<tSolvedNetworkCell>& cells)
    {
        mSolver->mSolvedCells = cells;
        for (size_t index = 0; index < cells.size(); ++index)
            mSolver->GetCellInfo(cells[index].mCellKey)->mSolvedCellIndex = int32(index);
    }

    // Replaced by many tests halfway through; references to cells of the former solver must not be
    // used after that.
    cJXAutoRefCount<cSolvingTool> mSolver;
    int32 mSavedClasses[kNetworkTypeCount] = {};
    uint32 mSavedOverrides[kNetworkTypeCount] = {};
};

TEST_F(NetworkRuleSolvingTest, DragAndWhatItsEdgesReachWithinFourCellsAreSolved)
{
    // A road along z = 5 from x = 0 to 7; the drag is its first cell.
    for (uint32 x = 0; x < 8; ++x)
        Cell(x, 5, kRoad, kAlongX);
    // The valid step count is cut to one after the drag is set up, so the spread starts from (0,
    // 5) alone and the remaining road cells can only be reached through its edges.
    mSolver->DragAlongX(3, 5);
    mSolver->mValidStepCount = 1;
    Cell(0, 5, kRoad, kAlongX, 0);
    // An immovable and a tunnel cell end the spread along z = 1.
    Cell(0, 1, kRoad, 0x00020202);
    Cell(1, 1, kRoad, kAlongX).mbInTunnel = true;
    Cell(0, 0, kRoad, kAlongZ).mbImmovable = true;
    mSolver->AddEdgesToTile(0, 1, 0, kRoad, 0, 0);
    mSolver->AddEdgesToTile(7, 7, 0, kRoad, 0, 0); // no record
    mSolver->AddEdgesToTile(9, 1, 0, kRoad, 0, 0); // outside the city

    mSolver->BuildSetOfCellsToBeSolved();
    // From (0, 5) the road reaches x = 1 to 4, four cells away, and x = 5 is one too far. Cell (0,
    // 1) comes in through its added edges, but spreads no further: its word 0x00020202 leads out
    // of the city at -x, to the immovable cell at -z and to the tunnel cell at +x.
    EXPECT_EQ(Sorted(mSolver->mCellsToSolve),
              (std::set<uint32>{CellKey(0, 1), CellKey(0, 5), CellKey(1, 5), CellKey(2, 5), CellKey(3, 5),
                                CellKey(4, 5)}));
    // The flag on the record has to agree with the key set, on both sides of the four-cell limit.
    EXPECT_TRUE(mSolver->GetCellInfo(CellKey(4, 5))->mbToBeSolved);
    EXPECT_FALSE(mSolver->GetCellInfo(CellKey(5, 5))->mbToBeSolved);

    // An immovable dragged cell is never solved.
    mSolver->mCellsToSolve.clear();
    mSolver->GetCellInfo(CellKey(0, 5))->mbImmovable = true;
    // Without this the added edges at (0, 1) would put that cell back into the set, and an empty
    // result could not show that the immovable cell was skipped.
    mSolver->mAdditionalDraws.clear();
    mSolver->BuildSetOfCellsToBeSolved();
    EXPECT_TRUE(mSolver->mCellsToSolve.empty());
}

// An edge byte holds the major type in its low three bits and the minor type above them: 0x0B is 1
// * 8 + 3, minor 1 of major 3. Subtypes are assigned before the rules are tried, so the words
// change even though no rule exists to place a piece.
TEST_F(NetworkRuleSolvingTest, StraightRoadOverADiagonalKeepsOnlyDiagonalsTowardPlainDiagonals)
{
    cVQMNetworkTool::sNetworkTypeInfo[kRoad].mNetworkClass = 1;
    // The crossing cell: straight along x, diagonal edges on -z (3) and +z (1).
    Cell(3, 3, kRoad, 0x01020302, 0);
    Cell(3, 2, kRoad, 0x03010000); // a plain diagonal
    Cell(3, 4, kRoad, 0x00020301); // a diagonal with a straight edge
    mSolver->mValidStepCount = 1;
    mSolver->mCellsToSolve.insert(CellKey(3, 3));

    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 0) << "no rules: the cell stays unsolved";
    EXPECT_EQ(Word(3, 3, kRoad), 0x02020B02u) << "minor type 1 toward the plain diagonal, straight elsewhere";
    // The shared edge is kept equal from both sides: -z of the crossing cell is byte 1 and +z of
    // this neighbour is byte 3, and both become 0x0B.
    EXPECT_EQ(Word(3, 2, kRoad), 0x0B010000u);
    // The neighbour at +z also has a straight edge, so it is no plain diagonal. Its byte 1 becomes
    // the straight type 2, as does byte 3 of the crossing cell.
    EXPECT_EQ(Word(3, 4, kRoad), 0x00020201u);
    // The combined edges have to follow the changed type word, or later steps would read the old
    // diagonals.
    EXPECT_EQ(mSolver->GetCellInfo(CellKey(3, 3))->mAllEdges.GetWord(), 0x02020B02u);
}

TEST_F(NetworkRuleSolvingTest, DiagonalsRunningOnToPlainDiagonalsKeepTheirEdges)
{
    // Class 1 selects the treatment in which a straight run wins over a diagonal that crosses it;
    // the rail test uses class 2 for the other set of subtypes.
    cVQMNetworkTool::sNetworkTypeInfo[kRoad].mNetworkClass = 1;
    // A diagonal through -x and -z of a cell that also runs straight to +z;
    // toward -x it passes one more crossing before a plain diagonal.
    for (const bool plainAtTheEnd : {true, false})
    {
        mSolver = MakeSolver(kRoad);
        Cell(3, 3, kRoad, 0x02000301, 0);
        Cell(3, 2, kRoad, 0x03010000);
        Cell(2, 3, kRoad, 0x03010002);
        if (plainAtTheEnd)
            Cell(2, 4, kRoad, 0x00000301);
        mSolver->mCellsToSolve.insert(CellKey(3, 3));
        mSolver->mValidStepCount = 1;
        mSolver->SolveNetwork(kRoad, false);
        // With a plain diagonal at (2, 4) the run through (2, 3) is accepted and nothing changes.
        // Without it the -x edge turns straight, 0x01 to 0x02, and the -z edge toward the plain
        // diagonal at (3, 2) gets minor type 1, 0x03 to 0x0B.
        EXPECT_EQ(Word(3, 3, kRoad), plainAtTheEnd ? 0x02000301u : 0x02000B02u);
        // Only byte 2, the edge shared with (3, 3), follows that change; the diagonal at +z stays
        // as it was.
        EXPECT_EQ(Word(2, 3, kRoad), plainAtTheEnd ? 0x03010002u : 0x03020002u);
    }
}

TEST_F(NetworkRuleSolvingTest, SubtypesThatWouldChangeAnImmovableCellLeaveTheCellUnsolved)
{
    cVQMNetworkTool::sNetworkTypeInfo[kRoad].mNetworkClass = 1;
    // A line starting with 1 lists the edge types to match in the order -x, -z, +x, +z, and the
    // line starting with 3 names the piece to place. The first rule fits the word 0x00020302 as it
    // stands, so a missing rule cannot be the reason why the cell stays unsolved.
    AddRules(kRoad, "#plain\n1,2,3,2,0\n3,0,0x100,0,0\n1,2,13,2,0\n3,0,0x101,0,0\n");
    Cell(3, 3, kRoad, 0x00020302, 4);
    Cell(3, 2, kRoad, 0x03010000).mbImmovable = true;
    mSolver->mValidStepCount = 10;
    mSolver->mCellsToSolve.insert(CellKey(3, 3));

    // The cell carries step 4, so the buildable length ends there although ten steps were valid.
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 4);
    EXPECT_TRUE(mSolver->mSolvedCells.empty());
    EXPECT_EQ(Sorted(mSolver->mCellsToSolve), std::set<uint32>{CellKey(3, 3)});
}

// The subtypes depend on the whole word of the cell. Read as minor * 8 + major, 0x12 is minor 2 of
// type 2, 0x1A is minor 3 of type 2, and 0x09 is minor 1 of type 1.
TEST_F(NetworkRuleSolvingTest, ComplexSubtypesFollowTheEdgesBesideAndOpposite)
{
    cVQMNetworkTool::sNetworkTypeInfo[kRail].mNetworkClass = 2;
    struct Case
    {
        uint32 word;
        uint32 expected;
    };
    for (const Case& c : {
             // Straight on +x, nothing opposite, major type 1 on -z: minor 2.
             Case{0x00020100, 0x00120100},
             // A plain straight keeps no subtype.
             Case{kAlongX, kAlongX},
             // Straight both ways with major type 1 on -z: minor 3 on +x.
             Case{0x00020102, 0x001A0102},
             // A diagonal opposite a straight edge: minor 1.
             Case{0x00020001, 0x00020009},
             // A plain diagonal keeps none.
             Case{0x00000301, 0x00000301},
         })
    {
        mSolver = MakeSolver(kRail);
        Cell(3, 3, kRail, c.word, 0);
        mSolver->mCellsToSolve.insert(CellKey(3, 3));
        mSolver->mValidStepCount = 1;
        mSolver->SolveNetwork(kRail, false);
        // No rail rules are loaded, so the return value is of no interest here; the words are
        // settled before piece selection and can be checked alone.
        EXPECT_EQ(Word(3, 3, kRail), c.expected) << std::hex << c.word;
    }

    // The neighbour across a subtyped edge takes the same byte.
    mSolver = MakeSolver(kRail);
    Cell(3, 3, kRail, 0x00020100, 0);
    Cell(4, 3, kRail, kAlongX);
    mSolver->mCellsToSolve.insert(CellKey(3, 3));
    mSolver->SolveNetwork(kRail, false);
    // The +x edge of (3, 3) is the -x edge of (4, 3), so 0x12 lands in byte 0 there, while that
    // cell's own far edge keeps 0x02.
    EXPECT_EQ(Word(4, 3, kRail), 0x00020012u);
}

TEST_F(NetworkRuleSolvingTest, CellsOfSeveralTypesGiveWayOrComeFromTheTwoTypeTables)
{
    // Each of the two types may override the other, which gives them equal priority and leaves the
    // decision to the preferred type passed to SolveNetwork.
    cVQMNetworkTool::sNetworkTypeInfo[kRoad].mAllowedOverrides = kFlagForNetworkType[kOneWayRoad];
    cVQMNetworkTool::sNetworkTypeInfo[kOneWayRoad].mAllowedOverrides = kFlagForNetworkType[kRoad];
    // The outer key is the pair of types, the inner key their edge words in the same order, and
    // the value a piece with its rotation-and-flip byte. The lookup uses the words left after
    // trimming: the street entry holds 0x02000000 although its test cell starts with 0x02020002.
    cVQMNetworkTool::sAllMixedTypeSolutions[{kRoad, kHighway}][{0x02020002, kAlongX}] = {0x700, 0x81};
    cVQMNetworkTool::sAllMixedTypeSolutions[{kRoad, kStreet}][{kAlongX, 0x02000000}] = {0x710, 0x02};
    cVQMNetworkTool::sAllMixedTypeSolutions[{kRoad, kRail}][{kAlongX, kAlongZ}] = {0x720, 0x01};
    struct Case
    {
        const char* name;
        std::vector<std::pair<eType, uint32>> types;
        int preferred;
        bool overrideAllowed;
        uint32 flagsAfter;
        std::vector<std::pair<eType, uint32>> wordsAfter;
        uint8 oneWayAfter;
        uint32 piece;
    };
    const uint32 road = kFlagForNetworkType[kRoad], oneWay = kFlagForNetworkType[kOneWayRoad];
    for (const Case& c : {
             Case{"a one-way road under a road becomes road",
                  {{kRoad, kAlongX}, {kOneWayRoad, kAlongX}},
                  kRoad,
                  true,
                  road,
                  {{kOneWayRoad, 0}},
                  0x00,
                  0},
             Case{"the preferred type wins equal priorities",
                  {{kRoad, kAlongX}, {kOneWayRoad, kAlongX}},
                  kOneWayRoad,
                  true,
                  oneWay,
                  {{kRoad, 0}, {kOneWayRoad, kAlongX}},
                  0x55,
                  0},
             Case{"without the override both stay",
                  {{kRoad, kAlongX}, {kOneWayRoad, kAlongX}},
                  kRoad,
                  false,
                  road | oneWay,
                  {{kOneWayRoad, kAlongX}},
                  0x55,
                  0},
             Case{"a crossing one-way road loses its directions on the road's edges",
                  {{kRoad, kAlongX}, {kOneWayRoad, kAlongZ}},
                  kRoad,
                  true,
                  road | oneWay,
                  {{kOneWayRoad, kAlongZ}},
                  0x44,
                  0},
             Case{"highway and road: different classes, nothing trimmed",
                  {{kRoad, 0x02020002}, {kHighway, kAlongX}},
                  kRoad,
                  true,
                  road | kFlagForNetworkType[kHighway],
                  {{kRoad, 0x02020002}},
                  0x04,
                  0x700},
             Case{"a street's edges on the road are trimmed",
                  {{kRoad, kAlongX}, {kStreet, 0x02020002}},
                  kRoad,
                  true,
                  road | kFlagForNetworkType[kStreet],
                  {{kStreet, 0x02000000}},
                  0x04,
                  0x710},
             Case{"of three types the covered one goes first",
                  {{kRoad, kAlongX}, {kRail, kAlongZ}, {kStreet, kAlongX}},
                  kRoad,
                  true,
                  road | kFlagForNetworkType[kRail],
                  {{kStreet, 0}},
                  0x44,
                  0x720},
         })
    {
        // Only the road's permission is switched. The one-way road may still override the road in
        // every row, so the row without the override also shows that this permission does not
        // count while the road is preferred.
        cVQMNetworkTool::sNetworkTypeInfo[kRoad].mAllowedOverrides =
            c.overrideAllowed ? kFlagForNetworkType[kOneWayRoad] : 0;
        mSolver = MakeSolver(kRoad);
        cVQMNetworkCellInfo& cell = Cell(2, 2, c.types[0].first, c.types[0].second, 0);
        for (size_t i = 1; i < c.types.size(); ++i)
            AddType(cell, c.types[i].first, c.types[i].second);
        // Two bits per edge, here 01 for all four. A road along x clears the pairs of edges 0 and
        // 2, which leaves 0x44; a road on edges 0, 2 and 3 leaves only edge 1, 0x04. If the
        // one-way type is removed altogether, all directions go.
        cell.mOneWayDirections = 0x55;
        mSolver->mCellsToSolve.insert(CellKey(2, 2));
        mSolver->mValidStepCount = 1;
        const uint32 flagsBefore = cell.mNetworkFlags;

        mSolver->SolveNetwork(c.preferred, false);
        EXPECT_EQ(cell.mNetworkFlags, c.flagsAfter) << c.name;
        for (const auto& [type, word] : c.wordsAfter)
            EXPECT_EQ(cell.mEdges[type].GetWord(), word) << c.name << ", type " << type;
        EXPECT_EQ(cell.mOneWayDirections, c.oneWayAfter) << c.name;
        // Rows without a piece end unsolved: the cell is left with a single type that has no
        // rules, or with a pair of types that has no table entry.
        if (c.piece)
        {
            ASSERT_EQ(mSolver->mSolvedCells.size(), 1u) << c.name;
            EXPECT_EQ(mSolver->mSolvedCells[0].mPieceId, c.piece) << c.name;
            EXPECT_EQ(cell.mSolvedCellIndex, 0) << c.name;
            ASSERT_EQ(mSolver->mPotentialIntersections.size(), 1u) << c.name;
            // In the two-type rows that reach this point both types stay, so the flags before and
            // after are the same. In the three-type row the street is already gone when the
            // intersection is recorded, and only road and rail remain.
            EXPECT_EQ(mSolver->mPotentialIntersections[0].mNetworkFlags,
                      c.types.size() == 2 ? flagsBefore : c.flagsAfter)
                << c.name;
            EXPECT_TRUE(mSolver->mCellsToSolve.empty()) << c.name;
        }
        else
            EXPECT_TRUE(mSolver->mSolvedCells.empty()) << c.name;
    }
}

TEST_F(NetworkRuleSolvingTest, ARuleThatPlacesTwoPiecesSolvesBothCellsAtOnce)
{
    // Straight cells solve as a pair: this one and the next along +x.
    AddRules(kRoad, "#plain\n1,2,0,2,0\n3,0,0x100,0,0\n3,5,0x101,1,1\n");
    // Four cells of the same word, where the rule for the first of a pair also settles the second.
    // The second must then be skipped, or it would start a pair of its own.
    StraightRoadDrag(4);
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 4);
    // Position 5 in the rule text is the cell across +x, and its trailing 1,1 is one turn and a
    // flip, hence 0x81. Steps 0 and 2 match the rule; steps 1 and 3 are filled by it.
    EXPECT_EQ(Entries(mSolver->mSolvedCells), Entries({{0x100, 0x00, CellKey(0, 2)},
                                                       {0x101, 0x81, CellKey(1, 2)},
                                                       {0x100, 0x00, CellKey(2, 2)},
                                                       {0x101, 0x81, CellKey(3, 2)}}));
    EXPECT_EQ(mSolver->GetCellInfo(CellKey(3, 2))->mSolvedCellIndex, 3);

    // A rule of another type's cells or a cell of two types is not used.
    mSolver = MakeSolver(kRoad);
    StraightRoadDrag(2);
    AddType(*mSolver->GetCellInfo(CellKey(1, 2)), kHighway, kAlongX);
    // The single-type rule may not write its second piece into the mixed cell, and it is not
    // applied by halves, so already step 0 is unsolved.
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 0) << "the first cell's pair partner holds a highway";
}

TEST_F(NetworkRuleSolvingTest, TheBuildableStepsEndAtTheFirstUnsolvedCell)
{
    AddRules(kRoad, "#plain\n1,2,0,2,0\n3,0,0x100,0,0\n");
    struct Case
    {
        const char* name;
        int32 deadEndStep;
        bool strayCell;
        int expected;
    };
    // An unsolved drag cell cuts the result to its step number. An unsolved cell without a step
    // cannot name a place to cut, so the result drops by one, 10 to 9, to show that the full drag
    // cannot be built. When both happen the smaller value, 3, counts.
    for (const Case& c : {Case{"all solved", -1, false, 10}, Case{"step 3 unsolved", 3, false, 3},
                          Case{"a cell outside the drag unsolved", -1, true, 9}, Case{"both", 3, true, 3}})
    {
        mSolver = MakeSolver(kRoad);
        StraightRoadDrag(10);
        // Overwrites the straight word of that step; its key is already in the set from the drag.
        if (c.deadEndStep >= 0)
            Cell(uint32(c.deadEndStep), 2, kRoad, kDeadEndX, c.deadEndStep);
        if (c.strayCell)
        {
            Cell(5, 6, kRoad, kDeadEndX);
            mSolver->mCellsToSolve.insert(CellKey(5, 6));
        }
        EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), c.expected) << c.name;
    }
}

TEST_F(NetworkRuleSolvingTest, ConnectionNodesTakeOnlyTheEdgesTheirPieceAllows)
{
    AddRules(kRoad, "#plain\n1,2,0,2,0\n3,0,0x100,0,0\n");
    struct Case
    {
        const char* name;
        uint32 required;
        uint32 allowed;
        uint32 pieceTypes;
        bool solved;
    };
    // The cell is straight along x in every row. The required edges must all be present in it, and
    // it may have no edge outside the allowed ones. In the last row the edges fit, so only the
    // type flags of the piece can turn the cell down.
    for (const Case& c : {Case{"required and allowed", 0x00000002, kAlongX, 0x0001, true},
                          Case{"a required edge missing", 0x02000000, 0x02020002, 0x0001, false},
                          Case{"an edge not allowed", 0, 0x00000002, 0x0001, false},
                          Case{"the piece of other types", 0, kAlongX, 0x0003, false}})
    {
        mSolver = MakeSolver(kRoad);
        StraightRoadDrag(1);
        Piece node = MakePieceInCell(0, 2);
        node->SetNetworkFlag(c.pieceTypes);
        node->SetConnectionNodeEdgeTypes(c.required, c.allowed);
        // The node's limits are read from the occupying piece, so the record needs both the flag
        // and the occupant.
        cVQMNetworkCellInfo* cell = mSolver->GetCellInfo(CellKey(0, 2));
        cell->mbConnectionNode = true;
        cell->mpOccupant = node;
        EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), c.solved ? 1 : 0) << c.name;
    }
}

// A rule is written once, with B across edge 2, and has to serve all other positions. Turning the
// pair by n adds n to the direction and to all rotations, modulo 4: half a turn puts B at edge 0,
// makes new A 1 + 2 = 3 and new B 3 + 2 = 5, which wraps to 1.
TEST_F(NetworkRuleSolvingTest, ConflictRulesMatchPairsTurnedAndMirrored)
{
    AddConflictRule(0x100, 0x00, 0x200, 0x00, 0x101, 0x01, 0x201, 0x03);
    // Piece 0 stands for a neighbour whose turn does not matter. Piece A still has to match in its
    // rotation.
    AddConflictRule(0x300, 0x00, 0x000, 0x00, 0x301, 0x02, 0x000, 0x00);
    AddConflictRule(0x400, 0x00, 0x200, 0x01, 0x000, 0x00, 0x000, 0x00);
    struct Case
    {
        const char* name;
        tSolvedNetworkCell a, b;
        int direction;
        cSolvingTool::ePatchResult result;
        tSolvedNetworkCell patchedA, patchedB;
    };
    for (const Case& c : {
             Case{"as written, B across edge 2",
                  {0x100, 0x00},
                  {0x200, 0x00},
                  2,
                  cSolvingTool::kPatched,
                  {0x101, 0x01},
                  {0x201, 0x03}},
             Case{"the pair turned half way, B across edge 0",
                  {0x100, 0x02},
                  {0x200, 0x02},
                  0,
                  cSolvingTool::kPatched,
                  {0x101, 0x03},
                  {0x201, 0x01}},
             Case{"the pair turned a quarter, B across edge 3",
                  {0x100, 0x01},
                  {0x200, 0x01},
                  3,
                  cSolvingTool::kPatched,
                  {0x101, 0x02},
                  {0x201, 0x00}},
             Case{"the mirror image across the pair's line",
                  {0x100, 0x82},
                  {0x200, 0x82},
                  2,
                  cSolvingTool::kPatched,
                  {0x101, 0x83},
                  {0x201, 0x81}},
             Case{"B turned otherwise",
                  {0x100, 0x00},
                  {0x200, 0x01},
                  2,
                  cSolvingTool::kNoPatch,
                  {0x100, 0x00},
                  {0x200, 0x01}},
             Case{"A flipped alone",
                  {0x100, 0x80},
                  {0x200, 0x00},
                  2,
                  cSolvingTool::kNoPatch,
                  {0x100, 0x80},
                  {0x200, 0x00}},
             Case{"piece 0 matches in any turn",
                  {0x300, 0x00},
                  {0x000, 0x03},
                  2,
                  cSolvingTool::kPatched,
                  {0x301, 0x02},
                  {0x000, 0x00}},
             Case{"a forbidden pair",
                  {0x400, 0x00},
                  {0x200, 0x01},
                  2,
                  cSolvingTool::kForbiddenPair,
                  {0x400, 0x00},
                  {0x200, 0x01}},
         })
    {
        tSolvedNetworkCell a = c.a, b = c.b;
        const auto& rules = cVQMNetworkTypeInfo::sTileConflictRules;
        // PatchTilePair changes a and b in place, so copies of the row are passed. When no rule
        // fits, or when the pair is forbidden, both must come back unchanged.
        EXPECT_EQ(cSolvingTool::PatchTilePair(rules.equal_range(a.mPieceId), a, b, c.direction), c.result)
            << c.name;
        EXPECT_EQ(Entry(a), Entry(c.patchedA)) << c.name;
        EXPECT_EQ(Entry(b), Entry(c.patchedB)) << c.name;
    }
}

TEST_F(NetworkRuleSolvingTest, ConflictRulesPatchSolvedAndPlacedNeighbours)
{
    AddConflictRule(0x100, 0x00, 0x200, 0x00, 0x101, 0x00, 0x201, 0x00);
    // The new piece meets the next rule at once.
    AddConflictRule(0x101, 0x00, 0x201, 0x00, 0x102, 0x00, 0x202, 0x00);
    Cell(2, 2, kRoad, kAlongX, 0);
    Cell(3, 2, kRoad, kAlongX, 1);
    Solved({{0x100, 0x00, CellKey(2, 2)}, {0x200, 0x00, CellKey(3, 2)}});
    // One call has to run until no rule fits any more: 0x100 beside 0x200 becomes 0x101 beside
    // 0x201, and that pair in turn becomes 0x102 beside 0x202.
    EXPECT_TRUE(mSolver->AdjustTileSubsets(mSolver->mSolvedCells, false));
    EXPECT_EQ(Entries(mSolver->mSolvedCells),
              Entries({{0x102, 0x00, CellKey(2, 2)}, {0x202, 0x00, CellKey(3, 2)}}));

    // A placed piece that a rule replaces becomes a solved cell of its own.
    mSolver = MakeSolver(kRoad);
    Cell(2, 2, kRoad, kAlongX, 0);
    Piece placed = MakePieceInCell(3, 2);
    placed->SetQuadDraw(0x200, 0x00);
    // This cell is outside the drag and has no solved piece, so the solver takes the piece to
    // compare from the occupant.
    Cell(3, 2, kRoad, kAlongX).mpOccupant = placed;
    Solved({{0x100, 0x00, CellKey(2, 2)}});
    EXPECT_TRUE(mSolver->AdjustTileSubsets(mSolver->mSolvedCells, false));
    EXPECT_EQ(Entries(mSolver->mSolvedCells),
              Entries({{0x102, 0x00, CellKey(2, 2)}, {0x202, 0x00, CellKey(3, 2)}}));
    // The replacement is appended to mSolvedCells, so the list passed in can grow during the call
    // and the neighbour's record has to receive the new index.
    EXPECT_EQ(mSolver->GetCellInfo(CellKey(3, 2))->mSolvedCellIndex, 1);
    EXPECT_EQ(placed->PieceId(), 0x200u) << "the placed piece itself is not touched";
}

TEST_F(NetworkRuleSolvingTest, ImmovableNeighboursMeetTheRulesAsPieceZeroAndKeepTheirPiece)
{
    // New piece B, 0x999, is there to be ignored: the immovable side must not be replaced, while
    // the change of A to 0x105 still applies.
    AddConflictRule(0x100, 0x00, 0x000, 0x00, 0x105, 0x00, 0x999, 0x00);
    Cell(2, 2, kRoad, kAlongX, 0);
    Piece bridge = MakePieceInCell(3, 2);
    bridge->SetQuadDraw(0x200, 0x01);
    cVQMNetworkCellInfo& fixed = Cell(3, 2, kRoad, kAlongX);
    fixed.mpOccupant = bridge;
    fixed.mbImmovable = true;
    Solved({{0x100, 0x00, CellKey(2, 2)}});
    EXPECT_TRUE(mSolver->AdjustTileSubsets(mSolver->mSolvedCells, false));
    EXPECT_EQ(Entries(mSolver->mSolvedCells), Entries({{0x105, 0x00, CellKey(2, 2)}}));
    // No solved cell may be made for the fixed neighbour; -1 means that its record points at none.
    EXPECT_EQ(fixed.mSolvedCellIndex, -1);
}

TEST_F(NetworkRuleSolvingTest, ForbiddenPairsAndEndlessPatchingFailTheSolution)
{
    AddRules(kRoad, "#plain\n1,2,0,2,0\n3,0,0x100,0,0\n1,0,0,2,0\n3,0,0x200,0,0\n1,2,0,0,0\n3,0,0x300,0,0\n");
    // Solving consumes the key set and changes the cells, so each attempt starts from a new
    // solver. The conflict rules are static and carry over. The four cells get the pieces 0x200,
    // 0x100, 0x100 and 0x300.
    const auto drag = [this]
    {
        mSolver = MakeSolver(kRoad);
        mSolver->mValidStepCount = 10;
        // Steps 4 to 7: a dead end, two straights, a dead end.
        Cell(4, 2, kRoad, 0x00020000, 4);
        Cell(5, 2, kRoad, kAlongX, 5);
        Cell(6, 2, kRoad, kAlongX, 6);
        Cell(7, 2, kRoad, kDeadEndX, 7);
        for (uint32 x = 4; x < 8; ++x)
            mSolver->mCellsToSolve.insert(CellKey(x, 2));
    };
    drag();
    // Steps without any cell to solve, here 0 to 3 and 8 to 9, do not shorten the result.
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 10) << "no conflict rules";

    // Piece 0x100 may not have 0x300 at its +x side.
    AddConflictRule(0x100, 0x00, 0x300, 0x00, 0, 0, 0, 0);
    drag();
    // The pair at steps 6 and 7 is forbidden. Without partial solving this fails the solution as a
    // whole, which costs one step of the ten instead of cutting at step 6.
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 9);
    drag();
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, true), 6) << "with partial solving the offending cell goes back";
    EXPECT_EQ(Sorted(mSolver->mCellsToSolve), std::set<uint32>{CellKey(6, 2)});
    ASSERT_EQ(mSolver->mSolvedCells.size(), 3u);
    // Taking the piece of step 6 out of the list shifts the one behind it from index 3 to 2. A
    // record still holding 3 would point past the end of the three remaining entries.
    EXPECT_EQ(mSolver->GetCellInfo(CellKey(7, 2))->mSolvedCellIndex, 2) << "later indices move down";
    EXPECT_EQ(mSolver->mSolvedCells[2].mCellKey, CellKey(7, 2));

    // Two rules that undo each other run out of patches instead of looping.
    cVQMNetworkTypeInfo::sTileConflictRules.clear();
    AddConflictRule(0x100, 0x00, 0x100, 0x00, 0x110, 0x00, 0x110, 0x00);
    AddConflictRule(0x110, 0x00, 0x110, 0x00, 0x100, 0x00, 0x100, 0x00);
    drag();
    // The straights at steps 5 and 6 would switch between 0x100 and 0x110 for ever, so the number
    // of patches has to be limited; reaching the limit counts as a failed solution.
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 9);
}

TEST_F(NetworkRuleSolvingTest, VerifiersSendBackPiecesWithoutTheirNeighbours)
{
    // Piece 0x100 needs piece 0x200 at position 5 (+x), turned like itself.
    cVQMNetworkTypeInfo::sTilePatternVerifyRules.emplace(
        0x100u, std::vector<cVQMNetworkTileVerificationEntry>{{0x200, 0x00, 5}});
    struct Case
    {
        const char* name;
        uint8 rotation;
        uint32 nx, nz;
        uint8 neighborRotation;
        bool verified;
    };
    // The position turns with the piece: +x becomes +z after one turn and -x after two, and a flip
    // also moves it to -x. The neighbour's rotation-and-flip byte has to turn along, so the right
    // piece in the right place fails when it is turned or flipped differently.
    for (const Case& c : {Case{"unturned, neighbour at +x", 0x00, 3, 2, 0x00, true},
                          Case{"neighbour turned otherwise", 0x00, 3, 2, 0x01, false},
                          Case{"turned once, the neighbour at +z", 0x01, 2, 3, 0x01, true},
                          Case{"turned once, nothing at +z", 0x01, 3, 2, 0x01, false},
                          Case{"turned twice, neighbour at -x", 0x02, 1, 2, 0x02, true},
                          Case{"flipped, neighbour at -x", 0x80, 1, 2, 0x80, true},
                          Case{"flipped neighbour of an unflipped piece", 0x00, 3, 2, 0x80, false}})
    {
        mSolver = MakeSolver(kRoad);
        Cell(2, 2, kRoad, kAlongX, 0);
        Cell(c.nx, c.nz, kRoad, kAlongX, 1);
        Solved({{0x100, c.rotation, CellKey(2, 2)}, {0x200, c.neighborRotation, CellKey(c.nx, c.nz)}});
        EXPECT_EQ(mSolver->VerifyTileSubsets(mSolver->mSolvedCells), c.verified) << c.name;
        // A piece that fails goes back to the cells to be solved, and only that piece; its
        // neighbour stays solved.
        EXPECT_EQ(mSolver->mCellsToSolve.count(CellKey(2, 2)), c.verified ? 0u : 1u) << c.name;
        // The failed piece was at index 0, so its removal moves the neighbour from 1 to 0.
        EXPECT_EQ(mSolver->GetCellInfo(CellKey(c.nx, c.nz))->mSolvedCellIndex, c.verified ? 1 : 0) << c.name;
    }

    // Through the whole solve: the unverified piece fails the solution.
    AddRules(kRoad, "#plain\n1,2,0,2,0\n3,0,0x100,0,0\n");
    mSolver = MakeSolver(kRoad);
    StraightRoadDrag(3);
    // No rule places 0x200, so all three pieces fail and their keys return to the set. The result
    // is still 3 - 1 = 2 and not 0, as with a forbidden pair when partial solving is off.
    EXPECT_EQ(mSolver->SolveNetwork(kRoad, false), 2);
    EXPECT_EQ(mSolver->mCellsToSolve.size(), 3u);
}
} // namespace
