/*
 * Ties a marked-cell overlay to the animation tick manager: Init registers it only once the base
 * overlay has initialised, Shutdown withdraws it under the same priority, and both return true at
 * once when there is nothing to do.
 */
#include "VQM000App/Overlays/cVQMAutomataFrequencyMarkedCellView.h"

#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMAutomataFrequencyMarkedCellView::~cVQMAutomataFrequencyMarkedCellView()
{
    Shutdown();
}

bool cVQMAutomataFrequencyMarkedCellView::QueryInterface(uint32 iid, void** out)
{
    // The cast comes before the store because each interface is a base with its own address inside
    // the object, and a void pointer cannot be adjusted afterwards.
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIVQMAutomataFrequencyView::kIID)
        *out = static_cast<cIVQMAutomataFrequencyView*>(this);
    else
        return VQMMarkedCellView::QueryInterface(iid, out);
    AddRef();
    return true;
}

bool cVQMAutomataFrequencyMarkedCellView::Init()
{
    if (IsInitialised())
        return true;
    if (!VQMMarkedCellView::Init())
        return false;
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(this, kTickPriority);
    return true;
}

bool cVQMAutomataFrequencyMarkedCellView::Shutdown()
{
    if (!IsInitialised())
        return true;
    VQMMarkedCellView::Shutdown();
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(this, kTickPriority);
    return true;
}

bool cVQMAutomataFrequencyMarkedCellView::DoMessage(cIHBMessage2*)
{
    return true;
}
