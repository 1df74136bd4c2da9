// Signposts and text labels: shown or hidden together, signposts kept on
// the ground or the water, labels taken away with the road under them.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"

#include <algorithm>
#include <cmath>

namespace
{
// Occupant flag 2 shows the occupant.
constexpr uint32 kOccupantFlagVisible = 2;
// Smaller differences count as level, so a post at 270.005 over ground at 270 is not moved.
constexpr float kSignpostHeightTolerance = 0.01f;
} // namespace

// Decides which props HandleInsertOccupant adds to mSignsAndLabels, the list the methods below
// work on.
bool cVQMPropDeveloper::IsSignOrLabel(cIVQMPropOccupant* prop)
{
    const uint32 type = prop->GetPropType();
    return type == kPropTypeSignpost || type == kPropTypeLabel;
}

void cVQMPropDeveloper::ShowSignsAndLabels(bool visible)
{
    // Repeating the current setting costs nothing, as the occupants are not touched.
    if (visible == mbSignsAndLabelsVisible)
        return;
    mbSignsAndLabelsVisible = visible;
    for (cIVQMPropOccupant* prop : mSignsAndLabels)
    {
        if (visible)
            prop->AsOccupant()->SetFlag(kOccupantFlagVisible);
        else
            prop->AsOccupant()->ClearFlag(kOccupantFlagVisible);
    }
}

void cVQMPropDeveloper::ToggleSignsAndLabels()
{
    ShowSignsAndLabels(!mbSignsAndLabelsVisible);
}

// Removes the labels standing in the first cell, x1 and z1, of the removed occupant's bounding
// box. Labels in its other cells stay, and so do signposts.
void cVQMPropDeveloper::HandleRemoveNetworkOccupant(cIVQMOccupant* occupant)
{
    cIVQMCity* city = WL::spCity;
    if (!occupant || !city || !mpPropManager)
        return;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    // The removals come back as messages that change the list.
    std::vector<cIVQMPropOccupant*> doomed;
    for (cIVQMPropOccupant* prop : mSignsAndLabels)
    {
        if (prop->GetPropType() != kPropTypeLabel)
            continue;
        float position[3] = {0.0f, 0.0f, 0.0f};
        prop->AsOccupant()->GetPosition(position);
        int x = 0;
        int z = 0;
        city->PositionToCell(position[0], position[2], x, z);
        if (x == cells.x1 && z == cells.z1)
            doomed.push_back(prop);
    }
    // Each removal can reach HandleRemoveOccupant, which erases from mSignsAndLabels. Removing
    // inside the loop above would upset its iteration.
    for (cIVQMPropOccupant* prop : doomed)
        mpPropManager->RemovePropA(prop->AsOccupant());
}

// Puts signposts back on the surface after the terrain has changed. Labels keep their height.
void cVQMPropDeveloper::UpdateSignpostHeights()
{
    cITRNTerrain* terrain = WL::spTerrain;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!terrain)
        return;
    for (cIVQMPropOccupant* prop : mSignsAndLabels)
    {
        if (prop->GetPropType() != kPropTypeSignpost)
            continue;
        cIVQMOccupant* occupant = prop->AsOccupant();
        float position[3] = {0.0f, 0.0f, 0.0f};
        occupant->GetPosition(position);
        // The higher surface wins: with land at 250 and water at 260, the post goes to 260.
        const float ground = std::max(terrain->GetAltitude(position[0], position[2]),
                                      terrain->GetWaterLevel(position[0], position[2]));
        if (std::fabs(position[1] - ground) <= kSignpostHeightTolerance)
            continue;
        position[1] = ground;
        occupant->SetPosition(position);
        // The position is already set; this tells the occupant manager of the move. Without a
        // manager the post still gets its new height.
        if (occupants)
            occupants->MoveOccupant(occupant, true);
    }
}
