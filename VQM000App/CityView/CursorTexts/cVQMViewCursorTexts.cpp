/*
 * Keeps the cursor texts in one list sorted by falling priority and shows its front record, either
 * in a call-out box beside the cursor or on the panel's message line. SetCursorText and
 * ClearCursorText change the list and end in CursorTextChanged, which writes the front record out
 * again. While mpCalloutBox is null the message line is used. Cursor moves come in through
 * UpdateCursorTextPositions, directly or from a projected 3D point; the place stored there also
 * steers the cost label and is the box's fallback position.
 */
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/CityView/Window/VQMChildWindow.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Text/cIHBString.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Callout/VQMWinCalloutBoxes.h"

#include <algorithm>

namespace
{
constexpr uint32 kCalloutTextFontStyle = 0xA85F1A83;
constexpr uint32 kCalloutTitleFontStyle = 0xE9C86C9D;
constexpr uint32 kCalloutImageGroup = 0x46A006B0;
constexpr uint32 kCalloutBackgroundImage = 0x14416190;
constexpr uint32 kCalloutCostIcon = 0x14416160;
// The box's own margins.
constexpr int32 kDefaultCalloutMargin = -1;

// The counted reference is made before the local image is destroyed, so the caller's hold on the
// buffer does not hang on that object's lifetime.
cJXAutoRefCount<cIHBBuffer> LoadInterfaceImage(uint32 instance)
{
    cWLBuffer image(cWLBuffer::kImageResourceType, kCalloutImageGroup, instance,
                    cHBBufferColorType::kColorTypeScreen, false);
    image.Load();
    return image.GetBuffer();
}

cJXString CursorTextOrEmpty(const cIHBString* text)
{
    return text ? cJXString(*text) : cJXString();
}

// A null pointer and a string of length zero count alike as no text.
bool IsEmptyCursorText(const cIHBString* text)
{
    return !text || text->Strlen() == 0;
}
} // namespace

void cVQMViewCursorTexts::SetCursorText(uint32 key, uint32 priority, const cIHBString* title,
                                        const cIHBString* text, CursorTextIcon icon)
{
    // Setting two empty texts is the same as clearing the key, so a record in the list has a title
    // or a text when it is stored.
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
        // With priorities 9, 5, 5 in the list, a new 5 goes in at index 1, before the older fives.
        // The falling order must hold, because GetShownCursorText simply takes the front.
        mCursorTexts.insert(before, {key, priority, CursorTextOrEmpty(title), CursorTextOrEmpty(text), icon});
    }
    CursorTextChanged();
}

void cVQMViewCursorTexts::ClearCursorText(uint32 key)
{
    auto known = std::find_if(mCursorTexts.begin(), mCursorTexts.end(),
                              [key](const CursorTextInfo& info) { return info.key == key; });
    if (known != mCursorTexts.end())
        mCursorTexts.erase(known);
    // Runs for an unknown key too; the output is then written again from an unchanged list.
    CursorTextChanged();
}

void cVQMViewCursorTexts::CreateCalloutBox()
{
    RemoveCalloutBox();
    // The new box is held in a local until the window has taken it as a child. On an early return
    // mpCalloutBox stays null and the texts keep going to the message line.
    cJXAutoRefCount<cIVQMWinCalloutBox> box;
    *box.AsPPVoidParam() = VQMWinCalloutBoxes::Make();
    if (!box || !box->AsIHBWin())
        return;
    VQMJoinParentsManager(mHost.Window(), *box->AsIHBWin());
    box->SetTextFontStyle(kCalloutTextFontStyle);
    box->SetTitleFontStyle(kCalloutTitleFontStyle);
    VQMWinCalloutBoxes::Show(box, false);
    box->SetBackgroundImage(LoadInterfaceImage(kCalloutBackgroundImage), kDefaultCalloutMargin,
                            kDefaultCalloutMargin);
    mpCalloutCostIcon = LoadInterfaceImage(kCalloutCostIcon);
    if (!mHost.Window().ChildAdd(box->AsIHBWin()))
        return;
    mpCalloutBox = box;
}

