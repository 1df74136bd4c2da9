#include "VQMAdvisors/Residents/cVQMMyZell.h"

// The player's dispatch tool as a resident without one would answer.

// Waits for: the resident's tools (`cVQMMyZellInputControlDispatch`)
bool cVQMMyZell::CreateDispatchTool()
{
    return false;
}

bool cVQMMyZell::DispatchToolIsPylonLocked()
{
    return mRecord.pylonLocked;
}

cIVQMPylonOccupant* cVQMMyZell::DispatchToolGetPylon()
{
    return mRecord.pylon;
}
