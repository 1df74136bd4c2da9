#include "HBFrame/HBWin/Controls/cHBWinListBox.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Window/cHBWinPainter.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kListSystemFontID = 0x68963C4C;
constexpr int kListPopupImageID = int(0xE8963EE5);
constexpr int kListFillColorID = 0x28963FA8;
constexpr int kListOutlineColor1ID = int(0xA8963FAD);
constexpr int kListOutlineColor2ID = 0x08963FAF;
constexpr int kListDisabledTextColorID = 0x08963FB9;
constexpr int kListSelectedTextColorID = 0x28963FBC;
constexpr int kListHighlightColorID = int(0x88963FB4);
constexpr int32 kListScrollbarWidth = 16;
constexpr int32 kListUnlimitedHeight = 0x7FFFFFFF;
// The font's background stays its own.
constexpr uint32 kListTextBackground = 0x08000000;
constexpr uint32 kListKeyEnter = 0x0D;
constexpr uint32 kListKeyEscape = 0x1B;
constexpr uint32 kListKeyPageUp = 0x21;
constexpr uint32 kListKeyPageDown = 0x22;
constexpr uint32 kListKeyUp = 0x26;
constexpr uint32 kListKeyDown = 0x28;
// "#RRGGBB" before an entry's text.
constexpr uint32 kListColorPrefixLength = 7;

int HexDigit(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Two hexadecimal digits as a byte; false unless both are digits.
bool ReadHexByte(const char* digits, uint8& value)
{
    const int high = HexDigit(digits[0]);
    const int low = HexDigit(digits[1]);
    if (high < 0 || low < 0)
        return false;
    value = uint8(high * 16 + low);
    return true;
}

bool Contains(const cJXRect& rect, int32 x, int32 y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
} // namespace

cHBWinListBox::cHBWinListBox(bool dropDown) : mbDropDown(dropDown)
{
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        cHBWin::SetFillColor(controls->DefaultColor(kListFillColorID));
    if (dropDown)
        SetOutlineDrawing(true);
    else
        SetDrawSunkenRect(true);
}

cHBWinListBox::~cHBWinListBox()
{
    if (mbInitialized)
        cHBWinListBox::Shutdown();
}

bool cHBWinListBox::Changed()
{
    InvalidateSelfAndParents();
    return true;
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinListBox::Init()
{
    if (mbInitialized)
        return true;
    mbInitialized = true;
    FillDefaults();
    if (mbDropDown)
    {
        CalculateAllMetrics();
        Refit();
        SetIndexOfTopLine(0);
        if (mSelection >= 0)
            PutIndexInView(mSelection);
        HBSetCapture();
        if (!mpPopupImage)
            if (cIHBWinCtrlMgr* controls = JX::WCM())
                mpPopupImage = controls->SystemBMP(kListPopupImageID);
    }
    SetScrollBarSizes();
    SetScrollBarValue();
    CalculateAllMetrics();
    return cHBWin::Init();
}

uint32 cHBWinListBox::PackedDefaultColor(int id)
{
    return ConvertNativeToPackedRGB(JX::WCM()->DefaultColor(id));
}

void cHBWinListBox::FillDefaults()
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!controls)
        return;
    if (!mpFont)
        SetFont(controls->SystemFont(kListSystemFontID));
    if (mOutlineColors[0] == kColorUnset || mOutlineColors[1] == kColorUnset)
        mOutlineColors = {PackedDefaultColor(kListOutlineColor1ID), PackedDefaultColor(kListOutlineColor2ID)};
    if (mTextColors[FontColorDisabled] == kColorUnset)
        mTextColors[FontColorDisabled] = controls->DefaultColor(kListDisabledTextColorID);
    if (mTextColors[FontColorSelected] == kColorUnset)
        mTextColors[FontColorSelected] = controls->DefaultColor(kListSelectedTextColorID);
    if (mHighlightColor == kColorUnset)
        mHighlightColor = PackedDefaultColor(kListHighlightColorID);
}

