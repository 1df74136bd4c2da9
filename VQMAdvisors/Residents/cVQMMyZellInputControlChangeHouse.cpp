/*
 * Runs the shared home test with its same-wealth flag on; a click tests the building again before
 * the resident changes residence.
 */
#include "VQMAdvisors/Residents/cVQMMyZellInputControlChangeHouse.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"

namespace nsMyZellChangeHouse
{
void HideMark(cIHBWin& picture, uint32 id)
{
    if (cIHBWin* mark = picture.GetChildWindowFromIDRecursive(id))
        mark->HideWindow();
}
} // namespace nsMyZellChangeHouse

bool cVQMMyZellInputControlChangeHouse::Accepts(cIVQMBuildingOccupant& building)
{
    return AcceptsAsHome(building, true);
}

void cVQMMyZellInputControlChangeHouse::Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout)
{
    DescribeHome(building, callout);
}

bool cVQMMyZellInputControlChangeHouse::Take(cIVQMBuildingOccupant& building)
{
    cIVQMMyZell* resident = GetMyZell();
    // When the second test or the change itself fails, the result is false and the tool is not
    // done.
    return resident->TestForResidence(&building, true, false) && resident->ChangeResidence(&building);
}

void cVQMMyZellInputControlChangeHouse::PreparePicture(cIHBWin& picture)
{
    const int32 wealth = GetMyZell()->GetWealth();
    // Wealth 1 hides both marks, wealth 2 hides only the higher one, and wealth 3 keeps both.
    if (wealth <= 1)
        nsMyZellChangeHouse::HideMark(picture, kMiddleWealthMark);
    if (wealth <= 2)
        nsMyZellChangeHouse::HideMark(picture, kHighWealthMark);
}
