/*
 * Judges a workplace by the building first and then by the lot found at its position. The call-out
 * gets a background looked up by occupant group, the building's name, and the job title the
 * resident reports for that building. A click hands over the building and ends the tool.
 */
#include "VQMAdvisors/Residents/cVQMMyZellInputControlChangeJob.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

namespace nsMyZellChangeJob
{
struct tWorkBackground
{
    uint32 group;
    uint32 background;
};

// The order of rows decides, as the search stops at the first group the building has: one in both
// 0x1000 and 0x1006 gets 0x14416208, not 0x14416204.
constexpr tWorkBackground kWorkBackgrounds[] = {
    {0x1000, 0x14416208}, {0x1001, 0x14416202}, {0x1002, 0x14416206}, {0x1003, 0x14416209},
    {0x1004, 0x1441620A}, {0x1501, 0x14416207}, {0x1500, 0x14416207}, {0x1502, 0x14416203},
    {0x1503, 0x14416201}, {0x1504, 0x14416201}, {0x1505, 0x14416201}, {0x1506, 0x14416201},
    {0x1507, 0x14416201}, {0x150A, 0x1441620C}, {0x150B, 0x1441620C}, {0x1006, 0x14416204},
};
} // namespace nsMyZellChangeJob

uint32 cVQMMyZellInputControlChangeJob::BackgroundFor(const cIVQMOccupant& building)
{
    for (const nsMyZellChangeJob::tWorkBackground& row : nsMyZellChangeJob::kWorkBackgrounds)
        if (building.IsOccupantGroup(row.group))
            return row.background;
    return kOtherWorkBackground;
}

bool cVQMMyZellInputControlChangeJob::Accepts(cIVQMBuildingOccupant& building)
{
    if (!GetAgentSimulator() || !IsFinished(building) ||
        building.GetBuildingProfile().mPurpose == kResidentialProfile)
        return false;
    cIVQMLotManager* lots = WL::spLotManager;
    float position[3] = {};
    building.AsOccupant()->GetPosition(position);
    // Without a lot manager, or where no lot is found, the pointer stays null and the building is
    // refused.
    const cIVQMLot* lot = lots ? lots->GetLot(cQ3DVector3{position[0], position[1], position[2]}) : nullptr;
    // Jobs are counted for the resident's own wealth only, so a lot with openings just for other
    // levels is refused.
    return lot && lot->GetTravelJobs(cIVQMLot::WealthType(GetMyZell()->GetWealth())) > 0 &&
           lot->GetCondition() <= kWorstJobCondition && lot->GetState() == cIVQMLot::kOccupied;
}

void cVQMMyZellInputControlChangeJob::Describe(cIVQMBuildingOccupant& building, cIVQMWinCalloutBox& callout)
{
    SetBackground(callout, BackgroundFor(*building.AsOccupant()));
    SetTitle(building, callout);
    cJXString title;
    GetMyZell()->GetJobTitle(&building, title);
    callout.SetText(title);
}

bool cVQMMyZellInputControlChangeJob::Take(cIVQMBuildingOccupant& building)
{
    GetMyZell()->ChangeJob(&building);
    return true;
}
