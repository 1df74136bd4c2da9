/*
 * Sets up a world in which the pipe and subway tools can lay pieces without the game: a city, a
 * terrain, an occupant manager and a network manager, reached through the WL pointers and through
 * the tool's own fields. A test gets a tool from MakeUndergroundTool, drags it along a row with
 * Drag, looks up the result with PieceAt and hands the tool back with ReleaseTool. Tiles are
 * solved with a short rule text that SetUp loads for both kinds. Runs that a tool passes to the
 * shared tools end in mRunTool, which notes them and builds nothing.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMNetworkTool.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Underground/cVQMPipeTool.h"
#include "VQMNetworks/Underground/cVQMSubwayTool.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"
#include "VQMNetworks/tests/Rules/TileRuleText.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A city of square 16 m cells that converts between positions and cells.
class cUndergroundTestCity : public cSizedCity
{
public:
    using cSizedCity::cSizedCity;

    // Rounds down, so positions left of or above the city get negative cells and fail
    // CellIsInBounds. It undoes both conversions below: cell 3 has its corner at 48 and its centre
    // at 56, and both lead back to 3.
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        cellX = int(std::floor(x / 16.0f));
        cellZ = int(std::floor(z / 16.0f));
    }
    void CellCornerToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = 16.0f * float(cellX);
        z = 16.0f * float(cellZ);
    }
    void CellCenterToPosition(int cellX, int cellZ, float& x, float& z) const override
    {
        x = 16.0f * float(cellX) + 8.0f;
        z = 16.0f * float(cellZ) + 8.0f;
    }
    bool CellIsInBounds(int cellX, int cellZ) const override
    {
        return cellX >= 0 && cellZ >= 0 && cellX < CellCountX() && cellZ < CellCountZ();
    }
};

// Heights by vertex of a grid of the given cells a side, with water in the
// cells a test lists.
class cUndergroundTestTerrain : public cShapingTerrain
{
public:
    // A row of cells has one vertex more than it has cells: 16 cells need 17.
    explicit cUndergroundTestTerrain(int cells) : mVerticesPerRow(cells + 1) {}

    // Counts row by row, so with 17 vertices a row (3, 2) is 2 * 17 + 3 = 37, and GetVertex takes
    // it apart again. This works for x from 0 to 16; x = 17 would already be the first vertex of
    // the next row.
    int Vertex(int x, int z) const { return z * mVerticesPerRow + x; }
    void SetVertex(int x, int z, float height) { mHeights[Vertex(x, z)] = height; }
    int GetVertIndex(int x, int z) const override { return Vertex(x, z); }
    void GetVertex(int index, int& x, int& z) const override
    {
        x = index % mVerticesPerRow;
        z = index / mVerticesPerRow;
    }
    float GetAltitudeAtVertex(int x, int z) const override { return GetAltitude(Vertex(x, z)); }
    void GetCellCornerAltitudes(uint32 x, uint32 z, float* out) const override
    {
        const int cx = int(x), cz = int(z);
        // The same corner order in which pieces take their heights: (x, z), (x, z + 1), (x + 1, z
        // + 1), (x + 1, z). The caller's array needs room for four values.
        const int corners[4][2] = {{cx, cz}, {cx, cz + 1}, {cx + 1, cz + 1}, {cx + 1, cz}};
        for (int corner = 0; corner < 4; ++corner)
            out[corner] = GetAltitude(Vertex(corners[corner][0], corners[corner][1]));
    }
    float MaxAllowedHeight() override { return 1000.0f; }
    bool CellHasWater(uint32 x, uint32 z) const override { return mWet.count({int(x), int(z)}) != 0; }

    std::set<std::pair<int, int>> mWet;

private:
    int mVerticesPerRow;
};

// Filed occupants, looked up by cell with or without a filter.
class cUndergroundTestOccupants : public cFiledOccupantManager
{
public:
    using cFiledOccupantManager::GetOccupantsByStandardCityCells;
    // The filed mark follows the city's own manager.
    bool InsertOccupant(cIVQMOccupant* occupant, uint32 extra) override
    {
        // Set before the base files the occupant, so it already counts as filed while it is being
        // inserted.
        occupant->SetFlag(cIVQMOccupant::kFlagFiled);
        return cFiledOccupantManager::InsertOccupant(occupant, extra);
    }
    bool RemoveOccupant(cIVQMOccupant* occupant, bool shutdown, uint32 extra) override
    {
        // Removal may give up the last other reference, and the occupant is still needed for the
        // shutdown below, so one is held until the end of the call.
        const cJXAutoRefCount<cIVQMOccupant> held(occupant);
        occupant->ClearFlag(cIVQMOccupant::kFlagFiled);
        cFiledOccupantManager::RemoveOccupant(occupant, shutdown, extra);
        if (shutdown)
            occupant->Shutdown();
        return true;
    }
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         cIVQMOccupantFilter* filter, uint32 maxCount) override
    {
        ilist<cIVQMOccupant*> all;
        // The cast picks the overload that takes a type; a plain 0 could also mean a null filter
        // and would be ambiguous. Here 0 asks for occupants of any type. The limit is handed to
        // this first lookup, so it applies before the filter does.
        GetOccupantsByStandardCityCells(all, min, max, uint32(0), maxCount);
        // Each entry arrives with a reference. A match passes it on to the caller's list, and the
        // rest are released here so that nothing leaks. Without a filter everything matches.
        for (cIVQMOccupant* occupant : all)
            if (!filter || filter->IsOccupantIncluded(occupant))
                list.push_back(occupant);
            else
                occupant->Release();
        return true;
    }
};

// An underground tool whose state a test sets up and reads.
template <class tKind> class cOpenUndergroundTool : public tKind
{
public:
    using tKind::mbPlaceForReal;
    using tKind::mbUsePieceDepth;
    using tKind::mCellCountX;
    using tKind::mCellCountZ;
    using tKind::mCreatedPreviewPieces;
    using tKind::mExistingPreviewPieces;
    using tKind::mNetworkDepth;
    using tKind::mPieceDepth;
    using tKind::mPieceIntersectionHeight;
    using tKind::mPlacementParams;
    using tKind::mpNetworkFilter;
    using tKind::mpOccupantManager;
    using tKind::mPositionChangedCells;
    using tKind::mpPreview;
    using tKind::mpTerrain;
    using tKind::mpTypeInfo;
    using tKind::mSolvedCells;
    using tKind::mVertexCountX;
    using tKind::mVertexCountZ;
    using tKind::mWorldCache;
};
using cOpenPipeTool = cOpenUndergroundTool<cVQMPipeTool>;
using cOpenSubwayTool = cOpenUndergroundTool<cVQMSubwayTool>;

// A network manager that hands out the test's shared tools and notes what
// it is asked to demolish.
class cUndergroundTestManager : public cUncounted<cNullVQMNetworkManager>
{
public:
    cIVQMNetworkTool* GetNetworkTool(uint32 type, bool) override
    {
        // A type beyond the table gives null instead of reading past its end, and so does a kind
        // for which no tool was set.
        return type < std::size(mTools) ? mTools[type] : nullptr;
    }
    void DestroyNetworkOccupants(const ilist<cIVQMOccupant*>& occupants) override
    {
        for (cIVQMOccupant* occupant : occupants)
            mDestroyed.push_back(occupant);
    }

    cIVQMNetworkTool* mTools[kNetworkTypeCount] = {};
    std::vector<cIVQMOccupant*> mDestroyed;
};

// A shared tool that only notes the runs it is asked to lay.
class cRunRecordingTool : public cUncounted<cNullVQMNetworkTool>
{
public:
    // Reports success without laying anything, so the calling tool carries on as if the run had
    // been built.
    bool PlaceNetworkOccupants(int x1, int z1, int x2, int z2, uint32, cIVQMNetworkTool*, bool forReal,
                               int) override
    {
        mRuns.push_back({x1, z1, x2, z2, forReal});
        return true;
    }
    struct tRun
    {
        int x1, z1, x2, z2;
        bool forReal;
        // Compares the four coordinates and forReal, so a preview and a real run over the same
        // cells differ.
        bool operator==(const tRun&) const = default;
    };
    std::vector<tRun> mRuns;
};

// Pipe and subway tools over a 16-cell city of flat ground, placing into a
// recording occupant manager, with straight rules for both kinds.
class UndergroundToolFixture : public PieceInsertionFixture
{
protected:
    static constexpr int kCells = 16;
    static constexpr float kDepth = 10.0f;
    // Solved heights never go below 0, so the ground lies well above that.
    static constexpr float kGround = 50.0f;

    // The base goes first, because the assignments here then replace its city with the underground
    // one; TearDown puts it back before the base cleans up.
    void SetUp() override
    {
        PieceInsertionFixture::SetUp();
        // Both kinds share one recorder, so mRuns lists their runs together in the order they were
        // asked for.
        mManager.mTools[cIVQMNetworkManager::kPipe] = &mRunTool;
        mManager.mTools[cIVQMNetworkManager::kSubway] = &mRunTool;
        mUndergroundCity.mpNetworkManager = &mManager;
        WL::spCity = &mUndergroundCity;
        WL::spTerrain = &mGround;
        WL::spOccupantManager = &mUnderground;
        // Runs up to and including kCells, since the vertices on the far edges belong to the last
        // cells too.
        for (int x = 0; x <= kCells; ++x)
            for (int z = 0; z <= kCells; ++z)
                mGround.SetVertex(x, z, kGround);
        for (auto type : {cIVQMNetworkManager::kPipe, cIVQMNetworkManager::kSubway})
        {
            // Each kind owns its evaluator, so the same text is read once for each. A text that
            // fails to parse ends the set-up here.
            auto evaluator = std::make_unique<cVQMTileEvaluator>();
            ASSERT_TRUE(AddRuleText(*evaluator, kUndergroundRules));
            cVQMNetworkTool::sNetworkTypeInfo[type].mEvaluators.push_back(std::move(evaluator));
        }
    }
    void TearDown() override
    {
        // Emptied while the terrain, city and manager can still be reached, in case occupants that
        // are let go call on them.
        mUnderground.Clear();
        WL::spOccupantManager = nullptr;
        WL::spTerrain = nullptr;
        WL::spCity = &mCity;
        PieceInsertionFixture::TearDown();
    }

    // Sized like the city, looking at the fixture's world, not initialised.
    template <class tTool> cJXAutoRefCount<tTool> MakeUndergroundTool()
    {
        cJXAutoRefCount<tTool> tool(new tTool);
        // These fields are filled by hand because the tool is not initialised. Sizes have to agree
        // with mGround and mUndergroundCity, with one vertex more than cells on each side.
        tool->mCellCountX = tool->mCellCountZ = kCells;
        tool->mVertexCountX = tool->mVertexCountZ = kCells + 1;
        tool->mpTerrain = &mGround;
        tool->mpPreview = &mPreview;
        tool->mpOccupantManager = &mUnderground;
        // The filter accepts the tool's own network kind; mFilters keeps it alive for the rest of
        // the test.
        tool->mpNetworkFilter =
            mFilters.emplace_back(new cVQMNetworkORFilter(kFlagForNetworkType[tool->GetNetworkType()]));
        tool->mpTypeInfo = &cVQMNetworkTool::sNetworkTypeInfo[tool->GetNetworkType()];
        tool->mPlacementParams = tool->mpTypeInfo->mPlacementParams;
        // With ground at 50 and a depth of 10, a tool aims for 40, well clear of the lower limit
        // of 0.
        tool->mNetworkDepth = kDepth;
        return tool;
    }
    // Detaches the fixture's objects before the last reference goes, so the tool's destructor
    // finds none of them. The caller's handle is null afterwards.
    template <class tTool> void ReleaseTool(cJXAutoRefCount<tTool>& tool)
    {
        tool->mpNetworkFilter = nullptr;
        tool->mpTerrain = nullptr;
        tool->mpOccupantManager = nullptr;
        tool->mpPreview = nullptr;
        tool = nullptr;
    }

    // A drag from (x1, z) to (x2, z), previewed or built.
    template <class tTool> bool Drag(tTool& tool, uint32 x1, uint32 x2, uint32 z, bool forReal)
    {
        // Previews of an earlier drag are dropped first, so that one tool can preview and then
        // build in the same test.
        tool.ClearCellPreviews();
        tool.SetAnchorPoints({{x1, z}, {x2, z}});
        return tool.PlaceAllSegments(forReal, false, false, tool.GetNetworkType());
    }

    // The underground piece of the kind in the cell, or null.
    cJXAutoRefCount<cVQMUndergroundOccupant> PieceAt(int x, int z, uint32 kind)
    {
        cJXAutoRefCount<cVQMUndergroundOccupant> piece;
        // The handle's slot receives the piece with its reference. The call's result is not
        // needed, because the handle stays empty when nothing is found.
        cVQMUndergroundNetworkTool::FindUndergroundOccupant(x, z, VQMAdoptedSlot(piece), kind);
        return piece;
    }
    // Counts by address: 0 means the occupant was not inserted, and more than 1 that it was
    // inserted again.
    int InsertsOf(cIVQMOccupant* occupant) const
    {
        int count = 0;
        for (const auto& call : mUnderground.mInserts)
            count += call.mpOccupant == occupant ? 1 : 0;
        return count;
    }

    // Straights, ends and lone pieces in every turn.
    static inline const std::string kUndergroundRules = "#Transmogrify\n"
                                                        "1,2,0,2,0\n3,0,0x4B00,0,0\n"
                                                        "1,0,0,2,0\n3,0,0x300,0,0\n"
                                                        "1,0,0,0,0\n3,0,0x600,0,0\n";

    cUndergroundTestOccupants mUnderground;
    cUndergroundTestCity mUndergroundCity{kCells, kCells};
    cUndergroundTestTerrain mGround{kCells};
    cUndergroundTestManager mManager;
    cRunRecordingTool mRunTool;
    std::vector<cJXAutoRefCount<cVQMNetworkORFilter>> mFilters;
};
