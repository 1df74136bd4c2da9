/*
 * Opens finished network pieces to traffic, singly or as a list whose entries each go through the
 * single-piece path.
 */
#include "VQMNetworks/cVQMNetworkConstructionCrew.h"

#include "VQM000App/cIVQMView3DWin.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/cIVQMOccupant.h"
#include "VQMLib/cVQMViewLevelInformation.h"
#include "VQMNetworks/VQMNetworkTypes.h"
#include "VQMNetworks/cIVQMNetworkOccupant.h"

void cVQMNetworkConstructionCrew::MarkOccupantUsable(cIVQMNetworkOccupant* piece)
{
    if (!piece)
        return;
    // Underground views keep their own translucency for surface pieces.
    if (WL::spView3D && WL::spView3D->GetCurrentViewLevel() == cVQMViewLevelInformation::kNormalViewLevel)
        piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    if (cIVQMOccupant* occupant = piece->AsOccupant())
        occupant->SetVisibility(true, true);
    // Set last, so the piece is already visible, and solid in the normal view, when the flag makes
    // it announce itself.
    piece->SetNetworkFlag(kNetworkFlagUsable);
}

void cVQMNetworkConstructionCrew::MarkOccupantsUsable(std::list<cIVQMNetworkOccupant*>& pieces, bool release)
{
    for (cIVQMNetworkOccupant* piece : pieces)
    {
        MarkOccupantUsable(piece);
        // Released only after marking, as this may be the last reference.
        if (release && piece)
            piece->Release();
    }
    if (release)
        pieces.clear();
}