bool cHBWinListBox::Shutdown()
{
    HideWindow();
    mpPopupImage = nullptr;
    mpLineImage = nullptr;
    mpFont = nullptr;
    mpScrollbarImage = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Metrics and geometry

void cHBWinListBox::CalculateAllMetrics()
{
    int32 height = mMinimumLineHeight;
    if (mpLineImage)
        height = std::max(height, int32(mpLineImage->Height()));
    if (mpFont)
        height = std::max(height, int32(mpFont->GetLineHeight()));
    mLineHeight = height;
    // Only whole lines count; without a line height there are none.
    mVisibleLines = height > 0 ? std::max(0, (GetH() - 2 * mTextGutterY) / height) : 0;
}

bool cHBWinListBox::ResizeWindowForExactLineHeights()
{
    if (mLineHeight <= 0)
        return false;
    const int32 lines = std::max(0, (GetH() - 2 * mTextGutterY) / mLineHeight);
    const int32 exact = lines * mLineHeight + 2 * mTextGutterY;
    if (exact != GetH())
        SetH(exact);
    mVisibleLines = lines;
    SetScrollBarSizes();
    SetScrollBarValue();
    return Changed();
}

bool cHBWinListBox::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool resized = right - left != GetW() || bottom - top != GetH();
    cHBWin::SetArea(left, top, right, bottom);
    CalculateAllMetrics();
    if (resized)
    {
        SetScrollBarSizes();
        SetScrollBarValue();
    }
    return Changed();
}

uint32 cHBWinListBox::SetFlag(tWinFlag flag, bool on)
{
    if (flag == Enabled)
        for (uint32 id : {kVerticalScrollbarID, kHorizontalScrollbarID})
            if (cIHBWin* bar = GetChildWindowFromID(id))
                bar->SetFlag(flag, on);
    return cHBWin::SetFlag(flag, on);
}

bool cHBWinListBox::GetTextArea(cJXRect& area)
{
    area = {mTextGutterX, mTextGutterY, GetW() - mTextGutterX, GetH() - mTextGutterY};
    if (GetChildWindowFromID(kVerticalScrollbarID))
        area.right -= VerticalScrollbarWidth() + mScrollbarGutter1;
    return true;
}

int cHBWinListBox::GetItemIndexFromCursorPosition(int, int y, bool clamp)
{
    if (mEntries.empty() || mLineHeight <= 0)
        return -1;
    if (clamp)
        y = std::clamp(y, 0, std::max(0, GetH() - 1));
    int index = (y - mTextGutterY) / mLineHeight + mTopLine;
    if (index >= Count())
        index = clamp ? Count() - 1 : -1;
    return index;
}

// ---------------------------------------------------------------------------
// Entries

bool cHBWinListBox::InsertString(const cIHBString& text, int index, unsigned id)
{
    const int count = Count();
    int position = index;
    if (index == kLastIndex || index > count)
        position = count;
    else if (index < 0)
        position = 0;
    mEntries.insert(mEntries.begin() + position, cListEntry{cJXString(text), id});
    AfterInsertion(position, count == 0);
    return Changed();
}

void cHBWinListBox::AfterInsertion(int position, bool wasEmpty)
{
    if (!wasEmpty && mSelection >= position)
        SetSelection(mSelection + 1, true);
    else if (wasEmpty && mSelection != -1)
        SetSelection(0, true);
    Refit();
    if (GetChildWindowFromID(kVerticalScrollbarID))
    {
        SetScrollBarSizes();
        SetScrollBarValue();
    }
    else if (Count() > mVisibleLines)
        AddScrollBar(true, false);
}

void cHBWinListBox::Refit()
{
    if (!mbDropDown)
        return;
    if (mbFitHeight)
        ResizeBoxToFitContents();
    if (mbFitWidth)
        ResizeBoxToFitContentsHorizontal();
}

bool cHBWinListBox::ModifyString(const cIHBString& text, int index)
{
    if (mEntries.empty())
        return false;
    if (index == kLastIndex || index >= Count())
        index = Count() - 1;
    else if (index < 0)
        index = 0;
    mEntries[size_t(index)].mText = cJXString(text);
    Refit();
    return Changed();
}

bool cHBWinListBox::RemoveString(int index)
{
    if (index >= Count() || (index < 0 && index != kLastIndex))
        return false;
    if (index == kLastIndex)
        index = Count() - 1;
    if (index < 0)
        return false;
    const int oldTop = mTopLine;
    mEntries.erase(mEntries.begin() + index);
    AfterRemoval(index, oldTop);
    return Changed();
}

