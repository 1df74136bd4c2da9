/*
 * Runs the life cycle, settings, caret blinking and message handling of a text-editing window.
 * Setters store their value straight away, and several of them add a new layout, a repaint or a
 * timer change only once the window is initialised; Init then works from whatever was stored
 * before it. Layout goes through RecalculateAll, after UpdateVisibleWidth where the width may have
 * changed. The two timers only post messages to the editor, and DoMessage does the actual blinking
 * or scrolling when they arrive. Shutdown stops the timers and lets go of the font, images, scroll
 * bars and clipboard, and the destructor runs it too.
 */
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/HBWinSounds.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <algorithm>

namespace
{
constexpr uint32 kTextEditSystemFontID = 0x68963C4C;
constexpr uint32 kTextEditClipboardServiceID = 0x27EBFFFD;
constexpr uint32 kTextEditEditCursor = 3;
constexpr uint32 kTextEditSoundEventType = 5;
// Limits in milliseconds that SetCaretPeriod clamps to.
constexpr uint32 kTextEditMinCaretPeriod = 250;
constexpr uint32 kTextEditMaxCaretPeriod = 10000;
constexpr uint32 kTextEditLineStartsReserved = 16;
constexpr uint32 kTextEditBlack = 0xFF000000;
constexpr uint32 kTextEditWhite = 0xFFFFFFFF;
// Given by ClearFontColor to entries that have neither black nor white as their default, such as
// the highlighted text's background.
constexpr uint32 kTextEditNoColour = 0x40000000;

// Guards the direct indexing of mColors: ColorIndex arguments come from callers and may hold a
// number outside the table.
bool IsColorIndex(int index)
{
    return index >= 0 && index < cIHBWinTextEdit::kColorCount;
}
} // namespace

int32 cHBWinTextEdit::nAlreadyHere = 0;

// Both timers exist before the body runs, so the other methods use them without a null test. The
// callbacks receive this as a cHBWinTextEdit pointer and must cast it back to that same type.
cHBWinTextEdit::cHBWinTextEdit(int flags)
    : mCaretTimer(HBWinCallbackTimers::Make()), mScrollTimer(HBWinCallbackTimers::Make())
{
    mCaretTimer->SetCallbackFunction(CaretTimerCallback, this);
    mScrollTimer->SetCallbackFunction(ScrollTimerCallback, this);
    InitializeMemberVariables(flags);
}

cHBWinTextEdit::~cHBWinTextEdit()
{
    // The qualified call names this class's version, the one that applies while this destructor
    // runs. It comes first so that both timers are stopped before their callbacks are taken away.
    cHBWinTextEdit::Shutdown();
    mCaretTimer->SetCallbackFunction(nullptr, nullptr);
    mScrollTimer->SetCallbackFunction(nullptr, nullptr);
}

