/*
 * Checks what a pole keeps for each connection and how the two ends share the work. Both poles
 * hold an entry for the other, but only the one that comes first in cell order, by row z and then
 * by x, draws: its entry has the wires, marker curves and wire cells, while the other's stays
 * empty. The tests connect poles through the fixture and then compare these entries, the box and
 * the foundation with values worked out by hand. Messages sent through mServer arrive on its tick,
 * so tests that depend on them call OnTick before they look. Wire tuning is static and shared by
 * the poles.
 */
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

// Power poles: their connections, wires, wire cells and distress effect.

namespace
{
using PowerPole = PowerPoleTest;
using Cells = std::vector<VQMPoint<uint32>>;

// Offset from a pole's foot to the point where wire 0 attaches when the connection runs along x:
// 31.7 up and 4.8 towards positive z. Both ends of such a wire use the same offset.
const cQ3DVector3 kLowerLeftAttachment{0, 31.7f, 4.8f};

cQ3DVector3 Foot(cVQMPowerPoleOccupant* pole)
{
    float position[3];
    pole->GetPosition(position);
    return {position[0], position[1], position[2]};
}

void ExpectSamePoint(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Builds the list AddConnection takes, reading each coordinate pair from the wire cell itself so
// that the entry and the occupant's position can't disagree.
std::vector<cVQMPowerLineOccupant::tLineInfo> LineInfos(std::initializer_list<WireCell> cells)
{
    std::vector<cVQMPowerLineOccupant::tLineInfo> infos;
    for (const WireCell& cell : cells)
    {
        uint32 x = 0, z = 0;
        cell->GetCell(x, z);
        infos.push_back({x, z, cell, true});
    }
    return infos;
}

TEST_F(PowerPole, TheWesternPoleOfARowDrawsFourWiresAndEachNeighbourIsConnectedOnce)
{
    cVQMPowerPoleOccupant* east = MakePole(4, 3);
    cVQMPowerPoleOccupant* west = MakePole(1, 3);
    // The eastern pole is both made and connected first, so neither order of creation nor order of
    // connection can be what makes the western pole draw.
    Connect(east, west);
    ASSERT_EQ(west->GetConnections().size(), 1u);
    ASSERT_EQ(east->GetConnections().size(), 1u);
    const auto& drawn = west->GetConnections()[0];
    EXPECT_TRUE(drawn.draws);
    EXPECT_EQ(drawn.wires.size(), 4u);
    EXPECT_EQ(std::make_pair(drawn.otherCellX, drawn.otherCellZ), std::make_pair(4, 3));
    const auto& held = east->GetConnections()[0];
    EXPECT_FALSE(held.draws);
    EXPECT_TRUE(held.wires.empty());
    EXPECT_TRUE(held.markerCurves.empty());
    EXPECT_EQ(east->GetConnectionOccupant(0), west->AsOccupant());

    // The row's wires attach along direction 0.
    ExpectSamePoint(drawn.wires[0].front(), Foot(west) + kLowerLeftAttachment);
    ExpectSamePoint(drawn.wires[0].back(), Foot(east) + kLowerLeftAttachment);

    // Three additions that must change nothing: a pole already connected, another pole standing in
    // the same cell as west, and null. The count stays at 1.
    west->AddConnection(east, nullptr);
    cVQMPowerPoleOccupant* sameCell = MakePole(1, 3);
    west->AddConnection(sameCell, nullptr);
    west->AddConnection(nullptr, nullptr);
    EXPECT_EQ(west->GetNumberOfConnections(), 1);
}

TEST_F(PowerPole, WiresSagBetweenControlPointsAndAreSampledByLength)
{
    // The number of points is the span divided by 8 m, with a minimum of five: 96 / 8 = 12, while
    // 32 / 8 = 4 is raised to 5. The reach is how far each control point lies from the middle, a
    // tenth of the span in both cases.
    struct tSpan
    {
        int cells;
        size_t points;
        float reach;
        float sag;
    };
    // 32 m: five points at the least; 96 m: the sag reaches its cap.
    const tSpan spans[] = {{2, 5, 3.2f, 1.536f}, {6, 12, 9.6f, 10.0f}};
    for (const tSpan& span : spans)
    {
        cVQMPowerPoleOccupant* start = MakePole(0, 5);
        cVQMPowerPoleOccupant* end = MakePole(span.cells, 5);
        Connect(start, end);
        const auto& wire = start->GetConnections()[0].wires[0];
        const cQ3DVector3 p0 = Foot(start) + kLowerLeftAttachment, p3 = Foot(end) + kLowerLeftAttachment;
        // Stops the test on a wrong size, since the lines below read the wire's first and last
        // points.
        ASSERT_EQ(wire.size(), span.points) << span.cells;
        ExpectSamePoint(wire.front(), p0);
        ExpectSamePoint(wire.back(), p3);

        cQ3DVector3 c1, c2;
        int count = 0;
        cVQMPowerPoleOccupant::GetControlPoints(p0, p3, c1, c2, count);
        // For the 32 m span the ends are at x = 8 and x = 40, so the middle is 24 and the control
        // points lie at 20.8 and 27.2, both 1.536 below the attachment height.
        const float middle = (p0.x + p3.x) / 2;
        EXPECT_FLOAT_EQ(c1.x, middle - span.reach);
        EXPECT_FLOAT_EQ(c2.x, middle + span.reach);
        EXPECT_FLOAT_EQ(c1.y, p0.y - span.sag);
        EXPECT_FLOAT_EQ(c2.y, p0.y - span.sag);
        EXPECT_EQ(size_t(count), span.points);
    }
    // Halfway along a level span the curve hangs three quarters of the sag low.
    const auto& fivePoints = mPoles[0]->GetConnections()[0].wires[0];
    // MakePole appends in order, so mPoles[0] is the start of the 32 m span. Point 2 of five is at
    // t = 0.5, where the control points weigh 3/8 each; the height is 31.7 - 1.152 = 30.548.
    EXPECT_NEAR(fivePoints[2].y, kLowerLeftAttachment.y - 0.75f * 1.536f, 1e-4);
}

TEST_F(PowerPole, SamplingIsCubicInDoublePrecisionAndEmptyForNoSamples)
{
    const cQ3DVector3 p0{0, 0, 0}, c1{1, 3, 0}, c2{2, -3, 0}, p3{3, 0, 6};
    EXPECT_TRUE(cVQMPowerPoleOccupant::Bezier3D4ControlsArray(p0, c1, c2, p3, 0).empty());
    const auto points = cVQMPowerPoleOccupant::Bezier3D4ControlsArray(p0, c1, c2, p3, 4);
    ASSERT_EQ(points.size(), 4u);
    for (size_t k = 0; k < points.size(); ++k)
    {
        // Sample k is taken at t = (k + 1) / 4, so the start point is left out and the last sample
        // is p3 itself. A caller that wants the start has to add it. For k = 1, t is 0.5 and the
        // point is (1.5, 0, 0.75). The sum is made in double and narrowed to float once, at the
        // end.
        const double t = double(k + 1) / 4, u = 1 - t;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_FLOAT_EQ(points[k][axis], float(u * u * u * p0[axis] + 3 * t * u * u * c1[axis] +
                                                   3 * t * t * u * c2[axis] + t * t * t * p3[axis]));
    }
}

TEST_F(PowerPole, WiresOverWaterCarryOneMarkerCurveEachThroughRebuilds)
{
    mTerrain.mWater.insert({3, 2});
    cVQMPowerPoleOccupant* dry = MakePole(1, 2);
    cVQMPowerPoleOccupant* wet = MakePole(3, 2);
    Connect(dry, wet);
    cFakeExemplar* exemplar = MakeExemplar({0x6534284A, 0, 0x100});
    // Changing the exemplar on both poles must replace the marker curves and not add to them: four
    // wires still have four curves afterwards.
    dry->SetDefaultExemplar(exemplar);
    wet->SetDefaultExemplar(exemplar);
    const auto& connection = dry->GetConnections()[0];
    ASSERT_EQ(connection.markerCurves.size(), 4u);
    for (const auto& curve : connection.markerCurves)
        EXPECT_EQ(curve.size(), 3u);
    EXPECT_EQ(connection.markerCurves[0].back(), connection.wires[0].back());

    mTerrain.mWater.clear();
    // Draining the water alone leaves the stored curves as they are until the connection is
    // updated. The reference taken above is read again after this call, so the entry has to be
    // rebuilt in place.
    dry->UpdateConnection(wet);
    EXPECT_TRUE(connection.markerCurves.empty());
}

TEST_F(PowerPole, TheExemplarsInstanceChoosesTheAttachmentTable)
{
    cVQMPowerPoleOccupant* pole = MakePole(1, 1);
    const std::pair<uint32, const cVQMPowerPoleOccupant::tAttachmentTable*> cases[] = {
        {0x0300, &cVQMPowerPoleOccupant::diagonalConnectionPoints},
        {0x0500, &cVQMPowerPoleOccupant::diagonalConnectionPoints},
        {0x0200, &cVQMPowerPoleOccupant::cardinalConnectionPoints},
        {0x1400, &cVQMPowerPoleOccupant::diagonalConnectionPoints}};
    for (const auto& [instance, table] : cases)
    {
        pole->SetDefaultExemplar(MakeExemplar({0x6534284A, 0, instance}));
        // Compares addresses, so it proves which of the two static tables is in use, not what the
        // table holds.
        EXPECT_EQ(&pole->GetAttachmentTable(), table) << std::hex << instance;
    }
}

TEST_F(PowerPole, WireCellsRunFromTheDrawingPoleAndEitherPoleAnswersThem)
{
    cVQMPowerPoleOccupant* west = MakePole(0, 0);
    cVQMPowerPoleOccupant* east = MakePole(3, 0);
    Connect(west, east);
    Cells drawn, held;
    ASSERT_TRUE(west->GetWireCells(0, drawn));
    ASSERT_TRUE(east->GetWireCells(0, held));
    // The list starts with the drawing pole's cell and stops short of the other pole's, so (3, 0)
    // is missing.
    EXPECT_EQ(drawn, (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(held, drawn);
    // An index past the end, a negative index and a pole that isn't connected are all answered
    // with false.
    EXPECT_FALSE(west->GetWireCells(1, drawn));
    EXPECT_FALSE(west->GetWireCells(-1, drawn));
    EXPECT_FALSE(west->GetWireCells(MakePole(7, 7), drawn));

    // Hidden on both sides, each pole answers for itself.
    west->DrawConnection(east, false);
    ASSERT_TRUE(east->GetWireCells(0, held));
    // The list held (0, 0) first before this call, so GetWireCells replaces old contents and does
    // not append to them.
    EXPECT_EQ(held.front(), (VQMPoint<uint32>{3, 0}));
    ASSERT_TRUE(west->GetWireCells(0, drawn));
    EXPECT_EQ(drawn.front(), (VQMPoint<uint32>{0, 0}));

    // A slanted line steps one cell along its longer axis at a time, from the
    // middle of the drawing pole's cell towards the corner of the other's.
    cVQMPowerPoleOccupant* north = MakePole(5, 1);
    cVQMPowerPoleOccupant* south = MakePole(1, 5);
    Connect(north, south);
    ASSERT_TRUE(south->GetWireCells(north, held));
    // In cell units the line runs from (5.5, 1.5) to (1, 5), so x is the longer axis and z grows
    // by 3.5 / 4.5, about 0.78, per step. The z values 1.5, 2.28, 3.06, 3.83 and 4.61 round down
    // to 1, 2, 3, 3 and 4.
    EXPECT_EQ(held, (Cells{{5, 1}, {4, 2}, {3, 3}, {2, 3}, {1, 4}}));
}

TEST_F(PowerPole, TheDrawingSideHoldsAndFilesItsWireCellsOnceItIsInserted)
{
    cVQMPowerPoleOccupant* west = MakePole(1, 4);
    cVQMPowerPoleOccupant* east = MakePole(3, 4);
    WireCell cell = MakeWireCell(2, 4, west, east);
    const auto infos = LineInfos({cell});
    west->AddConnection(east, &infos);
    east->AddConnection(west, &infos);
    ASSERT_EQ(west->GetConnections()[0].wireCells.size(), 1u);
    EXPECT_TRUE(east->GetConnections()[0].wireCells.empty());

    // Another pole's insertion does nothing; the pole's own files the cells once.
    east->PostOccupantMessage(cIVQMOccupant::kMsgInserted, 0);
    mServer->OnTick(1);
    EXPECT_TRUE(mOccupants.mInserted.empty());
    // The second round repeats the pole's own insertion message; the cell must still be filed only
    // once, or the manager would hold it twice.
    for (int i = 0; i < 2; ++i)
    {
        west->PostOccupantMessage(cIVQMOccupant::kMsgInserted, 0);
        mServer->OnTick(1);
    }
    EXPECT_EQ(mOccupants.mInserted, (std::vector<cIVQMOccupant*>{cell.operator->()}));
    EXPECT_TRUE(west->GetConnections()[0].cellsInserted);

    // Quiet removal still takes the wire cells out of the manager and shuts them down. The test's
    // own reference keeps the cell alive so that its state can be read afterwards.
    west->RemoveConnection(east, true);
    EXPECT_EQ(mOccupants.mRemoved, (std::vector<cIVQMOccupant*>{cell.operator->()}));
    EXPECT_FALSE(cell->IsInitialized()) << "removed for good";
    EXPECT_EQ(west->GetNumberOfConnections(), 0);
}

TEST_F(PowerPole, OnlyTheDrawingSideAnnouncesARemovalAndOnlyWhenNotQuiet)
{
    cMessageLog log;
    mServer->AddNotification(&log, cIVQMOccupant::kMsgChanged);
    cVQMPowerPoleOccupant* west = MakePole(1, 1);
    cVQMPowerPoleOccupant* east = MakePole(2, 1);
    const auto changesAfter = [&](auto action)
    {
        // Delivers whatever earlier steps left waiting and then drops it, so that only the
        // action's own messages are counted. Without this, the Connect made outside a measured
        // action below would add its change to the next count.
        mServer->OnTick(1);
        log.mMessages.clear();
        action();
        mServer->OnTick(1);
        return log.mMessages.size();
    };
    EXPECT_EQ(changesAfter([&] { Connect(west, east); }), 1u) << "the new wires";
    EXPECT_EQ(changesAfter([&] { west->RemoveConnection(east, true); }), 0u);
    // East still has its entry, because RemoveConnection on west cleared west's side only. The
    // removal isn't quiet, but east draws nothing and so announces nothing.
    EXPECT_EQ(changesAfter([&] { east->RemoveConnection(west, false); }), 0u);
    Connect(west, east);
    EXPECT_EQ(changesAfter([&] { west->RemoveConnection(east, false); }), 1u);
    // The log is a local object, so it has to be taken off the server before the test returns and
    // TearDown shuts the poles down.
    mServer->RemoveNotification(&log, cIVQMOccupant::kMsgChanged);
}

TEST_F(PowerPole, BreakingAllConnectionsCutsTheFarSidesAndKeepsEmptiedEntries)
{
    cVQMPowerPoleOccupant* middle = MakePole(3, 3);
    cVQMPowerPoleOccupant* west = MakePole(1, 3);
    cVQMPowerPoleOccupant* south = MakePole(3, 6);
    Connect(middle, west);
    Connect(middle, south);
    middle->BreakAllConnectionsAtDestination(true);
    EXPECT_EQ(west->GetNumberOfConnections(), 0);
    EXPECT_EQ(south->GetNumberOfConnections(), 0);
    // The middle pole's entries stay, with a null occupant in each. Code that walks the
    // connections by index must therefore expect null below the count.
    ASSERT_EQ(middle->GetNumberOfConnections(), 2);
    EXPECT_EQ(middle->GetConnectionOccupant(0), nullptr);
    EXPECT_EQ(middle->GetConnectionOccupant(1), nullptr);
}

TEST_F(PowerPole, DrawingGoesOnlyToTheSideThatComesFirstInCellOrder)
{
    cVQMPowerPoleOccupant* north = MakePole(5, 1);
    cVQMPowerPoleOccupant* south = MakePole(2, 4);
    // North comes first because its row, 1, is lower than south's row, 4, even though its x is the
    // larger one.
    Connect(north, south);
    north->DrawConnection(south, false);
    EXPECT_FALSE(north->GetConnections()[0].draws);
    south->DrawConnection(north, true);
    EXPECT_FALSE(south->GetConnections()[0].draws);
    north->DrawConnection(south, true);
    EXPECT_TRUE(north->GetConnections()[0].draws);
}

TEST_F(PowerPole, TheBoxCoversTheCellsOfTheWiresItDraws)
{
    cVQMPowerPoleOccupant* west = MakePole(1, 2);
    cVQMPowerPoleOccupant* east = MakePole(4, 3);
    Connect(west, east);
    float min[3], max[3];
    west->GetBoundingBox(min, max);
    // The wires cross columns 1 to 4 and rows 2 to 3, so x runs from 1 * 16 = 16 to 5 * 16 = 80
    // and z from 32 to 64. The bottom is the dipped corner's height. East draws no wires, so its
    // box below covers only its own cell.
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{16, -cPoleTerrain::kDip, 32}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{80, 60, 64}));
    east->GetBoundingBox(min, max);
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{64, -cPoleTerrain::kDip, 48}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{80, 60, 64}));
}