// May be called without a box, as CreateCalloutBox does the first time. The child is deleted while
// mpCalloutBox still gives access to its window.
void cVQMViewCursorTexts::RemoveCalloutBox()
{
    if (mpCalloutBox)
        mHost.Window().ChildDelete(mpCalloutBox->AsIHBWin());
    mpCalloutBox = nullptr;
    mpCalloutCostIcon = nullptr;
}

// The coordinates are passed by value and converted in place, so the caller's view coordinates
// stay as they were.
cJXPoint cVQMViewCursorTexts::CalloutPoint(int32 x, int32 y)
{
    mHost.Window().WindowToScreenCoordinates(x, y);
    return {x, y};
}

// The text shown first goes into the box beside the cursor; without a box it
// is written on the panel's message line, after its title.
void cVQMViewCursorTexts::CursorTextChanged()
{
    const CursorTextInfo* first = GetShownCursorText();
    if (mpCalloutBox)
    {
        cIHBWin* window = mpCalloutBox->AsIHBWin();
        if (!first)
        {
            window->HideWindow();
            window->InvalidateSelfAndParents();
            return;
        }
        mpCalloutBox->SetTitle(first->title);
        mpCalloutBox->SetText(first->text);
        mpCalloutBox->SetIcon(first->icon == cIVQMView3DWin::kCursorTextCostIcon
                                  ? static_cast<cIHBBuffer*>(mpCalloutCostIcon)
                                  : nullptr);
        // A visible box needs its contents changed but not its place, which
        // UpdateCursorTextPositions keeps up to date.
        if (window->IsVisible())
            return;
        int32 x = 0;
        int32 y = 0;
        cIHBWinMgr* manager = mHost.Window().GetWindowManager();
        // Without a position from the window manager, the last place passed to
        // UpdateCursorTextPositions is used for both coordinates.
        if (!manager || !manager->GetCursorRelativePosition(&mHost.Window(), x, y))
        {
            x = mLastCursorX;
            y = mLastCursorY;
        }
        // The point is set before the window is shown, so the box does not first appear at its old
        // place.
        mpCalloutBox->SetPointOfInterest(CalloutPoint(x, y));
        window->ShowWindow();
        return;
    }
    cIHBWin* line = VQMChildWindow(mHost.Panel().GetControlPanel(), kPlayerMessageLineID);
    if (!line)
        return;
    cJXString shown;
    if (first)
    {
        shown = first->title;
        // The separator needs text on both sides: "Road" and "Blocked" give "Road: Blocked", while
        // a title alone gives just "Road". With no record at all the caption is set to an empty
        // string, which wipes the line.
        if (shown.Strlen() > 0 && first->text.Strlen() > 0)
            shown.Append(": ", 2);
        shown.Append(first->text);
    }
    line->SetCaption(shown);
}

void cVQMViewCursorTexts::SetCursorTextPosition3D(const cQ3DVector3& point)
{
    auto* utilities = static_cast<VQMViewUtilities*>(
        mHost.City().GetRenderer() ? mHost.City().GetRenderer()->GetViewUtilities() : nullptr);
    if (!utilities)
        return;
    // The projection writes its result over the array. The first two entries are then view
    // coordinates, cut towards zero by the casts: 120.9 becomes 120.
    float xyz[3] = {point.x, point.y, point.z};
    utilities->ProjectPointToViewportCoordinates2D(xyz);
    UpdateCursorTextPositions(int32(xyz[0]), int32(xyz[1]));
}

// The call-out box, when shown, follows the cursor too.
void cVQMViewCursorTexts::UpdateCursorTextPositions(int32 x, int32 y)
{
    if (mpCalloutBox && mpCalloutBox->AsIHBWin()->IsVisible())
        mpCalloutBox->SetPointOfInterest(CalloutPoint(x, y));
    // Must be stored before UpdateCostIndicator, which reads these members to place the label.
    mLastCursorX = x;
    mLastCursorY = y;
    // Zero seconds moves the label without using up any of a running fade.
    UpdateCostIndicator(0.0f);
}
