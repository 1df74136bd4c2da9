#include "VQMAdvisors/Residents/cVQMMyZell.h"

// The tools a resident puts on the city view for the player.

bool cVQMMyZell::CreateMoveInTool()
{
    return false;
}

bool cVQMMyZell::CreateChangeHouseTool()
{
    return false;
}

bool cVQMMyZell::CreateChangeJobTool()
{
    return false;
}
