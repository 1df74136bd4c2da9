/*
 * Builds a world where a power line tool places real poles and wire cells, and offers the lookups
 * tests use to read the result back. SetUp starts the framework and gives each directions mask its
 * own exemplar, so the exemplar of a pole tells which mask it was chosen for. Place runs one drag
 * through drawing and placement, after which the cell lookups read the occupant manager and not
 * the tool's plan. TearDown clears previews and breaks the references between poles before the
 * base fixture goes down.
 */
#pragma once
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMNetworks/tests/PowerLines/PowerLineToolFixture.h"
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"

#include <gtest/gtest.h>

inline constexpr uint32 kPowerLineToolPieceGroup = 0x088E1962;
inline constexpr uint32 kPowerLineToolPoleExemplarBase = 0x5000;

// Real poles and wire cells, with a pole exemplar for every directions mask.
class PowerLinePlacingTest : public PowerLineToolFixture
{
protected:
    void SetUp() override
    {
        PowerLineToolFixture::SetUp();
        // Poles keep a counted reference to the resources while they are used.
        mResources.AddRef();
        mFramework->GetCOMObject()->RealInit();
        cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPowerLine];
        // The type info is static and outlives the test, so the old group is kept for TearDown.
        mSavedGroup = info.mPieceExemplarGroup;
        info.mPieceExemplarGroup = kPowerLineToolPieceGroup;
        for (uint32 mask = 0; mask < cVQMPowerLineTool::kDirectionMasks; ++mask)
        {
            // Mask 5, for instance, maps to instance 0x5005. The base fixture saved this static
            // table in its own SetUp and puts it back in its TearDown.
            cVQMPowerLineTool::sPowerPoleForDirectionsFlag[mask] = kPowerLineToolPoleExemplarBase + mask;
            AddExemplar(
                {cIKZResExemplar::kType, kPowerLineToolPieceGroup, kPowerLineToolPoleExemplarBase + mask});
        }
    }
    void TearDown() override
    {
        // Previews go first, while the tool and the poles they changed still exist.
        mPowerTool->ClearCellPreviews();
        mPowerTool = nullptr;
        // Poles hold each other through their connections.
        for (cVQMPowerPoleOccupant* pole : Poles())
            pole->Shutdown();
        mOccupants.Clear();
        // Poles keep the services of their first use until the program ends.
        cVQMPowerPoleOccupant::StaticShutdown(nullptr);
        cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kPowerLine].mPieceExemplarGroup = mSavedGroup;
        mFramework->GetCOMObject()->RealShutdown();
        PowerLineToolFixture::TearDown();
    }

    // Places the drag from one cell to another, for real or as a preview.
    void Place(VQMPoint<uint32> from, VQMPoint<uint32> to, bool forReal)
    {
        mPowerTool->mAnchorPoints = {from, to};
        mPowerTool->DrawNetworkLine(from, to, false, cIVQMNetworkManager::kPowerLine);
        // The flag must be set before the placement call below. This helper handles a single
        // segment and does not go through PlaceAllSegments.
        mPowerTool->mbPlaceForReal = forReal;
        mPowerTool->DoNetworkSpecificPlacement(false, false);
    }

    cVQMPowerPoleOccupant* PoleAt(int x, int z)
    {
        const std::vector<cIVQMOccupant*> poles = mOccupants.OfType(x, z, cIVQMOccupant::kTypePowerPole);
        // Null stands for an empty cell and for a cell with several poles alike, so a non-null
        // result also proves that the pole is alone there.
        return poles.size() == 1 ? dynamic_cast<cVQMPowerPoleOccupant*>(poles[0]) : nullptr;
    }
    std::vector<cVQMPowerPoleOccupant*> Poles()
    {
        std::vector<cVQMPowerPoleOccupant*> poles;
        for (int x = 0; x < kCitySize; ++x)
            for (int z = 0; z < kCitySize; ++z)
                for (cIVQMOccupant* occupant : mOccupants.OfType(x, z, cIVQMOccupant::kTypePowerPole))
                    poles.push_back(dynamic_cast<cVQMPowerPoleOccupant*>(occupant));
        return poles;
    }
    // The poles of the wire cell filed in the cell, as cells.
    std::vector<VQMPoint<int>> WireCellPoles(int x, int z)
    {
        std::vector<VQMPoint<int>> cells;
        for (cIVQMOccupant* occupant : mOccupants.OfType(x, z, cIVQMOccupant::kTypePowerLine))
        {
            cJXAutoRefCount<cIVQMPowerLineOccupant> wireCell;
            occupant->QueryInterface(cIVQMPowerLineOccupant::kIID, wireCell.AsPPVoidParam());
            cIVQMPowerPoleOccupant* a = nullptr;
            cIVQMPowerPoleOccupant* b = nullptr;
            bool primary = false;
            // Both poles come back with a reference added, which the loop below releases. A
            // missing pole is recorded as {-1, -1}. Each wire cell adds two entries, so a match
            // with exactly two cells also proves that a single wire cell is filed there.
            wireCell->GetConnectedPoles(a, b, primary);
            for (cIVQMPowerPoleOccupant* pole : {a, b})
            {
                VQMPoint<int> cell{-1, -1};
                if (pole)
                {
                    pole->GetCell(cell.x, cell.z);
                    pole->Release();
                }
                cells.push_back(cell);
            }
        }
        return cells;
    }
    static const cVQMPowerPoleOccupant::tConnection* ConnectionTo(cVQMPowerPoleOccupant* pole,
                                                                  cVQMPowerPoleOccupant* other)
    {
        // Searches the list of the first pole only, so a test that cares about both ends has to
        // ask in both directions.
        for (const auto& connection : pole->GetConnections())
            if (connection.pole.operator->() == other)
                return &connection;
        return nullptr;
    }
    static uint32 ExemplarInstance(cVQMPowerPoleOccupant* pole)
    {
        cHBPersistResourceKey key;
        if (cIKZResExemplar* exemplar = pole->GetDefaultExemplar())
            exemplar->GetKey(key);
        return key.instance;
    }

    TestFramework mFramework;
    cPowerLineDirector mPowerDirector;
    // Takes the address of mPowerDirector, which therefore has to be declared, and so constructed,
    // before it.
    cJoinedDirector mDirector{&mPowerDirector};
    uint32 mSavedGroup = 0;
};