TEST_F(PowerPole, TheFoundationStandsOnTheLowestCornerWithTheWallsTheViewSees)
{
    cVQMPowerPoleOccupant* pole = MakePole(2, 2);
    EXPECT_EQ(pole->GetBaseHeight(), -cPoleTerrain::kDip);
    const auto& floor = pole->GetFloorVertices();
    ASSERT_EQ(floor.size(), 4u);
    // The pole stands at (40, 40) and the foundation reaches 5 m from it along each axis. The
    // corner order matters, since the walls are described by these indices.
    const float corners[4][2] = {{35, 35}, {35, 45}, {45, 45}, {45, 35}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(floor[i].x, corners[i][0]);
        EXPECT_EQ(floor[i].z, corners[i][1]);
    }
    // The first view rotation sees the edges from corner 2 to 3 and 1 to 2.
    const auto& wall = pole->GetWallVertices(0);
    ASSERT_EQ(wall.size(), 4u);
    EXPECT_EQ(std::make_pair(wall[0].x, wall[0].z), std::make_pair(45.0f, 45.0f));
    EXPECT_EQ(wall[1].y, -cPoleTerrain::kDip);
    // The wall is 2 m high here and its texture repeats every 16 m, giving 0.125.
    EXPECT_FLOAT_EQ(wall[1].v, cPoleTerrain::kDip / 16);
    EXPECT_EQ(std::make_pair(wall[3].x, wall[3].z), std::make_pair(45.0f, 35.0f));
    EXPECT_EQ(std::make_pair(pole->GetWallVertices(1)[0].x, pole->GetWallVertices(1)[0].z),
              std::make_pair(35.0f, 45.0f));

    // A diagonal pole model turns its foundation by 45 degrees.
    cFakeExemplar* exemplar = MakeExemplar();
    cKZPropertyHelp::SetPropertyValue(&exemplar->mProperties, 0x27812821,
                                      std::vector<uint32>{0x5AD0E817, 0xBADB57F1, 0x05040012});
    pole->SetDefaultExemplar(exemplar);
    // Sets the pole down again at the point it already had, now with the diagonal exemplar, before
    // the floor is read.
    pole->SetPosition(std::array<float, 3>{40, 0, 40}.data());
    EXPECT_NEAR(pole->GetFloorVertices()[0].x, 40.0f, 1e-4);
    // Corner 0 was 5 m off on both axes, which is 5 * sqrt(2), about 7.07 m, from the middle.
    // Turned by 45 degrees it lies straight along negative z, at about (40, 32.93).
    EXPECT_NEAR(pole->GetFloorVertices()[0].z, 40.0f - 5 * std::sqrt(2.0f), 1e-4);
}