void cHBWinListBox::AfterRemoval(int index, int oldTop)
{
    SetIndexOfTopLine(oldTop > index ? oldTop - 1 : oldTop);
    if (mSelection == index && index == Count())
        SetSelection(index - 1, true);
    else if (mSelection > index)
        SetSelection(mSelection - 1, true);
    Refit();
    if (!GetChildWindowFromID(kVerticalScrollbarID))
        return;
    if (Count() <= mVisibleLines)
    {
        RemoveScrollBar(true, false);
        SetIndexOfTopLine(0);
        return;
    }
    SetScrollBarSizes();
    SetScrollBarValue();
}

bool cHBWinListBox::RemoveString(const cIHBString& text)
{
    const int index = FindText(text.Data(), text.Strlen());
    return index >= 0 && RemoveString(index);
}

bool cHBWinListBox::RemoveString(const cJXString& text)
{
    return RemoveString(static_cast<const cIHBString&>(text));
}

bool cHBWinListBox::RemoveAllStrings()
{
    mEntries.clear();
    mSelection = -1;
    mTopLine = 0;
    CalculateAllMetrics();
    RemoveScrollBar(true, true);
    return Changed();
}

int cHBWinListBox::FindText(const char* text, uint32 length) const
{
    for (int index = 0; index < Count(); ++index)
    {
        const cJXString& entry = mEntries[size_t(index)].mText;
        if (entry.Strlen() == length && (length == 0 || std::memcmp(entry.Data(), text, length) == 0))
            return index;
    }
    return -1;
}

bool cHBWinListBox::GetStringFromIndex(int index, cIHBString& text)
{
    if (!IsIndex(index))
        return false;
    const cJXString& entry = mEntries[size_t(index)].mText;
    text.FromChar(entry.Data(), entry.Strlen());
    return true;
}

bool cHBWinListBox::GetStringFromIndex(int index, cJXString& text)
{
    return GetStringFromIndex(index, static_cast<cIHBString&>(text));
}

bool cHBWinListBox::GetIndexFromString(int& index, const cIHBString& text)
{
    const int found = FindText(text.Data(), text.Strlen());
    if (found < 0)
        return false;
    index = found;
    return true;
}

bool cHBWinListBox::GetIndexFromString(int& index, const cJXString& text)
{
    return GetIndexFromString(index, static_cast<const cIHBString&>(text));
}

// ---------------------------------------------------------------------------
// Selection and notices

bool cHBWinListBox::SetSelection(int index, bool notify)
{
    if (index != -1)
        index = mEntries.empty() ? -1 : std::clamp(index, 0, Count() - 1);
    if (index != mSelection)
    {
        mSelection = index;
        if (index >= 0 && !IsIndexInView(index))
            PutIndexInView(index);
    }
    if (notify && !mbDropDown)
        emit_selection_changed_msg();
    return Changed();
}

bool cHBWinListBox::SetSelectionByID(unsigned id, bool notify)
{
    const auto found = std::find_if(mEntries.begin(), mEntries.end(),
                                    [id](const cListEntry& entry) { return entry.mID == id; });
    if (found == mEntries.end())
        return false;
    return SetSelection(int(found - mEntries.begin()), notify);
}

unsigned cHBWinListBox::GetSelectionID()
{
    return IsIndex(mSelection) ? mEntries[size_t(mSelection)].mID : 0;
}

bool cHBWinListBox::MoveLineUp()
{
    if (mEntries.empty() || mSelection <= 0)
        return false;
    return SetSelection(mSelection - 1, false);
}

bool cHBWinListBox::MoveLineDown()
{
    if (mSelection >= Count() - 1)
        return false;
    return SetSelection(mSelection + 1, false);
}

bool cHBWinListBox::ScrollToFirstLetter(char letter)
{
    for (int index = 0; index < Count(); ++index)
    {
        const cJXString& text = mEntries[size_t(index)].mText;
        if (text.Strlen() > 0 && text.Data()[0] == letter)
            return SetSelection(index, true);
    }
    return false;
}

bool cHBWinListBox::HBCharacter(uint32 character)
{
    if (!HBAmCapturing())
        ScrollToFirstLetter(char(character));
    return false;
}

bool cHBWinListBox::Notify(uint32 code)
{
    cHBMessage message{cHBMessage::Command, code, GetID(), uint64(int64(mSelection))};
    if (mbUsePostMsg)
        PostMsg(GetNotificationTarget(), message);
    else
        SendMsg(GetNotificationTarget(), message);
    return true;
}

bool cHBWinListBox::emit_selection_changed_msg()
{
    return Notify(ListBoxNotifySelectionChanged);
}

bool cHBWinListBox::emit_dblclick_msg()
{
    return Notify(ListBoxNotifyDoubleClick);
}

