#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"

#include <unordered_map>
#include <vector>

class cIVQMNetworkOccupant;
class cJXRandomSuper;

// The traffic paths of a network piece, a resource of type 0x296678F7;
// automata follow them across the piece's cell. Records are found by a path
// key (VQMAutomata/Paths/VQMPathKey.h). Edges and lanes of 255 in a query match
// any unless an operation says otherwise. Points answered are the record's
// own list, valid while the set lives.
class cIVQMPathInfo : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9667793;
    static constexpr uint32 kResourceType = 0x296678F7;
    // 1 road vehicles, 2 pedestrians, 3 trains, 4 subway trains, 5 a second
    // road-vehicle type, 6 and 7 further train kinds; 0 any where allowed.
    using tPathType = uint32;
    using Points = std::vector<cQ3DVector3>;

    // Bits of a record's flags.
    static constexpr uint8 kPathFlagJunction = 0x01;
    static constexpr uint8 kPathFlagEdgeMismatch = 0x02;

    // A path, or a stop point with its single point and length 0.
    struct tPath
    {
        Points mPoints;
        float mLength = 0.0f;
        uint8 mFlags = 0;
    };
    using tPathMap = std::unordered_map<uint32, tPath>;

    // The points of the path of the four values, or null; its length too.
    virtual const Points* GetPath(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane,
                                  float* length) = 0;
    // The points of the path of exactly that key, or null; the length too
    // when asked for.
    virtual const Points* GetPath(uint32 key, float* length) = 0;
    // The path of the type and edges with a point nearest the position;
    // near ties are drawn at random.
    virtual const Points* GetBestPath(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                      const cQ3DVector3& position, uint32* key, float* length) = 0;
    // The keys of the paths of the type whose first point lies within the
    // radius of the position, nearest first.
    virtual std::vector<uint32> GetPathsNearStartPoint(tPathType type, const cQ3DVector3& position,
                                                       uint8 entryEdge, uint8 exitEdge, float radius) = 0;
    // The same for the last point.
    virtual std::vector<uint32> GetPathsNearEndPoint(tPathType type, const cQ3DVector3& position,
                                                     uint8 entryEdge, uint8 exitEdge, float radius) = 0;
    // A path of exactly the type and edges (255 only matches 255).
    virtual const Points* GetRandomPath(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                        cJXRandomSuper& random, float* length) = 0;
    // A path of the type (0: any) and edges (255: any).
    virtual const Points* GetRandomPathWildcard(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                                cJXRandomSuper& random, uint32* key, float* length) = 0;
    virtual float GetPathLength(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) = 0;
    virtual float GetPathLength(uint32 key) = 0;
    virtual uint32 GetLaneCount(tPathType type, uint8 entryEdge, uint8 exitEdge) = 0;
    // The set holds a stop point of the type; type 0: any stop point.
    virtual bool IsIntersection(tPathType type) = 0;
    // Clears the keys, then lists every path of exactly the type entering
    // through the edge; answers their number.
    virtual uint32 GetPathsFromEntryEdge(tPathType type, uint8 edge, std::vector<uint32>& keys) = 0;
    virtual uint32 GetPathsToExitEdge(tPathType type, uint8 edge, std::vector<uint32>& keys) = 0;
    // The points' heights are meaningful.
    virtual bool UseElevation() = 0;
    virtual void SetUseElevationFlag(bool use) = 0;
    // The nearest point of the path from index on that is not behind the
    // position; index is reset to 0 when out of range.
    virtual bool GetDestinationPoint(const Points* points, const cQ3DVector3& position, cQ3DVector3& out,
                                     int32& index) = 0;
    // Moves the point onto the path; the segment index, or -1.
    virtual int32 SnapPointToPath(cQ3DVector3& point, const Points* points) = 0;
    virtual int32 SnapPointToAnyPath(cQ3DVector3& point, tPathType type, uint32& key) = 0;
    // The path midpoint of the type farthest from the position.
    virtual bool GetDispatchDestination(tPathType type, const cQ3DVector3& position, cQ3DVector3& out,
                                        uint32& key) = 0;
    virtual bool GetPathMidpoint(const Points* points, cQ3DVector3& out) = 0;
    virtual bool GetRandomPathPoint(uint32 key, cQ3DVector3& out) = 0;
    // A copy holding one reference for the caller.
    virtual cIVQMPathInfo* Clone() = 0;
    // The set turned, mirrored and placed for the piece; one reference for
    // the caller.
    virtual cIVQMPathInfo* CreateTransformedCopy(cIVQMNetworkOccupant* piece) = 0;
    // Removes, or turns round, the car paths a one-way piece forbids.
    virtual void RemoveWrongWayPaths(cIVQMNetworkOccupant* piece) = 0;
    // Reports every path's edges to the piece.
    virtual void InitializeNetworkConnectionBitmap(cIVQMNetworkOccupant* piece) = 0;
    virtual void OffsetBy(float dx, float dy, float dz) = 0;
    // The set moved and cut to the rectangle (world metres); one reference
    // for the caller.
    virtual cIVQMPathInfo* OffsetAndScissor(float dx, float dy, float dz, const VQMRect<float>& rect) = 0;
    virtual tPathMap& GetPathMap() = 0;
    // Copies the records of the source type (0: any) and lane to the target
    // type; answers how many were added.
    virtual uint32 CopyPaths(uint8 lane, tPathType sourceType, tPathType targetType, bool reverse) = 0;
    // The paths of one tunnel mouth that leave toward the other mouth run
    // on to the other mouth's matching paths.
    virtual void MakeTunnelPaths(cIVQMNetworkOccupant* piece, cIVQMNetworkOccupant* otherEnd) = 0;
    virtual uint32 GetStopPointCount(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) = 0;
    virtual uint32 GetStopPointCount(uint32 key) = 0;
    virtual bool GetStopPoint(cQ3DVector3& out, tPathType type, uint8 entryEdge, uint8 exitEdge,
                              uint8 lane) = 0;
    virtual bool GetStopPoint(cQ3DVector3& out, uint32 key) = 0;
    // The key of the middle lane of the type and edges.
    virtual uint32 GetCenterLane(tPathType type, uint8 entryEdge, uint8 exitEdge) = 0;
    // The keys of the junction paths of the type entering through the edge.
    virtual bool GetJunctionKeys(tPathType type, uint8 entryEdge, std::vector<uint32>& keys) = 0;
    // The nearest crossing of a probe from the position along the direction
    // with a path running like the keyed one.
    virtual bool GetPathIntersection(uint32 key, const cQ3DVector3& position, const cQ3DVector3& direction,
                                     float minimumCosine, cQ3DVector3& out, uint32& outKey,
                                     int32& segment) = 0;
    // Marks the paths whose ends miss their edges; false when any does.
    virtual bool VerifyPathEdges(cIVQMNetworkOccupant* piece) = 0;
};
