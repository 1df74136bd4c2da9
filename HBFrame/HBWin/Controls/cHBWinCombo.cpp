/*
 * A combo box is built here from a text field child, an arrow button painted by the control itself
 * and a list box created anew for each opening. Init fills in the system defaults that the caller
 * left unset, then creates the field, which is afterwards looked up in the window tree on each
 * use. A click or Alt+Down runs the list in a modal loop, and the index it returns goes through
 * SetSelection, as the arrow keys do. SetSelection updates the field and tells the notification
 * target. Sizes pass through SetArea, which applies the minimum, and layout, which splits the
 * width between field and button.
 */
#include "HBFrame/HBWin/Controls/cHBWinCombo.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cHBWinListBox.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>

namespace
{
constexpr int kComboFontID = 0x68963C4C;
constexpr int kComboArrowImageID = 0x68963ED8;
constexpr int kComboArrowFaceID = 0x28963F93;
constexpr int kComboDisabledColorID = 0x08963FB9;
constexpr int kComboSelectedColorID = 0x28963FBC;
constexpr int kComboHighlightColorID = int(0x88963FB4);
constexpr int kComboFillColorID = int(0xA8963FB2);
constexpr int kComboOutlineColorID = int(0xA8963FAD);
// Colour slot of the text field that takes the highlight colour.
constexpr int kComboTextEditColor = 5;
constexpr int32 kComboWidestMargin = 8;
constexpr int32 kComboScreenMargin = 16;
constexpr int32 kComboWidthWithoutMain = 1024;
constexpr int32 kComboUnlimited = 0x7FFFFFFF;

// Each value is also the position of a cell in the arrow strip, as HBPaint multiplies it by the
// cell width. Reordering them would show the wrong picture.
enum : int32
{
    kArrowDisabled = 0,
    kArrowEnabled = 1,
    kArrowOpen = 2,
};
// Key codes of the up and down arrow keys, not press and release events.
enum : uint32
{
    kComboKeyUp = 0x26,
    kComboKeyDown = 0x28,
};

// The result can be null, so callers test it before use and fall back or skip the defaults.
cIHBWinCtrlMgr* ComboControls()
{
    return JX::WCM();
}

unsigned ComboDefault(int id, unsigned fallback)
{
    cIHBWinCtrlMgr* controls = ComboControls();
    return controls ? controls->DefaultColor(id) : fallback;
}
} // namespace

// The colour array has no initialiser, so it is filled first. Without a control manager the fill
// colour of the base window stays as it is.
cHBWinCombo::cHBWinCombo(bool editable) : mbEditable(editable)
{
    mFontColors.fill(kColorUnset);
    if (ComboControls())
        SetFillColor(ComboDefault(kComboFillColorID, 0));
}

// Shutdown runs from here only if Init succeeded and nobody has shut the control down since.
cHBWinCombo::~cHBWinCombo()
{
    if (mbInitialized)
        cHBWinCombo::Shutdown();
}

// ---------------------------------------------------------------------------
// Life cycle