bool cHBWinListBox::end_dialog(uint32 result)
{
    cIHBWinMgr* windows = GetWindowManager();
    if (!mbDropDown || !windows)
        return false;
    windows->HBWinMsgPost(cHBMessage::DlgEnd, uint64(static_cast<cIHBWin*>(this)),
                          uint64(int64(int32(result))));
    return true;
}

// ---------------------------------------------------------------------------
// Sorting

bool cHBWinListBox::Sort()
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    const bool hadSelection = IsIndex(mSelection);
    const cJXString selected = hadSelection ? mEntries[size_t(mSelection)].mText : cJXString();
    auto before = [utility](const cListEntry& a, const cListEntry& b)
    {
        if (utility)
            return utility->CompareStrings(a.mText, b.mText, true) < 0;
        // Without a language utility the texts compare byte by byte.
        return std::strcmp(a.mText.ToChar(), b.mText.ToChar()) < 0;
    };
    std::sort(mEntries.begin(), mEntries.end(), before);
    if (hadSelection)
    {
        const int index = FindText(selected.Data(), selected.Strlen());
        if (index >= 0)
            SetSelection(index, true);
    }
    return Changed();
}

bool cHBWinListBox::SetShouldSort()
{
    if (!mbShouldSort)
    {
        mbShouldSort = true;
        Sort();
    }
    return true;
}

bool cHBWinListBox::SetDrop(bool drop)
{
    mbDropDown = drop;
    return true;
}

// ---------------------------------------------------------------------------
// Scrolling

bool cHBWinListBox::IsIndexInView(int index)
{
    return index >= mTopLine && index < mTopLine + mVisibleLines;
}

bool cHBWinListBox::SetIndexOfTopLine(int index)
{
    mTopLine = index;
    if (Count() > mVisibleLines)
        mTopLine = std::min(mTopLine, Count() - mVisibleLines);
    mTopLine = std::max(mTopLine, 0);
    SetScrollBarValue();
    return Changed();
}

bool cHBWinListBox::PutIndexInView(int index)
{
    if (index < mTopLine)
        SetIndexOfTopLine(index);
    else if (index > mTopLine + mVisibleLines - 1)
        SetIndexOfTopLine(index - (mVisibleLines - 1));
    SetScrollBarValue();
    return Changed();
}

bool cHBWinListBox::ScrollToStart()
{
    if (mEntries.empty())
        return false;
    return SetIndexOfTopLine(0);
}

bool cHBWinListBox::ScrollToEnd()
{
    if (!mEntries.empty())
        SetIndexOfTopLine(std::max(Count() - mVisibleLines, 0));
    return true;
}

bool cHBWinListBox::ScrollPageUp()
{
    if (mEntries.empty())
        return true;
    const int top = std::max(mTopLine + 1 - mVisibleLines, 0);
    SetIndexOfTopLine(top);
    SetSelection(top, false);
    return true;
}

bool cHBWinListBox::ScrollPageDown()
{
    if (mEntries.empty() || mTopLine >= Count() - mVisibleLines)
        return true;
    const int top = mTopLine + mVisibleLines - 1;
    SetIndexOfTopLine(top);
    SetSelection(top + mVisibleLines, false);
    return true;
}

// ---------------------------------------------------------------------------
// The scroll bar

cJXAutoRefCount<cIHBWinScrollbar> cHBWinListBox::VerticalScrollbar()
{
    cJXAutoRefCount<cIHBWinScrollbar> bar;
    if (!GetChildAs(kVerticalScrollbarID, cIHBWinScrollbar::kIID, bar.AsPPVoidParam()))
        return nullptr;
    return bar;
}

int32 cHBWinListBox::VerticalScrollbarWidth()
{
    cIHBWin* bar = GetChildWindowFromID(kVerticalScrollbarID);
    return bar ? bar->GetW() : 0;
}

bool cHBWinListBox::AddScrollBar(bool vertical, bool)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!vertical || !mbVerticalScrollEnabled || !controls || GetChildWindowFromID(kVerticalScrollbarID))
        return false;
    cIHBWinScrollbar* bar = controls->CreateScrollbar(kVerticalScrollbarID, 2, 0, 0, 0);
    if (!bar)
        return false;
    if (mpScrollbarImage)
        bar->ImageSetup(mScrollbarImageRect.IsEmpty() ? mpScrollbarImage->GetBufferArea()
                                                      : mScrollbarImageRect,
                        mpScrollbarImage, 0);
    bar->AsIHBWin()->SetW(kListScrollbarWidth);
    ChildAdd(bar->AsIHBWin());
    ChildToFront(bar->AsIHBWin());
    SetScrollBarSizes();
    SetScrollBarValue();
    bar->Release();
    return true;
}

