#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"

#include <array>
#include <optional>

// A path set: the paths and stop points of one network piece model (a
// template read from a resource) or of one placed piece (derived from a
// template). Queries scan the map in its iteration order; first-found rules
// follow that order.
class cVQMPathInfo : public cIVQMPathInfo, public cHBPersistResource
{
public:
    static constexpr uint32 kResourceIID = cIHBPersistResource::kIID;
    static constexpr uint8 kFlagUseElevation = 0x01;
    static constexpr uint8 kFlagHasStopPoints = 0x02;
    // Lanes tried for a free key stop here.
    static constexpr uint8 kHighestUniqueLane = 26;

    cVQMPathInfo();
    // Copies the records and both flag fields, not the resource key.
    cVQMPathInfo(const cVQMPathInfo& other);
    cVQMPathInfo& operator=(const cVQMPathInfo&) = delete;

    // Counts by hand: its identity and count build on its base cHBPersistResource.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    const Points* GetPath(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane,
                          float* length) override;
    const Points* GetPath(uint32 key, float* length) override;
    const Points* GetBestPath(tPathType type, uint8 entryEdge, uint8 exitEdge, const cQ3DVector3& position,
                              uint32* key, float* length) override;
    std::vector<uint32> GetPathsNearStartPoint(tPathType type, const cQ3DVector3& position, uint8 entryEdge,
                                               uint8 exitEdge, float radius) override;
    std::vector<uint32> GetPathsNearEndPoint(tPathType type, const cQ3DVector3& position, uint8 entryEdge,
                                             uint8 exitEdge, float radius) override;
    const Points* GetRandomPath(tPathType type, uint8 entryEdge, uint8 exitEdge, cJXRandomSuper& random,
                                float* length) override;
    const Points* GetRandomPathWildcard(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                        cJXRandomSuper& random, uint32* key, float* length) override;
    float GetPathLength(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) override;
    float GetPathLength(uint32 key) override;
    uint32 GetLaneCount(tPathType type, uint8 entryEdge, uint8 exitEdge) override;
    bool IsIntersection(tPathType type) override;
    uint32 GetPathsFromEntryEdge(tPathType type, uint8 edge, std::vector<uint32>& keys) override;
    uint32 GetPathsToExitEdge(tPathType type, uint8 edge, std::vector<uint32>& keys) override;
    bool UseElevation() override;
    void SetUseElevationFlag(bool use) override;
    bool GetDestinationPoint(const Points* points, const cQ3DVector3& position, cQ3DVector3& out,
                             int32& index) override;
    int32 SnapPointToPath(cQ3DVector3& point, const Points* points) override;
    int32 SnapPointToAnyPath(cQ3DVector3& point, tPathType type, uint32& key) override;
    bool GetDispatchDestination(tPathType type, const cQ3DVector3& position, cQ3DVector3& out,
                                uint32& key) override;
    bool GetPathMidpoint(const Points* points, cQ3DVector3& out) override;
    bool GetRandomPathPoint(uint32 key, cQ3DVector3& out) override;
    cIVQMPathInfo* Clone() override;
    cIVQMPathInfo* CreateTransformedCopy(cIVQMNetworkOccupant* piece) override;
    void RemoveWrongWayPaths(cIVQMNetworkOccupant* piece) override;
    void InitializeNetworkConnectionBitmap(cIVQMNetworkOccupant* piece) override;
    void OffsetBy(float dx, float dy, float dz) override;
    cIVQMPathInfo* OffsetAndScissor(float dx, float dy, float dz, const VQMRect<float>& rect) override;
    tPathMap& GetPathMap() override;
    uint32 CopyPaths(uint8 lane, tPathType sourceType, tPathType targetType, bool reverse) override;
    void MakeTunnelPaths(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* otherEnd) override;
    uint32 GetStopPointCount(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) override;
    uint32 GetStopPointCount(uint32 key) override;
    bool GetStopPoint(cQ3DVector3& out, tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) override;
    bool GetStopPoint(cQ3DVector3& out, uint32 key) override;
    uint32 GetCenterLane(tPathType type, uint8 entryEdge, uint8 exitEdge) override;
    bool GetJunctionKeys(tPathType type, uint8 entryEdge, std::vector<uint32>& keys) override;
    bool GetPathIntersection(uint32 key, const cQ3DVector3& position, const cQ3DVector3& direction,
                             float minimumCosine, cQ3DVector3& out, uint32& outKey, int32& segment) override;
    bool VerifyPathEdges(cIVQMNetworkOccupant* piece) override;

    // An empty record under the key, or null when the key is taken.
    tPath* NewPath(uint32 key);
    // A stop point at the position; false when the key is taken.
    bool NewStopPoint(const cQ3DVector3& position, uint32 key);
    // Gives every pedestrian path a reversed twin.
    void MakeBidirectionalPaths();
    // The key of the lane, or of the first free lane above it up to lane 26.
    uint32 GetUniquePathKey(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) const;
    // Drops lanes whose ends lie within 1 m of another lane's ends.
    void RemoveDuplicatePaths();
    uint8 GetFlags() const { return mFlags; }
    // Takes the other's records and flags, handing this set's over.
    void TakeRecordsFrom(cVQMPathInfo& other);
    // The placed copy for a given driving side.
    cIVQMPathInfo* CreateTransformedCopy(cIVQMNetworkOccupant* piece, bool leftHand);
    uint8 GetStopFlag(tPathType type) const { return mStopFlags[type & 7]; }

    // The border of the rectangle a point lies on (within 0.1 m), or 255.
    static uint8 GetEdgeFromPoint(const VQMRect<float>& rect, const cQ3DVector3& point);
    // Where the segment from an outside point (its outcode) toward to meets
    // the rectangle, with the border met.
    static cQ3DVector3 ComputeLineToRectIntersection(const VQMRect<float>& rect, uint32 outcode,
                                                     const cQ3DVector3& from, const cQ3DVector3& to,
                                                     uint8& edge);
    static float ComputePathLength(const Points& points);
    // An end meets its edge (any end of edge 255 does).
    static bool VerifyPathPoint(uint8 edge, const cQ3DVector3& point, const cQ3DVector3& minimum,
                                const cQ3DVector3& maximum);

    // Random draws of ties and path points come from the clock; a test fixes
    // them to one generator of the seed, or hands them back with nullopt.
    static void SetRandomDrawSeedForTesting(std::optional<uint32> seed);