bool cHBWinCombo::Init()
{
    // A repeated Init succeeds without creating a second field or resetting anything.
    if (mbInitialized)
        return true;
    // Each default is taken only where nothing was set, so fonts, colours and an arrow given
    // before Init survive it.
    if (cIHBWinCtrlMgr* controls = ComboControls())
    {
        if (!mpArrow)
            if (cIHBBuffer* arrow = controls->SystemBMP(kComboArrowImageID))
                SetComboDownArrow(arrow, nullptr);
        // The arrow face is kept as packed RGB, unlike the other colours here, which stay native.
        // That is why only this one is converted.
        if (mArrowFace == kColorUnset)
            mArrowFace = ConvertNativeToPackedRGB(controls->DefaultColor(kComboArrowFaceID));
        if (!mpFont)
            SetFont(controls->SystemFont(kComboFontID));
        if (mFontColors[FontColorDisabled] == kColorUnset)
            SetFontColor(FontColorDisabled, controls->DefaultColor(kComboDisabledColorID));
        if (mFontColors[FontColorSelected] == kColorUnset)
            SetFontColor(FontColorSelected, controls->DefaultColor(kComboSelectedColorID));
        if (mHighlightColor == kColorUnset)
            SetHighlightColor(controls->DefaultColor(kComboHighlightColorID));
    }
    // A font is required. Failing here comes before the base Init and leaves mbInitialized false,
    // so the destructor won't call Shutdown.
    if (!mpFont)
        return false;
    if (!cHBWin::Init())
        return false;
    // Must be set before create_text_edit, which refuses to work on an uninitialised control.
    mbInitialized = true;
    // The field is a child, which the window must be ready to take.
    create_text_edit();
    // Setting the flag to its present value looks idle, but it passes the state on to the new
    // field and picks the matching arrow cell.
    SetFlag(Enabled, GetFlag(Enabled));
    // Puts the text of a selection made before Init into the field, without a notice. With no
    // selection the index is -1 and the call changes nothing.
    SetSelection(mSelection, false);
    layout(GetW(), GetH());
    return true;
}