bool cHBWinListBox::RemoveScrollBar(bool vertical, bool horizontal)
{
    bool removed = false;
    if (cIHBWin* bar = vertical ? GetChildWindowFromID(kVerticalScrollbarID) : nullptr)
        removed = ChildDelete(bar);
    if (cIHBWin* bar = horizontal ? GetChildWindowFromID(kHorizontalScrollbarID) : nullptr)
        removed = ChildDelete(bar) || removed;
    return removed;
}

void cHBWinListBox::SetScrollBarSizes()
{
    if (cIHBWin* bar = GetChildWindowFromID(kVerticalScrollbarID))
        bar->SetArea(GetW() - bar->GetW(), 0, GetW(), GetH());
}

void cHBWinListBox::SetScrollBarValue()
{
    cJXAutoRefCount<cIHBWinScrollbar> bar = VerticalScrollbar();
    if (!bar || mVisibleLines == 0)
        return;
    const int last = std::max(Count() - mVisibleLines, 0);
    bar->SetMinMax(0, last);
    bar->SetLineAndPageCount(unsigned(last), unsigned(Count() / mVisibleLines + 1));
    bar->SetValue(mTopLine);
}

bool cHBWinListBox::SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& pieces)
{
    mpScrollbarImage = image;
    mScrollbarImageRect = pieces;
    cJXAutoRefCount<cIHBWinScrollbar> bar = VerticalScrollbar();
    if (bar && image)
        bar->ImageSetup(pieces.IsEmpty() ? image->GetBufferArea() : pieces, image, 0);
    return true;
}

bool cHBWinListBox::EnableScrollBar(bool vertical, bool horizontal)
{
    mbVerticalScrollEnabled = vertical;
    mbHorizontalScrollEnabled = horizontal;
    return true;
}

bool cHBWinListBox::AreScrollBarsEnabled(bool& vertical, bool& horizontal)
{
    vertical = mbVerticalScrollEnabled;
    horizontal = mbHorizontalScrollEnabled;
    return true;
}

// ---------------------------------------------------------------------------
// Fitting the drop-down list

bool cHBWinListBox::ResizeBoxToFitContents()
{
    if (!mbDropDown)
        return false;
    mbFitHeight = true;
    // It never shrinks, and a box without a line height cannot be fitted.
    if (mEntries.empty() || Count() < mVisibleLines || mLineHeight <= 0)
        return false;
    const int64 needed = int64(mLineHeight) * Count() + 2 * mTextGutterY;
    cIHBWin* parent = GetParentWin();
    const int64 available = int64(parent ? parent->GetH() : kListUnlimitedHeight) - GetT() - 2;
    if (needed > available)
    {
        SetH(int32(std::max<int64>(available, 0)));
        mVisibleLines = std::max(0, int32((available - 2 * mTextGutterY) / mLineHeight));
        AddScrollBar(true, false);
        ResizeWindowForExactLineHeights();
    }
    else
    {
        SetH(int32(needed));
        mVisibleLines = Count();
        mTopLine = 0;
        RemoveScrollBar(true, false);
    }
    SetScrollBarSizes();
    SetScrollBarValue();
    return Changed();
}

bool cHBWinListBox::ResizeBoxToFitContentsHorizontal()
{
    if (!mbDropDown)
        return false;
    mbFitWidth = true;
    cIHBWinCtrlMgr* controls = JX::WCM();
    if (!mEntries.empty() && !mpFont && controls)
        SetFont(controls->SystemFont(kListSystemFontID));
    uint32 widest = 1;
    if (mpFont)
        for (const cListEntry& entry : mEntries)
        {
            uint32 visible = 0;
            widest = std::max(
                widest, mpFont->GetStringVisibleWidth(entry.mText.Data(), entry.mText.Strlen(), visible));
        }
    SetW(int32(std::min<uint64>(widest + 2 * uint64(std::max<int8>(mTextGutterX, 0)), kListUnlimitedHeight)));
    return true;
}

// ---------------------------------------------------------------------------
// Look

