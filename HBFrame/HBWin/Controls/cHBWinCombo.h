/*
 * Declares a combo box that is both a cHBWin window and a cIHBWinCombo, and holds the strings,
 * colours and arrow geometry from which the field, button and list are set up. The strings and the
 * selected index live here, so the pop-up list is only a temporary copy and the text field only a
 * display. The field has no member of its own: private helpers find it among the child windows by
 * kTextFieldID. Init must succeed before a field can exist, but most settings may be given earlier
 * and are kept in the members.
 */
#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <vector>

// The window system's combo box (see cIHBWinCombo). Its text field is the
// text editor from the class registry; without one the combo box works as
// a button that opens its list, with no text shown.
class cHBWinCombo : public cJXAddedFaces<cHBWinCombo, cHBWin, cIHBWinCombo>
{
public:
    static constexpr uint32 kCLSID = 0x59B;
    // The field is given this ID on creation and found again by it, so no other child may use the
    // same value.
    static constexpr uint32 kTextFieldID = 0x53430D98;
    static constexpr uint32 kListID = 0x53430D99;
    // Sent by the text field to its notification target.
    static constexpr uint32 kFieldChanged = 0x9B1552D5;
    static constexpr uint32 kFieldClickL = 0x9B1552D6;
    static constexpr uint32 kFieldClickR = 0x9B1552D7;

    explicit cHBWinCombo(bool editable);

    cIHBWin* AsIHBWin() override { return this; }
    // There is no line input in this combo box, so this is null in every state; use GetTextEdit.
    cIHBWinLineInput* GetLineInput() override { return nullptr; }
    cIHBWinTextEdit* GetTextEdit() override;
    // Works on the combo box's own mComboFlags. The overload with tWinFlag further down changes
    // window flags such as Enabled, a separate set.
    bool SetFlag(int flags) override;
    bool SetFlags(int flags) override;
    bool ClearFlag(int flags) override;
    // True if at least one of the given bits is set.
    bool IsFlagSet(int flags) override { return (mComboFlags & flags) != 0; }
    int GetFlags() override { return mComboFlags; }
    bool SetFont(cIHBFont* font) override;
    bool SetFontColor(tFontColorIdx index, unsigned int native) override;
    unsigned int GetFontColor(tFontColorIdx index) override;
    bool GetFontColor(tFontColorIdx index, unsigned int& native) override;
    bool ClearFontColor(tFontColorIdx index) override { return SetFontColor(index, kColorUnset); }
    bool SetHighlightColor(unsigned int native) override;
    bool GetHighlightColor(unsigned int& native) override;
    bool SetHighlightFillAlpha(float alpha) override;
    bool GetHighlightFillAlpha(float& alpha) override;
    bool GetEditable() override { return mbEditable; }
    bool SetEditable(bool editable) override;
    bool SetDropDownOutlineColor(unsigned int native) override;
    bool GetDropDownOutlineColor(unsigned int& native) override;
    bool RemoveString(const cIHBString& text) override;
    bool RemoveString(int index) override;
    bool RemoveAllStrings() override;
    bool InsertString(const cIHBString& text, int index) override;
    bool SetSelection(int index, bool notify) override;
    int GetSelection() override { return mSelection; }
    bool GetSelection(int& index, cIHBString& text) override;
    bool GetStringFromIndex(int index, cIHBString& text) override;
    bool GetIndexFromString(int& index, const cIHBString& text) override;
    bool SetComboDownArrow(cIHBBuffer* image, const cJXRect* cells) override;
    bool GetComboDownArrow(cIHBBuffer*& image, cJXRect& cells) override;
    bool SetComboDownColor(unsigned int color) override;
    bool GetComboDownColor(unsigned int& color) override;
    bool SetBtnGutter(signed char gutter) override;
    bool GetBtnGutter(signed char& gutter) override;
    bool SetTextGutters(signed char x, signed char y) override;
    bool GetTextGutters(signed char& x, signed char& y) override;
    bool GetMinMaxInfo(cJXRect& limits) override;

    bool DoMessage(cHBMessage& message) override;
    bool Init() override;
    bool Shutdown() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    // Forwards to the four-number form, so the minimum size holds for both.
    bool SetArea(const cJXRect& area) override
    {
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    uint32 SetFlag(tWinFlag flag, bool on) override;
    using cHBWin::SetFillColor;
    // Declaring this override would hide the other SetFillColor overloads of the base; the using
    // line above keeps them callable.
    void SetFillColor(uint32 native) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;

    bool IsDroppedDown() const { return mbDroppedDown; }
    // Where the arrow button sits in the control, and which cell it shows.
    cJXRect GetButtonRect() const;
    int32 GetArrowCell() const { return mArrowCell; }

protected:
    // Protected, so a combo box can't be deleted directly or put on the stack. do_drop_down relies
    // on counted references to keep it alive.
    ~cHBWinCombo() override;

private:
    // The returned pointer is borrowed: don't release it, and don't keep it beyond the life of the
    // child window.
    cIHBWinTextEdit* get_text_edit();
    bool create_text_edit();
    void layout(int32 width, int32 height);
    bool do_drop_down();
    void send_combo_changed_msg();

    int32 Count() const { return int32(mStrings.size()); }
    int32 ListWidth();
    void ConfigureList(cIHBWin& window, class cHBWinListBox& list, int32 width);
    void ShowArrowCell(int32 cell);

    int32 mComboFlags = 0;
    std::vector<cJXString> mStrings;
    // Either -1 for no selection or a valid index into mStrings.
    int32 mSelection = -1;
    // True from just before the modal loop until the list has been shut down.
    bool mbDroppedDown = false;
    cJXAutoRefCount<cIHBFont> mpFont;
    // Filled with kColorUnset by the constructor, as it has no initialiser here.
    std::array<uint32, kFontColorCount> mFontColors;
    uint32 mHighlightColor = kColorUnset;
    float mHighlightFillAlpha = 1.0f;
    uint32 mDropDownOutlineColor = 0;
    bool mbEditable;
    cJXAutoRefCount<cIHBBuffer> mpArrow;
    // Corner of the first cell within the arrow image, not a position on the control.
    int32 mArrowX = 0;
    int32 mArrowY = 0;
    int32 mCellW = 16;
    int32 mCellH = 8;
    // Button position relative to the control, worked out by layout.
    int32 mButtonX = 0;
    int32 mButtonY = 0;
    int32 mArrowCell = 0;
    uint32 mArrowFace = kColorUnset;
    int8 mBtnGutter = 1;
    int8 mTextGutterX = 3;
    int8 mTextGutterY = 0;
    // Tells ListWidth that mWidestString is out of date. It can start false because an empty list
    // has a widest string of 0.
    bool mbStringsChanged = false;
    int32 mWidestString = 0;
    bool mbInitialized = false;
};
