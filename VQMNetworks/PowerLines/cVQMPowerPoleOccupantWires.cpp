// The power pole's connections: wire curves, marker curves over water, the
// wire cells, and the class-wide wire tuning.
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMTruncatedCell.h"
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"
#include "VQMNetworks/PowerLines/cVQMPowerPoleOccupant.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>

// Rows by wire direction code; the lower pair of wires, then the upper.
const cVQMPowerPoleOccupant::tAttachmentTable cVQMPowerPoleOccupant::cardinalConnectionPoints = {{
    {{{0, 31.7f, 4.8f}, {0, 31.7f, -4.8f}, {0, 38.7f, 4.8f}, {0, 38.7f, -4.8f}}},
    {{{0, 31.7f, 6.5f}, {0, 31.7f, -6.5f}, {0, 38.7f, 6.5f}, {0, 38.7f, -6.5f}}},
    {{{-4.8f, 31.7f, 0}, {4.8f, 31.7f, 0}, {-4.8f, 38.7f, 0}, {4.8f, 38.7f, 0}}},
    {{{-6.5f, 31.7f, 0}, {6.5f, 31.7f, 0}, {-6.5f, 38.7f, 0}, {6.5f, 38.7f, 0}}},
}};
// The offsets are per axis, so a wire stands 3.3 * 1.414 = 4.7 or 4.5 * 1.414 = 6.4 from the
// pole's centre, close to the 4.8 and 6.5 of the cardinal table. Rows 0 and 1 lie on the diagonal
// where x = -z, rows 2 and 3 on the one where x = z.
const cVQMPowerPoleOccupant::tAttachmentTable cVQMPowerPoleOccupant::diagonalConnectionPoints = {{
    {{{-3.3f, 31.7f, 3.3f}, {3.3f, 31.7f, -3.3f}, {-3.3f, 38.7f, 3.3f}, {3.3f, 38.7f, -3.3f}}},
    {{{-4.5f, 31.7f, 4.5f}, {4.5f, 31.7f, -4.5f}, {-4.5f, 38.7f, 4.5f}, {4.5f, 38.7f, -4.5f}}},
    {{{-4.5f, 31.7f, -4.5f}, {4.5f, 31.7f, 4.5f}, {-4.5f, 38.7f, -4.5f}, {4.5f, 38.7f, 4.5f}}},
    {{{-3.3f, 31.7f, -3.3f}, {3.3f, 31.7f, 3.3f}, {-3.3f, 38.7f, -3.3f}, {3.3f, 38.7f, 3.3f}}},
}};

namespace
{
// These keys find the values in the tuning exemplar and must match its data; ReadWireTuning is
// where they are looked up.
constexpr uint32 kPoleTuningMaxHorizontalDistance = 0xE9A18D3F;
constexpr uint32 kPoleTuningHorizontalPercent = 0x49A1E8C4;
constexpr uint32 kPoleTuningMaxVerticalDistance = 0x89A18FC4;
constexpr uint32 kPoleTuningVerticalPercent = 0xE9A1E8D4;
constexpr uint32 kPoleTuningPointSpacing = 0x49A195C0;
constexpr uint32 kPoleTuningMinPoints = 0x89A1E8FB;
constexpr uint32 kPoleTuningWidthFactors = 0xE9AC43E7;
constexpr uint32 kPoleTuningDemolitionCost = 0x0A2ECED8;
// The half-width of a wire at a zoom the tuning leaves out.
constexpr float kPoleMissingWidthFactor = 0.3f;
// Each wire over water carries markers at a third and two thirds of its way.
constexpr int kMarkerCurveSegments = 3;

// Orders cells by z, then by x. Of two different cells exactly one comes first, and this decides
// which of two joined poles draws the wires: (5, 3) comes before (2, 4) because 3 < 4. Equal cells
// give false both ways. The comparison is unsigned, so a negative coordinate sorts after all the
// others.
bool CellComesFirst(int32 x, int32 z, int32 otherX, int32 otherZ)
{
    return uint32(z) < uint32(otherZ) || (z == otherZ && uint32(x) < uint32(otherX));
}

// Without a terrain the cell counts as dry, and BuildWires then makes no marker curves.
bool CellHasWater(int32 x, int32 z)
{
    cITRNTerrain* terrain = WL::Terrain();
    return terrain && terrain->CellHasWater(uint32(x), uint32(z));
}
} // namespace