bool cHBWinListBox::SetFont(cIHBFont* font)
{
    mpFont = font;
    CalculateAllMetrics();
    return true;
}

bool cHBWinListBox::SetFontColor(tFontColorIdx index, unsigned native)
{
    if (index < 0 || index > FontColorSelected)
        return false;
    if (mTextColors[size_t(index)] != native)
    {
        mTextColors[size_t(index)] = native;
        InvalidateSelfAndParents();
    }
    return true;
}

bool cHBWinListBox::GetFontColor(tFontColorIdx index, unsigned& native)
{
    if (index < 0 || index > FontColorSelected || mTextColors[size_t(index)] == kColorUnset)
        return false;
    native = mTextColors[size_t(index)];
    return true;
}

bool cHBWinListBox::SetHighlightColor(unsigned native)
{
    mHighlightColor = ConvertNativeToPackedRGB(native);
    return Changed();
}

bool cHBWinListBox::GetHighlightColor(unsigned& native)
{
    if (mHighlightColor == kColorUnset)
        return false;
    native = ConvertPackedRGBToNative(mHighlightColor);
    return true;
}

bool cHBWinListBox::SetHighlightDrawFlag(bool draw)
{
    mbDrawHighlight = draw;
    return true;
}

bool cHBWinListBox::SetHighlightFillAlpha(float alpha)
{
    // Not a number counts as no bar.
    mHighlightAlpha = alpha == alpha ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    return Changed();
}

bool cHBWinListBox::SetOutlineDrawing(bool draw)
{
    mbDrawOutline = draw;
    mbDrawSunkenRect = false;
    return Changed();
}

bool cHBWinListBox::SetDrawSunkenRect(bool draw)
{
    mbDrawSunkenRect = draw;
    mbDrawOutline = false;
    return Changed();
}

bool cHBWinListBox::SetOutlineColors(unsigned first, unsigned second)
{
    mOutlineColors = {ConvertNativeToPackedRGB(first), ConvertNativeToPackedRGB(second)};
    return Changed();
}

bool cHBWinListBox::GetOutlineColors(unsigned& first, unsigned& second)
{
    if (mOutlineColors[0] == kColorUnset || mOutlineColors[1] == kColorUnset)
        return false;
    first = ConvertPackedRGBToNative(mOutlineColors[0]);
    second = ConvertPackedRGBToNative(mOutlineColors[1]);
    return true;
}

bool cHBWinListBox::SetScrollbarGutters(signed char first, signed char second)
{
    mScrollbarGutter1 = first;
    mScrollbarGutter2 = second;
    CalculateAllMetrics();
    return Changed();
}

bool cHBWinListBox::GetScrollbarGutters(signed char& first, signed char& second)
{
    first = mScrollbarGutter1;
    second = mScrollbarGutter2;
    return true;
}

bool cHBWinListBox::SetTextGutters(signed char x, signed char y)
{
    mTextGutterX = x;
    mTextGutterY = y;
    CalculateAllMetrics();
    return Changed();
}

bool cHBWinListBox::GetTextGutters(signed char& x, signed char& y)
{
    x = mTextGutterX;
    y = mTextGutterY;
    return true;
}

bool cHBWinListBox::SetMinimumLineHeight(unsigned char height)
{
    mMinimumLineHeight = height;
    CalculateAllMetrics();
    return Changed();
}

bool cHBWinListBox::SetLineItemBackgroundBuffer(cIHBBuffer* image)
{
    mpLineImage = image;
    return true;
}

bool cHBWinListBox::SetPopupBackgroundBuffer(cIHBBuffer* image)
{
    mpPopupImage = image;
    return true;
}

bool cHBWinListBox::SetUsePostMsg(bool post)
{
    mbUsePostMsg = post;
    return true;
}

// ---------------------------------------------------------------------------
// Painting

cJXRect cHBWinListBox::TextRect()
{
    cJXRect area = GetPaintArea();
    if (cJXAutoRefCount<cIHBWinScrollbar> bar = VerticalScrollbar())
    {
        area.right -= bar->AsIHBWin()->GetW() + mScrollbarGutter1;
        // The scroll bar decides what is shown while it exists.
        mTopLine = bar->GetValue();
    }
    return area;
}

bool cHBWinListBox::HBPaint()
{
    const cJXRect area = TextRect();
    cHBWinPainter painter(GetDrawContext(), GetBufferToDrawTo());
    PaintBackground(painter, area);
    PaintHighlight(painter, area);
    if (mpFont)
        PaintEntries(area);
    PaintOutline(area);
    return true;
}

