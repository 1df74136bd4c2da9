/*
 * Lays out a message box, paints its frame and turns clicks and keys into a dialog result.
 * CreateDlg just stores the contents; Init then measures the texts, settles the width, adds the
 * buttons below them and finally sizes and centres the box, so the contents must be set first.
 * Button notifications and keys meet in HBOnCommand, which ends the dialog with a button ID.
 * Shutdown drops the references to the parts.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinMsgBox.h"

#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int32 kMsgBoxMargin = 8;
constexpr int32 kMsgBoxWidthStep = 16;
constexpr int32 kMsgBoxButtonWidth = 100;
constexpr uint32 kMsgBoxKeyEnter = 13;
constexpr uint32 kMsgBoxKeyEscape = 27;
constexpr uint32 kMsgBoxKeyF4 = 115;
constexpr uint32 kMsgBoxF4Modifier = 4;
// A bit among the window's own flags: set by a press, tested by each move and cleared on release.
constexpr uint32 kMsgBoxDragging = 0x400;
constexpr uint32 kMsgBoxLightOutline = 0xFFFFFFFF;
constexpr uint32 kMsgBoxDarkOutline = 0xFF808080;

struct tMsgBoxButtonLook
{
    uint32 id;
    const char* fallback;
    uint8 red, green, blue;
};

constexpr tMsgBoxButtonLook kMsgBoxButtonLooks[] = {
    {cHBWinMsgBox::kAbort, "Abort", 192, 0, 0},     {cHBWinMsgBox::kCancel, "Cancel", 192, 0, 0},
    {cHBWinMsgBox::kIgnore, "Ignore", 192, 192, 0}, {cHBWinMsgBox::kNo, "No", 192, 0, 0},
    {cHBWinMsgBox::kOK, "OK", 0, 192, 0},           {cHBWinMsgBox::kRetry, "Retry", 0, 192, 0},
    {cHBWinMsgBox::kYes, "Yes", 0, 192, 0},
};

// The ID must have a row in kMsgBoxButtonLooks, as the search result is dereferenced directly. A
// button added to kMsgBoxButtonSets therefore needs a look as well.
const tMsgBoxButtonLook& LookOfButton(uint32 id)
{
    return *std::find_if(std::begin(kMsgBoxButtonLooks), std::end(kMsgBoxButtonLooks),
                         [id](const tMsgBoxButtonLook& look) { return look.id == id; });
}
} // namespace

namespace
{
// Buttons left to right: the first is the default button, the last the
// cancel button. rowWidth is the nominal width of the row, for centring it;
// startWidth the message width that layout starts from.
struct tMsgBoxButtonSet
{
    uint32 buttons[3];
    int count;
    int32 rowWidth;
    int32 startWidth;
};

// Indexed by the button set number given to CreateDlg, so the order matters and kLastButtonSet
// must stay the last index. rowWidth counts 100 per button and 8 per gap: three buttons give 3 *
// 100 + 2 * 8 = 316.
constexpr tMsgBoxButtonSet kMsgBoxButtonSets[] = {
    {{cHBWinMsgBox::kOK}, 1, 100, 200},
    {{cHBWinMsgBox::kOK, cHBWinMsgBox::kCancel}, 2, 208, 208},
    {{cHBWinMsgBox::kRetry, cHBWinMsgBox::kCancel}, 2, 208, 208},
    {{cHBWinMsgBox::kYes, cHBWinMsgBox::kNo}, 2, 208, 208},
    {{cHBWinMsgBox::kYes, cHBWinMsgBox::kNo, cHBWinMsgBox::kCancel}, 3, 316, 316},
    {{cHBWinMsgBox::kAbort, cHBWinMsgBox::kRetry, cHBWinMsgBox::kIgnore}, 3, 316, 316},
};
} // namespace

cHBWinMsgBox::cHBWinMsgBox()
{
    // The same colour as the box fill set in Init, so the title blends in unless a caller picks
    // another.
    mTitleFillColor = MakeFillColor(124, 144, 255);
}

cHBWinMsgBox::~cHBWinMsgBox()
{
    Shutdown();
}

// The cast matters because cIHBWinMsgBox is a second base, whose pointer can differ from that of
// the window. The added reference belongs to the caller.
bool cHBWinMsgBox::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBWinMsgBox::kIID)
        return cHBWinDlg::QueryInterface(iid, out);
    *out = static_cast<cIHBWinMsgBox*>(this);
    AddRef();
    return true;
}

// ---------------------------------------------------------------------------
// Contents

bool cHBWinMsgBox::CreateDlg(const cIHBString& message, const cIHBString& title, unsigned buttonSet)
{
    SetCaption(title);
    StoreContents(message, buttonSet);
    return true;
}

// Resets the title colour to 0, so SetTitleFillColor has to be called after this to have an
// effect. The caption is left as it was.
bool cHBWinMsgBox::CreateDlg(const cIHBString& message, unsigned buttonSet)
{
    StoreContents(message, buttonSet);
    mTitleFillColor = 0;
    return true;
}

void cHBWinMsgBox::StoreContents(const cIHBString& message, unsigned buttonSet)
{
    mMessage = message;
    mButtonSet = buttonSet;
    ForgetParts();
}

void cHBWinMsgBox::SetTitleFillColor(uint8 red, uint8 green, uint8 blue)
{
    mTitleFillColor = MakeFillColor(red, green, blue);
}

void cHBWinMsgBox::ForgetParts()
{
    mDefaultButton = nullptr;
    mCancelButton = nullptr;
    mTitleText = nullptr;
    mMessageText = nullptr;
}

// ---------------------------------------------------------------------------
// Layout

bool cHBWinMsgBox::Init()
{
    // A repeated call must not add a second set of children.
    if (GetFlag(Initialized))
        return true;
    if (mButtonSet > kLastButtonSet)
        return false;
    const tMsgBoxButtonSet& set = kMsgBoxButtonSets[mButtonSet];
    // The title and the message may each widen this but never narrow it; the buttons are placed
    // once it is final.
    int32 width = set.startWidth;
    if (!AddTitle(width) || !AddMessage(width))
        return false;

    const int32 titleHeight = mTitleText ? mTitleText->AsIHBWin()->GetH() : 0;
    // 24 is three margins: above the title, between title and message, and above the buttons.
    // Without a title the spare margin falls between message and buttons.
    const int32 rowTop = titleHeight + mMessageText->AsIHBWin()->GetH() + 24;
    const int32 rowLeft = (width - set.rowWidth) / 2 + kMsgBoxMargin;
    cJXRect lastButton;
    if (!AddButtons(set.buttons, set.count, rowLeft, rowTop, lastButton))
        return false;

    // With OK and Cancel at the starting width of 208, rowLeft is 8 and the buttons span 8 to 108
    // and 116 to 216, so the box becomes 216 + 8 = 224 wide. A message widened to 320 gives 328
    // instead.
    const int32 boxWidth = std::max(width, lastButton.right) + kMsgBoxMargin;
    SetArea(0, 0, boxWidth, lastButton.bottom + kMsgBoxMargin);
    PlaceTexts(boxWidth);
    PrivateBuffer(true);
    if (!CentreInMainWindow())
        return false;

    SetFillColor(MakeFillColor(124, 144, 255));
    mOutlineLight = kMsgBoxLightOutline;
    mOutlineDark = kMsgBoxDarkOutline;
    SetID(kMsgBoxID);
    return cHBWin::Init();
}

// Prefers a label from the control manager and builds a plain text control when there is no
// manager or it yields nothing.
cJXAutoRefCount<cIHBWinText> cHBWinMsgBox::AddText(const cIHBString& caption)
{
    cJXAutoRefCount<cIHBWinText> text;
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        text = HBWinTakeOver(controls->CreateLabel(0, caption));
    if (!text)
    {
        text = static_cast<cIHBWinText*>(new cHBWinText);
        text->SetCaption(caption);
    }
    if (!ChildAdd(text->AsIHBWin()))
        return nullptr;
    return text;
}

// An empty caption counts as success and leaves mTitleText null, which Init and PlaceTexts test
// for. Otherwise a text 250 wide asks for 250 + 2 * 8 = 266.
bool cHBWinMsgBox::AddTitle(int32& width)
{
    if (GetCaption().Strlen() == 0)
        return true;
    mTitleText = AddText(GetCaption());
    if (!mTitleText)
        return false;

    mTitleText->SetBackgroundOpaque(true);
    mTitleText->AsIHBWin()->SetFillColor(mTitleFillColor);
    mTitleText->SetWinTextFlag(cIHBWinText::TextPassToParent, true);
    // The title is one line, as wide as its text.
    mTitleText->SetWinTextFlag(cIHBWinText::TextMultiLine, false);
    mTitleText->FitWindowToText(false, false);
    width = std::max(width, mTitleText->AsIHBWin()->GetW() + 2 * kMsgBoxMargin);
    return true;
}

bool cHBWinMsgBox::AddMessage(int32& width)
{
    mMessageText = AddText(mMessage);
    if (!mMessageText)
        return false;
    mMessageText->SetAlignment(4);
    mMessageText->SetWinTextFlag(cIHBWinText::TextMultiLine, true);
    mMessageText->SetWinTextFlag(cIHBWinText::TextOpaque, false);
    // Widen in steps until the message is more than twice as wide as high.
    cIHBWin* window = mMessageText->AsIHBWin();
    // The height is measured again at each width because wrapping changes it. If the text is 104
    // high at 200, 208 < 200 fails; still 104 high at 216, it passes.
    while (true)
    {
        window->SetW(width);
        mMessageText->FitWindowToText(false, false);
        if (2 * window->GetH() < width)
            return true;
        width += kMsgBoxWidthStep;
    }
}

cJXAutoRefCount<cIHBWinBtn> cHBWinMsgBox::AddButton(uint32 id)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinBtn> button;
    if (controls)
        button = HBWinTakeOver(controls->CreateButton(id, cJXString(), nullptr, nullptr, 0));
    if (!button)
    {
        button = static_cast<cIHBWinBtn*>(new cHBWinBtn);
        button->SetStyle(cIHBWinBtn::BtnStyleStandard, nullptr, nullptr);
        button->SetID(id);
    }
    const tMsgBoxButtonLook& look = LookOfButton(id);
    const cIHBString* text = controls ? controls->DefaultText(int(id)) : nullptr;
    button->SetCaption(text ? cJXString(*text) : cJXString(look.fallback));
    cIHBWin* window = button->AsIHBWin();
    window->SetFillColor(window->MakeFillColor(look.red, look.green, look.blue));
    // Fitting follows the caption because it measures the content, and it settles the height. The
    // width is then pinned to the 100 that the row widths count on.
    button->FitSizeToContent();
    button->SetBtnFlag(cIHBWinBtn::BtnAutoSize, false);
    window->SetW(kMsgBoxButtonWidth);
    if (!ChildAdd(window))
        return nullptr;
    return button;
}

// lastButton returns the rightmost button's area, from which Init takes the box's right and bottom
// edges. In a one-button set the same button is both default and cancel.
bool cHBWinMsgBox::AddButtons(const uint32* ids, int count, int32 x, int32 y, cJXRect& lastButton)
{
    for (int index = 0; index < count; ++index)
    {
        cJXAutoRefCount<cIHBWinBtn> button = AddButton(ids[index]);
        if (!button)
            return false;
        cIHBWin* window = button->AsIHBWin();
        window->HBWinMoveTo(x, y);
        lastButton = window->GetArea();
        x = lastButton.right + kMsgBoxMargin;
        if (index == 0)
            mDefaultButton = button;
        if (index == count - 1)
            mCancelButton = button;
    }
    return true;
}

// Runs after the buttons, because they can make the box wider than the texts were measured for.
void cHBWinMsgBox::PlaceTexts(int32 boxWidth)
{
    int32 messageTop = kMsgBoxMargin;
    if (mTitleText)
    {
        cIHBWin* title = mTitleText->AsIHBWin();
        title->SetW(boxWidth - 2 * kMsgBoxMargin);
        title->HBWinMoveTo(kMsgBoxMargin, kMsgBoxMargin);
        messageTop = title->GetB() + kMsgBoxMargin;
    }
    cIHBWin* message = mMessageText->AsIHBWin();
    message->SetW(boxWidth - 2 * kMsgBoxMargin);
    message->HBWinMoveTo(kMsgBoxMargin, messageTop);
}

// Uses the current size, so SetArea must come first: a 224 by 120 box in an 800 by 600 window goes
// to (288, 240).
bool cHBWinMsgBox::CentreInMainWindow()
{
    cIHBWin* main = GetMainWindow();
    if (!main)
        return false;
    HBWinMoveTo((main->GetW() - GetW()) / 2, (main->GetH() - GetH()) / 2);
    return true;
}

bool cHBWinMsgBox::Shutdown()
{
    ForgetParts();
    SetFlag(Visible, false);
    PrivateBuffer(false);
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Painting and input

bool cHBWinMsgBox::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    surface.Fill(area, GetFillColorRGB());
    // The area's right and bottom are exclusive, so a box 224 wide has its right line at 223.
    const int32 right = area.right - 1;
    const int32 bottom = area.bottom - 1;
    surface.Line(area.left, area.top, right, area.top, mOutlineLight);
    surface.Line(area.left, area.top, area.left, bottom, mOutlineLight);
    surface.Line(area.left, bottom, right, bottom, mOutlineDark);
    surface.Line(right, area.top, right, bottom, mOutlineDark);
    return true;
}

// Escape follows the last button of the set: kOK in a one-button box, kNo for Yes and No. The
// fixed IDs apply while the parts are absent. Other keys are reported as handled too.
bool cHBWinMsgBox::HBOnKeyDown(uint32 key, uint32 flags)
{
    if (key == kMsgBoxKeyEnter)
        EndWith(mDefaultButton ? mDefaultButton->AsIHBWin()->GetID() : kOK);
    else if (key == kMsgBoxKeyEscape || (key == kMsgBoxKeyF4 && (flags & kMsgBoxF4Modifier)))
        EndWith(mCancelButton ? mCancelButton->AsIHBWin()->GetID() : kCancel);
    return true;
}

bool cHBWinMsgBox::EndWith(uint32 buttonID)
{
    return HBOnCommand(cHBMessage::kStandardNotification, buttonID);
}

bool cHBWinMsgBox::HBOnCommand(uint32 id, uint64 value)
{
    if (id != cHBMessage::kStandardNotification)
        return false;
    HBEndDialog(value);
    return true;
}

// Remembers where the box was grabbed; the capture keeps moves coming when the pointer leaves it.
bool cHBWinMsgBox::HBOnMouseDownL(int32 x, int32 y, uint32)
{
    mPressX = x;
    mPressY = y;
    SetFlag(tWinFlag(kMsgBoxDragging), true);
    HBSetCapture();
    return true;
}

bool cHBWinMsgBox::HBOnMouseMove(int32 x, int32 y, uint32)
{
    // The press point stays fixed during a drag: with coordinates relative to the box, each shift
    // brings the pointer back over it. A press at (30, 10) and a move to (35, 12) shift the box by
    // (5, 2).
    if (GetFlag(tWinFlag(kMsgBoxDragging)))
        HBWinOffset(x - mPressX, y - mPressY);
    return true;
}

bool cHBWinMsgBox::HBOnMouseUpL(int32, int32, uint32)
{
    if (!GetFlag(tWinFlag(kMsgBoxDragging)))
        return false;
    HBReleaseCapture();
    SetFlag(tWinFlag(kMsgBoxDragging), false);
    return true;
}
