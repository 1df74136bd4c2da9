/*
 * Edits, scrolls and draws one line of text held as bytes in the field's code page. Keys, typed
 * bytes and mouse positions change the text, the caret and the two selection ends.
 * UpdateViewLocation then moves the first shown byte so that the caret stays in view, and the
 * invalidation that follows leads to HBPaint, which measures and draws from that byte. Edits tell
 * the notification target about a change before the caret is put in its new place, so code after
 * such a message must allow for text that a handler has changed.
 */
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/HBWinSounds.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kLineInputSystemFontID = 0x68963C4C;
constexpr int kLineInputDisabledColorID = 0x08963FB9;
constexpr int kLineInputSelectedColorID = 0x28963FBC;
constexpr int kLineInputHighlightColorID = int(0x88963FB4);
constexpr int kLineInputFillColorID = int(0xA8963FB2);
constexpr uint32 kLineInputComboIID = 0x412CE496;
constexpr uint32 kLineInputEditCursor = 3;
constexpr uint32 kLineInputSoundEventPlay = 5;
// The font draws in its own colour when given this as a colour.
constexpr uint32 kLineInputFontColour = 0x08000000;
constexpr uint32 kLineInputCaretColour = 0xFF000000;
// Backspace at the view start shows this many bytes before the caret again.
constexpr uint32 kLineInputBackStep = 10;

enum : uint32
{
    kLineInputKeyBackspace = 0x08,
    kLineInputKeyTab = 0x09,
    kLineInputKeyEnter = 0x0D,
    kLineInputKeyEscape = 0x1B,
    kLineInputKeyEnd = 0x23,
    kLineInputKeyHome = 0x24,
    kLineInputKeyLeft = 0x25,
    kLineInputKeyRight = 0x27,
    kLineInputKeyDelete = 0x2E,
};

uint32 OpaqueARGB(uint32 packed)
{
    // Forces the top byte to full opacity and keeps the rest: 0x00336699 becomes 0xFF336699.
    return 0xFF000000u | packed;
}
} // namespace

cHBWinLineInput::cHBWinLineInput(bool editable) : mbEditable(editable)
{
    // A virtual call in a constructor stays in this class, so the minimum size is applied here.
    // With the default gutters, outline and text height it is 6 by 3, and 128 by 64 passes
    // unchanged.
    SetArea(0, 0, 128, 64);
    // Without a control manager the fill colour stays unset until Init.
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        cHBWin::SetFillColor(controls->DefaultColor(kLineInputFillColorID));
    else
        SetFillColorRGB(kColorUnset);
}

