#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBFont;
class cIHBString;
class cIHBWin;
class cIHBWinLineInput;
class cIHBWinTextEdit;

// The drop-down choice: a text field showing the selected string and an
// arrow button that opens a pop-up list of the strings. Changes are sent to
// the notification target as Command messages with NotifyChanged.
class cIHBWinCombo : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x412CE496;

    enum tFontColorIdx : int
    {
        FontColorNormal = 0,
        FontColorDisabled = 1,
        FontColorSelected = 2,
        kFontColorCount = 3,
    };
    // Combo flag: the pop-up is at least as wide as the widest string.
    static constexpr int kFlagFitWidest = 0x1;
    static constexpr uint32 NotifyChanged = 0xE8711255;
    static constexpr uint32 kColorUnset = 0xDEADBEEF;

    virtual cIHBWin* AsIHBWin() = 0;
    // The combo box has no line input of its own: always null.
    virtual cIHBWinLineInput* GetLineInput() = 0;
    virtual cIHBWinTextEdit* GetTextEdit() = 0;
    virtual bool SetFlag(int flags) = 0;
    virtual bool SetFlags(int flags) = 0;
    virtual bool ClearFlag(int flags) = 0;
    virtual bool IsFlagSet(int flags) = 0;
    virtual int GetFlags() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontColor(tFontColorIdx index, unsigned int native) = 0;
    virtual unsigned int GetFontColor(tFontColorIdx index) = 0;
    virtual bool GetFontColor(tFontColorIdx index, unsigned int& native) = 0;
    virtual bool ClearFontColor(tFontColorIdx index) = 0;
    virtual bool SetHighlightColor(unsigned int native) = 0;
    virtual bool GetHighlightColor(unsigned int& native) = 0;
    virtual bool SetHighlightFillAlpha(float alpha) = 0;
    virtual bool GetHighlightFillAlpha(float& alpha) = 0;
    virtual bool GetEditable() = 0;
    virtual bool SetEditable(bool editable) = 0;
    virtual bool SetDropDownOutlineColor(unsigned int native) = 0;
    virtual bool GetDropDownOutlineColor(unsigned int& native) = 0;
    virtual bool RemoveString(const cIHBString& text) = 0;
    virtual bool RemoveString(int index) = 0;
    virtual bool RemoveAllStrings() = 0;
    virtual bool InsertString(const cIHBString& text, int index) = 0;
    virtual bool SetSelection(int index, bool notify) = 0;
    virtual int GetSelection() = 0;
    virtual bool GetSelection(int& index, cIHBString& text) = 0;
    virtual bool GetStringFromIndex(int index, cIHBString& text) = 0;
    virtual bool GetIndexFromString(int& index, const cIHBString& text) = 0;
    virtual bool SetComboDownArrow(cIHBBuffer* image, const cJXRect* cells) = 0;
    virtual bool GetComboDownArrow(cIHBBuffer*& image, cJXRect& cells) = 0;
    virtual bool SetComboDownColor(unsigned int color) = 0;
    virtual bool GetComboDownColor(unsigned int& color) = 0;
    virtual bool SetBtnGutter(signed char gutter) = 0;
    virtual bool GetBtnGutter(signed char& gutter) = 0;
    virtual bool SetTextGutters(signed char x, signed char y) = 0;
    virtual bool GetTextGutters(signed char& x, signed char& y) = 0;
    virtual bool GetMinMaxInfo(cJXRect& limits) = 0;
};