// Runs once until StaticShutdown clears the flag, after which the next call sets everything up
// again. The resource manager has to be stored before InitPowerLineControlVariables, which loads
// the tuning exemplar through it.
void cVQMPowerPoleOccupant::StaticInit()
{
    if (sbInited)
        return;
    sbInited = true;
    spResourceManager = WL::spRM;
    spTextureBindingFactory = WL::spTextureBindingFactory;
    InitPowerLineControlVariables();
    for (uint32 texture :
         {kPowerLineTexture, kPowerLineBuoyTexture, kFoundationTopTexture, kFoundationWallTexture})
        sTexResIdToInfoMap[texture] = nullptr;
    sCurZoom = kNoZoom;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
}

// The flag makes a second call harmless, and both paths return true. The tuning values stay as
// they are until the next StaticInit resets them.
bool cVQMPowerPoleOccupant::StaticShutdown(void*)
{
    if (!sbInited)
        return true;
    sbInited = false;
    sTexResIdToInfoMap.clear();
    spResourceManager = nullptr;
    spTextureBindingFactory = nullptr;
    sCurZoom = kNoZoom;
    return true;
}

// The reset comes first, so a missing exemplar leaves the defaults of tWireTuning and not the
// values of an earlier load.
void cVQMPowerPoleOccupant::InitPowerLineControlVariables()
{
    sTuning = {};
    cJXAutoRefCount<cIKZResExemplar> tuning =
        VQMLoadExemplar(spResourceManager, {kTuningType, kTuningGroup, kTuningInstance});
    if (tuning)
        ReadWireTuning(tuning->AsIKZPropertyHolder(), sTuning);
}

void cVQMPowerPoleOccupant::ReadWireTuning(const cIKZPropertyHolder* holder, tWireTuning& tuning)
{
    using Help = cKZPropertyHelp;
    Help::GetPropertyValue(holder, kPoleTuningMaxHorizontalDistance,
                           tuning.maxHorizontalControlPointDistance);
    Help::GetPropertyValue(holder, kPoleTuningHorizontalPercent, tuning.horizontalControlPointPercent);
    Help::GetPropertyValue(holder, kPoleTuningMaxVerticalDistance, tuning.maxVerticalControlPointDistance);
    Help::GetPropertyValue(holder, kPoleTuningVerticalPercent, tuning.verticalControlPointPercent);
    Help::GetPropertyValue(holder, kPoleTuningPointSpacing, tuning.curveDistanceBetweenPoints);
    Help::GetPropertyValue(holder, kPoleTuningMinPoints, tuning.minNumBezierPoints);
    Help::GetPropertyValue(holder, kPoleTuningDemolitionCost, tuning.costOfDemolition);
    // Without a width list the widths stay as the caller passed them. With a list of two, zooms 0
    // and 1 take its values and any further zooms get 0.3; entries beyond the last zoom are
    // ignored.
    std::vector<float> widths;
    if (!Help::GetPropertyValue(holder, kPoleTuningWidthFactors, widths))
        return;
    // A short list leaves the missing zooms at the usual width.
    for (size_t zoom = 0; zoom < tuning.powerLineWidthFactors.size(); ++zoom)
        tuning.powerLineWidthFactors[zoom] = zoom < widths.size() ? widths[zoom] : kPoleMissingWidthFactor;
}