protected:
    ~cVQMPathInfo() override = default;

private:
    struct tPlacement;

    std::vector<uint32> PathsNearEnd(tPathType type, const cQ3DVector3& position, uint8 entryEdge,
                                     uint8 exitEdge, float radius, bool last) const;
    uint32 PathsOnEdge(tPathType type, uint8 edge, std::vector<uint32>& keys, bool entry) const;
    const Points* RandomOf(const std::vector<uint32>& keys, cJXRandomSuper& random, uint32* key,
                           float* length);
    // A path of the key with the record's points, reversed when asked.
    void AddPathCopy(uint32 key, const tPath& path, bool reverse);
    void AddPlacedRecord(uint32 key, const tPath& path, const tPlacement& placement, uint8 highestLane);
    static void AddHumpMidpoint(tPath& path, cIVQMNetworkOccupant& piece);
    void MoveJunctionFlagsOfFlip();
    void ScissorRecord(uint32 key, const tPath& path, const cQ3DVector3& offset, const VQMRect<float>& rect);
    void ClipCrossingSegment(uint32 sourceKey, uint8 flags, const VQMRect<float>& rect,
                             const cQ3DVector3& from, const cQ3DVector3& to);
    void StoreClippedRun(uint32 sourceKey, uint8 flags, const Points& run, uint8 entryEdge, uint8 exitEdge);
    // Ground distance unless the set uses elevation.
    float Distance(const cQ3DVector3& a, const cQ3DVector3& b) const;
    static uint32 DrawUint32();
    static double DrawDistance(double below);

    tPathMap mPathMap;
    uint8 mFlags = 0;
    std::array<uint8, 8> mStopFlags{};
};
