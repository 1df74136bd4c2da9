#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMCompressedRouteReader.h"

#include <array>
#include <functional>
#include <vector>

class cIHBString;
class cITRNTerrainMap;
class cIVQMCity;
class cIVQMLot;
class cIVQMLotManager;
class cIVQMNeighborsSimulator;
class cIVQMTrafficNetworkMap;
class cIVQMTrafficSimulator;
class cIVQMTrafficSource;
class cVQMPathView;
class cVQMTripData;

// The traffic query's routes: which trips run through a rectangle of cells,
// how many travel by each travel type, and the coloured paths of their
// routes in a path view.
class cVQMQueryRoutes
{
public:
    enum RouteFilter : int
    {
        kStepsButSubway = 1,
        kSubwayStepsOnly = 2,
        kEveryStep = 3,
    };
    // Bit t for travel type t, and the ferry crossings' bit.
    static constexpr uint32 kAllTravelTypes = 0xFFFFFFFF;
    static constexpr uint32 kFerryCrossings = 0x80000000;
    static constexpr uint32 kFerryColor = 0x00A800FF;
    static constexpr float kFerryOpacityBase = 0.25f;
    static constexpr float kFerrySortValue = 0.2f;
    static constexpr float kFerryHeight = 0.2f;
    // Straight runs of one travel type start a new path on every eighth cell.
    static constexpr int kSplitCells = 8;
    static constexpr uint32 kNoVolumeText = 0x2BAAB5C0;

    struct Sources
    {
        cIVQMLotManager* lots = nullptr;
        cIVQMNeighborsSimulator* neighbors = nullptr;
        cIVQMTrafficSimulator* traffic = nullptr;
        cIVQMTrafficNetworkMap* networks = nullptr;
        cITRNTerrainMap* terrain = nullptr;
        cIVQMCity* city = nullptr;
    };
    static Sources CitySources();

    // Travellers by travel type.
    using tVolumes = std::array<uint64, 9>;

    explicit cVQMQueryRoutes(const Sources& sources) : mSources(sources) {}

    void SetRouteFilter(int filter) { mRouteFilter = filter; }
    int GetRouteFilter() const { return mRouteFilter; }

    // Draws every counted trip that starts in or runs through the cells.
    void ShowAllRoutesThatIntersectCityRect(const VQMRect<int>& cells, bool secondRoute, uint32 mask,
                                            cVQMPathView& view) const;
    // The trip starts in the cells or its route steps into them.
    bool DoesRouteCrossCell(const cVQMTripData& trip, const VQMRect<int>& cells, bool secondRoute) const;
    // Bit t for each travel type t of the route's steps.
    uint32 GetRouteTravelTypes(const cVQMTripData& trip, bool secondRoute) const;
    void MakeRoutePath(cIVQMTrafficSource& source, const cVQMTripData& trip, const cQ3DVector3& start,
                       bool secondRoute, uint32 mask, cVQMPathView& view) const;

    // The lot's own counted trips.
    tVolumes SumTripVolumes(cIVQMTrafficSource& source) const;
    // The counted trips of every source in or through the cells.
    tVolumes SumTripVolumes(const VQMRect<int>& cells, bool secondRoute) const;
    void CalculateTripVolumeFromTrafficPaths(cIVQMLot* lot, cIHBString& text) const;
    void CalculateTripVolumeFromTrafficPaths(const VQMRect<int>& cells, cIHBString& text,
                                             bool secondRoute) const;
    // A "name: count" line for each travel type with travellers; the
    // no-traffic text when there is none.
    static void AppendVolumes(const tVolumes& volumes, cIHBString& text);
    // "name: count", on a line of its own after any text.
    static void AppendVolumeLine(uint32 nameInstance, uint64 volume, cIHBString& text);

    // The terrain's altitude at the point, clamped to the city.
    static float SafeGetAltitude(cITRNTerrainMap* terrain, float x, float z);
    // Routes of placeholders and of trips not yet fully searched are not shown.
    static bool IsTripCounted(const cVQMTripData& trip);

private:
    using tStep = cVQMCompressedRouteReader::UncompressedData;
    using tSourceVisitor = std::function<void(cIVQMTrafficSource&, const cQ3DVector3& start, bool inside)>;
    struct PathState;

    // Each lot, then each neighbour connection, with its start point and
    // whether its cells meet the rectangle.
    void ForEachSource(const VQMRect<int>& cells, const tSourceVisitor& visit) const;
    cQ3DVector3 CellCenter(int x, int z) const;
    static const std::vector<uint8>& ChosenRoute(const cVQMTripData& trip, bool secondRoute);
    bool IsStepAdmitted(uint8 travelType) const;
    // The route's steps in the order travelled: the second route backwards.
    static std::vector<tStep> ReadSteps(const std::vector<uint8>& route, bool backwards);
    void AddStep(PathState& state, const tStep& step, const tStep* previous) const;
    void AddFerryCrossing(PathState& state, const tStep& from, const tStep& to) const;
    // The step's way in, way out and the bend between, raised by the offset.
    void StepPoints(const tStep& step, cQ3DVector3& entry, cQ3DVector3& corner, cQ3DVector3& exit) const;

    Sources mSources;
    int mRouteFilter = kEveryStep;
};
