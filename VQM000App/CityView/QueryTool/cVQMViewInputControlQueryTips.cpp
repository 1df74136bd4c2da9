/*
 * Puts the query tool's tip on screen, either in a callout box with pictures or as plain text at
 * the cursor. ShowTip has FillTip gather the content from the hovered occupant or the terrain,
 * then picks one of the two forms and clears the other, so they don't appear together. SetTip
 * fills and places the box; HideTip takes down both forms, and CancelTip also stops the timer.
 */
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

namespace
{
// One sixteenth, so a cell is 16 metres wide: x = 40 gives 2.5, which the cast to int cuts to cell
// 2.
constexpr float kQueryCellsPerMetre = 0.0625f;
} // namespace

void cVQMViewInputControlQuery::ShowTip()
{
    cVQMQueryTipBuilder::Tip tip;
    if (!FillTip(tip))
        return;
    if (mbTerrainQueryDebug)
        AppendTerrainDebugLine(tip);
    // The box needs a background picture; a tip without one is shown as cursor text even when the
    // box exists.
    if (mpCalloutBox && tip.background != 0)
    {
        ShowTipInBox(tip);
        return;
    }
    VQMWinCalloutBoxes::Show(mpCalloutBox, false);
    ShowCursorText(tip.title, tip.text);
}

// False when nothing is under the mouse and there is no terrain line to show.
bool cVQMViewInputControlQuery::FillTip(cVQMQueryTipBuilder::Tip& tip)
{
    // An occupant takes precedence over the ground beneath it.
    if (mpHovered)
    {
        if (spTipBuilder && mQueryType == kTrafficQuery)
            spTipBuilder->BuildTrafficTip(mpHovered, IsSecondRouteChosen(), tip);
        else if (spTipBuilder)
            spTipBuilder->BuildTip(mpHovered, IsDebugQueryEnabled(), tip);
        return true;
    }
    // The traffic query has no tip for bare terrain.
    if (mbOverSomething && mQueryType != kTrafficQuery)
    {
        if (spTipBuilder)
            spTipBuilder->BuildTerrainTip(mCursorPosition, IsDebugQueryEnabled(), tip);
        return true;
    }
    // The debug line alone is reason enough for a tip; ShowTip appends it afterwards.
    return mbTerrainQueryDebug;
}

void cVQMViewInputControlQuery::AppendTerrainDebugLine(cVQMQueryTipBuilder::Tip& tip)
{
    // An existing title is kept, and the line break below is added only after existing text, so a
    // tip made of the debug line alone has no blank first line.
    if (tip.title.Strlen() == 0)
        tip.title.FromChar("Terrain");
    if (tip.text.Strlen() != 0)
        tip.text.Append("\n", 1);
    cJXString line;
    line.Sprintf("x=%.1f y=%.1f z=%.1f\ncell x=%d cell z=%d", double(mCursorPosition[0]),
                 double(mCursorPosition[1]), double(mCursorPosition[2]),
                 int(mCursorPosition[0] * kQueryCellsPerMetre),
                 int(mCursorPosition[2] * kQueryCellsPerMetre));
    tip.text.Append(line);
}

void cVQMViewInputControlQuery::ShowTipInBox(const cVQMQueryTipBuilder::Tip& tip)
{
    cWLBuffer background(cWLBuffer::kImageResourceType, kToolImageGroup, tip.background,
                         cHBBufferColorType::kColorTypeScreen, false);
    background.Load();
    mpCalloutBox->SetBackgroundImage(background.GetBuffer(), kBackgroundMarginX, kBackgroundMarginY);
    // The box is reused from tip to tip, so a tip without a meter must clear the one set before
    // it.
    if (tip.meterIcon != 0)
    {
        cWLBuffer icon(cWLBuffer::kImageResourceType, kToolImageGroup, tip.meterIcon,
                       cHBBufferColorType::kColorTypeScreen, false);
        icon.Load();
        mpCalloutBox->SetIconMeter(icon.GetBuffer(), kMeterSegments, tip.meterValue);
    }
    else
        mpCalloutBox->SetIconMeter(nullptr, 0, 0);
    SetTip(tip.title, tip.text);
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
}

void cVQMViewInputControlQuery::ShowCursorText(const cIHBString& title, const cIHBString& text)
{
    // The same text ID is used here and for clearing, which lets HideTip and ShowTipInBox remove
    // exactly this text.
    if (cIVQMView3DWin* view = GetView())
        view->SetCursorText(kCursorTextID, 0, &title, &text, cIVQMView3DWin::kCursorTextNoIcon);
}

void cVQMViewInputControlQuery::SetTip(const cIHBString& title, const cIHBString& text)
{
    if (title.Strlen() == 0 && text.Strlen() == 0)
    {
        HideTip();
        return;
    }
    if (!mpCalloutBox)
        return;
    mpCalloutBox->SetTitle(title);
    mpCalloutBox->SetText(text);
    // A box already on screen gets the new text but stays where it is; it is placed only on being
    // shown.
    if (VQMWinCalloutBoxes::IsShowing(mpCalloutBox))
        return;
    int32 x = 0;
    int32 z = 0;
    if (cIHBWinMgr* manager = WindowManager(); manager && GetWindow())
        manager->GetCursorRelativePosition(GetWindow(), x, z);
    // Placed before it is shown, so it doesn't appear first at its previous spot.
    PointTipAt(x, z);
    VQMWinCalloutBoxes::Show(mpCalloutBox, true);
}

// The box takes screen positions; the tool has the view's.
void cVQMViewInputControlQuery::PointTipAt(int32 x, int32 y)
{
    // Converts x and y in place. The box itself is not tested here, since SetTip has done so.
    if (cIHBWin* window = GetWindow())
        window->WindowToScreenCoordinates(x, y);
    mpCalloutBox->SetPointOfInterest({x, y});
}

void cVQMViewInputControlQuery::HideTip()
{
    if (cIVQMView3DWin* view = GetView())
        view->ClearCursorText(kCursorTextID);
    VQMWinCalloutBoxes::Show(mpCalloutBox, false);
}

void cVQMViewInputControlQuery::CancelTip()
{
    // Stopped first, so a tip still waiting on the timer does not come up after the hiding.
    mpTipTimer->Stop();
    HideTip();
}