// Samples a cubic Bezier curve at count even steps of t, leaving out p0 and ending at p3. A count
// of 3 gives the points at t = 1/3, 2/3 and 1; a count of zero or less gives an empty list.
// Callers that need the start point add it themselves, as BuildWires does.
cVQMPowerPoleOccupant::tPoints cVQMPowerPoleOccupant::Bezier3D4ControlsArray(const cQ3DVector3& p0,
                                                                             const cQ3DVector3& c1,
                                                                             const cQ3DVector3& c2,
                                                                             const cQ3DVector3& p3, int count)
{
    tPoints points;
    if (count <= 0)
        return points;
    points.reserve(size_t(count));
    const double step = 1.0 / double(count);
    double t = 0.0;
    for (int k = 1; k <= count; ++k)
    {
        // Accumulated rather than k / count, as the curves were always sampled.
        t += step;
        // The four weights add up to one. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. Because t is
        // a running sum, it can end a hair off 1, so the last point may differ from p3 by
        // rounding.
        const double u = 1.0 - t;
        const double b0 = u * u * u, b1 = 3.0 * t * u * u, b2 = 3.0 * t * t * u, b3 = t * t * t;
        cQ3DVector3& point = points.emplace_back();
        for (int axis = 0; axis < 3; ++axis)
            point[axis] = float(b0 * p0[axis] + b1 * c1[axis] + b2 * c2[axis] + b3 * p3[axis]);
    }
    return points;
}

// Places the two inner control points on either side of the middle of the span and lowers both by
// the sag. With a length of 100 and a horizontal percent of 20, and no cap reached, they sit 30
// and 70 along the line.
void cVQMPowerPoleOccupant::GetControlPoints(const cQ3DVector3& p0, const cQ3DVector3& p3, cQ3DVector3& c1,
                                             cQ3DVector3& c2, int& count)
{
    const cQ3DVector3 span = p3 - p0;
    const float length = span.GetLength();
    // Two ends at one point have no direction. The zero vector avoids a division by zero and puts
    // both control points on p0.
    const cQ3DVector3 unit = length > 0.0f ? span * (1.0f / length) : cQ3DVector3{};
    const float horizontal = std::min(sTuning.maxHorizontalControlPointDistance,
                                      sTuning.horizontalControlPointPercent / 100.0f * length);
    // The sag grows with the square of the length until the cap: at 0.1 percent a span of 100 sags
    // 0.001 * 100 * 100 = 10, and a span of 200 sags 40.
    const float sag = std::min(sTuning.maxVerticalControlPointDistance,
                               sTuning.verticalControlPointPercent / 100.0f * length * length);
    c1 = p0 + unit * (length / 2 - horizontal);
    c2 = p0 + unit * (length / 2 + horizontal);
    c1.y -= sag;
    c2.y -= sag;
    // A length of 100 with a spacing of 8 gives 12.5, cut to 12 points, unless the minimum is
    // higher. The range test stands before the conversion because turning a float that does not
    // fit into an int is undefined.
    const float samples =
        std::max(float(sTuning.minNumBezierPoints), length / sTuning.curveDistanceBetweenPoints);
    // A damaged tuning or position gives the fewest samples, not a huge count.
    count = std::isfinite(samples) && samples < float(kMaxWireSamples) ? int(samples)
                                                                       : int(sTuning.minNumBezierPoints);
    // The minimum comes from the tuning too and may be negative or huge, so the result is clamped
    // whichever branch supplied it.
    count = std::clamp(count, 0, kMaxWireSamples);
}

// Works from the current world position, as AddConnection and BuildWires do, and not from mCellX
// and mCellZ.
bool cVQMPowerPoleOccupant::IsOwnCell(int32 x, int32 z) const
{
    return x == VQMTruncatedCell(mPosition[0] / sCellWidthX) &&
           z == VQMTruncatedCell(mPosition[2] / sCellWidthZ);
}

// The result points into mConnections, so it must not be kept across anything that adds or erases
// a connection.
cVQMPowerPoleOccupant::tConnection* cVQMPowerPoleOccupant::FindConnection(const cVQMPowerPoleOccupant* other)
{
    for (tConnection& connection : mConnections)
        if (connection.pole == other)
            return &connection;
    return nullptr;
}