void cHBWinListBox::PaintBackground(cHBWinPainter& painter, const cJXRect& area)
{
    if (mpLineImage)
        painter.BltTiled(mpLineImage, mpLineImage->GetBufferArea(), area);
    else
        painter.Fill(GetFillColorRGB() & 0xFFFFFF, area);
    if (!mbDropDown || !mpPopupImage)
        return;
    const cJXRect corner{0, 0, int32(mpPopupImage->Width() / 3), int32(mpPopupImage->Height() / 3)};
    if (cIHBDrawContext* context = GetDrawContext())
        JXDrawBltEdge(context, mpPopupImage, corner, area, false);
    else if (cIHBBuffer* target = GetBufferToDrawTo())
        JXDrawBltEdge(target, mpPopupImage, corner, area, false);
}

void cHBWinListBox::PaintHighlight(cHBWinPainter& painter, const cJXRect& area)
{
    // Only an opaque bar is drawn; any other alpha draws none.
    if (!mbDrawHighlight || mHighlightAlpha != 1.0f || mHighlightColor == kColorUnset || mSelection < 0 ||
        !IsIndexInView(mSelection))
        return;
    const int32 top = area.top + mTextGutterY + (mSelection - mTopLine) * mLineHeight;
    painter.Fill(mHighlightColor & 0xFFFFFF,
                 {area.left + 1, top, area.right - 1, std::min(top + mLineHeight, area.bottom)});
}

uint32 cHBWinListBox::EntryColor(int index)
{
    size_t which = FontColorNormal;
    if (!IsEnabled())
        which = FontColorDisabled;
    else if (index == mSelection && mbDrawHighlight)
        which = FontColorSelected;
    const uint32 color = mTextColors[which];
    return color == kColorUnset ? 0 : color;
}

void cHBWinListBox::PaintEntries(const cJXRect& area)
{
    const int32 x = area.left + mTextGutterX;
    const uint32 width = uint32(std::max(0, area.right - mTextGutterX - x));
    int32 y = area.top + mTextGutterY + (mLineHeight - mpFont->GetLineHeight()) / 2;
    const int last = std::min<int64>(Count(), int64(mTopLine) + mVisibleLines);
    for (int index = std::max(mTopLine, 0); index < last; ++index, y += mLineHeight)
    {
        const cJXString& entry = mEntries[size_t(index)].mText;
        const char* text = entry.Data();
        uint32 length = entry.Strlen();
        uint32 color = EntryColor(index);
        if (length >= 2 && text[0] == '#' && text[1] == '#')
        {
            ++text;
            --length;
        }
        else if (length >= 1 && text[0] == '#')
        {
            if (length < kListColorPrefixLength)
                continue;
            uint8 red = 0, green = 0, blue = 0;
            // Digits that are not all hexadecimal leave the colour as it is.
            if (IsEnabled() && ReadHexByte(text + 1, red) && ReadHexByte(text + 3, green) &&
                ReadHexByte(text + 5, blue))
                color = MakeFillColor(red, green, blue);
            text += kListColorPrefixLength;
            length -= kListColorPrefixLength;
        }
        if (length == 0)
            continue;
        const uint32 fitted = mpFont->CalculateCharsToFitInWidth(text, length, width, nullptr);
        mpFont->DrawTextLine(GetBufferToDrawTo(), x, y, text, std::min(fitted, length), color,
                             kListTextBackground, nullptr, nullptr);
    }
}

void cHBWinListBox::PaintOutline(const cJXRect& area)
{
    if (mOutlineColors[0] == kColorUnset || mOutlineColors[1] == kColorUnset)
        return;
    cHBWinSurface surface(*this, GetDrawArea());
    if (mbDrawSunkenRect)
        surface.Outline3D(area, mOutlineColors[0], mOutlineColors[1]);
    else if (mbDrawOutline)
        surface.Outline({area.left, area.top, area.right + 1, area.bottom + 1}, mOutlineColors[0]);
}

// ---------------------------------------------------------------------------
// Keys

bool cHBWinListBox::MovementKey(uint32 key)
{
    const int before = mSelection;
    if (key == kListKeyPageUp)
        ScrollPageUp();
    else if (key == kListKeyPageDown)
        ScrollPageDown();
    else if (key == kListKeyUp)
        MoveLineUp();
    else
        MoveLineDown();
    if (mSelection != before)
        SetSelection(mSelection, true);
    return true;
}

