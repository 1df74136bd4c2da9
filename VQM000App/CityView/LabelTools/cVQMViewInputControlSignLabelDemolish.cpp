/*
 * Removes signs and ground labels by pointing and clicking. Each mouse move picks the prop under
 * the pointer and makes it the selection, which SetSelection highlights after restoring the
 * previous one. Releasing the left button removes that selection, so a click acts on what the last
 * move found and does no picking of its own.
 */
#include "VQM000App/CityView/LabelTools/cVQMViewInputControlSignLabelDemolish.h"

#include "VQM000App/City/cVQMSignOrLabelFilter.h"
#include "VQM000App/CityView/LabelTools/VQMSignAndLabelTools.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cIVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cIVQMTextDecalOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMPropDeveloper.h"

namespace
{
constexpr float kRemovalHighlightAlpha = 0.7f;
constexpr float kRemovalShownAlpha = 0.5f;
} // namespace

cVQMViewInputControlSignLabelDemolish::cVQMViewInputControlSignLabelDemolish() = default;

cVQMViewInputControlSignLabelDemolish::~cVQMViewInputControlSignLabelDemolish() = default;

bool cVQMViewInputControlSignLabelDemolish::Init()
{
    if (IsInitialized())
        return true;
    SetID(kToolID);
    SetCursorID(kCursorID);
    // Both picking routes pass this filter on, so it has to exist before the first mouse move.
    mpFilter = new cVQMSignOrLabelFilter;
    if (cIVQMPropDeveloper* developer = WL::spPropDeveloper)
        developer->ShowSignsAndLabels(true);
    cVQMViewInputControl::Init();
    return true;
}

bool cVQMViewInputControlSignLabelDemolish::Shutdown()
{
    mpFilter = nullptr;
    cVQMViewInputControl::Shutdown();
    return true;
}

// Labels show the highlight through their alpha, 0.7 against 0.5, and signposts through their
// dynamic state. Props of other types are left alone.
void cVQMViewInputControlSignLabelDemolish::Highlight(cIVQMPropOccupant* prop, bool on)
{
    const uint32 type = prop->GetPropType();
    cIVQMOccupant* occupant = prop->AsOccupant();
    if (type == cVQMSignOrLabelFilter::kLabelPropType)
    {
        cJXAutoRefCount<cIVQMTextDecalOccupant> label;
        if (occupant->QueryInterface(cIVQMTextDecalOccupant::kIID, label.AsPPVoidParam()) && label)
            label->SetAlpha(on ? kRemovalHighlightAlpha : kRemovalShownAlpha);
    }
    else if (type == cVQMSignOrLabelFilter::kSignpostPropType)
    {
        cJXAutoRefCount<cIVQMSignpostOccupant> sign;
        if (occupant->QueryInterface(cIVQMSignpostOccupant::kIID, sign.AsPPVoidParam()) && sign)
            sign->SetDynamic(on);
    }
}

void cVQMViewInputControlSignLabelDemolish::SetSelection(cIVQMPropOccupant* prop)
{
    // The old prop is restored while mpSelection still holds it. Selecting the same prop again
    // turns it off and on, so it ends up highlighted.
    if (mpSelection)
        Highlight(mpSelection, false);
    mpSelection = prop;
    if (mpSelection)
        Highlight(mpSelection, true);
}

cJXAutoRefCount<cIVQMPropOccupant> cVQMViewInputControlSignLabelDemolish::PickSignOrLabel(int32 x, int32 y)
{
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    if (!GetView() || !GetView()->GetRenderer())
        return prop;
    // The pick through the view comes first; only when it finds nothing is the terrain point
    // tried.
    if (VQMSignAndLabelTools::PickOwner(GetView(), x, y, mpFilter, cIVQMPropOccupant::kIID,
                                        prop.AsPPVoidParam()))
        return prop;
    // Labels lie flat in the terrain and are found by where they lie.
    return PickGroundUnder(x, y);
}

// Gives an empty reference when there is no occupant manager, the pointer misses the terrain or
// nothing accepted by the filter lies there.
cJXAutoRefCount<cIVQMPropOccupant> cVQMViewInputControlSignLabelDemolish::PickGroundUnder(int32 x, int32 y)
{
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    float point[3];
    cIVQMOccupant* found = nullptr;
    if (occupants && VQMSignAndLabelTools::PickTerrain(GetView(), x, y, point) &&
        occupants->GetFirstOccupantByPosition(found, point[0], point[2], mpFilter) && found)
    {
        found->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam());
        // The search hands over a reference of its own, which is given back once prop has taken
        // another through QueryInterface.
        found->Release();
    }
    return prop;
}

bool cVQMViewInputControlSignLabelDemolish::OnMouseMove(int32 x, int32 y, uint32)
{
    // When nothing is picked this passes none, which clears the old highlight.
    SetSelection(PickSignOrLabel(x, y));
    return true;
}

bool cVQMViewInputControlSignLabelDemolish::OnMouseUpL(int32, int32, uint32)
{
    if (!mpSelection)
        return true;
    if (cIVQMPropManager* props = WL::spPropManager)
        props->RemovePropA(mpSelection->AsOccupant());
    // Cleared directly and not through SetSelection, which would call Highlight on the prop just
    // removed. A second click does nothing until a mouse move selects again.
    mpSelection = nullptr;
    VQMSignAndLabelTools::StartSound(VQMSignAndLabelTools::kRemovalSound);
    return true;
}
