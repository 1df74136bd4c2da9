/*
 * Decides for one occupant at a time whether a demolition may take it. IsOccupantIncluded runs a
 * chain of tests in which one refusal is enough: the inherited filters, the caller's filter, the
 * box, the occupant's own consent and finally its type together with what the view shows. The
 * optional tests take part only while their filter or switch is set, and cVQMDemolition changes
 * those settings around its queries.
 */
#include "VQM000App/City/cVQMDemolitionOccupantFilter.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
// Road, Rail, Highway, Street, Avenue, LightRail, Monorail, OneWayRoad,
// DirtRoad and GroundHighway: what only the ordinary view level demolishes.
constexpr uint32 kDemolitionSurfaceNetworks = 0x1F4F;
constexpr uint32 kDemolitionOrdinaryViewLevel = 1;
constexpr int kDemolitionBuildingFoundationUsage = 1;
} // namespace

void cVQMDemolitionOccupantFilter::SetBox(float minX, float minZ, float maxX, float maxZ)
{
    mBox[0] = minX;
    mBox[1] = minZ;
    mBox[2] = maxX;
    mBox[3] = maxZ;
}

bool cVQMDemolitionOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!PassesRealisticTest(occupant))
        return false;
    if (mpCallerFilter && !mpCallerFilter->IsOccupantIncluded(occupant))
        return false;
    // The box applies only while box mode is on, which the demolition does for the length of one
    // cell query.
    if (mbBoxMode && !IsInsideBox(occupant))
        return false;
    // The occupant itself can refuse at the level set for the call: 2 for a player, 1 otherwise.
    if (mbActive && !occupant->CanRemove(mRemovalLevel))
        return false;
    return IsTypeDemolishable(occupant);
}

bool cVQMDemolitionOccupantFilter::PassesRealisticTest(cIVQMOccupant* occupant)
{
    // Hidden helpers go with their lot, never on their own; occupants the
    // default filter leaves out are judged by the other steps alone.
    return !cVQMDefaultOccupantFilter::IsOccupantIncluded(occupant) ||
           cVQMRealisticOccupantFilter::IsOccupantIncluded(occupant);
}

// Tests the occupant's position, not its extent, and both edges count as inside. At X 32 it passes
// for a box from 16 to 32 and for one from 32 to 48, so neighbouring cells can both report it and
// the caller must drop duplicates.
bool cVQMDemolitionOccupantFilter::IsInsideBox(cIVQMOccupant* occupant) const
{
    float position[3] = {};
    occupant->GetPosition(position);
    return mBox[0] <= position[0] && position[0] <= mBox[2] && mBox[1] <= position[2] &&
           position[2] <= mBox[3];
}

bool cVQMDemolitionOccupantFilter::IsTypeDemolishable(cIVQMOccupant* occupant) const
{
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeNetwork:
        return PassesViewFilter(occupant) && PassesViewLevel(occupant);
    case cIVQMOccupant::kTypeBuilding:
    case cIVQMOccupant::kTypePowerPole:
    case cIVQMOccupant::kTypeProp:
    case cIVQMOccupant::kTypeConstruction:
    case cIVQMOccupant::kTypeFlora:
        return PassesViewFilter(occupant);
    // Foundations are judged by their usage alone. The view filter is not asked.
    case cIVQMOccupant::kTypeFoundation:
        return IsBuildingFoundation(occupant);
    // A type not listed here is never demolished.
    default:
        return false;
    }
}

bool cVQMDemolitionOccupantFilter::PassesViewFilter(cIVQMOccupant* occupant) const
{
    return !mpViewFilter || mpViewFilter->IsOccupantIncluded(occupant);
}

// Without a city view nothing is held back. On any view level other than the ordinary one, a piece
// is refused as soon as it carries one of the surface networks, even if it carries others too.
bool cVQMDemolitionOccupantFilter::PassesViewLevel(cIVQMOccupant* piece)
{
    if (!WL::spView3D || WL::spView3D->GetCurrentViewLevel() == kDemolitionOrdinaryViewLevel)
        return true;
    cJXAutoRefCount<cIVQMNetworkOccupant> network;
    if (!piece->QueryInterface(cIVQMNetworkOccupant::kIID, network.AsPPVoidParam()))
        return true;
    return !network->HasAnyNetworkFlag(kDemolitionSurfaceNetworks);
}

bool cVQMDemolitionOccupantFilter::IsBuildingFoundation(cIVQMOccupant* foundation)
{
    cJXAutoRefCount<cIVQMFoundationOccupant> face;
    // A foundation without this interface, or with another usage, does not qualify.
    return foundation->QueryInterface(cIVQMFoundationOccupant::kIID, face.AsPPVoidParam()) &&
           face->GetUsage() == kDemolitionBuildingFoundationUsage;
}