void cHBWinTextEdit::InitializeMemberVariables(int flags)
{
    mnCodePage = GetCurrentFrameworkCodePage();
    // Calls the base version directly, which avoids the repaint test in this class's own
    // overrides.
    cHBWin::SetFillColor(uint8(255), uint8(255), uint8(255));
    for (int index = kColorFontNormal; index <= kColorFontHilitedBackground; ++index)
        ClearFontColor(ColorIndex(index));
    mColors[kColorCaret] = kTextEditBlack;
    mColors[kColorHighlightFill] = kTextEditBlack;
    mColors[kColorOutline] = kTextEditBlack;
    // The window is not initialised yet, so this only normalises and stores the flags; Init starts
    // the timer and does the layout they call for.
    SetFlags(flags);
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinTextEdit::Init()
{
    if (IsInitialized())
        return true;
    // The base goes first because UpdateCaretTimer and SetFont below do their work only when the
    // window counts as initialised.
    cHBWin::Init();
    // A font set before Init is kept. Otherwise the stored style is looked up, with the standard
    // system font used both for style 0 and for a style that yields no font.
    if (!mpFont)
        if (cIHBWinCtrlMgr* controls = JX::WCM())
        {
            cIHBFont* font = controls->SystemFont(int(mnFontStyle ? mnFontStyle : kTextEditSystemFontID));
            SetFont(font ? font : controls->SystemFont(int(kTextEditSystemFontID)));
        }
    mLineStarts.reserve(kTextEditLineStartsReserved);
    UpdateVisibleWidth();
    ApplyCursor();
    UpdateCaretTimer();
    // Read again although the constructor did so, since the framework's code page may differ by
    // the time the window is initialised.
    mnCodePage = GetCurrentFrameworkCodePage();
    if (!mpClipboardManager)
        if (cIHBFrameWork* framework = JXGetFramework())
            framework->GetSystemService(kTextEditClipboardServiceID, cIHBClipboardManager::kIID,
                                        mpClipboardManager.AsPPVoidParam());
    // Lays the text out last, when font, visible width and code page are all settled.
    RecalculateAll();
    return true;
}

// Can run more than once, as the destructor calls it after any explicit call: timers are stopped
// only if running, and scroll bars deleted only while their pointers are set.
bool cHBWinTextEdit::Shutdown()
{
    mpFont = nullptr;
    StopTimers();
    // The bars are child windows, so they are deleted through the window before the pointers that
    // lead to them are cleared.
    if (mpVerticalScrollbar)
        ChildDelete(mpVerticalScrollbar->AsIHBWin());
    if (mpHorizontalScrollbar)
        ChildDelete(mpHorizontalScrollbar->AsIHBWin());
    mpVerticalScrollbar = nullptr;
    mpHorizontalScrollbar = nullptr;
    mpVerticalScrollbarImage = nullptr;
    mpHorizontalScrollbarImage = nullptr;
    mpBackgroundImage = nullptr;
    mpClipboardManager = nullptr;
    return cHBWin::Shutdown();
}

void cHBWinTextEdit::StopTimers()
{
    if (mCaretTimer->IsRunning())
        mCaretTimer->Stop();
    if (mScrollTimer->IsRunning())
        mScrollTimer->Stop();
}

// Depends on the editable flag, so Init and SetFlags both call it. A read-only editor, or one
// without a cursor manager, gets a null cursor.
void cHBWinTextEdit::ApplyCursor()
{
    cIHBCursorManager* cursors = GetCursorManager();
    SetCursor(IsEditable() && cursors ? cursors->GetCursor(kTextEditEditCursor) : nullptr, false);
}

// ---------------------------------------------------------------------------
// Window operations

bool cHBWinTextEdit::SetArea(int left, int top, int right, int bottom)
{
    const bool changed = cHBWin::SetArea(left, top, right, bottom);
    // The order matters: wrapping needs the new width, and the scroll bars need the line table
    // that results from it.
    UpdateVisibleWidth();
    RecalculateAll();
    SetScrollBarSizes();
    SetScrollBarValues(true);
    InvalidateSelfAndParents();
    return changed;
}

uint32 cHBWinTextEdit::SetFlag(tWinFlag flag, bool on)
{
    if (flag == Visible)
    {
        // Hiding stops the blink before the base changes the flag, while showing starts it
        // afterwards, because UpdateCaretTimer tests IsVisible and would find the window still
        // hidden.
        if (!on && mCaretTimer->IsRunning())
            mCaretTimer->Stop();
        const uint32 result = cHBWin::SetFlag(flag, on);
        if (on)
            UpdateCaretTimer();
        return result;
    }
    return cHBWin::SetFlag(flag, on);
}

bool cHBWinTextEdit::ShowWindow()
{
    if (IsInitialized())
    {
        PutInsertionPositionInView();
        TestForPossibleScrollBarAdditionOrRemoval();
    }
    InvalidateSelfAndParents();
    return cHBWin::ShowWindow();
}

bool cHBWinTextEdit::HasFocusNow()
{
    // The cast picks the cIHBWin part of the object, so that both sides of the comparison are the
    // same kind of pointer.
    return GetFocus() == static_cast<cIHBWin*>(this);
}

// ---------------------------------------------------------------------------
// Flags

bool cHBWinTextEdit::SetFlag(int flags)
{
    // Returns early only when every bit of the mask is already set; ClearFlag does so only when
    // none of them is.
    if ((mnFlags & uint32(flags)) == uint32(flags))
        return true;
    return SetFlags(int(mnFlags | uint32(flags)));
}

bool cHBWinTextEdit::ClearFlag(int flags)
{
    if ((mnFlags & uint32(flags)) == 0)
        return true;
    return SetFlags(int(mnFlags & ~uint32(flags)));
}

bool cHBWinTextEdit::SetFlags(int flags)
{
    const uint32 old = mnFlags;
    uint32 word = uint32(flags);
    if (word == old)
        return true;
    // The tests build on one another, so their order counts. Password mode forces a single line,
    // which in turn rules out wrapping and the horizontal bar: a request for password and wrapped
    // is stored as password and single line. For multi-line text, wrapping drops the horizontal
    // bar.
    if (word & kFlagPasswordMode)
        word |= kFlagSingleLine;
    if (word & kFlagSingleLine)
        word &= ~uint32(kFlagWrapped | kFlagHorizontalScrollbar);
    if (word & kFlagWrapped)
        word &= ~uint32(kFlagHorizontalScrollbar);
    mnFlags = word;
    if (!IsInitialized())
        return true;
    const uint32 changed = old ^ uint32(flags);
    if (changed & (kFlagEditable | kFlagCaretVisible))
        UpdateCaretTimer();
    if (changed & (kFlagEditable | kFlagWrapped | kFlagVerticalScrollbar))
    {
        RecalculateAll();
        InvalidateSelfAndParents();
        ApplyCursor();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Font and colours

bool cHBWinTextEdit::SetFont(cIHBFont* font)
{
    if (font == mpFont)
        return true;
    mpFont = font;
    if (IsInitialized())
    {
        RecalculateAll();
        InvalidateSelfAndParents();
    }
    return true;
}

// The style is remembered even when no font is found for it; the current font then stays. An id of
// 0 selects the standard system font.
bool cHBWinTextEdit::SetFontStyle(unsigned int id)
{
    mnFontStyle = id;
    if (!IsInitialized())
        return true;
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        if (cIHBFont* font = controls->SystemFont(int(id ? id : kTextEditSystemFontID)))
            SetFont(font);
    return true;
}

bool cHBWinTextEdit::GetFontStyle(unsigned int& id)
{
    // Zero means no style was chosen, and the caller's id is left untouched.
    if (!mnFontStyle)
        return false;
    id = mnFontStyle;
    return true;
}

bool cHBWinTextEdit::SetFontColor(ColorIndex index, unsigned int native)
{
    // The table holds packed RGB, so native colours are converted on the way in and back again in
    // GetFontColor. SetColor stores its value without conversion.
    return SetColor(index, cJXColor(ConvertNativeToPackedRGB(native)));
}

bool cHBWinTextEdit::GetFontColor(ColorIndex index, unsigned int& native)
{
    cJXColor color;
    if (!GetColor(index, color))
        return false;
    native = ConvertPackedRGBToNative(color.value);
    return true;
}

bool cHBWinTextEdit::SetColor(ColorIndex index, cJXColor color)
{
    if (!IsColorIndex(index))
        return false;
    mColors[size_t(index)] = color.value;
    return true;
}

bool cHBWinTextEdit::GetColor(ColorIndex index, cJXColor& color)
{
    if (!IsColorIndex(index))
        return false;
    color = cJXColor(mColors[size_t(index)]);
    return true;
}

bool cHBWinTextEdit::ClearFontColor(ColorIndex index)
{
    if (!IsColorIndex(index))
        return false;
    uint32 value = kTextEditNoColour;
    if (index == kColorFontNormal || index == kColorFontDisabled)
        value = kTextEditBlack;
    else if (index == kColorFontHilited)
        value = kTextEditWhite;
    mColors[size_t(index)] = value;
    return true;
}

unsigned int cHBWinTextEdit::GetHighlightFillColor()
{
    return ConvertPackedRGBToNative(mColors[kColorHighlightFill]);
}

bool cHBWinTextEdit::SetHighlightFillColor(unsigned int native)
{
    mColors[kColorHighlightFill] = ConvertNativeToPackedRGB(native);
    return true;
}

bool cHBWinTextEdit::SetOutlineUse(bool use, unsigned int native)
{
    mnFlags = use ? (mnFlags | kFlagOutline) : (mnFlags & ~uint32(kFlagOutline));
    // Stored even when the outline is turned off, so GetOutlineUse reports the colour in either
    // state.
    mColors[kColorOutline] = ConvertNativeToPackedRGB(native);
    return true;
}

bool cHBWinTextEdit::GetOutlineUse(bool& use, unsigned int& native)
{
    use = (mnFlags & kFlagOutline) != 0;
    native = ConvertPackedRGBToNative(mColors[kColorOutline]);
    return true;
}

void cHBWinTextEdit::SetFillColor(unsigned int native)
{
    cHBWin::SetFillColor(uint32(native));
    // The repaint is tied to the opaque flag; without it only the stored colour changes.
    if (mnFlags & kFlagOpaque)
        InvalidateSelfAndParents();
}

void cHBWinTextEdit::SetFillColor(cJXColor color)
{
    cHBWin::SetFillColor(color);
    if (mnFlags & kFlagOpaque)
        InvalidateSelfAndParents();
}

bool cHBWinTextEdit::SetBackgroundImage(cIHBBuffer* image, bool edgeMode)
{
    // Compared before the members are overwritten. The result says whether anything changed, not
    // whether the call succeeded.
    const bool changed = image != mpBackgroundImage || edgeMode != mbBackgroundEdgeMode;
    mpBackgroundImage = image;
    mbBackgroundEdgeMode = edgeMode;
    if (changed)
        InvalidateSelfAndParents();
    return changed;
}

bool cHBWinTextEdit::GetBackgroundImage(cIHBBuffer*& image, bool& edgeMode)
{
    image = mpBackgroundImage;
    edgeMode = mbBackgroundEdgeMode;
    return true;
}

// ---------------------------------------------------------------------------
// Gutters, limits and settings

bool cHBWinTextEdit::GetTextArea(cJXRect& area)
{
    // Runs from the gutters over the visible size: with gutters 5 and 0, width 200 and height 100
    // the area is 5, 0, 205, 100.
    area = {int32(mnTextGutterX), int32(mnTextGutterY), int32(mnTextGutterX + mnVisibleWidth),
            int32(mnTextGutterY + mnVisibleHeight)};
    return true;
}

bool cHBWinTextEdit::SetTextGutterX(unsigned int gutter)
{
    if (gutter == mnTextGutterX)
        return true;
    mnTextGutterX = gutter;
    // The horizontal gutter leads to a new width and a new layout, while SetTextGutterY needs only
    // a repaint.
    UpdateVisibleWidth();
    RecalculateAll();
    if (IsInitialized())
        InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::SetTextGutterY(unsigned int gutter)
{
    if (gutter == mnTextGutterY)
        return true;
    mnTextGutterY = gutter;
    if (IsInitialized())
        InvalidateSelfAndParents();
    return true;
}

bool cHBWinTextEdit::SetMaximumTextToAllow(unsigned int bytes)
{
    // Text already in the editor is not shortened here.
    mnMaximumTextToAllow = bytes;
    return true;
}

bool cHBWinTextEdit::SetMaxUndoLevelCount(unsigned int count)
{
    mnMaxUndoLevelCount = count;
    return true;
}

bool cHBWinTextEdit::SetInsertMode(bool insert)
{
    mnFlags = insert ? (mnFlags & ~uint32(kFlagOverwrite)) : (mnFlags | kFlagOverwrite);
    return true;
}

bool cHBWinTextEdit::SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& rect)
{
    mpVerticalScrollbarImage = image;
    mVerticalScrollbarImageRect = rect;
    // A null image leaves an existing bar as it is. An empty rectangle stands for the whole image.
    if (mpVerticalScrollbar && image)
        mpVerticalScrollbar->ImageSetup(rect.IsEmpty() ? image->GetBufferArea() : rect, image, 0);
    return true;
}

bool cHBWinTextEdit::SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& rect)
{
    mpHorizontalScrollbarImage = image;
    mHorizontalScrollbarImageRect = rect;
    if (mpHorizontalScrollbar && image)
        mpHorizontalScrollbar->ImageSetup(rect.IsEmpty() ? image->GetBufferArea() : rect, image, 0);
    return true;
}

bool cHBWinTextEdit::GetScrollBarImageVertical(cIHBBuffer*& image, cJXRect& rect)
{
    image = mpVerticalScrollbarImage;
    rect = mVerticalScrollbarImageRect;
    return image != nullptr;
}

bool cHBWinTextEdit::GetScrollBarImageHorizontal(cIHBBuffer*& image, cJXRect& rect)
{
    image = mpHorizontalScrollbarImage;
    rect = mHorizontalScrollbarImageRect;
    return image != nullptr;
}

// ---------------------------------------------------------------------------
// Sounds

bool cHBWinTextEdit::SetSoundID(int index, int id)
{
    if (index < 0 || uint32(index) >= kSoundCount)
        return false;
    mSoundIDs[size_t(index)] = uint32(id);
    return true;
}

bool cHBWinTextEdit::PlaySoundA(int index)
{
    if (index < 0 || uint32(index) >= kSoundCount)
        return false;
    return HBWinSounds::Play(kTextEditSoundEventType, mSoundIDs[size_t(index)]);
}

// ---------------------------------------------------------------------------
// The caret

bool cHBWinTextEdit::SetCaretPeriod(unsigned int milliseconds)
{
    // A request for 100 is stored as 250, and one for 20000 as 10000.
    mnCaretPeriod = std::clamp(milliseconds, kTextEditMinCaretPeriod, kTextEditMaxCaretPeriod);
    if (IsInitialized() && (mnFlags & kFlagCaretVisible))
    {
        // UpdateCaretTimer leaves a running timer alone, so the flag is cleared to stop it and set
        // again to start it with the new period.
        ClearFlag(kFlagCaretVisible);
        SetFlag(kFlagCaretVisible);
    }
    return true;
}

bool cHBWinTextEdit::GetCaretPeriod(unsigned int& milliseconds)
{
    milliseconds = mnCaretPeriod;
    return true;
}

// Brings the timer into line with the current state and may be called at any time. Each tick flips
// the caret, so the timer runs at half the period: 1000 gives a flip every 500 milliseconds and
// one full blink a second.
void cHBWinTextEdit::UpdateCaretTimer()
{
    const bool blink = IsInitialized() && IsVisible() && IsEditable() && (mnFlags & kFlagCaretVisible);
    // The timer keeps no reference to the editor, whose count is the main
    // thread's; Shutdown stops it and waits for a blink being posted.
    if (blink && !mCaretTimer->IsRunning())
        mCaretTimer->StartPeriodic(mnCaretPeriod / 2, nullptr);
    else if (!blink && mCaretTimer->IsRunning())
        mCaretTimer->Stop();
}

void cHBWinTextEdit::MakeCaretVisible()
{
    if (HasFocusNow() && !mbCaretOn)
        mbCaretOn = true;
    // Repaints even without focus or with the caret already on, since callers may have moved it.
    InvalidateSelfAndParents();
}

void cHBWinTextEdit::CaretTimerCallback(void* editor)
{
    auto* self = static_cast<cHBWinTextEdit*>(editor);
    self->PostMsg(self, kMsgCaretBlink, 0, 0, 0);
}

void cHBWinTextEdit::ScrollTimerCallback(void* editor)
{
    auto* self = static_cast<cHBWinTextEdit*>(editor);
    self->PostMsg(self, kMsgDragScroll, 0, 0, 0);
}

bool cHBWinTextEdit::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case kMsgCaretBlink:
        // A blink posted just before Shutdown arrives after it: ignored.
        if (IsInitialized() && HasFocusNow())
        {
            mbCaretOn = !mbCaretOn;
            InvalidateSelfAndParents();
        }
        // Reported as handled even when ignored, so the base class does not see the editor's own
        // messages.
        return true;
    case kMsgDragScroll:
        if (IsInitialized())
            DoCursorScroll();
        return true;
    case cHBMessage::Command:
        if (HandleScrollBarCommand(message))
            return true;
        break;
    case cHBMessage::Character:
    {
        mCharacterShift = (message.KeyFlags() & cHBMessage::kShift) != 0;
        const bool handled = cHBWin::DoMessage(message);
        // Shift is known only while this one character is handled; resetting it keeps a stale
        // state from reaching later input.
        mCharacterShift.reset();
        return handled;
    }
    default:
        break;
    }
    return cHBWin::DoMessage(message);
}
