#pragma once
#include "VQMNetworks/Pieces/cVQMNetworkSupportStructInfo.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <map>
#include <string>
#include <vector>

// A tool whose satisfiers, region sets and vertex grid a test reaches.
class cTerrainTestTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::mHeightSatisfier;
    using cVQMNetworkTool::mHeightSatisfier2;
    using cVQMNetworkTool::mpTypeInfo;
    using cVQMNetworkTool::mTerrainChangedCells;
    using cVQMNetworkTool::mVertexCountX;
    using cVQMNetworkTool::mVertexCountZ;
};

// Writes heights into its own map and logs the long operations and
// redisplays in order.
class cReshapedTerrain : public cHeightTerrain
{
public:
    void SetAltitude(int vertex, float altitude) override { mHeights[vertex] = altitude; }
    void BeginLongTerrainOperation() override { mEvents.push_back("begin"); }
    void EndLongTerrainOperation() override { mEvents.push_back("end"); }
    void RedisplayTerrain(bool heights, bool water, const VQMRect<int>& r, uint32 tag) override
    {
        mEvents.push_back("redisplay " + std::to_string(heights) + std::to_string(water) + " (" +
                          std::to_string(r.x1) + "," + std::to_string(r.z1) + ")-(" + std::to_string(r.x2) +
                          "," + std::to_string(r.z2) + ") " + std::to_string(tag));
    }

    std::vector<std::string> mEvents;
};

// A road tool of the 8 x 8 city over a terrain of 0 m unless a test raises
// it; support descriptions a test adds are dropped afterwards.
class TerrainToolFixture : public NetworkToolFixture
{
protected:
    static constexpr cIVQMNetworkManager::eNetworkType kRoad = cIVQMNetworkManager::kRoad;
    static constexpr uint32 kRoadFlag = kFlagForNetworkType[kRoad];

    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        mRoad = cJXAutoRefCount<cTerrainTestTool>(new cTerrainTestTool(kRoad));
        mRoad->mCellCountX = mCity.CellCountX();
        mRoad->mCellCountZ = mCity.CellCountZ();
        mRoad->mVertexCountX = mRoad->mCellCountX + 1;
        mRoad->mVertexCountZ = mRoad->mCellCountZ + 1;
        mRoad->mpTerrain = &mGround;
        mRoad->mpTypeInfo = &cVQMNetworkTool::sNetworkTypeInfo[kRoad];
    }
    void TearDown() override
    {
        mRoad = nullptr;
        cVQMNetworkTool::sNetworkTypeInfo[kRoad].mSupports.clear();
        NetworkToolFixture::TearDown();
    }

    int Vertex(int x, int z) const { return z * mRoad->mVertexCountX + x; }

    // The smoothing result a height solve would have left.
    void SetNetworkHeights(const std::map<int, float>& heights)
    {
        cVQMVertexHtConstraintSatisfier& satisfier = mRoad->mHeightSatisfier;
        satisfier.Shutdown();
        satisfier.Init(-1000.0f, 1000.0f);
        for (const auto& [vertex, height] : heights)
            satisfier.InsertFixedVertex(vertex, height);
        satisfier.Solve();
    }

    cIVQMNetworkTool::tPlacementParams& RoadLimits()
    {
        return cVQMNetworkTool::sNetworkTypeInfo[kRoad].mPlacementParams;
    }

    cVQMNetworkSupportStructInfo& AddSupports(uint32 pieceId)
    {
        return cVQMNetworkTool::sNetworkTypeInfo[kRoad].mSupports[pieceId];
    }

    cReshapedTerrain mGround;
    cJXAutoRefCount<cTerrainTestTool> mRoad;
};
