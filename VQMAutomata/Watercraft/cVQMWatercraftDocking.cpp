#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

// Placeholder until ferries dock: stations are taken, no berth is asked for.

void cVQMWatercraft::Ferry_InitializeCurrentRoute(const FerryStationInformation& station)
{
    mCurrentStation = station;
}

void cVQMWatercraft::Ferry_DockRequests() {}

void cVQMWatercraft::Ferry_ClearDockRequests() {}

void cVQMWatercraft::Ferry_SwitchActiveStation() {}

bool cVQMWatercraft::DoDockingTick(float)
{
    return false;
}

bool cVQMWatercraft::DoUndockingTick(float)
{
    return false;
}
