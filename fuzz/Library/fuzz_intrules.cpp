// Arbitrary bytes as the intersection ini. Every rule read is turned,
// mirrored and tested at a few cells of a small city holding a handful of
// network cells. A rule turned four times keeps its cells, box and maps;
// its one-way direction stays one of the eight; its tile map stays whole.
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstddef>
#include <cstdint>

namespace fuzz_intrules
{
namespace
{
constexpr int kFuzzCityCells = 6;

// A network tool whose world cache is filled by hand, so rules can be tested without a real city.
class cFuzzIntersectionTool : public cVQMNetworkTool
{
public:
    cFuzzIntersectionTool() : cVQMNetworkTool(cIVQMNetworkManager::kHighway)
    {
        mCellCountX = mCellCountZ = kFuzzCityCells;
        // A road along x at z = 2 with a highway crossing it at x = 3.
        for (uint32 x = 0; x < uint32(kFuzzCityCells); ++x)
            AddCell(x, 2, cIVQMNetworkManager::kRoad, 0x00020002);
        AddCell(3, 1, cIVQMNetworkManager::kHighway, 0x02000200);
        cVQMNetworkCellInfo& crossing = AddCell(3, 2, cIVQMNetworkManager::kHighway, 0x02000200);
        crossing.mOneWayDirections = 0x44;
        crossing.mbIntersectionPiece = true;
    }

    // The flag is added with an or and only this type's edges are written, so a cell that already
    // carries another network keeps it.
    cVQMNetworkCellInfo& AddCell(uint32 x, uint32 z, eNetworkType type, uint32 edges)
    {
        cVQMNetworkCellInfo& cell = mWorldCache.CreateCell(cVQMNetworkCellInfo::MakeKey(x, z));
        cell.mX = x;
        cell.mZ = z;
        cell.mNetworkFlags |= kFlagForNetworkType[type];
        cell.mEdges[type].SetWord(edges);
        return cell;
    }
    size_t AdditionalDrawCount() const { return mAdditionalDraws.size(); }
};

// Leaves out the id and the links to other rules: it compares the geometry, maps and one-way
// direction that must come back after a full set of turns.
bool SameShape(const nVQMNetworks::cIntRule& a, const nVQMNetworks::cIntRule& b)
{
    return a.mPlacementCells == b.mPlacementCells && a.mOwnedCells == b.mOwnedCells && a.mMinX == b.mMinX &&
           a.mMinZ == b.mMinZ && a.mMaxX == b.mMaxX && a.mMaxZ == b.mMaxZ && a.mTileMap == b.mTileMap &&
           a.mTileMapWidth == b.mTileMapWidth && a.mConstraintMap == b.mConstraintMap &&
           a.mConstraintWidth == b.mConstraintWidth && a.mOneWayDir == b.mOneWayDir;
}

void CheckRule(const nVQMNetworks::cIntRule& rule, cFuzzIntersectionTool& tool)
{
    FuzzRequire(rule.mOneWayDir < 8);
    FuzzRequire(rule.mTileMapWidth >= 0);
    // Width zero is split off first, since a remainder by zero is undefined. Otherwise the map
    // must be whole rows: width 3 accepts 12 entries but not 13.
    FuzzRequire(rule.mTileMapWidth == 0 ? rule.mTileMap.empty()
                                        : rule.mTileMap.size() % size_t(rule.mTileMapWidth) == 0);
    // The answers are dropped here; the calls only have to complete for each owned cell.
    for (const VQMPoint<int>& cell : rule.mOwnedCells)
        rule.GetTileInfo(cell.x, cell.z);
    rule.GetTypeAtOrigin();
    // Visits x at -1, 1, 3 and 5 and z at 0, 2 and 4, so positions off the edge, on the road at
    // (1, 2) and on the crossing at (3, 2) are all tried.
    for (int x = -1; x <= kFuzzCityCells; x += 2)
        for (int z = 0; z < kFuzzCityCells; z += 2)
        {
            rule.IsWithinBounds(x, z, kFuzzCityCells, kFuzzCityCells);
            const int result = rule.Test(x, z, &tool);
            FuzzRequire(result >= 0 && result <= 2);
            // Run whatever Test answered, so completion must succeed even where the rule does not
            // match.
            FuzzRequire(rule.DoAutoComplete(x, z, &tool));
        }
}

void ExerciseRule(const nVQMNetworks::cIntRule& read, cFuzzIntersectionTool& tool)
{
    CheckRule(read, tool);
    nVQMNetworks::cIntRule turned = read;
    for (int turn = 0; turn < 4; ++turn)
    {
        turned.Rotate(1);
        CheckRule(turned, tool);
    }
    FuzzRequire(SameShape(turned, read));
    // Mirror, turn, mirror amounts to a turn the other way, and the last turn cancels it. With a
    // turn taking (x, z) to (-z, x), the cell (2, 1) goes to (1, 2), (-2, 1), (1, -2) and back to
    // (2, 1).
    turned.Transpose();
    CheckRule(turned, tool);
    turned.Rotate(1);
    turned.Transpose();
    turned.Rotate(1);
    FuzzRequire(SameShape(turned, read));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXIniFile ini{cJXString(file.Write(data, size).c_str())};
    cVQMNetworkTool::tIntersectionRules rules;
    cVQMNetworkTool::ReadHighwayIntersectionRules(ini, &rules);
    // Counted by reference, hence the heap and the AddRef and Release pair. One tool serves all
    // rules of an input, and the next input gets a new one.
    cFuzzIntersectionTool* tool = new cFuzzIntersectionTool;
    tool->AddRef();
    for (const auto& [id, rule] : rules)
    {
        FuzzRequire(rule.mID == id);
        // Each link must name a rule in this same set, so stepping through rotations or types
        // cannot lead to an absent id. A rule may link to itself.
        for (uint32 link : {rule.mPrevRotation, rule.mNextRotation, rule.mPrevType, rule.mNextType})
            FuzzRequire(rules.count(link) == 1);
        ExerciseRule(rule, *tool);
    }
    tool->Release();
    return 0;
}
} // namespace fuzz_intrules

QM_FUZZ_ENTRY(intrules)
