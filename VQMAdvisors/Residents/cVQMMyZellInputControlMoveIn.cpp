/*
 * Uses the shared home test with its same-wealth flag off, and a click sets the residence without
 * a second test and ends the tool.
 */
#include "VQMAdvisors/Residents/cVQMMyZellInputControlMoveIn.h"

#include "VQMAdvisors/Residents/cIVQMMyZell.h"

bool cVQMMyZellInputControlMoveIn::Accepts(cIVQMBuildingOccupant& building)
{
    return AcceptsAsHome(building, false);
}

void cVQMMyZellInputControlMoveIn::Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout)
{
    DescribeHome(building, callout);
}

bool cVQMMyZellInputControlMoveIn::Take(cIVQMBuildingOccupant& building)
{
    GetMyZell()->SetResidence(&building);
    return true;
}
