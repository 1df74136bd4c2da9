/*
 * Supplies the test doubles and the fixture that the network tool tests share. cTestNetworkTool
 * opens the tool's protected state, so a test can write a drag and its cell records directly
 * instead of drawing them. The fixture puts a fake 8 x 8 city and a terrain behind the WL globals
 * and gives its tools a preview that records calls for later comparison. The type table and
 * intersection rules are static, so TearDown has to put back or clear what a test wrote into them.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cIVQMNetworkPreview.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMNetworks/tests/Pieces/NetworkDataFixture.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A network tool whose drag state a test sets up directly.
class cTestNetworkTool : public cVQMNetworkTool
{
public:
    using cVQMNetworkTool::cVQMNetworkTool;
    using cVQMNetworkTool::mAdditionalDraws;
    using cVQMNetworkTool::mbInitialized;
    using cVQMNetworkTool::mbMajorAxisX;
    using cVQMNetworkTool::mBridges;
    using cVQMNetworkTool::mCellCountX;
    using cVQMNetworkTool::mCellCountZ;
    using cVQMNetworkTool::mDemolitionCost;
    using cVQMNetworkTool::mDiagonalDirection;
    using cVQMNetworkTool::mDraggedCells;
    using cVQMNetworkTool::mDraggedSteps;
    using cVQMNetworkTool::mEdgeVertexOffsetA;
    using cVQMNetworkTool::mEdgeVertexOffsetB;
    using cVQMNetworkTool::mFailureReason;
    using cVQMNetworkTool::mHighlightedOccupants;
    using cVQMNetworkTool::mIntersections;
    using cVQMNetworkTool::mNeighborConnectionsToPlace;
    using cVQMNetworkTool::mNetworkFilterMask;
    using cVQMNetworkTool::mPlacementParams;
    using cVQMNetworkTool::mpNetworkFilter;
    using cVQMNetworkTool::mpOccupantManager;
    using cVQMNetworkTool::mPositionChangedCells;
    using cVQMNetworkTool::mpPreview;
    using cVQMNetworkTool::mpTerrain;
    using cVQMNetworkTool::mSolvedCells;
    using cVQMNetworkTool::mStraightDirection;
    using cVQMNetworkTool::mStraightStepCount;
    using cVQMNetworkTool::mTotalStepCount;
    using cVQMNetworkTool::mTunnels;
    using cVQMNetworkTool::mValidStepCount;
    using cVQMNetworkTool::mWorldCache;
    using cVQMNetworkTool::mZoomLevel;

    // Sized for a city of the given cells as Init sizes it from the city,
    // with the edge ends by edge code that cross sections of pieces use.
    void SizeToCity(int32 cellsX, int32 cellsZ)
    {
        // The vertex grid has one more row and column than the cell grid, and both must agree,
        // since the offsets below are built from the vertex count.
        mCellCountX = cellsX;
        mCellCountZ = cellsZ;
        mVertexCountX = cellsX + 1;
        mVertexCountZ = cellsZ + 1;
        const int32 v = mVertexCountX;
        // Offsets from a cell's first vertex: 1 steps along x and v steps one row along z. Even
        // codes are sides of the cell and odd codes its diagonals. In a city 8 cells wide v is 9,
        // so code 0 joins offsets 10 and 1, the +x side, and code 4 joins 0 and 9, the -x side.
        // Codes 1 and 5, like 3 and 7, are the same diagonal with its ends swapped.
        const int32 endsA[8] = {v + 1, v, v, 0, 0, 1, 1, v + 1};
        const int32 endsB[8] = {1, 1, v + 1, v + 1, v, v, 0, 0};
        std::copy(std::begin(endsA), std::end(endsA), mEdgeVertexOffsetA);
        std::copy(std::begin(endsB), std::end(endsB), mEdgeVertexOffsetB);
    }

    // A drag of one cell per step along x from (0, z).
    void DragAlongX(int32 steps, uint32 z = 0)
    {
        // Replaces any earlier drag. Only steps and cells are written: cell records have to be
        // added with AddCell, and mValidStepCount keeps its value.
        mDraggedSteps.clear();
        mDraggedCells.clear();
        for (int32 step = 0; step < steps; ++step)
        {
            mDraggedCells.push_back({uint32(step), z});
            // First and last index are the same, since a step's range includes its last cell.
            mDraggedSteps.push_back({step, step, tDraggedStep::kRegular});
        }
        mTotalStepCount = steps;
    }

    // A record of the cell holding the types of flags, in the drag.
    cVQMNetworkCellInfo& AddCell(uint32 x, uint32 z, uint32 flags, bool inDrag = true)
    {
        // The reference returned points into the cache. Tests keep it while they add more cells,
        // so the cache must not move its records, and Reset ends its use.
        cVQMNetworkCellInfo& cell = mWorldCache.CreateCell(cVQMNetworkCellInfo::MakeKey(x, z));
        cell.mX = x;
        cell.mZ = z;
        cell.mNetworkFlags = flags;
        cell.mbInDrag = inDrag;
        // Without this the cell counts as empty for OccupantExists, whatever its flags say.
        cell.mbHasPiece = true;
        // The row length comes from mCellCountX, so the tool must have its size before the first
        // cell is added.
        cVQMNetworkCellInfo::ComputeVertexIndices(x, z, mCellCountX + 1, cell.mVertexIndices);
        return cell;
    }
};

// What a tool asked of its preview, one line per quad.
class cRecordingPreview : public cUncounted<cIVQMNetworkPreview>
{
public:
    struct tQuad
    {
        std::string mKind;
        VQMPoint<int> mCell;
        uint32 mColour = 0;
        uint32 mTexture = 0;
        int mRotation = 0;
        bool mbFlip = false;
        float mOffset = 0;
        bool mbFlat = false;
        // Tells only whether heights were passed, not their values.
        bool mbHeights = false;
    };

    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMViewObject3D* AsViewObject() override { return nullptr; }
    void AddUntexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights, float offset,
                                bool flat) override
    {
        // Texture, rotation and flip have no meaning here and are stored as 0, 0 and false.
        mQuads.push_back({"untextured", cell, colour, 0, 0, false, offset, flat, heights != nullptr});
    }
    void AddTexturedSelection(const VQMPoint<int>& cell, uint32 colour, const float* heights,
                              const cHBPersistResourceKey& texture, int rotation, bool flip, float offset,
                              bool flat) override
    {
        mQuads.push_back(
            {"textured", cell, colour, texture.instance, rotation, flip, offset, flat, heights != nullptr});
    }
    // Erased cells go to a list of their own, so the order between erasing and adding a quad is
    // not recorded.
    void Erase(const VQMPoint<int>& cell) override { mErased.push_back(cell); }
    // Only counted: quads recorded before stay in mQuads. A test that wants an empty record
    // assigns a new value to the preview.
    void Clear() override { ++mClears; }
    void AdjustCellHeights(const VQMPoint<int>& cell, const float* heights, bool flat) override
    {
        // Copies the four corner heights, so the record does not depend on the caller's array. The
        // pointer must not be null.
        mAdjusted.push_back({cell, {heights[0], heights[1], heights[2], heights[3]}});
        mbAdjustedFlat = flat;
    }

    std::vector<tQuad> mQuads;
    std::vector<VQMPoint<int>> mErased;
    std::vector<std::pair<VQMPoint<int>, std::vector<float>>> mAdjusted;
    bool mbAdjustedFlat = false;
    int mClears = 0;
};

// A terrain with the heights a test gives by vertex index, 0 elsewhere.
class cHeightTerrain : public cFakeTerrain
{
public:
    // Looks up without inserting, so asking for a vertex leaves the map as the test wrote it.
    float GetAltitude(int vertex) const override
    {
        const auto found = mHeights.find(vertex);
        return found == mHeights.end() ? 0.0f : found->second;
    }

    std::map<int, float> mHeights;
};

// Water in the cells a test lists.
class cWetTerrain : public cHeightTerrain
{
public:
    bool CellHasWater(uint32 x, uint32 z) const override { return mWet.count({int(x), int(z)}) != 0; }
    std::set<std::pair<int, int>> mWet;
};

// Preview textures of pieces 0x5000 and up are remapped and turned once.
class cRemappingNetworkManager : public cUncounted<cNullVQMNetworkManager>
{
public:
    // rotationFlip is read and written. The low two bits are the rotation, which wraps from 3 to
    // 0, and 0x80 is the flip, which the mask keeps: 0x81 becomes 0x82, and 0x83 becomes 0x84 &
    // 0x83 = 0x80.
    uint32 MapPreviewTexture(uint32 id, uint8& rotationFlip) override
    {
        if (id < 0x5000)
            return id;
        rotationFlip = uint8((rotationFlip + 1) & 0x83);
        return id + 0x10000;
    }
};

// Gives rows of 9 vertices, the number the edge offsets in the tests are built on.
class cEightCellCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return 8; }
    int32 CellCountZ() const override { return 8; }
};

// A road tool of an 8 x 8 city with a recording preview; the type records
// a test changes are restored afterwards.
class NetworkToolFixture : public NetworkDataFixture
{
protected:
    void SetUp() override
    {
        NetworkDataFixture::SetUp();
        // The city and terrain have to be in place before MakeTool and before a test calls Init,
        // which takes its terrain from these globals.
        mCity.mpNetworkManager = &mNetworkManager;
        WL::spCity = &mCity;
        WL::spTerrain = &mTerrain;
        for (int type = 0; type < kNetworkTypeCount; ++type)
            mSavedParams[type] = cVQMNetworkTool::sNetworkTypeInfo[type].mPlacementParams;
        mTool = MakeTool(cIVQMNetworkManager::kRoad);
    }
    void TearDown() override
    {
        // The tool is let go while the city, terrain and static tables it uses are still there.
        mTool = nullptr;
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[type];
            info.mPlacementParams = mSavedParams[type];
            // Bridge designs and evaluators are emptied, not restored. A test therefore adds the
            // ones it needs and cannot count on entries that were there before.
            info.mBridgeTypes.clear();
            info.mEvaluators.clear();
        }
        cVQMNetworkTool::sIntersectionRules.clear();
        cVQMNetworkTool::StaticShutdown(nullptr);
        WL::spTerrain = nullptr;
        WL::spCity = nullptr;
        NetworkDataFixture::TearDown();
    }

    // Sized like the city, looking at the fixture's terrain and preview,
    // not initialised.
    template <class tTool = cTestNetworkTool>
    cJXAutoRefCount<tTool> MakeTool(cIVQMNetworkManager::eNetworkType type)
    {
        // Works for tools derived from cTestNetworkTool too, whose using-declarations make the
        // members below accessible.
        cJXAutoRefCount<tTool> tool(new tTool(type));
        // Sets the cell counts only. Vertex counts and edge offsets need SizeToCity or Init.
        tool->mCellCountX = mCity.CellCountX();
        tool->mCellCountZ = mCity.CellCountZ();
        tool->mpTerrain = &mTerrain;
        tool->mpPreview = &mPreview;
        return tool;
    }

    cRemappingNetworkManager mNetworkManager;
    cEightCellCity mCity;
    cHeightTerrain mTerrain;
    cRecordingPreview mPreview;
    // Declared after the city, terrain and preview, so it would also be destroyed before them.
    cJXAutoRefCount<cTestNetworkTool> mTool;
    cIVQMNetworkTool::tPlacementParams mSavedParams[kNetworkTypeCount];
};
