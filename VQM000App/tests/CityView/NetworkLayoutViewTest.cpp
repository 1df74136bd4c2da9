/*
 * Builds the layout map of a small city and checks its colours, heights, draw calls and life in
 * the custom view, together with the ferry lines drawn over it. The fixture points the WL
 * accessors at fakes for terrain, occupants, zones and lots, which AddPiece, Zone and Lot fill.
 * Rebuilt then makes a fresh view from their current state, and LayoutPaintOf turns its triangles
 * back into one paint entry per cell that a test can compare. The fakes have to be filled before
 * Rebuilt is called, as later changes do not reach a view already built. The last test checks the
 * smoothing of ferry routes by itself, without the fixture.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/VQMFerryRouteSmoothing.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutCustomView.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutView.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQM000App/tests/CityView/LayoutFerries.h"
#include "VQM000App/tests/Renderer/RecordingDrawContext.h"
#include "VQM000App/tests/Renderer/ViewObjectRegistry.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/tests/Pieces/NetworkPieceFixture.h"
#include "VQMNetworks/tests/Tool/PieceInsertionFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The layout map built from pieces, zones and lots of a small city, and how
// it is drawn.

namespace
{
using tLayoutCell = std::pair<int, int>;
using tLayoutNetwork = cIVQMNetworkManager::eNetworkType;
using tLayoutView = cVQMNetworkLayoutView;

// The colours are words with alpha in the top byte, then red, green and blue, the order that
// LayoutArgb returns. This one has alpha 0x40 and 0xC8 for each colour.
constexpr uint32 kLayoutStreetColor = 0x40C8C8C8;
constexpr uint32 kLayoutRoadColor = 0xFF969696;
constexpr uint32 kLayoutHighwayColor = 0xFFAF1E1E;
// The same value as for a road, so paint alone cannot tell an avenue from a road.
constexpr uint32 kLayoutAvenueColor = 0xFF969696;
constexpr uint32 kLayoutPortColor = 0xFF30305F;
constexpr uint32 kLayoutGroup1006Color = 0xFF507D50;
constexpr uint32 kLayoutZonedColor = 0x1AFFFFC8;

// Edge words: byte e for edge e, 2 a straight connection.
constexpr uint32 kLayoutAlongX = 0x00020002;
// Bytes 1 and 3 are set here and bytes 0 and 2 in the value above, so the two lines cross.
constexpr uint32 kLayoutAlongZ = 0x02000200;

// Ground 1 m high, with water and diagonals where a test sets them.
class cLayoutTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetAltitudeAtVertex(int, int) const override { return 1.0f; }
    float GetWaterDepthAtVertex(int x, int z) const override
    {
        const auto found = mDepths.find({x, z});
        // A vertex that is not listed has its water level 3 m below the ground, which leaves it
        // dry. A listed depth of 2 over ground at 1 m puts the surface at 3 m.
        return found == mDepths.end() ? -3.0f : found->second;
    }
    bool IsTriangulationFlipped(uint32 x, uint32 z) const override { return mFlipped.count({x, z}) != 0; }

    std::map<tLayoutCell, float> mDepths;
    std::set<tLayoutCell> mFlipped;
};

// Every filed occupant of a type, wherever it is filed.
class cLayoutOccupants : public cFiledOccupantManager
{
public:
    using cFiledOccupantManager::GetOccupantsByStandardCityCells;
    // The cell range and the last argument are ignored. This lets a test list a piece outside the
    // city, or one no longer filed in its own cell, and see that the view copes with it.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const*, int const*, uint32 type,
                                         uint32) override
    {
        for (auto& [cell, occupants] : mCells)
            for (cIVQMOccupant* occupant : occupants)
                if (occupant->GetType() == type)
                {
                    // Each entry in the list is given a reference of its own, apart from the one
                    // held by whoever filed the occupant.
                    occupant->AddRef();
                    list.push_back(occupant);
                }
        return true;
    }
};

class cLayoutZones : public cUncounted<cNullVQMZoneManager>
{
public:
    cIVQMSimGrid<signed char>* GetZoneGrid() override { return &mGrid; }
    // Holds signed values, so a test can store a negative zone. It needs Init and a tract size
    // before use, which SetUp provides.
    cVQMSimGrid<signed char> mGrid{kVQMSimGridClassID<int8>, 1};
};

// One-cell lots, each with a building in the listed occupant groups.
class cLayoutBuildingLot : public cUncounted<cNullVQMLot>
{
public:
    cIVQMBuildingOccupant* GetBuilding() const override { return mBuilding; }
    cJXAutoRefCount<cVQMBuildingOccupant> mBuilding{new cVQMBuildingOccupant};
};

class cLayoutBuildingLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const auto found = mLots.find({x, z});
        // A cell without a lot gives null, and looking does not add one.
        return found == mLots.end() ? nullptr : found->second.get();
    }
    std::map<tLayoutCell, std::unique_ptr<cLayoutBuildingLot>> mLots;
};

// What the mesh paints on a cell: the colour of each quadrant's triangle
// (0 for none) or of the two triangles that wash the whole cell.
struct tLayoutCellPaint
{
    std::array<uint32, 4> mQuadrants{};
    uint32 mWash = 0;
    // Counted so that a cell washed by one triangle, or washed twice, does not compare equal to a
    // proper wash of two.
    int mWashTriangles = 0;
    bool operator==(const tLayoutCellPaint&) const = default;
};

tLayoutCellPaint LayoutQuadrants(uint32 color)
{
    return {{color, color, color, color}, 0, 0};
}

// A wash leaves all four quadrants at 0, so a cell painted both ways matches neither this nor
// LayoutQuadrants.
tLayoutCellPaint LayoutWash(uint32 color)
{
    return {{}, color, 2};
}

// Lets a failed comparison print the colours in hexadecimal, as they are written in the constants
// above. The stream is set back to decimal at the end.
std::ostream& operator<<(std::ostream& out, const tLayoutCellPaint& paint)
{
    out << std::hex << "quadrants " << paint.mQuadrants[0] << " " << paint.mQuadrants[1] << " "
        << paint.mQuadrants[2] << " " << paint.mQuadrants[3] << ", wash " << paint.mWash << " x"
        << paint.mWashTriangles;
    return out << std::dec;
}

// The vertex stores red, green, blue, alpha in that order. The bytes AF 1E 1E FF become
// 0xFFAF1E1E, the highway colour.
uint32 LayoutArgb(const sVF_V3F_C4UB& vertex)
{
    return uint32(vertex.color[3]) << 24 | uint32(vertex.color[0]) << 16 | uint32(vertex.color[1]) << 8 |
           vertex.color[2];
}

// floor rounds down below zero as well: x = -8 gives cell -1, where a plain cast would give 0 and
// hide paint outside the city. A vertex on a border belongs to the cell that starts there, so x =
// 32 gives cell 2.
tLayoutCell LayoutCellOf(const sVF_V3F_C4UB& vertex)
{
    return {int(std::floor(vertex.x / 16)), int(std::floor(vertex.z / 16))};
}

bool IsLayoutCellCentre(const sVF_V3F_C4UB& vertex)
{
    // Exact comparison works here because corners and centres lie on multiples of 8, which a float
    // holds without rounding.
    return std::fmod(vertex.x, 16.0f) == 8.0f && std::fmod(vertex.z, 16.0f) == 8.0f;
}

// A quadrant triangle runs from a corner over the centre to the corner
// after its edge: (0, 0) ends quadrant 0, (1, 0) 1, (1, 1) 2, (0, 1) 3.
int LayoutQuadrantEndingAt(const sVF_V3F_C4UB& corner, const tLayoutCell& cell)
{
    // In cell (1, 1) the corner (32, 16) has dx 16 and dz 0, giving quadrant 1. The corner (16,
    // 32) has dx 0 and dz 16, giving 3 - 0 = 3.
    const int dx = int(corner.x) - 16 * cell.first, dz = int(corner.z) - 16 * cell.second;
    return dz == 0 ? dx / 16 : 3 - dx / 16;
}

// Reads the mesh three vertices at a time and sorts the triangles by their middle vertex: one at a
// cell centre belongs to a quadrant, any other to a wash. Cells without a triangle have no entry,
// so the size of the result is the number of painted cells.
std::map<tLayoutCell, tLayoutCellPaint> LayoutPaintOf(const std::vector<sVF_V3F_C4UB>& vertices)
{
    std::map<tLayoutCell, tLayoutCellPaint> paint;
    // Adding 2 to the index, and not taking it from the size, keeps an empty mesh from wrapping
    // round below zero.
    for (size_t first = 0; first + 2 < vertices.size(); first += 3)
    {
        const sVF_V3F_C4UB* triangle = &vertices[first];
        if (IsLayoutCellCentre(triangle[1]))
        {
            // The centre names the cell because it lies in one cell only, while a corner is shared
            // with the neighbours.
            const tLayoutCell cell = LayoutCellOf(triangle[1]);
            paint[cell].mQuadrants[size_t(LayoutQuadrantEndingAt(triangle[2], cell))] =
                LayoutArgb(triangle[1]);
            continue;
        }
        // This counts on both wash triangles starting at a vertex that LayoutCellOf places in
        // their own cell; one starting on the far border would be counted for the neighbour.
        tLayoutCellPaint& cell = paint[LayoutCellOf(triangle[0])];
        cell.mWash = LayoutArgb(triangle[0]);
        ++cell.mWashTriangles;
    }
    return paint;
}

struct tLayoutPiece
{
    int mX, mZ;
    // One entry per network in the cell, each with its own edge word, so that a single piece can
    // carry a road and a street.
    std::vector<std::pair<tLayoutNetwork, uint32>> mEdges;
    uint32 mExtraFlags = 0;
};

class NetworkLayoutView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spTerrain = &mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spZoneManager = &mZones;
        WL::spLotManager = &mLots;
        WL::spRM = &mResources;
        // The manager is a member and must not be deleted by a release. The extra reference keeps
        // balanced AddRef and Release calls from bringing its count to zero.
        mResources.AddRef();
        mZones.mGrid.Init();
        // With one cell to a tract, Zone can pass cell coordinates straight to the grid.
        mZones.mGrid.SetTractSize(1);
    }
    void TearDown() override
    {
        WL::spTerrain = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spRM = nullptr;
        // Set only by some of the tests, in part to a local object that has ended by now, so it is
        // cleared here for all of them.
        WL::spRenderer = nullptr;
    }

    // Makes a piece, gives it its networks and files it with the occupant manager. The default
    // heights of 0 lie below the ground at 1 m, so a piece affects the height of the map only when
    // a test raises it.
    cVQMNetworkOccupant* AddPiece(const tLayoutPiece& description, const float (&heights)[4] = {0, 0, 0, 0})
    {
        Piece piece = MakePieceInCell(description.mX, description.mZ, heights);
        for (const auto& [type, edges] : description.mEdges)
        {
            // A network needs both its flag and its edge word; a piece with the flag and an edge
            // word of 0 is a case of its own in the first test.
            piece->SetNetworkFlag(kFlagForNetworkType[type]);
            piece->SetEdgeTypesFlag(type, edges);
        }
        piece->SetNetworkFlag(description.mExtraFlags);
        mOccupants.File(piece->AsOccupant());
        return piece;
    }

    void Zone(int x, int z, int zone) { mZones.mGrid.SetTractValue(x, z, static_cast<signed char>(zone)); }

    cLayoutBuildingLot& Lot(int x, int z, std::vector<uint32> groups)
    {
        auto& lot = mLots.mLots[{x, z}];
        // Replaces any lot already there. The lot is held by pointer, so the reference returned
        // stays good when other lots are added.
        lot = std::make_unique<cLayoutBuildingLot>();
        for (uint32 group : groups)
            lot->mBuilding->AddOccupantGroup(group);
        return *lot;
    }

    // Makes a new view on each call, so nothing is carried over from an earlier map. Init has to
    // come before RebuildMap.
    cJXAutoRefCount<tLayoutView> Rebuilt()
    {
        cJXAutoRefCount<tLayoutView> view(new tLayoutView);
        view->Init();
        view->RebuildMap();
        return view;
    }

    // The temporary view lasts until the end of the statement, and the result is a map of its own
    // that no longer refers to the vertices.
    std::map<tLayoutCell, tLayoutCellPaint> Painted() { return LayoutPaintOf(Rebuilt()->GetVertices()); }

    // Eight cells a side, so the cells of the city run from 0 to 7.
    cSizedCity mCity{8, 8};
    cLayoutTerrain mTerrain;
    cLayoutOccupants mOccupants;
    cLayoutZones mZones;
    cLayoutBuildingLots mLots;
    cRecordingResourceManager mResources;
};

TEST_F(NetworkLayoutView, PiecesFillTheQuadrantsTheirNetworksRunThrough)
{
    const tLayoutNetwork road = cIVQMNetworkManager::kRoad, street = cIVQMNetworkManager::kStreet;
    struct tCase
    {
        std::string mName;
        std::vector<std::pair<tLayoutNetwork, uint32>> mEdges;
        uint32 mExtraFlags;
        tLayoutCellPaint mPaint;
    };
    // The edge words read byte by byte: 0x00000200 is a straight connection at edge 1 alone, and
    // 0x00000202 joins edges 0 and 1, which is a turn and fills only those two quadrants. In the
    // last case the street's single edge fills the whole cell, and the road then takes quadrants 0
    // and 1.
    const std::vector<tCase> cases = {
        {"a straight road fills its cell", {{road, kLayoutAlongX}}, 0, LayoutQuadrants(kLayoutRoadColor)},
        {"a dead end along z too", {{road, 0x00000200}}, 0, LayoutQuadrants(kLayoutRoadColor)},
        {"a corner fills its two edges' quadrants",
         {{road, 0x00000202}},
         0,
         {{kLayoutRoadColor, kLayoutRoadColor, 0, 0}}},
        {"a diagonal edge fills the cell", {{road, 0x00000004}}, 0, LayoutQuadrants(kLayoutRoadColor)},
        {"no edges fill the cell", {{road, 0}}, 0, LayoutQuadrants(kLayoutRoadColor)},
        {"but not for an intersection part", {{road, 0}}, kNetworkFlagIntersectionPart, {}},
        {"a road touching a street end is street",
         {{road, 0x00000002}, {street, 0x00000200}},
         0,
         LayoutQuadrants(kLayoutStreetColor)},
        {"a turning road over a street is drawn over it",
         {{road, 0x00000202}, {street, 0x02000000}},
         0,
         {{kLayoutRoadColor, kLayoutRoadColor, kLayoutStreetColor, kLayoutStreetColor}}},
    };
    for (const tCase& test : cases)
    {
        // All cases use the same cell, so the piece of the case before has to go first.
        mOccupants.Clear();
        AddPiece({2, 5, test.mEdges, test.mExtraFlags});
        std::map<tLayoutCell, tLayoutCellPaint> painted = Painted();
        // The size is checked before the cell is read, because operator[] adds an entry for a cell
        // that was not painted.
        EXPECT_EQ(painted.size(), test.mPaint == tLayoutCellPaint{} ? 0u : 1u) << test.mName;
        EXPECT_EQ(painted[(tLayoutCell{2, 5})], test.mPaint) << test.mName;
    }
}

TEST_F(NetworkLayoutView, WideNetworksSpillTowardMinusXAndMinusZOnlyOverLowerOnes)
{
    const tLayoutNetwork highway = cIVQMNetworkManager::kHighway, street = cIVQMNetworkManager::kStreet;
    // The highway at (3, 3) has a street on three sides, so one map shows both the directions it
    // spreads in and those it does not.
    AddPiece({3, 3, {{highway, kLayoutAlongX}}});
    AddPiece({2, 3, {{street, kLayoutAlongX}}});
    AddPiece({4, 3, {{street, kLayoutAlongX}}});
    AddPiece({3, 4, {{street, kLayoutAlongZ}}});
    AddPiece({6, 6, {{cIVQMNetworkManager::kAvenue, kLayoutAlongX}}});
    AddPiece({7, 6, {{highway, kLayoutAlongX}}});
    AddPiece({0, 0, {{highway, kLayoutAlongX}}});
    AddPiece({6, 1, {{cIVQMNetworkManager::kMonorail, kLayoutAlongX}}});
    std::map<tLayoutCell, tLayoutCellPaint> painted = Painted();

    // Over the street to -x, then on in the second pass to -z of both.
    for (const tLayoutCell& cell :
         {tLayoutCell{3, 3}, tLayoutCell{2, 3}, tLayoutCell{3, 2}, tLayoutCell{2, 2}})
        EXPECT_EQ(painted[cell], LayoutQuadrants(kLayoutHighwayColor)) << cell.first << ", " << cell.second;
    // Never toward +x or +z, and a street never spreads.
    EXPECT_EQ(painted[(tLayoutCell{4, 3})], LayoutQuadrants(kLayoutStreetColor));
    EXPECT_EQ(painted[(tLayoutCell{3, 4})], LayoutQuadrants(kLayoutStreetColor));
    // An avenue gives way to a highway beside it and spills over what is lower.
    EXPECT_EQ(painted[(tLayoutCell{6, 6})], LayoutQuadrants(kLayoutHighwayColor));
    EXPECT_EQ(painted[(tLayoutCell{7, 6})], LayoutQuadrants(kLayoutHighwayColor));
    // The highway at (7, 6) first covers (6, 6) and then spreads to -z from both cells, which
    // brings it here.
    EXPECT_EQ(painted[(tLayoutCell{6, 5})], LayoutQuadrants(kLayoutHighwayColor));
    // The highway reaches only one cell from (7, 6), so what shows here is the spill of the avenue
    // itself.
    EXPECT_EQ(painted[(tLayoutCell{5, 6})], LayoutQuadrants(kLayoutAvenueColor));
    // Only avenues and highways are wide.
    EXPECT_EQ(painted.count({5, 1}) + painted.count({6, 0}), 0u);
    // At the city's first row and column there is nothing to spill into.
    EXPECT_EQ(painted[(tLayoutCell{0, 0})], LayoutQuadrants(kLayoutHighwayColor));
    // count looks without adding an entry, so the check does not depend on the lookups made above.
    EXPECT_EQ(painted.count({-1, 0}) + painted.count({0, -1}), 0u);
}

TEST_F(NetworkLayoutView, ZonedCellsWithoutNetworksAreWashedByZoneAndBuilding)
{
    struct tCase
    {
        std::string mName;
        int mZone;
        std::vector<std::vector<uint32>> mLotGroups; // none or one lot
        tLayoutCellPaint mPaint;
    };
    // In zone 12 the building decides whether there is a wash at all; in zone 15 it decides the
    // colour, and the common zone colour serves when no group matches or there is no lot. The
    // values 16 and -1 are there because they must not be used to look up a zone type, yet still
    // count as zoned.
    const std::vector<tCase> cases = {
        {"unzoned", 0, {}, {}},
        {"a residential zone", 3, {}, LayoutWash(kLayoutZonedColor)},
        {"the airport zone", 11, {}, LayoutWash(kLayoutPortColor)},
        {"an empty seaport zone", 12, {}, LayoutWash(kLayoutPortColor)},
        {"a seaport with a port building", 12, {{0x1509}}, LayoutWash(kLayoutPortColor)},
        {"a seaport with another building", 12, {{0x1006}}, {}},
        {"a plopped building of group 0x1006", 15, {{0x1006}}, LayoutWash(kLayoutGroup1006Color)},
        {"a plopped building of group 0x1300", 15, {{0x1300}}, LayoutWash(kLayoutPortColor)},
        {"another plopped building", 15, {{0x2000}}, LayoutWash(kLayoutZonedColor)},
        {"a plopped zone without lot", 15, {}, LayoutWash(kLayoutZonedColor)},
        {"a zone value above the types", 16, {}, LayoutWash(kLayoutZonedColor)},
        {"a negative zone value", -1, {}, LayoutWash(kLayoutZonedColor)},
    };
    for (const tCase& test : cases)
    {
        // The lot of the case before would change the result. The zone needs no clearing, since
        // the next line overwrites it.
        mLots.mLots.clear();
        Zone(4, 1, test.mZone);
        for (const std::vector<uint32>& groups : test.mLotGroups)
            Lot(4, 1, groups);
        std::map<tLayoutCell, tLayoutCellPaint> painted = Painted();
        // An unpainted cell gives a default entry here, which equals the empty paint expected for
        // it.
        EXPECT_EQ(painted[(tLayoutCell{4, 1})], test.mPaint) << test.mName;
    }
    // A cell with a network shows the network, not its zone.
    Zone(4, 1, 3);
    AddPiece({4, 1, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    EXPECT_EQ(Painted()[(tLayoutCell{4, 1})], LayoutQuadrants(kLayoutRoadColor));
}

TEST_F(NetworkLayoutView, TheColourExemplarReplacesTheFirstColoursAndZeroDrawsNothing)
{
    cFakeExemplar colours;
    // Two colours only: the first is used for the street, the second is 0 and leaves the rail
    // undrawn. Colours from the third on keep their defaults.
    cKZPropertyHelp::SetPropertyValue(&colours.mProperties, tLayoutView::kColorProperty,
                                      std::vector<uint32>{0xFF010203, 0});
    // Has to be filed under this key before Rebuilt makes the view that looks for it.
    mResources.mObjects[{cIKZResExemplar::kType, tLayoutView::kColorExemplarGroup,
                         tLayoutView::kColorExemplarInstance}] = &colours;
    AddPiece({1, 1, {{cIVQMNetworkManager::kStreet, kLayoutAlongX}}});
    AddPiece({2, 1, {{cIVQMNetworkManager::kRail, kLayoutAlongX}}});
    Zone(3, 1, 3);

    const cJXAutoRefCount<tLayoutView> view = Rebuilt();
    std::map<tLayoutCell, tLayoutCellPaint> painted = LayoutPaintOf(view->GetVertices());
    EXPECT_EQ(painted[(tLayoutCell{1, 1})], LayoutQuadrants(0xFF010203));
    // The rail has no entry at all, so a colour of 0 produces no triangles rather than transparent
    // ones.
    EXPECT_EQ(painted.count({2, 1}), 0u);
    EXPECT_EQ(painted[(tLayoutCell{3, 1})], LayoutWash(kLayoutZonedColor));
    EXPECT_EQ(view->GetColors()[2], tLayoutView::kDefaultColors[2]);
}

TEST_F(NetworkLayoutView, TheMapLiesOnTheGroundTheWaterOrThePieceWhicheverIsHigher)
{
    // Water 2 m deep over the first corner of both cells; the second cell
    // splits along the other diagonal; the first piece rises to its +x +z corner.
    mTerrain.mDepths = {{{1, 1}, 2.0f}, {{4, 1}, 2.0f}};
    mTerrain.mFlipped = {{4, 1}};
    // The third height belongs to the +x +z corner, here (32, 32).
    AddPiece({1, 1, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}}, {0, 0, 9, 0});
    AddPiece({4, 1, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    struct tCase
    {
        float mX, mZ, mHeight;
    };
    // In the first cell the corner (16, 16) takes the water, 1 + 2 = 3, and (32, 32) takes the
    // piece at 9. The centre is halfway along the piece's own heights of 0 and 9, which is 4.5,
    // and not halfway between the drawn corners 3 and 9, which would be 6.
    const std::vector<tCase> expected = {
        {16, 16, 3}, {32, 16, 1}, {32, 32, 9}, {16, 32, 1}, {24, 24, 4.5f},
        {64, 16, 3}, {80, 16, 1}, {80, 32, 1}, {64, 32, 1}, {72, 24, 1},
    };
    const cJXAutoRefCount<tLayoutView> view = Rebuilt();
    // Two cells with four quadrant triangles of three vertices each.
    ASSERT_EQ(view->GetVertices().size(), 24u);
    for (const sVF_V3F_C4UB& vertex : view->GetVertices())
    {
        bool known = false;
        for (const tCase& point : expected)
            if (vertex.x == point.mX && vertex.z == point.mZ)
            {
                EXPECT_FLOAT_EQ(vertex.y, point.mHeight) << vertex.x << ", " << vertex.z;
                known = true;
            }
        // Without this a vertex at an unexpected place would pass unnoticed, since no height would
        // be compared for it.
        EXPECT_TRUE(known) << vertex.x << ", " << vertex.z;
    }
}

TEST_F(NetworkLayoutView, AQuadrantWhoseSourcePieceIsGoneIsLeftOut)
{
    AddPiece({3, 3, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    // Listed but no longer found in its cell.
    cVQMNetworkOccupant* lost = AddPiece({5, 5, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    mOccupants.mCells.erase({5, 5});
    // The piece is now filed in (6, 6) though it lies in (5, 5). The list by type still finds it,
    // but a search of its own cell does not, and neither cell may be painted.
    mOccupants.mCells[{6, 6}].push_back(lost->AsOccupant());
    std::map<tLayoutCell, tLayoutCellPaint> painted = Painted();
    EXPECT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[(tLayoutCell{3, 3})], LayoutQuadrants(kLayoutRoadColor));
}

TEST_F(NetworkLayoutView, PiecesBeyondTheLargestCityAreSkipped)
{
    // 256 is the first index past a side of 256 cells, and 300 is well beyond it. One piece is too
    // far along x and the other along z, so each limit is tested alone.
    for (const tLayoutCell& cell : {tLayoutCell{300, 2}, tLayoutCell{2, 256}})
        AddPiece({cell.first, cell.second, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    AddPiece({2, 2, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    std::map<tLayoutCell, tLayoutCellPaint> painted = Painted();
    EXPECT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[(tLayoutCell{2, 2})], LayoutQuadrants(kLayoutRoadColor));
}

TEST_F(NetworkLayoutView, TheMeshIsDrawnInBatchesOf384Vertices)
{
    // 64 road cells of 12 vertices and one washed cell of 6.
    cSizedCity city(9, 8);
    // Sized again now that the wider city exists, as column 8 is zoned below and the grid was
    // first sized for 8 columns.
    mZones.mGrid.SetTractSize(1);
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
            AddPiece({x, z, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    Zone(8, 0, 3);
    cViewObjectRegistry renderer;
    WL::spRenderer = &renderer;
    const cJXAutoRefCount<tLayoutView> view = Rebuilt();
    // 64 * 12 + 6 = 774, which splits into 384 + 384 + 6. A full batch holds 128 whole triangles,
    // so no triangle is cut in two.
    ASSERT_EQ(view->GetVertices().size(), 774u);

    tRecordingDrawContext draw;
    // A value set beforehand shows, after the update, that drawing leaves the caller's depth
    // offset as it was.
    draw.context.SetDepthOffset(1);
    draw.driver.mLog.clear();
    EXPECT_TRUE(view->Update(&draw.context));
    EXPECT_EQ(draw.driver.Lines("DrawArrays"),
              (std::vector<std::string>{"DrawArrays 0 0 384", "DrawArrays 0 0 384", "DrawArrays 0 0 6"}));
    // The array is set anew for each batch, which is why the draws above all start at 0.
    EXPECT_EQ(draw.driver.Lines("InterleavedArrays"), std::vector<std::string>(3, "InterleavedArrays 1"));
    EXPECT_EQ(draw.context.GetDepthOffset(), 1);
    cVQMPackedRenderState state;
    state.PackRenderState(true, true, true, false, true, 0, true, 3, 4, 5, -1, -1.0f, 1, -1);
    EXPECT_EQ(view->GetRenderState(), state);
}

TEST_F(NetworkLayoutView, TheCustomViewShowsTheMapWhileItIsOpen)
{
    AddPiece({1, 1, {{cIVQMNetworkManager::kRoad, kLayoutAlongX}}});
    cJXAutoRefCount<cIVQMCustomView> custom;
    ASSERT_TRUE(ZADID_CreatecVQMNetworkLayoutCustomView()->QueryInterface(cIVQMCustomView::kIID,
                                                                          custom.AsPPVoidParam()));
    // The interface does not offer the layout view, so the test goes down to the class that the
    // factory made.
    auto* layout = static_cast<cVQMNetworkLayoutCustomView*>(custom.operator->());

    // Without a renderer there is nothing to draw on.
    EXPECT_TRUE(custom->InitCustomView());
    // Opening succeeds without a renderer but makes no view, and closing has to work in that state
    // too.
    EXPECT_EQ(layout->GetLayoutView(), nullptr);
    EXPECT_TRUE(custom->ShutdownCustomView());

    cViewObjectRegistry renderer;
    WL::spRenderer = &renderer;
    EXPECT_TRUE(custom->InitCustomView());
    // Holds a reference of its own, so the view can still be examined after the custom view has
    // let go of it.
    const cJXAutoRefCount<tLayoutView> view = layout->GetLayoutView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsInitialised());
    EXPECT_EQ(view->GetVertices().size(), 12u);
    ASSERT_EQ(renderer.mAdded.size(), 1u);
    EXPECT_EQ(renderer.mAdded[0].object, static_cast<cIVQMViewObject3D*>(view));
    EXPECT_EQ(renderer.mAdded[0].stage, 5);
    EXPECT_EQ(renderer.mAdded[0].priority, 1000u);

    custom->RefreshCustomView();
    EXPECT_TRUE(custom->ShutdownCustomView());
    // One removal for one addition, even with a refresh in between.
    EXPECT_EQ(renderer.mRemoved, std::vector<cIVQMViewObject3D*>{static_cast<cIVQMViewObject3D*>(view)});
    EXPECT_FALSE(view->IsInitialised());
    EXPECT_EQ(layout->GetLayoutView(), nullptr);
}

// Ground at 5 m, with water at 7 m from x = 64 m on.
class cFerryTerrain : public cLayoutTerrain
{
public:
    float GetAltitude(float, float) const override { return 5.0f; }
    // A level of 0 lies under the ground at 5 m, so such points count as dry. The water starts
    // with column 4, as 4 * 16 = 64.
    float GetLerpedWaterLevel(float x, float) const override { return x >= 64.0f ? 7.0f : 0.0f; }
};

class NetworkLayoutFerries : public NetworkLayoutView
{
protected:
    void SetUp() override
    {
        // Comes first because it sets the terrain accessor, which the next line replaces with the
        // ferry terrain.
        NetworkLayoutView::SetUp();
        WL::spTerrain = &mFerryTerrain;
        WL::spTrafficSim = &mFerries;
        WL::spRenderer = &mRenderer;
        // Only made here, not opened, so that a test can add its routes before InitCustomView
        // reads them.
        mCustom = static_cast<cIVQMCustomView*>(ZADID_CreatecVQMNetworkLayoutCustomView());
        mLayout = static_cast<cVQMNetworkLayoutCustomView*>(mCustom.operator->());
    }
    void TearDown() override
    {
        // Runs while the simulator and renderer accessors are still set. A test that has already
        // closed the view causes a second call here, which must do no harm.
        mCustom->ShutdownCustomView();
        WL::spTrafficSim = nullptr;
        NetworkLayoutView::TearDown();
    }

    cFerryTerrain mFerryTerrain;
    cLayoutFerries mFerries;
    cViewObjectRegistry mRenderer;
    cJXAutoRefCount<cIVQMCustomView> mCustom;
    cVQMNetworkLayoutCustomView* mLayout = nullptr;
};

TEST_F(NetworkLayoutFerries, EachRouteBecomesASmoothedTexturedLineOverTheMap)
{
    // Eight cells from x = 0 to 7 in row z = 3, followed by a route of two cells.
    mFerries.AddRow(3, 0, 7);
    mFerries.AddRow(5, 2, 3);
    ASSERT_TRUE(mCustom->InitCustomView());
    cVQMPathView* paths = mLayout->GetFerryPathView();
    ASSERT_NE(paths, nullptr);
    // The map is added first and the ferry lines second, at the same stage and priority.
    ASSERT_EQ(mRenderer.mAdded.size(), 2u);
    EXPECT_EQ(mRenderer.mAdded[1], (cViewObjectRegistry::cEntry{paths, 5, 1000}));
    EXPECT_EQ(paths->GetThickness(), 18.0f);

    std::vector<cQ3DVector3> row;
    // The points expected before smoothing: each takes the higher of ground and water, so the
    // height steps from 5 to 7 at x = 64, and z is 3 * 16 = 48.
    for (int x = 0; x <= 7; ++x)
        row.push_back({16.0f * float(x), x >= 4 ? 7.0f : 5.0f, 48.0f});
    ASSERT_EQ(paths->GetPaths().size(), 2u);
    const cVQMPathView::PathInfo& first = paths->GetPaths().back();
    EXPECT_EQ(first.points, VQMSmoothFerryRoute(row)) << "made first, drawn last at an equal sort value";
    EXPECT_EQ(first.points.size(), 3u);
    EXPECT_EQ(first.color, cJXColor{0xFFFFFFFF});
    EXPECT_EQ(first.sortValue, 2.0f);
    EXPECT_EQ(first.textureLength, 0.25f);
    EXPECT_EQ(paths->GetPaths().front().points.size(), 2u) << "two cells: their two points";

    tRecordingDrawContext draw;
    draw.driver.mLog.clear();
    paths->Update(&draw.context);
    // Each point of a line gives two vertices. The short route with two points is drawn first with
    // 4, then the long one with three points and 6.
    EXPECT_EQ(draw.driver.Lines("DrawArrays"),
              (std::vector<std::string>{"DrawArrays 1 0 4", "DrawArrays 1 0 6"}));

    EXPECT_TRUE(mCustom->ShutdownCustomView());
    EXPECT_EQ(mLayout->GetFerryPathView(), nullptr);
    // The lines are removed before the map, the reverse of the order in which they were added.
    EXPECT_EQ(mRenderer.mRemoved.front(), static_cast<cIVQMViewObject3D*>(paths));
}

TEST_F(NetworkLayoutFerries, WithoutRoutesOrATrafficSimulatorNoLineIsDrawn)
{
    ASSERT_TRUE(mCustom->InitCustomView());
    // With a simulator but no routes the line view exists and merely draws nothing; without a
    // simulator, further down, it is not made at all.
    ASSERT_NE(mLayout->GetFerryPathView(), nullptr);
    tRecordingDrawContext draw;
    draw.driver.mLog.clear();
    mLayout->GetFerryPathView()->Update(&draw.context);
    EXPECT_TRUE(draw.driver.mLog.empty());
    mCustom->ShutdownCustomView();

    WL::spTrafficSim = nullptr;
    // Forgets the objects added by the first opening, so that the count below covers only the
    // second.
    mRenderer.mAdded.clear();
    ASSERT_TRUE(mCustom->InitCustomView());
    EXPECT_EQ(mLayout->GetFerryPathView(), nullptr);
    EXPECT_EQ(mRenderer.mAdded.size(), 1u) << "the map alone";
}

TEST(FerryRouteSmoothing, EachPassKeepsTheEndsAndTheMiddlesOfOverlappingCurves)
{
    std::vector<cQ3DVector3> eight;
    // The x values are squares on purpose. On evenly spaced points any symmetric weights would
    // give the same middle, and wrong weights would go unseen.
    for (int i = 0; i < 8; ++i)
        eight.push_back({float(i * i), 0, float(8 * i)});
    const std::vector<cQ3DVector3> once = VQMSmoothFerryRouteOnce(eight);
    // Windows of four points that move on by two fit three times into eight points; their middles
    // and the two ends make five.
    ASSERT_EQ(once.size(), 5u);
    EXPECT_EQ(once.front(), eight.front());
    EXPECT_EQ(once.back(), eight.back());
    for (size_t k = 0; k < 3; ++k)
    {
        // The weights 1, 3, 3, 1 over 8 give the point halfway along a cubic Bezier curve. For k =
        // 0 the x value is (0 + 3 * 1 + 3 * 4 + 9) / 8 = 3.
        const cQ3DVector3 middle =
            (eight[2 * k] + eight[2 * k + 1] * 3 + eight[2 * k + 2] * 3 + eight[2 * k + 3]) * 0.125f;
        EXPECT_EQ(once[k + 1], middle) << k;
    }
    EXPECT_EQ(VQMSmoothFerryRoute(eight).size(), 3u);
    // The full smoothing is two passes: eight points become five, and five become three.
    EXPECT_EQ(VQMSmoothFerryRoute(eight), VQMSmoothFerryRouteOnce(once));

    // Five points have room for one window, which gives three points. Three have room for none, so
    // the second pass leaves just the two ends.
    const std::vector<cQ3DVector3> five(eight.begin(), eight.begin() + 5);
    EXPECT_EQ(VQMSmoothFerryRoute(five), (std::vector<cQ3DVector3>{five.front(), five.back()}));
    // A route without points stays empty rather than reading a first point.
    EXPECT_TRUE(VQMSmoothFerryRoute({}).empty());
}
} // namespace