TEST_F(PowerPole, DistressShowsOneZapUntilItEnds)
{
    cVQMPowerPoleOccupant* pole = MakePole(2, 3);
    pole->SetDistressed(true);
    pole->SetDistressed(true);
    // The repeated call must not start a second effect while the first one is running.
    ASSERT_EQ(mEffects.mMade.size(), 1u);
    const cFakeVisualEffect& zap = *mEffects.mMade[0];
    EXPECT_EQ(zap.mName, "powerpolezap");
    EXPECT_TRUE(zap.mStarted);
    ExpectSamePoint(zap.mSourceTransform.translation, Foot(pole));
    EXPECT_TRUE(pole->GetDistressed());
    pole->SetDistressed(false);
    EXPECT_FALSE(zap.mStarted);
    EXPECT_FALSE(pole->HasDistressEffect());

    // A failed creation is tried again at the next call.
    mEffects.mKnowAll = false;
    pole->SetDistressed(true);
    EXPECT_FALSE(pole->HasDistressEffect());
    mEffects.mKnowAll = true;
    pole->SetDistressed(true);
    EXPECT_TRUE(pole->HasDistressEffect());
    // Shutting down ends a running effect with the hard transition. TearDown shuts this pole down
    // once more, so Shutdown has to bear a second call.
    pole->Shutdown();
    EXPECT_EQ(mEffects.mMade.back()->mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
}

TEST_F(PowerPole, TheTuningReadsOverTheDefaultsAndAShortWidthListKeepsTheUsualWidth)
{
    cKZPropertyHolder holder;
    // The holder lives on the stack, so the test keeps a reference of its own; a callee that takes
    // and returns one then can't bring the count to zero.
    holder.AddRef();
    cKZPropertyHelp::SetPropertyValue(&holder, 0xE9AC43E7, std::vector<float>{0.0f, 0.5f});
    cKZPropertyHelp::SetPropertyValue(&holder, 0x89A1E8FB, uint32(7));
    cKZPropertyHelp::SetPropertyValue(&holder, 0x0A2ECED8, int64(-12));
    cVQMPowerPoleOccupant::tWireTuning tuning;
    cVQMPowerPoleOccupant::ReadWireTuning(&holder, tuning);
    // The list gives two widths for five zooms, so the last three keep 0.3. A width of 0 is
    // accepted as a value and is not taken for a missing one.
    EXPECT_EQ(tuning.powerLineWidthFactors, (std::array<float, 5>{0.0f, 0.5f, 0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(tuning.minNumBezierPoints, 7u);
    EXPECT_EQ(tuning.costOfDemolition, -12);
    EXPECT_EQ(tuning.curveDistanceBetweenPoints, 8.0f);

    cVQMPowerPoleOccupant* pole = MakePole(1, 1);
    cVQMPowerPoleOccupant::SetWireTuning(tuning);
    // The pole was made before the tuning was set, so the cost is looked up at the call and not
    // copied into the pole when it is created.
    EXPECT_EQ(pole->GetCostOfDemolition(), -12);
}
} // namespace
