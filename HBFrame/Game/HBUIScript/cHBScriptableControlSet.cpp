/*
 * Keeps an ordered list of controls as raw pointers with hand-counted references: Insert takes one
 * and the destructor gives it back. Lookups lend their result without adding a reference, so a
 * caller who outlives the set must take its own. Window lookups go through the legacy control
 * interface, while drawing and events go through the render interface, and controls without the
 * one needed are passed over.
 */
#include "HBFrame/Game/HBUIScript/cHBScriptableControlSet.h"

#include "HBFrame/Game/HBUIScript/cIHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cIHBRenderControl.h"
#include "HBFrame/Game/HBUIScript/cIHBScriptableControl.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <utility>

cIHBUnknown* cHBScriptableControlSet::CreateObject()
{
    return static_cast<cIHBScriptableControlSet*>(new cHBScriptableControlSet());
}

cHBScriptableControlSet::~cHBScriptableControlSet()
{
    // The list is moved to a local first, so the loop does not walk the member while Release runs
    // a control's code.
    cHBArray<cIHBScriptableControl*> controls = std::move(mControls);
    for (cIHBScriptableControl* control : controls)
        control->Release();
}

bool cHBScriptableControlSet::Insert(cIHBScriptableControl* control)
{
    if (!control)
        return false;
    // Nothing looks for duplicates: a control inserted twice is held twice and released twice.
    control->AddRef();
    mControls.Append(control);
    return true;
}

cIHBScriptableControl* cHBScriptableControlSet::GetByID(uint32 id)
{
    // When several controls share an ID, the one inserted first is found.
    for (cIHBScriptableControl* control : mControls)
        if (control->GetID() == id)
            return control;
    return nullptr;
}

cIHBScriptableControl* cHBScriptableControlSet::GetByIndex(uint32 index)
{
    return index < mControls.Count() ? mControls[index] : nullptr;
}

cIHBWin* cHBScriptableControlSet::WindowOf(cIHBScriptableControl* control)
{
    cJXAutoRefCount<cIHBLegacyControl> legacy;
    // Null is accepted here so that the two lookups below can pass on a failed search unchecked.
    if (!control || !control->QueryInterface(cIHBLegacyControl::kIID, legacy.AsPPVoidParam()))
        return nullptr;
    return legacy->GetControl();
}

cIHBWin* cHBScriptableControlSet::GetByIDAsIHBWin(uint32 id)
{
    return WindowOf(GetByID(id));
}

cIHBWin* cHBScriptableControlSet::GetByIndexAsIHBWin(uint32 index)
{
    return WindowOf(GetByIndex(index));
}

void cHBScriptableControlSet::SetOwnControls(bool own)
{
    for (cIHBScriptableControl* control : mControls)
        control->SetOwnControl(own);
}

bool cHBScriptableControlSet::ThroughClass(uint32 interfaceID, cIHBVariant* value)
{
    for (uint32 index = 0; index < mControls.Count(); ++index)
    {
        cIHBScriptableControl* control = mControls[index];
        cJXAutoRefCount<cIHBUnknown> face;
        // The interface is fetched only as a test. Controls without it are skipped, the first
        // failing ImplementInterface ends the walk, and an empty set counts as success.
        if (!control->QueryInterface(interfaceID, face.AsPPVoidParam()))
            continue;
        if (!control->ImplementInterface(this, index, interfaceID, value))
            return false;
    }
    return true;
}

bool cHBScriptableControlSet::Render(cIHBGDriver* driver)
{
    // By index: a control may add to the set while it draws.
    for (uint32 index = 0; index < mControls.Count(); ++index)
    {
        cJXAutoRefCount<cIHBRenderControl> renderable;
        if (mControls[index]->QueryInterface(cIHBRenderControl::kIID, renderable.AsPPVoidParam()))
            renderable->Render(driver);
    }
    return true;
}

bool cHBScriptableControlSet::ControlEvent(cJXPoint& point, uint32 event)
{
    // The index is tested before it is lowered: three controls are visited as 2, 1, 0, and an
    // empty set never enters the loop.
    for (uint32 index = mControls.Count(); index-- > 0;)
    {
        cJXAutoRefCount<cIHBRenderControl> renderable;
        cJXRect area;
        if (!mControls[index]->QueryInterface(cIHBRenderControl::kIID, renderable.AsPPVoidParam()) ||
            !renderable->GetArea(area))
            continue;
        // The edges belong to the area: with left 10 and right 20, both x = 10 and x = 20 are
        // inside.
        const bool inside =
            point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom;
        if (inside && renderable->ControlEvent(point, event))
            break;
    }
    return false;
}
