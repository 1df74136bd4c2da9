#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBFont;
class cIHBString;
class cIHBWin;

// The single-line text field: one line of UTF-8 text in one font, a caret, a
// selection, horizontal scrolling and an optional limit in bytes. It reports
// to its notification target with Command messages carrying the codes below.
class cIHBWinLineInput : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x21335C59;

    enum tFontColorIdx : int
    {
        // Enabled text, and unselected text of a focused field.
        FontColorNormal = 0,
        FontColorDisabled = 1,
        FontColorSelected = 2,
        kFontColorCount = 3,
    };
    enum tOutlineType : int
    {
        OutlineNone = 0,
        OutlineSingle = 1,
        Outline3D = 2,
        OutlineDouble3D = 3,
    };
    enum tOutlineColorIdx : int
    {
        OutlineTopLeft = 0,
        OutlineBottomRight = 1,
        OutlineInnerTopLeft = 2,
        OutlineInnerBottomRight = 3,
        kOutlineColorCount = 4,
    };
    enum tSound : int
    {
        SoundControlCharacter = 0,
        SoundLimitReached = 1,
        SoundSpare = 2,
        kSoundCount = 3,
    };
    enum tNotification : uint32
    {
        NotifyTextChanged = 0xA871112F,
        NotifyEnter = 0xA8711130,
    };
    // A colour value meaning "not set": the font's own colour.
    static constexpr uint32 kColorUnset = 0xDEADBEEF;
    static constexpr uint32 kNoLimit = 0xFFFFFFFF;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontColor(unsigned int native) = 0;
    virtual bool SetFontColor(tFontColorIdx index, unsigned int native) = 0;
    virtual bool GetFontColor(tFontColorIdx index, unsigned int& native) = 0;
    virtual bool ClearFontColor(tFontColorIdx index) = 0;
    virtual bool SetFilled(bool filled) = 0;
    virtual bool IsFilled() = 0;
    virtual bool SetOutlineType(tOutlineType type) = 0;
    virtual bool GetOutlineType(tOutlineType& type) = 0;
    virtual bool SetOutlineColor(tOutlineColorIdx index, unsigned int native) = 0;
    virtual bool GetOutlineColor(tOutlineColorIdx index, unsigned int& native) = 0;
    virtual bool SetOutline(bool on) = 0;
    virtual bool SetOutlineColor(unsigned int native) = 0;
    virtual bool SetHighlightFillColor(unsigned int native) = 0;
    virtual bool GetHighlightFillColor(unsigned int& native) = 0;
    virtual bool SetHighlightFillAlpha(float alpha) = 0;
    virtual bool GetHighlightFillAlpha(float& alpha) = 0;
    // Copies the text; returns its length in bytes.
    virtual uint32 GetText(cIHBString& text) = 0;
    virtual bool SetText(const cIHBString& text) = 0;
    virtual bool SetText(const cIHBString* text) = 0;
    virtual bool SetText(char* text) = 0;
    virtual bool SetCursorLoc(unsigned int position) = 0;
    virtual bool GetCursorLoc(unsigned int& position) = 0;
    virtual bool IsEditable() = 0;
    virtual bool SetEditable(bool editable) = 0;
    // Applies to what is typed later, not to the text already present.
    virtual bool SetCharacterLimit(unsigned int bytes) = 0;
    virtual bool GetCharacterLimit(unsigned int& bytes) = 0;
    virtual bool SetSelection(unsigned int start, unsigned int length) = 0;
    // length is end - start as an unsigned difference: a selection made
    // backwards reports a wrapped length.
    virtual bool GetSelection(unsigned int& start, unsigned int& length) = 0;
    virtual bool SetGutters(signed char left, signed char top, signed char right, signed char bottom) = 0;
    virtual bool GetGutters(signed char& left, signed char& top, signed char& right, signed char& bottom) = 0;
    // Minimum width and height in left and top; right and bottom unlimited.
    virtual bool GetMinMaxInfo(cJXRect& limits) = 0;
    virtual bool SetSoundID(int index, int id) = 0;
    virtual bool PlaySoundA(int index) = 0;
};