// Adds this pole's side of the link only; the other pole needs a call of its own to know about it.
// A null pole, one in this pole's own cell or one in a cell already linked is ignored.
void cVQMPowerPoleOccupant::AddConnection(cVQMPowerPoleOccupant* other,
                                          const std::vector<cVQMPowerLineOccupant::tLineInfo>* lineInfos)
{
    if (!other)
        return;
    int otherX = 0, otherZ = 0;
    other->GetCell(otherX, otherZ);
    // Links are told apart by cell, not by pole pointer. An entry whose pole was cleared by
    // BreakAllConnectionsAtDestination keeps its cell and so still blocks a new link to it.
    const auto sameCell = [&](const tConnection& c)
    { return c.otherCellX == otherX && c.otherCellZ == otherZ; };
    if (IsOwnCell(otherX, otherZ) || std::any_of(mConnections.begin(), mConnections.end(), sameCell))
        return;
    const int32 ownX = VQMTruncatedCell(mPosition[0] / sCellWidthX);
    const int32 ownZ = VQMTruncatedCell(mPosition[2] / sCellWidthZ);
    tConnection connection;
    connection.pole = other;
    connection.otherCellX = otherX;
    connection.otherCellZ = otherZ;
    // One side of the pair owns the curves and wire cells. A pole at (5, 3) linked to (5, 7)
    // draws, while the one at (5, 7) gets false and stores just the link.
    connection.draws = CellComesFirst(ownX, ownZ, otherX, otherZ);
    if (connection.draws)
    {
        BuildWires(connection);
        UpdateLineOccupants(connection, lineInfos);
        PostOccupantMessage(kMsgChanged, 0);
    }
    mbBoundsDirty = true;
    mConnections.push_back(std::move(connection));
}

// Rebuilds the curves from both poles' current positions. The connection's pole must not be null,
// and its other cell must be set, since the direction is worked out from it.
void cVQMPowerPoleOccupant::BuildWires(tConnection& connection)
{
    const int32 ownX = VQMTruncatedCell(mPosition[0] / sCellWidthX);
    const int32 ownZ = VQMTruncatedCell(mPosition[2] / sCellWidthZ);
    const int direction = cVQMNetworkRoutines::Get0To3Direction(
        uint32(ownX), uint32(ownZ), uint32(connection.otherCellX), uint32(connection.otherCellZ));
    // Water at either end is enough for markers; the cells between the poles are not looked at.
    const bool water = CellHasWater(ownX, ownZ) || CellHasWater(connection.otherCellX, connection.otherCellZ);
    std::array<cQ3DVector3, kWiresPerConnection> starts, ends;
    GetLineConnectionPoints(direction, starts);
    // The far pole is asked with the same direction code, not the reverse one, so that wire i
    // takes the same place in the row at both ends.
    connection.pole->GetLineConnectionPoints(direction, ends);
    connection.wires.clear();
    connection.markerCurves.clear();
    for (int i = 0; i < kWiresPerConnection; ++i)
    {
        cQ3DVector3 c1, c2;
        int count = 0;
        GetControlPoints(starts[i], ends[i], c1, c2, count);
        tPoints& wire = connection.wires.emplace_back(1, starts[i]);
        // The start point is already in the wire, so one sample fewer is asked for: a count of 12
        // gives 1 + 11 points. A count of 0 or 1 leaves the start point alone.
        const tPoints samples = Bezier3D4ControlsArray(starts[i], c1, c2, ends[i], count - 1);
        wire.insert(wire.end(), samples.begin(), samples.end());
        if (water)
            connection.markerCurves.push_back(
                Bezier3D4ControlsArray(starts[i], c1, c2, ends[i], kMarkerCurveSegments));
    }
}