bool cHBWinListBox::HBOnKeyDown(uint32 key, uint32 flags)
{
    switch (key)
    {
    case kListKeyEnter:
        SetSelection(mSelection, true);
        if (mbDropDown)
            end_dialog(uint32(mSelection));
        else
            emit_dblclick_msg();
        return true;
    case kListKeyEscape:
        if (mbDropDown)
            return end_dialog(uint32(-1));
        break;
    case kListKeyPageUp:
    case kListKeyPageDown:
    case kListKeyUp:
    case kListKeyDown:
        return MovementKey(key);
    default:
        if (mbDropDown)
            return true;
        break;
    }
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinListBox::HBOnKeyUp(uint32 key, uint32 flags)
{
    if (mbDropDown)
        return true;
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

// ---------------------------------------------------------------------------
// Mouse

bool cHBWinListBox::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    if (mbDropDown)
        return DropDownMouseDown(x, y, modifiers);
    ClickInOrdinaryMode(x, y);
    return true;
}

void cHBWinListBox::ClickInOrdinaryMode(int32 x, int32 y)
{
    HBSetCapture();
    const int index = GetItemIndexFromCursorPosition(x, y, true);
    if (index < Count() && index != mSelection)
        SetSelection(index, true);
    cIHBWinCtrlMgr* controls = JX::WCM();
    // Without the control manager there is no double-click time.
    if (controls && index == mLastClicked && mClickTimer.IsTimerRunning() &&
        mClickTimer.GetElapsedTime() < controls->GetDoubleClickTimeMilliseconds())
        mbDoubleClickPending = true;
    else
        mLastClicked = index;
    mClickTimer.Restart();
}

bool cHBWinListBox::HBOnMouseUpL(int32 x, int32 y, uint32 modifiers)
{
    if (mbDropDown)
        return DropDownMouseUpOrMove(cHBMessage::MouseUpL, x, y, modifiers);
    HBReleaseCapture();
    if (mbDoubleClickPending)
    {
        emit_dblclick_msg();
        mLastClicked = -1;
        mbDoubleClickPending = false;
    }
    return true;
}

bool cHBWinListBox::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    if (!mbDropDown)
        return true;
    return DropDownMouseUpOrMove(cHBMessage::MouseMove, x, y, modifiers);
}

bool cHBWinListBox::IsOnScrollbar(int32 x, int32 y)
{
    cIHBWin* bar = GetChildWindowFromID(kVerticalScrollbarID);
    return bar && Contains(bar->GetArea(), x, y);
}

bool cHBWinListBox::PassToScrollbar(uint32 type, int32 x, int32 y, uint32 modifiers)
{
    cJXAutoRefCount<cIHBWin> bar(GetChildWindowFromID(kVerticalScrollbarID));
    cIHBWinMgr* windows = GetWindowManager();
    if (!bar || !windows)
        return false;
    if (mbScrollbarDrag)
        windows->HBSetCapture(bar);
    cHBMessage message = cHBMessage::Mouse(type, x - bar->GetL(), y - bar->GetT(), modifiers);
    const bool handled = bar->DoMessage(message);
    mbScrollbarDrag = windows->HBGetCapture() == bar;
    HBSetCapture();
    return handled;
}

bool cHBWinListBox::DropDownMouseDown(int32 x, int32 y, uint32 modifiers)
{
    if (!Contains({0, 0, GetW(), GetH()}, x, y))
        return end_dialog(uint32(-1));
    if (IsOnScrollbar(x, y))
        return PassToScrollbar(cHBMessage::MouseDownL, x, y, modifiers);
    return end_dialog(uint32(GetItemIndexFromCursorPosition(x, y, true)));
}

bool cHBWinListBox::DropDownMouseUpOrMove(uint32 type, int32 x, int32 y, uint32 modifiers)
{
    if (mbScrollbarDrag || IsOnScrollbar(x, y))
        return PassToScrollbar(type, x, y, modifiers);
    if (type == cHBMessage::MouseMove && Contains({0, 0, GetW(), GetH()}, x, y))
        TrackMouse(y);
    return true;
}

void cHBWinListBox::TrackMouse(int32 y)
{
    if (mLineHeight <= 0)
        return;
    const int index = (y - mTextGutterY) / mLineHeight + mTopLine;
    if (index != mSelection && index >= 0 && index < Count())
        SetSelection(index, false);
}