bool cHBWinCombo::Shutdown()
{
    if (mbInitialized)
    {
        // Cleared first, so that the destructor does not shut down a second time and no new field
        // can be created from here on.
        mbInitialized = false;
        HideWindow();
    }
    // Both references are dropped even when Init never succeeded. A later Init would find them
    // null and fetch the system ones again.
    mpArrow = nullptr;
    mpFont = nullptr;
    return cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// The text field

cIHBWinTextEdit* cHBWinCombo::get_text_edit()
{
    // The field is looked up on each call and not cached, so there is no pointer to go stale.
    // Callers must expect null, for example before Init or when the registry has no editor class.
    void* field = nullptr;
    if (!GetChildAs(kTextFieldID, cIHBWinTextEdit::kIID, &field) || !field)
        return nullptr;
    // The window tree keeps the field; hand out no reference of our own.
    auto* edit = static_cast<cIHBWinTextEdit*>(field);
    edit->Release();
    return edit;
}

// Creates the field if it is missing, but still returns null before Init.
cIHBWinTextEdit* cHBWinCombo::GetTextEdit()
{
    create_text_edit();
    return get_text_edit();
}

bool cHBWinCombo::create_text_edit()
{
    if (get_text_edit())
        return true;
    if (!mbInitialized)
        return false;
    cIHBCOM* registry = ZADID();
    // This reference ends with the function; afterwards the field lives on through the window
    // tree.
    cJXAutoRefCount<cIHBWinTextEdit> edit;
    if (!registry ||
        !registry->GetClassObject(cIHBWinTextEdit::kCLSID, cIHBWinTextEdit::kIID, edit.AsPPVoidParam()) ||
        !edit)
        return false;
    cIHBWin* window = edit->AsIHBWin();
    window->SetID(kTextFieldID);
    window->HBWinMoveTo(0, 0);
    window->SetFillColor(GetFillColor());
    edit->SetFlag(cIHBWinTextEdit::kFlagSingleLine);
    edit->SetFlag(cIHBWinTextEdit::kFlagEditable);
    edit->SetFlag(cIHBWinTextEdit::kFlagNotifyOnReturn);
    edit->SetFont(mpFont);
    edit->SetTextGutterX(uint32(mTextGutterX));
    edit->SetTextGutterY(uint32(mTextGutterY));
    edit->SetOutlineUse(true, ComboDefault(kComboOutlineColorID, 0));
    const bool added = ChildAdd(window);
    // Has to follow ChildAdd, because SetEditable finds the field among the children. It removes
    // the editable flag set above when the combo box is read-only.
    SetEditable(mbEditable);
    // A field made on demand after Init must still be placed.
    layout(GetW(), GetH());
    return added;
}

// ---------------------------------------------------------------------------
// Flags and colours

bool cHBWinCombo::SetFlags(int flags)
{
    // The XOR keeps only the bits that differ, so the widest string is measured again when
    // kFlagFitWidest flips, but not when another flag changes.
    if ((flags ^ mComboFlags) & kFlagFitWidest)
        mbStringsChanged = true;
    mComboFlags = flags;
    return true;
}

bool cHBWinCombo::SetFlag(int flags)
{
    return (mComboFlags & flags) ? true : SetFlags(mComboFlags | flags);
}

bool cHBWinCombo::ClearFlag(int flags)
{
    return (mComboFlags & flags) ? SetFlags(mComboFlags & ~flags) : true;
}

bool cHBWinCombo::SetFont(cIHBFont* font)
{
    mpFont = font;
    if (cIHBWinTextEdit* edit = get_text_edit())
        edit->SetFont(font);
    return true;
}

bool cHBWinCombo::SetFontColor(tFontColorIdx index, unsigned int native)
{
    if (index < 0 || index >= kFontColorCount)
        return false;
    // An unchanged colour returns early and causes no repaint.
    if (mFontColors[size_t(index)] == native)
        return true;
    mFontColors[size_t(index)] = native;
    InvalidateSelfAndParents();
    // Combo colours go to the even slots of the field: index 1 lands in slot 2 and index 2 in slot
    // 4.
    if (cIHBWinTextEdit* edit = get_text_edit())
        edit->SetFontColor(cIHBWinTextEdit::ColorIndex(2 * index), native);
    return true;
}

unsigned int cHBWinCombo::GetFontColor(tFontColorIdx index)
{
    // An index out of range reads as kColorUnset, so the overload below reports false for it, just
    // as for a colour never set, and leaves its output alone.
    return index < 0 || index >= kFontColorCount ? kColorUnset : mFontColors[size_t(index)];
}

bool cHBWinCombo::GetFontColor(tFontColorIdx index, unsigned int& native)
{
    const unsigned int colour = GetFontColor(index);
    if (colour == kColorUnset)
        return false;
    native = colour;
    return true;
}

bool cHBWinCombo::SetHighlightColor(unsigned int native)
{
    mHighlightColor = native;
    if (cIHBWinTextEdit* edit = get_text_edit())
        edit->SetFontColor(cIHBWinTextEdit::ColorIndex(kComboTextEditColor), native);
    return true;
}

bool cHBWinCombo::GetHighlightColor(unsigned int& native)
{
    if (mHighlightColor == kColorUnset)
        return false;
    native = mHighlightColor;
    return true;
}

// Keeps the stored value within 0 to 1: 1.7 becomes 1.0 and -0.5 becomes 0.0.
bool cHBWinCombo::SetHighlightFillAlpha(float alpha)
{
    // A NaN counts as transparent.
    mHighlightFillAlpha = alpha >= 0.0f ? std::min(alpha, 1.0f) : 0.0f;
    return true;
}

bool cHBWinCombo::GetHighlightFillAlpha(float& alpha)
{
    alpha = mHighlightFillAlpha;
    return true;
}

bool cHBWinCombo::SetEditable(bool editable)
{
    if (cIHBWinTextEdit* edit = get_text_edit())
    {
        if (editable)
            edit->SetFlag(cIHBWinTextEdit::kFlagEditable);
        else
            edit->ClearFlag(cIHBWinTextEdit::kFlagEditable);
    }
    // Remembered even without a field, since create_text_edit applies it when the field is made.
    mbEditable = editable;
    return true;
}

bool cHBWinCombo::SetDropDownOutlineColor(unsigned int native)
{
    mDropDownOutlineColor = native;
    return true;
}

bool cHBWinCombo::GetDropDownOutlineColor(unsigned int& native)
{
    native = mDropDownOutlineColor;
    return true;
}

// The field has its own background, so the colour must be passed on or the two parts would differ.
void cHBWinCombo::SetFillColor(uint32 native)
{
    cHBWin::SetFillColor(native);
    if (cIHBWinTextEdit* edit = get_text_edit())
        edit->SetFillColor(native);
}

uint32 cHBWinCombo::SetFlag(tWinFlag flag, bool on)
{
    // The enabled state is frozen while the list is open. A change would replace the open arrow
    // cell in the middle of the modal loop. The mask test also refuses combined flags that contain
    // Enabled.
    if (mbDroppedDown && (flag & Enabled))
        return false;
    const uint32 result = cHBWin::SetFlag(flag, on);
    if (flag == Enabled)
    {
        if (cIHBWinTextEdit* edit = get_text_edit())
            edit->AsIHBWin()->SetFlag(Enabled, on);
        ShowArrowCell(on ? kArrowEnabled : kArrowDisabled);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Strings and selection

bool cHBWinCombo::InsertString(const cIHBString& text, int index)
{
    // -2 means append, and so does an index at or past the end; other negative values are refused.
    // With three strings, index 1 inserts before the second and index 7 appends.
    if (index < 0 && index != -2)
        return false;
    const auto at = index == -2 || index >= Count() ? mStrings.end() : mStrings.begin() + index;
    mStrings.insert(at, cJXString(text));
    // Only marks the measured width as stale; ListWidth does the measuring when the list next
    // opens.
    mbStringsChanged = true;
    return true;
}

// With three strings and index 2 selected, removing any one of them leaves index 1 selected.
// Removing the only string while it is selected gives -1, meaning no selection. No notice is sent.
bool cHBWinCombo::RemoveString(int index)
{
    if (index < 0 || index >= Count())
        return false;
    mStrings.erase(mStrings.begin() + index);
    mbStringsChanged = true;
    // Only a selection past the end moves: it must keep naming a string.
    if (mSelection >= Count())
        mSelection = Count() - 1;
    return true;
}

// Among duplicates only the first match goes. RemoveString(index) runs only after a successful
// search, so the starting 0 is never used by mistake.
bool cHBWinCombo::RemoveString(const cIHBString& text)
{
    int index = 0;
    return GetIndexFromString(index, text) && RemoveString(index);
}

bool cHBWinCombo::RemoveAllStrings()
{
    mStrings.clear();
    mSelection = -1;
    mbStringsChanged = true;
    return true;
}

bool cHBWinCombo::SetSelection(int index, bool notify)
{
    // Refusing a bad index leaves the selection and the field untouched, which the arrow keys rely
    // on at both ends of the list. It also means -1 can't be used to deselect; RemoveAllStrings
    // does that.
    if (index < 0 || index >= Count())
        return false;
    mSelection = index;
    if (cIHBWinTextEdit* edit = get_text_edit())
    {
        // Trimmed on a copy, so the stored string keeps its spaces for the list and for
        // GetSelection.
        cJXString shown(mStrings[size_t(index)]);
        shown.Trim();
        edit->SetText(shown, false);
    }
    InvalidateSelfAndParents();
    if (notify)
        send_combo_changed_msg();
    return true;
}

// Returns true even with nothing selected. The text is then left as the caller passed it, so check
// the index for -1.
bool cHBWinCombo::GetSelection(int& index, cIHBString& text)
{
    index = mSelection;
    if (mSelection >= 0 && mSelection < Count())
        text = mStrings[size_t(mSelection)];
    return true;
}

bool cHBWinCombo::GetStringFromIndex(int index, cIHBString& text)
{
    if (index < 0 || index >= Count())
        return false;
    text = mStrings[size_t(index)];
    return true;
}

// The first match wins among duplicates, and the index is left alone when nothing matches.
bool cHBWinCombo::GetIndexFromString(int& index, const cIHBString& text)
{
    for (int32 i = 0; i < Count(); ++i)
        if (mStrings[size_t(i)].IsEqual(text, true))
        {
            index = i;
            return true;
        }
    return false;
}

void cHBWinCombo::send_combo_changed_msg()
{
    SendMsg(GetNotificationTarget(), cHBMessage::Command, NotifyChanged, GetID(), 0);
}

// ---------------------------------------------------------------------------
// Arrow button and layout

bool cHBWinCombo::SetComboDownArrow(cIHBBuffer* image, const cJXRect* cells)
{
    mpArrow = image;
    mArrowX = mArrowY = 0;
    // The strip holds four cells side by side. A 64 by 16 strip gives cells of 16 by 16, and one
    // 66 wide also gives 16, with two columns left over. A cell rectangle limits this to part of
    // the image; otherwise the whole image is used.
    if (image && cells)
    {
        mArrowX = cells->left;
        mArrowY = cells->top;
        mCellW = (cells->right - cells->left) / 4;
        mCellH = cells->bottom - cells->top;
    }
    else if (image)
    {
        const cJXRect area = image->GetBufferArea();
        mCellW = (area.right - area.left) / 4;
        mCellH = area.bottom - area.top;
    }
    else
    {
        mCellW = 16;
        mCellH = GetH();
    }
    // Grows the control until one cell fits, but never shrinks it.
    SetSize(std::max(GetW(), mCellW), std::max(GetH(), mCellH));
    return true;
}

bool cHBWinCombo::GetComboDownArrow(cIHBBuffer*& image, cJXRect& cells)
{
    image = mpArrow;
    // Rebuilt from the cell size, so columns lost in the division by four are not included: a
    // strip 66 wide comes back as 64.
    cells = {mArrowX, mArrowY, mArrowX + 4 * mCellW, mArrowY + mCellH};
    return mpArrow != nullptr;
}

bool cHBWinCombo::SetComboDownColor(unsigned int color)
{
    mArrowFace = color;
    InvalidateSelfAndParents();
    return true;
}

bool cHBWinCombo::GetComboDownColor(unsigned int& color)
{
    color = mArrowFace;
    return true;
}

// The gutter is the gap between field and button. The field's width depends on it, so the parts
// are placed again.
bool cHBWinCombo::SetBtnGutter(signed char gutter)
{
    mBtnGutter = gutter;
    layout(GetW(), GetH());
    return true;
}

bool cHBWinCombo::GetBtnGutter(signed char& gutter)
{
    gutter = mBtnGutter;
    return true;
}

bool cHBWinCombo::SetTextGutters(signed char x, signed char y)
{
    mTextGutterX = x;
    mTextGutterY = y;
    if (cIHBWinTextEdit* edit = get_text_edit())
    {
        edit->SetTextGutterX(uint32(x));
        edit->SetTextGutterY(uint32(y));
        SetSize(GetW(), GetH());
    }
    return true;
}

bool cHBWinCombo::GetTextGutters(signed char& x, signed char& y)
{
    x = mTextGutterX;
    y = mTextGutterY;
    return true;
}

// The rectangle carries sizes, not a position: left and top are the smallest width and height,
// right and bottom the largest.
bool cHBWinCombo::GetMinMaxInfo(cJXRect& limits)
{
    limits.left = mpArrow ? mCellW : 16;
    limits.top = mpArrow ? mCellH : 8;
    if (get_text_edit())
    {
        // The extra 1 keeps at least one pixel for the field. With a gutter of 1 and a cell of 16
        // the minimum is 18, and layout then gives the field 18 - 16 - 1 = 1.
        limits.left = mBtnGutter + mCellW + 1;
        limits.top = std::max(limits.top, 1);
    }
    limits.right = kComboUnlimited;
    limits.bottom = kComboUnlimited;
    return true;
}

bool cHBWinCombo::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    cJXRect limits;
    GetMinMaxInfo(limits);
    const int32 width = std::max(right - left, limits.left);
    const int32 height = std::max(bottom - top, limits.top);
    if (width == GetW() && height == GetH())
        return cHBWin::SetArea(left, top, right, bottom);
    // The new size is passed in because GetW and GetH still give the old one until the base
    // SetArea below has run.
    layout(width, height);
    return cHBWin::SetArea(left, top, left + width, top + height);
}

void cHBWinCombo::layout(int32 width, int32 height)
{
    // Without an image the drawn button is as tall as the control, so the centring below puts it
    // at 0.
    if (!mpArrow)
        mCellH = height;
    // The button sits at the right edge and is centred vertically. For a 120 by 24 control with 16
    // by 16 cells and a gutter of 1, it is at x 104 and y 4, and the field is 103 wide.
    mButtonX = width - mCellW;
    mButtonY = (height - mCellH) / 2;
    if (cIHBWinTextEdit* edit = get_text_edit())
        edit->AsIHBWin()->SetSize(mButtonX - mBtnGutter, height);
    InvalidateSelfAndParents();
}

// Relative to the control's own corner; HBPaint adds the drawing area's position.
cJXRect cHBWinCombo::GetButtonRect() const
{
    return {mButtonX, mButtonY, mButtonX + mCellW, mButtonY + mCellH};
}

void cHBWinCombo::ShowArrowCell(int32 cell)
{
    mArrowCell = cell;
    InvalidateSelfAndParents();
}

// Paints just the arrow button, since the text field is a child window.
bool cHBWinCombo::HBPaint()
{
    cIHBDrawContext* context = GetDrawContext();
    if (!context)
        return true;
    const cJXRect& area = GetAreaToDrawTo();
    const cJXRect button{area.left + mButtonX, area.top + mButtonY, area.left + mButtonX + mCellW,
                         area.top + mButtonY + mCellH};
    // With an image, cell 2 of width 16 is copied from x 32 of the strip. Without one, a raised
    // rectangle is drawn that turns sunken while the list is open.
    if (mpArrow)
    {
        const int32 sourceX = mArrowX + mArrowCell * mCellW;
        context->Blt(mpArrow, {sourceX, mArrowY, sourceX + mCellW, mArrowY + mCellH}, button);
    }
    else
        JXDrawRaisedRect(context, button, mArrowFace == kColorUnset ? 0xC0C0C0 : mArrowFace, !mbDroppedDown,
                         true);
    return true;
}

// ---------------------------------------------------------------------------
// The pop-up list

int32 cHBWinCombo::ListWidth()
{
    int32 width = GetW();
    if (!IsFlagSet(kFlagFitWidest))
        return width;
    // Strings are measured only after a change. The early return above leaves the mark set, so
    // nothing is measured while the flag is off.
    if (mbStringsChanged)
    {
        mWidestString = 0;
        for (const cJXString& text : mStrings)
            if (mpFont)
                mWidestString =
                    std::max(mWidestString, int32(mpFont->GetStringWidth(text.Data(), text.Strlen())));
        mbStringsChanged = false;
    }
    // The list is at least as wide as the control: a control of 100 with a widest string of 150
    // gives 158. The cap below comes last and wins, so a main window of 800 allows 784 at most.
    width = std::max(width, mWidestString + kComboWidestMargin);
    cIHBWin* main = GetMainWindow();
    return std::min(width, main ? main->GetW() - kComboScreenMargin : kComboWidthWithoutMain);
}

void cHBWinCombo::ConfigureList(cIHBWin& window, cHBWinListBox& list, int32 width)
{
    const cJXRect& absolute = GetAreaAbsolute();
    window.SetID(kListID);
    // Opens directly below the control, with its left edge in line.
    window.SetArea(absolute.left, absolute.bottom, absolute.left + width, absolute.bottom + GetH());
    window.SetFillColor(GetFillColor());
    list.SetFont(mpFont);
    // Unset colours are skipped, so the list keeps its own and never receives the marker value as
    // a colour.
    for (int index = 0; index < kFontColorCount; ++index)
        if (mFontColors[size_t(index)] != kColorUnset)
            list.SetFontColor(cIHBWinListBox::tFontColorIdx(index), mFontColors[size_t(index)]);
    list.SetOutlineDrawing(true);
    list.SetOutlineColors(mDropDownOutlineColor, mDropDownOutlineColor);
    list.SetHighlightColor(mHighlightColor);
    list.SetHighlightFillAlpha(mHighlightFillAlpha);
    list.SetScrollbarGutters(0, 0);
    list.SetTextGutters(mTextGutterX, mTextGutterY);
    window.SetFlag(PBuff, false);
    // Appending in order makes each list index equal to the index in mStrings. do_drop_down
    // depends on that when it hands the list's result to SetSelection.
    for (const cJXString& text : mStrings)
        list.InsertString(text, cIHBWinListBox::kLastIndex, 0);
    window.SetFlag(PBuff, true);
    list.SetSelection(mSelection, false);
}

bool cHBWinCombo::do_drop_down()
{
    cIHBWinMgr* windows = JX::WM();
    // Stops a second list from opening while one is up, for instance from a handler that runs
    // inside the modal loop.
    if (mbDroppedDown || !windows)
        return false;
    // A handler inside the nested loop may let go of the combo box.
    cJXAutoRefCount<cIHBWin> keepSelf(static_cast<cIHBWin*>(this));
    cJXAutoRefCount<cHBWinListBox> list(new cHBWinListBox(true));
    mbDroppedDown = true;
    ShowArrowCell(kArrowOpen);
    ConfigureList(*list->AsIHBWin(), *list, ListWidth());
    // Returns only when the list closes. Handlers may change the strings meanwhile, so Count() is
    // read afterwards. With three strings, 0 to 2 are accepted, while -1 becomes a huge unsigned
    // number and fails the test.
    const uint64 result = windows->DoModalWin(list->AsIHBWin());
    // Only a real index counts; -1 (cancelled) and a failed loop change nothing.
    if (result < uint64(Count()))
        SetSelection(int(result), true);
    list->AsIHBWin()->Shutdown();
    // Cleared after the selection notice, so a handler of that notice can't reopen the list or
    // change the enabled state. It must be cleared in the end, or the combo box would never open
    // again.
    mbDroppedDown = false;
    ShowArrowCell(IsEnabled() ? kArrowEnabled : kArrowDisabled);
    return true;
}

// ---------------------------------------------------------------------------
// Input

bool cHBWinCombo::HBOnMouseDownL(int32, int32, uint32)
{
    do_drop_down();
    return true;
}

bool cHBWinCombo::HBOnKeyDown(uint32 key, uint32 flags)
{
    if (key == kComboKeyUp)
    {
        // At index 0 this asks for -1, which SetSelection refuses, so the selection stays and no
        // notice goes out.
        SetSelection(mSelection - 1, true);
        return true;
    }
    if (key == kComboKeyDown)
    {
        // Alt+Down opens the list, while Down alone steps forward. From -1 it selects the first
        // string, and on the last string nothing happens.
        if (flags & cHBMessage::kAlt)
            do_drop_down();
        else
            SetSelection(mSelection + 1, true);
        return true;
    }
    // Other keys go to the notification target, and its answer decides the result.
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, key, flags, 0);
}

bool cHBWinCombo::HBOnKeyUp(uint32 key, uint32 flags)
{
    return SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, key, flags, 0);
}

bool cHBWinCombo::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case kFieldClickL:
    case kFieldClickR:
        // In a read-only combo box a click on the text opens the list like a click on the arrow.
        // In an editable one the message is just taken.
        if (!mbEditable)
            do_drop_down();
        return true;
    case kFieldChanged:
        // Typing is reported with the same notice as a new selection, but mSelection keeps its old
        // index.
        send_combo_changed_msg();
        return true;
    default:
        return cHBWin::DoMessage(message);
    }
}