// The mask keeps the row within 0 to 3, so a direction of 5 reads row 1. The table holds offsets
// from the pole, and adding the position turns them into world points.
void cVQMPowerPoleOccupant::GetLineConnectionPoints(
    int direction, std::array<cQ3DVector3, kWiresPerConnection>& points) const
{
    const cQ3DVector3 position{mPosition[0], mPosition[1], mPosition[2]};
    for (int i = 0; i < kWiresPerConnection; ++i)
        points[size_t(i)] = (*mpConnectionPoints)[size_t(direction & 3)][size_t(i)] + position;
}

// Appends references to the occupants without placing them in the city;
// InsertAllPowerLineOccupants does that later. With no line infos the connection simply has no
// wire cells.
void cVQMPowerPoleOccupant::UpdateLineOccupants(
    tConnection& connection, const std::vector<cVQMPowerLineOccupant::tLineInfo>* lineInfos)
{
    if (!lineInfos)
        return;
    for (const cVQMPowerLineOccupant::tLineInfo& info : *lineInfos)
        connection.wireCells.emplace_back(info.occupant);
}

// Acts only on the side that draws, so a caller that does not know which one that is can ask both
// poles. The curves are rebuilt, but the wire cells stay as they were.
void cVQMPowerPoleOccupant::UpdateConnection(cVQMPowerPoleOccupant* other)
{
    auto found = std::find_if(mConnections.begin(), mConnections.end(),
                              [&](const tConnection& c) { return c.pole == other && c.draws; });
    if (found == mConnections.end() || IsOwnCell(found->otherCellX, found->otherCellZ))
        return;
    BuildWires(*found);
    PostOccupantMessage(kMsgChanged, 0);
    mbBoundsDirty = true;
}

// Empties the link but leaves its entry in mConnections, so the caller decides whether to erase
// it. The wire cells are taken out through the occupant manager before their references are
// dropped. Quiet holds back the change message, while the bounds are marked dirty either way.
void cVQMPowerPoleOccupant::RemoveConnection(tConnection& connection, bool quiet)
{
    connection.pole = nullptr;
    cIVQMOccupantManager* manager = WL::OccupantManager();
    for (cJXAutoRefCount<cVQMPowerLineOccupant>& cell : connection.wireCells)
        if (cell && manager)
            manager->RemoveOccupant(cell, true, 0);
    connection.wireCells.clear();
    connection.cellsInserted = false;
    if (connection.draws && !quiet)
        PostOccupantMessage(kMsgChanged, 0);
    mbBoundsDirty = true;
}

// Compares interface pointers, since the caller has only the interface. Entries with a cleared
// pole are passed over, and an unknown pole changes nothing.
void cVQMPowerPoleOccupant::RemoveConnection(cIVQMPowerPoleOccupant* other, bool quiet)
{
    auto found = std::find_if(mConnections.begin(), mConnections.end(),
                              [&](const tConnection& c)
                              { return c.pole && static_cast<cIVQMPowerPoleOccupant*>(c.pole) == other; });
    if (found == mConnections.end())
        return;
    RemoveConnection(*found, quiet);
    mConnections.erase(found);
}

void cVQMPowerPoleOccupant::BreakAllConnectionsAtDestination(bool quiet)
{
    // The far poles may hold the last references to this one.
    const cJXAutoRefCount<cVQMPowerPoleOccupant> keepAlive(this);
    // Entries are emptied but not erased, so the indices stay valid through the loop. The local
    // reference keeps the far pole alive until both sides are cut. Quiet covers this pole only;
    // the far one is told to post its message if it draws.
    for (size_t i = 0; i < mConnections.size(); ++i)
    {
        if (cJXAutoRefCount<cVQMPowerPoleOccupant> other = mConnections[i].pole)
            other->RemoveConnection(this, false);
        RemoveConnection(mConnections[i], quiet);
    }
}