cHBWinLineInput::~cHBWinLineInput()
{
    // The flag keeps the shutdown from running again after an explicit one. The class is named
    // because a destructor cannot reach an override in a derived class.
    if (mbInitialized)
        cHBWinLineInput::Shutdown();
    mpFont = nullptr;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinLineInput::Init()
{
    if (mbInitialized)
        return true;
    mViewStart = 0;
    if (cIHBWinCtrlMgr* controls = JX::WCM())
    {
        // Each default fills a gap only, so a font or colour set before Init survives. A font
        // colour cleared before Init counts as a gap again, except the normal one, which gets no
        // default here.
        if (!mpFont)
            SetFont(controls->SystemFont(kLineInputSystemFontID));
        if (mFontColors[FontColorDisabled] == kColorUnset)
            mFontColors[FontColorDisabled] = controls->DefaultColor(kLineInputDisabledColorID);
        if (mFontColors[FontColorSelected] == kColorUnset)
            mFontColors[FontColorSelected] = controls->DefaultColor(kLineInputSelectedColorID);
        if (GetFillColorRGB() == kColorUnset)
            cHBWin::SetFillColor(controls->DefaultColor(kLineInputFillColorID));
        if (mHighlightFillColor == kColorUnset)
            mHighlightFillColor =
                ConvertNativeToPackedRGB(controls->DefaultColor(kLineInputHighlightColorID));
    }
    mCodePage = GetCurrentFrameworkCodePage();
    SetSize(GetW(), GetH());
    if (!cHBWin::Init())
        return false;
    // The cursor manager comes with the window manager, known after the
    // window's own Init.
    if (mbEditable)
        ShowEditCursor(true);
    mbInitialized = true;
    return true;
}

bool cHBWinLineInput::Shutdown()
{
    if (mbInitialized)
    {
        // Cleared before the window is hidden, so a SetFlag or SetEditable reached from there
        // leaves the cursor alone.
        mbInitialized = false;
        HideWindow();
        // Without a font HBPaint stops after the background, and a later Init fetches the system
        // font again.
        mpFont = nullptr;
    }
    return cHBWin::Shutdown();
}

void cHBWinLineInput::ShowEditCursor(bool show)
{
    if (!show)
    {
        SetCursor(nullptr, true);
        return;
    }
    // Without a cursor manager the cursor stays as it is.
    if (cIHBCursorManager* cursors = GetCursorManager())
        SetCursor(cursors->GetCursor(kLineInputEditCursor), false);
}

uint32 cHBWinLineInput::SetFlag(tWinFlag flag, bool on)
{
    // Before Init the cursor is left alone, since Init sets it for an editable field. A read-only
    // field gets no edit cursor even when it is enabled.
    if (flag == Enabled && mbInitialized)
        ShowEditCursor(on && mbEditable);
    return cHBWin::SetFlag(flag, on);
}

bool cHBWinLineInput::SetEditable(bool editable)
{
    mbEditable = editable;
    if (mbInitialized)
        ShowEditCursor(editable);
    return true;
}

// ---------------------------------------------------------------------------
// Simple settings

bool cHBWinLineInput::SetFont(cIHBFont* font)
{
    mpFont = font;
    // The height is measured once and reused for the layout, the caret and the minimum size. The
    // present area is not changed here; the new minimum counts from the next SetArea.
    mTextHeight = font ? font->CharHeight(nullptr, 0) : 1;
    return true;
}

bool cHBWinLineInput::SetFontColor(tFontColorIdx index, unsigned int native)
{
    if (index < 0 || index >= kFontColorCount)
        return false;
    if (mFontColors[size_t(index)] != native)
    {
        mFontColors[size_t(index)] = native;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinLineInput::GetFontColor(tFontColorIdx index, unsigned int& native)
{
    // An unset colour also gives false, and native then keeps the caller's value.
    if (index < 0 || index >= kFontColorCount || mFontColors[size_t(index)] == kColorUnset)
        return false;
    native = mFontColors[size_t(index)];
    return true;
}

bool cHBWinLineInput::SetFilled(bool filled)
{
    mbFilled = filled;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::SetOutlineType(tOutlineType type)
{
    mOutlineType = type;
    return true;
}

bool cHBWinLineInput::GetOutlineType(tOutlineType& type)
{
    type = tOutlineType(mOutlineType);
    return true;
}

bool cHBWinLineInput::SetOutlineColor(tOutlineColorIdx index, unsigned int native)
{
    if (index < 0 || index >= kOutlineColorCount)
        return false;
    // Outline colours are stored packed while font colours stay native, so the comparison has to
    // come after the conversion.
    const uint32 packed = ConvertNativeToPackedRGB(native);
    if (mOutlineColors[size_t(index)] != packed)
    {
        mOutlineColors[size_t(index)] = packed;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinLineInput::GetOutlineColor(tOutlineColorIdx index, unsigned int& native)
{
    if (index < 0 || index >= kOutlineColorCount)
        return false;
    native = ConvertPackedRGBToNative(mOutlineColors[size_t(index)]);
    return true;
}

bool cHBWinLineInput::SetHighlightFillColor(unsigned int native)
{
    mHighlightFillColor = ConvertNativeToPackedRGB(native);
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::GetHighlightFillColor(unsigned int& native)
{
    native = ConvertPackedRGBToNative(mHighlightFillColor);
    return true;
}

// The value kept lies between 0 and 1: 2.5 is stored as 1 and -0.5 as 0.
bool cHBWinLineInput::SetHighlightFillAlpha(float alpha)
{
    // A NaN counts as transparent.
    mHighlightFillAlpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::GetHighlightFillAlpha(float& alpha)
{
    alpha = mHighlightFillAlpha;
    return true;
}

bool cHBWinLineInput::SetCharacterLimit(unsigned int bytes)
{
    // Text already in the field is not cut; the limit counts for later typing and for the next
    // SetText.
    mCharacterLimit = bytes;
    return true;
}

bool cHBWinLineInput::GetCharacterLimit(unsigned int& bytes)
{
    bytes = mCharacterLimit;
    return true;
}

bool cHBWinLineInput::SetGutters(signed char left, signed char top, signed char right, signed char bottom)
{
    // The values are signed. A negative gutter moves the text's bounds outward by that much
    // instead of inward.
    mGutterLeft = left;
    mGutterTop = top;
    mGutterRight = right;
    mGutterBottom = bottom;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::GetGutters(signed char& left, signed char& top, signed char& right, signed char& bottom)
{
    left = mGutterLeft;
    top = mGutterTop;
    right = mGutterRight;
    bottom = mGutterBottom;
    return true;
}

bool cHBWinLineInput::SetSoundID(int index, int id)
{
    if (index < 0 || index >= kSoundCount)
        return false;
    mSoundIDs[size_t(index)] = uint32(id);
    return true;
}

bool cHBWinLineInput::PlaySoundA(int index)
{
    if (index < 0 || index >= kSoundCount)
        return false;
    return HBWinSounds::Play(kLineInputSoundEventPlay, mSoundIDs[size_t(index)]);
}

// ---------------------------------------------------------------------------
// Size

int32 cHBWinLineInput::Border() const
{
    // Counts both sides together: 2 is one pixel on each side, and the double outline takes two on
    // each.
    switch (mOutlineType)
    {
    case OutlineNone:
        return 0;
    case OutlineDouble3D:
        return 4;
    default:
        return 2;
    }
}

bool cHBWinLineInput::GetMinMaxInfo(cJXRect& limits)
{
    // With the default gutters, a single outline and a text height of 16, the smallest field is 2
    // + 2 + 2 = 6 wide and 0 + 2 + 0 + 16 = 18 high. The upper limits are the largest int32, which
    // means no upper bound.
    limits.left = mGutterLeft + Border() + mGutterRight;
    limits.top = mGutterTop + Border() + mGutterBottom + mTextHeight;
    limits.right = 0x7FFFFFFF;
    limits.bottom = 0x7FFFFFFF;
    return true;
}

bool cHBWinLineInput::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    cJXRect limits;
    GetMinMaxInfo(limits);
    // An area that is too small grows to the right and downwards, while left and top stay. With
    // left 10 and a minimum width of 6, a right of 12 becomes 16.
    right = std::max<int64>(right, int64(left) + limits.left);
    bottom = std::max<int64>(bottom, int64(top) + limits.top);
    return cHBWin::SetArea(left, top, right, bottom);
}

// ---------------------------------------------------------------------------
// Text, caret and selection

uint32 cHBWinLineInput::CharLengthAt(uint32 position) const
{
    const uint32 length = TextLength();
    if (position >= length)
        return 0;
    // A reported length of 0 is raised to 1, because the loops that walk the text step by this
    // value and would stand still on 0. Only a position at or past the end gives 0.
    return std::max<uint32>(1, GetCharLength(mText.Data() + position, length - position, mCodePage));
}

uint32 cHBWinLineInput::CharLengthBefore(uint32 position) const
{
    position = std::min(position, TextLength());
    if (position == 0)
        return 0;
    // The clamp keeps the step between 1 and position, so taking it off position cannot wrap below
    // zero. In UTF-8 text made of a one-byte and a two-byte character, position 3 gives 2 and
    // position 1 gives 1.
    return std::clamp<uint32>(GetPreviousCharLength(mText.Data() + position, position, mCodePage), 1,
                              position);
}

uint32 cHBWinLineInput::BoundaryAtOrBefore(uint32 position) const
{
    const uint32 length = TextLength();
    if (position >= length)
        return length;
    // Walks from byte 0, because a byte in the middle does not show in every code page where its
    // character begins. If characters start at 0, 1 and 4, position 3 gives 1: the walk records 0,
    // then 1, and stops at 4.
    uint32 boundary = 0;
    for (uint32 next = 0; next <= position; next += CharLengthAt(next))
        boundary = next;
    return boundary;
}

void cHBWinLineInput::PlaceCaret(uint32 position)
{
    // Giving both selection ends the same value is what clears the selection, since HasSelection
    // compares just those two.
    mCaret = mSelectionStart = mSelectionEnd = position;
}

uint32 cHBWinLineInput::GetText(cIHBString& text)
{
    text.FromChar(mText.Data(), TextLength());
    return TextLength();
}

bool cHBWinLineInput::SetText(char* text)
{
    // Null clears the field. The cast picks the string overload; a bare nullptr would fit both
    // pointer overloads.
    if (!text)
        return SetText(static_cast<const cIHBString*>(nullptr));
    cJXString copy;
    copy.FromChar(text, uint32(std::strlen(text)));
    return SetText(&copy);
}

bool cHBWinLineInput::SetText(const cIHBString* text)
{
    // New text breaks off a character that was being refused, so later follow bytes are judged
    // afresh.
    mRefusedFollowBytes = 0;
    if (!text)
        mText.FromChar("", 0);
    else
    {
        mText.FromChar(text->Data(), text->Strlen());
        // A cut never leaves half a character behind.
        if (TextLength() > mCharacterLimit)
            mText.Resize(BoundaryAtOrBefore(mCharacterLimit));
    }
    // A handler may call SetText again from within the message. The flag lets that inner call
    // change the text without sending another message, which could otherwise go on without end.
    // The caret and the view are reset only afterwards, so a handler can still find the old
    // positions.
    if (!mbNotifying)
    {
        mbNotifying = true;
        Notify(NotifyTextChanged);
        mbNotifying = false;
    }
    PlaceCaret(0);
    mViewStart = 0;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::SetCursorLoc(unsigned int position)
{
    // This only clamps the position and drops the selection. The key, character and mouse handlers
    // that get here update the view and repaint afterwards.
    PlaceCaret(std::min(position, TextLength()));
    return true;
}

bool cHBWinLineInput::GetCursorLoc(unsigned int& position)
{
    position = mCaret;
    return true;
}

bool cHBWinLineInput::SetSelection(unsigned int start, unsigned int length)
{
    const uint32 textLength = TextLength();
    if (start >= textLength)
        start = textLength == 0 ? 0 : textLength - 1;
    // The sum is made in 64 bits so that a huge length means up to the end: start 3 with length
    // 0xFFFFFFFF in a 10-byte text ends at 10.
    const uint32 end = uint32(std::min<uint64>(uint64(start) + length, textLength));
    mSelectionStart = start;
    // The caret goes to the end of the selection, so that is the end the view follows.
    mSelectionEnd = mCaret = end;
    UpdateViewLocation();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::GetSelection(unsigned int& start, unsigned int& length)
{
    start = mSelectionStart;
    length = mSelectionEnd - mSelectionStart;
    return true;
}

// ---------------------------------------------------------------------------
// Editing

void cHBWinLineInput::Notify(uint32 code)
{
    // The field's ID goes with the code, so one target can tell several fields apart.
    SendMsg(GetNotificationTarget(), cHBMessage::Command, code, GetID(), 0);
}

void cHBWinLineInput::SendTextChanged()
{
    // Unlike SetText, this does not look at mbNotifying, so an edit made inside a handler sends
    // its own message.
    Notify(NotifyTextChanged);
}

// Whether the limit leaves no room for the character that byte starts. A
// character typed a byte at a time is refused at its lead byte, so the text
// never ends in half a character.
bool cHBWinLineInput::Refuses(uint8 byte)
{
    if (mCharacterLimit == kNoLimit)
        return false;
    // Extending to the left puts the end before the start, so the distance is taken from whichever
    // end is larger.
    const uint32 selected =
        mSelectionEnd > mSelectionStart ? mSelectionEnd - mSelectionStart : mSelectionStart - mSelectionEnd;
    // Typing replaces the selection, so its bytes count as free. A 10-byte text with 4 bytes
    // selected keeps 6; under a limit of 8 a two-byte character still fits and a three-byte one is
    // refused. The inner minimum stops the subtraction from wrapping when the selection is longer
    // than the text.
    const uint64 kept = uint64(TextLength()) - std::min(selected, TextLength());
    // Only the first byte of a UTF-8 character asks for room for the follow bytes too. A follow
    // byte, or a byte in another code page, asks for 1.
    const uint32 needed =
        IsUTF8FollowByte(byte) || mCodePage != kJXCodePageUTF8 ? 1 : 1 + UTF8GetFollowByteCount(byte);
    return kept + needed > mCharacterLimit;
}

bool cHBWinLineInput::IsUTF8FollowByte(uint8 byte) const
{
    // Follow bytes have the top bits 10, which is the range 0x80 to 0xBF: 0xA9 matches, 0xC3 and
    // 0x41 do not.
    return mCodePage == kJXCodePageUTF8 && (byte & 0xC0) == 0x80;
}

void cHBWinLineInput::InsertByte(uint8 byte)
{
    // HBOnCharacter has asked Refuses already, but deleting the selection sends a message, and its
    // handler may have filled the text since. This test sees the text as it is now.
    if (TextLength() >= mCharacterLimit)
    {
        PlaySoundA(SoundLimitReached);
        return;
    }
    const char character = char(byte);
    mText.Insert(mCaret, &character, 1);
    SendTextChanged();
}

void cHBWinLineInput::EraseBytes(uint32 position, uint32 count)
{
    // An empty erase sends no message, so Delete at the end of the text stays silent.
    if (count == 0)
        return;
    mText.Erase(position, count);
    SendTextChanged();
}

void cHBWinLineInput::DeleteSelection()
{
    // The ends are put in order and clamped to the text. A backward selection from 7 to 3 erases
    // bytes 3 to 6, and ends left past a shortened text erase nothing.
    const uint32 low = std::min({mSelectionStart, mSelectionEnd, TextLength()});
    const uint32 high = std::min(std::max(mSelectionStart, mSelectionEnd), TextLength());
    if (mbEditable)
        EraseBytes(low, high - low);
    // A read-only field erases nothing, but its selection still collapses to the lower end.
    SetCursorLoc(low);
}

void cHBWinLineInput::Backspace()
{
    if (HasSelection())
    {
        DeleteSelection();
        return;
    }
    if (mCaret == 0 || !mbEditable)
        return;
    // The length has to be taken while the character is still there. EraseBytes itself does not
    // move the caret, so both subtractions below give the same place: caret 5 after a two-byte
    // character erases bytes 3 and 4 and lands on 3.
    const uint32 length = CharLengthBefore(mCaret);
    EraseBytes(mCaret - length, length);
    PlaceCaret(mCaret - length);
    // At the left edge the user could not see what the next Backspace removes. A caret at 25 moves
    // the view to the boundary at or before 15, and a caret at 7 moves it to 0.
    if (mViewStart == mCaret)
        mViewStart = BoundaryAtOrBefore(mCaret > kLineInputBackStep ? mCaret - kLineInputBackStep : 0);
}

// Without a selection the character after the caret goes, and the caret keeps its index because
// the rest of the text moves up to it.
void cHBWinLineInput::DeleteForward()
{
    if (HasSelection())
        DeleteSelection();
    else if (mbEditable && TextLength() != 0)
        EraseBytes(mCaret, CharLengthAt(mCaret));
}

// Without extend the caret and both selection ends move as one, which drops a selection. With
// extend the start stays as the anchor: from 5, a step over a one-byte character leaves start 5
// and end 4. Code that reads the selection must expect this reversed order.
void cHBWinLineInput::MoveLeft(bool extend)
{
    if (mCaret == 0)
    {
        // There is no character to step over, but a plain Left still drops the selection.
        if (!extend)
            PlaceCaret(0);
        return;
    }
    const uint32 length = CharLengthBefore(mCaret);
    if (!extend)
    {
        PlaceCaret(mCaret - length);
        return;
    }
    mCaret -= length;
    if (mSelectionEnd > 0)
        mSelectionEnd -= std::min(length, mSelectionEnd);
}

// Works like MoveLeft in the other direction: the step is the length of the character after the
// caret, and the end of the text is the stop.
void cHBWinLineInput::MoveRight(bool extend)
{
    const uint32 textLength = TextLength();
    if (mCaret >= textLength)
    {
        if (!extend)
            PlaceCaret(textLength);
        return;
    }
    const uint32 length = CharLengthAt(mCaret);
    if (!extend)
    {
        PlaceCaret(mCaret + length);
        return;
    }
    mCaret += length;
    if (mSelectionEnd < textLength)
        mSelectionEnd = std::min(mSelectionEnd + length, textLength);
}

bool cHBWinLineInput::HBOnCharacter(char character)
{
    if (!mbEditable)
        return false;
    const uint8 byte = uint8(character);
    // Control characters are not inserted. Backspace, Tab, Enter and Escape have their effect in
    // HBOnKeyDown.
    if (byte < 0x20)
    {
        PlaySoundA(SoundControlCharacter);
        return false;
    }
    // When a three-byte character was refused at its first byte, two more bytes are due. They are
    // swallowed without another sound while the count goes from 2 to 0.
    if (IsUTF8FollowByte(byte) && mRefusedFollowBytes > 0)
    {
        // The rest of a character whose first byte was refused.
        --mRefusedFollowBytes;
        return false;
    }
    // A byte that is not part of the refused character ends the count, so an old count cannot
    // swallow later input.
    mRefusedFollowBytes = 0;
    // Asked before the selection is deleted, so a character that has no room leaves the text and
    // the selection as they were.
    if (Refuses(byte))
    {
        if (!IsUTF8FollowByte(byte) && mCodePage == kJXCodePageUTF8)
            mRefusedFollowBytes = UTF8GetFollowByteCount(byte);
        PlaySoundA(SoundLimitReached);
        return false;
    }
    // Typing over a selection sends two change messages, one for the removal and one for the new
    // byte.
    if (HasSelection())
        DeleteSelection();
    InsertByte(byte);
    // Clamped because a handler of the change message may have shortened the text.
    PlaceCaret(std::min(mCaret + 1, TextLength()));
    UpdateViewLocation();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::HBOnKeyDown(uint32 key, uint32 flags)
{
    // A key press breaks off a refused character, so a follow byte that comes later is judged on
    // its own.
    mRefusedFollowBytes = 0;
    const bool shift = (flags & cHBMessage::kShift) != 0;
    switch (key)
    {
    case kLineInputKeyBackspace:
        Backspace();
        break;
    case kLineInputKeyTab:
    case kLineInputKeyEscape:
        // The target decides about these two keys, and its answer is the result. Nothing in the
        // field changes, so the view and the picture are left alone.
        return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
    case kLineInputKeyEnter:
        // The message goes out before the selection is dropped, so a handler can still read it.
        if (mbEditable)
            Notify(NotifyEnter);
        if (HasSelection())
            PlaceCaret(mCaret);
        break;
    case kLineInputKeyEnd:
        if (mCaret != TextLength())
            PlaceCaret(TextLength());
        break;
    case kLineInputKeyHome:
        if (mCaret != 0)
            PlaceCaret(0);
        break;
    case kLineInputKeyLeft:
        MoveLeft(shift);
        break;
    case kLineInputKeyRight:
        MoveRight(shift);
        break;
    case kLineInputKeyDelete:
        DeleteForward();
        break;
    default:
        return true;
    }
    // The keys that get here may have moved the caret or shortened the text, so the view is
    // brought up to date before the repaint.
    UpdateViewLocation();
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Focus and mouse

bool cHBWinLineInput::HBOnSetFocus(cIHBWin*)
{
    if (!mbEditable)
        return false;
    // The caret and the selection are drawn only with the focus, so gaining or losing it changes
    // the picture.
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::HBOnKillFocus(cIHBWin*)
{
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    if (!mbEditable)
    {
        // A read-only field takes no clicks itself. If its parent answers to the combo interface,
        // the click goes to the notification target instead.
        cIHBWin* parent = GetParentWin();
        void* combo = nullptr;
        if (!parent || !parent->QueryInterface(kLineInputComboIID, &combo) || !combo)
            return true;
        // The interface was asked for just to learn whether the parent has it, so the reference
        // that came with it is given back at once.
        static_cast<cIHBUnknown*>(combo)->Release();
        cHBMessage message = cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, modifiers);
        return SendMsg(GetNotificationTarget(), message);
    }
    // A drag can be followed only with the mouse captured; without it the click leaves the caret
    // alone.
    if (!HBSetCapture())
        return true;
    const uint32 position = FindTextIndexFromCursorLocation(x);
    // Shift keeps the selection start as the anchor: with the caret at 2 and nothing selected, a
    // click at 9 selects 2 to 9.
    if (modifiers & cHBMessage::kShift)
        mCaret = mSelectionEnd = position;
    else
        SetCursorLoc(position);
    UpdateViewLocation();
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinLineInput::HBOnMouseMove(int32 x, int32, uint32)
{
    // The capture taken in HBOnMouseDownL marks a drag, and moves outside one are ignored.
    if (!HBAmCapturing())
        return true;
    const uint32 position = FindTextIndexFromCursorLocation(x);
    // Moves that stay nearest to the same boundary need no repaint.
    if (position != mSelectionEnd)
    {
        mSelectionEnd = position;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinLineInput::HBOnMouseUpL(int32 x, int32, uint32)
{
    if (!HBAmCapturing())
        return true;
    HBReleaseCapture();
    // The end is set once more, since the button may come up at a place no move has reported.
    mSelectionEnd = FindTextIndexFromCursorLocation(x);
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Layout and the view

cJXRect cHBWinLineInput::DrawingArea()
{
    return GetPaintArea();
}

cHBWinLineInput::tLayout cHBWinLineInput::LayoutIn(const cJXRect& area) const
{
    const int32 x = area.left + mGutterLeft;
    const int32 top = area.top + mGutterTop;
    // Centres the text between the top and bottom gutters. An area from 0 to 30 without gutters
    // and a text height of 16 gives (30 - 16) / 2 = 7; text higher than the area gets a y above
    // its top.
    const int32 y = top + ((area.bottom - mGutterBottom) - (top + mTextHeight)) / 2;
    return {x, y, area.right - mGutterRight - x};
}

uint32 cHBWinLineInput::WidthOf(uint32 from, uint32 to) const
{
    // With the end clamped, an empty or reversed range measures 0, so positions past the end of
    // the text can be passed in.
    to = std::min(to, TextLength());
    if (!mpFont || from >= to)
        return 0;
    return mpFont->GetStringWidth(mText.Data() + from, to - from);
}

uint32 cHBWinLineInput::VisibleBytes(int32 width) const
{
    const uint32 length = TextLength();
    if (!mpFont || width <= 0 || mViewStart >= length)
        return 0;
    const uint32 fitting = mpFont->CalculateCharsToFitInWidth(mText.Data() + mViewStart, length - mViewStart,
                                                              uint32(width), nullptr);
    // The cap guarantees that mViewStart plus the result stays within the text, which the painting
    // code relies on.
    return std::min(fitting, length - mViewStart);
}

void cHBWinLineInput::UpdateViewLocation()
{
    const uint32 length = TextLength();
    if (length == 0)
    {
        mCaret = mViewStart = 0;
        return;
    }
    if (mCaret > mViewStart)
    {
        const cJXRect area = DrawingArea();
        const int64 room = int64(area.right) - area.left - mGutterLeft - mGutterRight;
        // Drops one character at a time from the left until the part up to the caret fits. With
        // ten one-byte characters of 8 pixels, the caret at 10 and room for 60, the widths 80, 72
        // and 64 are too much and 56 fits, so the view starts at 3.
        while (mViewStart < mCaret && int64(WidthOf(mViewStart, mCaret)) > room)
            mViewStart += CharLengthAt(mViewStart);
        return;
    }
    // The caret is at or before the view start, so the view jumps to it. The cap at length - 1
    // keeps the last character in sight: with view and caret both at 10 in ten one-byte
    // characters, the view moves to 9.
    mViewStart = BoundaryAtOrBefore(std::min(mCaret, length - 1));
}

uint32 cHBWinLineInput::FindTextIndexFromCursorLocation(int32 x)
{
    const int64 px = int64(x) - mGutterLeft;
    // Left of the text the answer is the first shown byte, so dragging there does not reach into
    // the hidden part.
    if (px <= 0)
        return mViewStart;
    const uint32 length = TextLength();
    uint32 previous = mViewStart;
    int64 previousWidth = 0;
    for (uint32 boundary = mViewStart; boundary < length;)
    {
        boundary += CharLengthAt(boundary);
        const int64 width = WidthOf(mViewStart, boundary);
        // The first boundary to the right of the pointer ends the search, and the nearer neighbour
        // wins. Between boundaries at 16 and 24 pixels, 21 picks the one at 24, while 20 is a tie
        // and picks the one at 16.
        if (width > px)
            return width - px < px - previousWidth ? boundary : previous;
        previous = boundary;
        previousWidth = width;
    }
    return length;
}

// ---------------------------------------------------------------------------
// Painting

void cHBWinLineInput::FillRect(const cJXRect& rect, uint32 packed)
{
    // The draw context takes packed colours with opacity, the buffer native ones, so each way
    // converts for itself. With neither, nothing is drawn.
    if (cIHBDrawContext* context = GetDrawContext())
    {
        context->SetColor(OpaqueARGB(packed));
        context->Fill(rect);
    }
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        target->Fill(ConvertPackedRGBToNative(packed), rect, nullptr);
}

void cHBWinLineInput::DrawRun(int32 x, int32 y, uint32 from, uint32 to, uint32 colour)
{
    if (from >= to)
        return;
    if (colour == kColorUnset)
        colour = kLineInputFontColour;
    // Needs a font. Both callers run only after HBPaint has checked for one.
    mpFont->DrawTextLine(GetBufferToDrawTo(), x, y, mText.Data() + from, to - from, colour,
                         kLineInputFontColour, nullptr, nullptr);
}

uint32 cHBWinLineInput::TextColor()
{
    return mFontColors[IsEnabled() ? FontColorNormal : FontColorDisabled];
}

bool cHBWinLineInput::HBPaint()
{
    const cJXRect area = DrawingArea();
    if (mbFilled && GetFillColorRGB() != kColorUnset)
        FillRect(area, GetFillColorRGB());
    // The background is painted even without a font; the text, the caret and the outline are not.
    if (!mpFont)
        return false;
    const tLayout layout = LayoutIn(area);
    const uint32 visible = VisibleBytes(layout.width);
    const bool focused = GetFocus() == this;
    // A focused field shows either its selection or its caret, not both.
    if (focused && HasSelection())
        PaintWithSelection(area, layout, visible);
    else
    {
        DrawRun(layout.x, layout.y, mViewStart, mViewStart + visible, TextColor());
        // A caret before the view start would measure 0 and show up at the left edge, so it is
        // left out.
        if (focused && mbEditable && mCaret >= mViewStart)
            PaintCaret(layout);
    }
    // Drawn last so that the fill and the highlight do not cover it.
    PaintOutline(area);
    return true;
}

void cHBWinLineInput::PaintWithSelection(const cJXRect& area, const tLayout& layout, uint32 visible)
{
    // The selection is cut down to the shown part: with the view at 5, 12 bytes visible and a
    // selection from 2 to 9, low is 5 and high is 9.
    const uint32 low = std::max(std::min(mSelectionStart, mSelectionEnd), mViewStart);
    const uint32 high = BoundaryAtOrBefore(
        std::min({std::max(mSelectionStart, mSelectionEnd), TextLength(), mViewStart + visible}));
    // Both offsets count from the view start. For a selection wholly left of the view both come
    // out as 0, so the highlight has no width.
    const int32 startX = int32(WidthOf(mViewStart, std::max(low, mViewStart)));
    const int32 endX = int32(WidthOf(mViewStart, std::max(high, mViewStart)));
    if (mHighlightFillAlpha == 1.0f && mHighlightFillColor != kColorUnset)
        FillRect({layout.x + startX, area.top + mGutterTop, layout.x + endX, area.bottom - mGutterBottom},
                 mHighlightFillColor);
    // The whole shown text is drawn first and the selected part again on top at its own offset.
    DrawRun(layout.x, layout.y, mViewStart, mViewStart + visible, mFontColors[FontColorNormal]);
    if (low < high)
        DrawRun(layout.x + startX, layout.y, low, high, mFontColors[FontColorSelected]);
}

void cHBWinLineInput::PaintCaret(const tLayout& layout)
{
    // Text less than 24 pixels high gets a caret one pixel thick, higher text one of two pixels.
    // The same number is taken off its top and bottom.
    const bool thin = mTextHeight < 24;
    const int32 thickness = thin ? 1 : 2;
    // At index 0 the caret stands exactly at the text start. Elsewhere it moves left by 1 when
    // thin and by 2 when thick: a text start of 2 and 40 pixels before the caret give 41 for the
    // thin one.
    const int32 x =
        mCaret == 0 ? layout.x : layout.x + int32(WidthOf(mViewStart, mCaret)) + (thin ? 1 : 0) - 2;
    const int32 top = layout.y + thickness;
    const int32 bottom = layout.y + mTextHeight - thickness;
    if (cIHBDrawContext* context = GetDrawContext())
    {
        context->SetColor(kLineInputCaretColour);
        context->SetLineThickness(float(thickness));
        context->Line(x, top, x, bottom);
        // The outline is drawn with the same context after this, so the thickness is set back.
        context->SetLineThickness(1.0f);
    }
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        target->Fill(ConvertPackedRGBToNative(0), {x, top, x + thickness, bottom}, nullptr);
}

void cHBWinLineInput::PaintOutline(const cJXRect& area)
{
    cIHBDrawContext* context = GetDrawContext();
    if (!context)
        return;
    const auto colour = [this](int index) { return OpaqueARGB(mOutlineColors[size_t(index)]); };
    switch (mOutlineType)
    {
    case OutlineSingle:
        JXDrawRectangleOutline(context, area, colour(OutlineTopLeft), 1);
        break;
    case Outline3D:
        JXDraw3DRectangleOutline(context, area, colour(OutlineTopLeft), colour(OutlineBottomRight));
        break;
    case OutlineDouble3D:
        JXDraw3DRectangleOutline(context, area, colour(OutlineTopLeft), colour(OutlineBottomRight));
        // The inner frame lies one pixel inside the outer one on all sides, in line with the 4
        // that Border counts for this type.
        JXDraw3DRectangleOutline(context, {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1},
                                 colour(OutlineInnerTopLeft), colour(OutlineInnerBottomRight));
        break;
    default:
        break;
    }
}
