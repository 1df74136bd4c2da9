#pragma once
#include "VQMNetworks/tests/PowerLines/PowerPoleFixture.h"

#include <vector>

// Power poles and their wire cells through a save.
class PowerPoleRecords : public PowerPoleTest
{
protected:
    // Two poles of a row, the western one drawing over a wire cell, and
    // distressed.
    cVQMPowerPoleOccupant* MakeLine()
    {
        cVQMPowerPoleOccupant* west = MakePole(1, 3);
        cVQMPowerPoleOccupant* east = MakePole(3, 3);
        mCell = MakeWireCell(2, 3, west, east);
        const std::vector<cVQMPowerLineOccupant::tLineInfo> infos{{2, 3, mCell, true}};
        west->AddConnection(east, &infos);
        east->AddConnection(west, &infos);
        west->SetDirectionsMask(1);
        west->SetHighlight(3, false);
        west->SetDistressed(true);
        return west;
    }
    void TearDown() override
    {
        if (mCell)
            mCell->Shutdown();
        mCell = nullptr;
        PowerPoleTest::TearDown();
    }
    WireCell mCell;
};