// Hiding works on either side, but showing again follows the cell order, so a request to draw on
// the second pole of a pair still leaves it false. No curves are built and no message is posted.
void cVQMPowerPoleOccupant::DrawConnection(cVQMPowerPoleOccupant* other, bool draw)
{
    tConnection* connection = FindConnection(other);
    if (!connection)
        return;
    connection->draws =
        draw && CellComesFirst(mCellX, mCellZ, connection->otherCellX, connection->otherCellZ);
}

// The flag on each connection lets this be called again after a new link without inserting older
// cells twice. Without a manager it returns before any flag is set, so a later call can still do
// the work.
void cVQMPowerPoleOccupant::InsertAllPowerLineOccupants()
{
    cIVQMOccupantManager* manager = WL::OccupantManager();
    if (!manager)
        return;
    for (tConnection& connection : mConnections)
    {
        if (connection.cellsInserted)
            continue;
        for (const cJXAutoRefCount<cVQMPowerLineOccupant>& cell : connection.wireCells)
            if (cell)
                manager->InsertOccupant(cell, 0);
        connection.cellsInserted = true;
    }
}

bool cVQMPowerPoleOccupant::GetWireCells(int index, std::vector<VQMPoint<uint32>>& cells)
{
    if (index < 0 || size_t(index) >= mConnections.size())
        return false;
    const tConnection& connection = mConnections[size_t(index)];
    // Only a side that draws answers for the other: with both sides hidden
    // (a preview over the line) asking across would never end.
    const tConnection* across = connection.pole ? connection.pole->FindConnection(this) : nullptr;
    // The far side is asked only when it draws, so its own call goes straight to ComputeWireCells
    // and the exchange ends after one step. The cells then run from the drawing pole towards this
    // one.
    if (!connection.draws && across && across->draws)
        return connection.pole->GetWireCells(this, cells);
    ComputeWireCells(connection, cells);
    return true;
}

bool cVQMPowerPoleOccupant::GetWireCells(cVQMPowerPoleOccupant* other, std::vector<VQMPoint<uint32>>& cells)
{
    for (size_t i = 0; i < mConnections.size(); ++i)
        if (mConnections[i].pole == other)
            return GetWireCells(int(i), cells);
    return false;
}

// Walks from this pole's position towards the other cell, one whole cell at a time along the
// longer axis and a fraction along the shorter. From (6.5, 5.5) to cell (2, 3) the differences are
// -4.5 and -2.5, so the steps are -1 and -0.56 and the cells are (6, 5), (5, 4), (4, 4), (3, 3)
// and (2, 3).
void cVQMPowerPoleOccupant::ComputeWireCells(const tConnection& connection,
                                             std::vector<VQMPoint<uint32>>& cells) const
{
    cells.clear();
    float x = mPosition[0] / sCellWidthX, z = mPosition[2] / sCellWidthZ;
    const float dx = float(connection.otherCellX) - x, dz = float(connection.otherCellZ) - z;
    const float steps = std::max(std::fabs(dx), std::fabs(dz));
    // Loaded positions may be anything: a line longer than the city is cut.
    const int count = std::isfinite(steps) ? int(std::min(steps, float(kMaxWireCellSteps))) : 0;
    float stepX = 0, stepZ = 0;
    // Equal differences fall to the second branch, where both steps have size one. If both are
    // zero the steps stay zero, and the test on dz avoids dividing zero by zero.
    if (std::fabs(dx) > std::fabs(dz))
    {
        stepX = std::copysign(1.0f, dx);
        stepZ = std::copysign(std::fabs(dz) / std::fabs(dx), dz);
    }
    else if (dz != 0)
    {
        stepX = std::copysign(std::fabs(dx) / std::fabs(dz), dx);
        stepZ = std::copysign(1.0f, dz);
    }
    // The bound is inclusive, so the pole's own cell is listed first and a count of 0 still gives
    // that one cell.
    for (int i = 0; i <= count; ++i)
    {
        cells.push_back({uint32(VQMTruncatedCell(x)), uint32(VQMTruncatedCell(z))});
        x += stepX;
        z += stepZ;
    }
}
