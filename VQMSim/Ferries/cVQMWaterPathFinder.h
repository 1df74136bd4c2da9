#pragma once
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/VQMRect.h"

#include <array>
#include <queue>
#include <vector>

template <class T> class cIVQMSimGrid;

// The ferries' search over the city's navigable water: a best-first search
// on a depth map that follows terrain and network changes, writing the way
// it finds as a compact route. Deeper water is cheaper to cross. Main thread
// only.
class cVQMWaterPathFinder
    : public cJXCountedObject<cVQMWaterPathFinder, eJXLastRelease::kDelete, cIHBMessageTarget2>
{
public:
    // Answers only as the plain unknown, not as a message target.
    using tFaces = tJXListedFaces<tJXFace<cIHBMessageTarget2, cIHBUnknown::kIID>>;
    static constexpr uint32 kDepthMapID = 0xCBDF6BF8;
    // Depths in units of 0.2 m, at most 40 m.
    static constexpr float kDepthUnit = 0.2f;
    static constexpr float kDeepestDepth = 40.0f;
    static constexpr std::array<uint32, 6> kSubscribedMessages = {0x26D31EC1, 0x278E6003, 0x678E6E3A,
                                                                  0x6A3B0AFD, 0x99EF1142, 0x99EF1143};
    static constexpr uint32 kMessageCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMessageTerrainChanged = 0x278E6003;
    static constexpr uint32 kMessageTerrainModified = 0x678E6E3A;
    static constexpr uint32 kMessageLongTerrainOperationEnded = 0x6A3B0AFD;
    static constexpr uint32 kMessageOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMessageOccupantRemoved = 0x99EF1143;

    cVQMWaterPathFinder() = default;
    cVQMWaterPathFinder(const cVQMWaterPathFinder&) = delete;
    cVQMWaterPathFinder& operator=(const cVQMWaterPathFinder&) = delete;

    bool DoMessage(cIHBMessage2* message) override;

    // Makes the depth map over the city and follows its changes; false once
    // already initialised.
    bool Init();
    bool Shutdown();

    // The stored value of a depth in metres, and what entering a cell of
    // that value costs.
    static uint8 DepthUnits(float depth);
    static float StepCost(uint8 depthUnits)
    {
        return 1.0f + (kDeepestDepth - kDepthUnit * depthUnits) * 0.1f;
    }

    // Cells whose depth is to be computed again.
    void MarkDirty(const VQMRect<int>& cells);
    void UpdateDepthMap();
    cIVQMSimGrid<uint8>* GetDepthMap() const { return mpDepthMap; }

    // The cheapest way by water between two cells of one body of water;
    // length counts the cells of the path, both ends included. Either route
    // may be omitted; the way back is the same cells from the goal.
    bool FindPath(int x0, int z0, int x1, int z1, int& length, std::vector<uint8>* route,
                  std::vector<uint8>* routeBack);

private:
    struct WaterNode
    {
        int32 parent = -1; // key of the cell it was reached from
        float cost = 0.0f;
        float score = 0.0f;
        uint32 order = 0; // when it last entered the open list
        bool inOpenList = false;
        bool closed = false;
        bool used = false;
    };
    struct OpenEntry
    {
        float score;
        uint32 order;
        uint16 key;
        // The heap's top is the lowest score, the earliest pushed among equals.
        bool operator<(const OpenEntry& other) const
        {
            return score != other.score ? score > other.score : order > other.order;
        }
    };
    static uint16 Key(int x, int z) { return uint16((x << 8) | z); }

    ~cVQMWaterPathFinder();
    void ClearSearch();
    WaterNode& GetNode(uint16 key);
    void Push(uint16 key, WaterNode& node);
    // The open node of lowest score, or -1 once none is left.
    int32 PopFront();
    void Expand(uint16 key, int x1, int z1);
    bool IsInCity(int x, int z) const { return x >= 0 && z >= 0 && x < mCellCountX && z < mCellCountZ; }
    // The cells from the start to the node, or the other way round, as a
    // compact route; length is their count.
    void MakeFinishedPath(uint16 key, std::vector<uint8>& route, int& length, bool reverse) const;
    void AddNetworkPieceCells(cIHBMessage2* message);
    void AddTerrainRect(cIHBMessage2* message);
    bool SameBodyOfWater(int x0, int z0, int x1, int z1) const;

    bool mbInitialized = false;
    int32 mCellCountX = 0;
    int32 mCellCountZ = 0;
    std::vector<WaterNode> mNodes;
    std::vector<uint16> mUsedKeys;
    std::priority_queue<OpenEntry> mOpenList;
    uint32 mNextOrder = 0;
    cIVQMSimGrid<uint8>* mpDepthMap = nullptr;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    VQMRect<int> mDirtyRect;
    bool mbDirty = false;
};
