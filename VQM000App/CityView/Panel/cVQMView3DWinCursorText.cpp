#include "VQM000App/CityView/Window/VQMChildWindow.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/Jaxell/cIHBString.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"

#include <algorithm>

namespace
{
cJXString CursorTextOrEmpty(const cIHBString* text)
{
    return text ? cJXString(*text) : cJXString();
}

bool IsEmptyCursorText(const cIHBString* text)
{
    return !text || text->Strlen() == 0;
}
} // namespace

void cVQMView3DWin::SetCursorText(uint32 key, uint32 priority, const cIHBString* title,
                                  const cIHBString* text, CursorTextIcon icon)
{
    if (IsEmptyCursorText(title) && IsEmptyCursorText(text))
    {
        ClearCursorText(key);
        return;
    }
    auto known = std::find_if(mCursorTexts.begin(), mCursorTexts.end(),
                              [key](const CursorTextInfo& info) { return info.key == key; });
    if (known != mCursorTexts.end())
    {
        // An update keeps the record's priority and place.
        known->title = CursorTextOrEmpty(title);
        known->text = CursorTextOrEmpty(text);
        known->icon = icon;
    }
    else
    {
        // Among equal priorities the newest comes first.
        auto before =
            std::find_if(mCursorTexts.begin(), mCursorTexts.end(),
                         [priority](const CursorTextInfo& info) { return info.priority <= priority; });
        mCursorTexts.insert(before, {key, priority, CursorTextOrEmpty(title), CursorTextOrEmpty(text), icon});
    }
    CursorTextChanged();
}

void cVQMView3DWin::ClearCursorText(uint32 key)
{
    auto known = std::find_if(mCursorTexts.begin(), mCursorTexts.end(),
                              [key](const CursorTextInfo& info) { return info.key == key; });
    if (known != mCursorTexts.end())
        mCursorTexts.erase(known);
    CursorTextChanged();
}

// The text shown first is written on the panel's message line, after its
// title, until a box beside the cursor shows it.
// Waits for: the call-out box of the panel toolkit (`cVQMWinCalloutBox`)
void cVQMView3DWin::CursorTextChanged()
{
    cIHBWin* line = VQMChildWindow(mpControlPanel, kPlayerMessageLineID);
    if (!line)
        return;
    cJXString shown;
    if (const CursorTextInfo* first = GetShownCursorText())
    {
        shown = first->title;
        if (shown.Strlen() > 0 && first->text.Strlen() > 0)
            shown.Append(": ", 2);
        shown.Append(first->text);
    }
    line->SetCaption(shown);
}

void cVQMView3DWin::SetCursorTextPosition3D(const cQ3DVector3& point)
{
    auto* utilities = static_cast<VQMViewUtilities*>(mpRenderer ? mpRenderer->GetViewUtilities() : nullptr);
    if (!utilities)
        return;
    float xyz[3] = {point.x, point.y, point.z};
    utilities->ProjectPointToViewportCoordinates2D(xyz);
    UpdateCursorTextPositions(int32(xyz[0]), int32(xyz[1]));
}

// The call-out box, when shown, follows the cursor too.
void cVQMView3DWin::UpdateCursorTextPositions(int32 x, int32 y)
{
    mLastCursorX = x;
    mLastCursorY = y;
    UpdateCostIndicator(0.0f);
}
