#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBFont;
class cIHBString;
class cIHBWin;

// The multi-line text editor, also used as a one-line field. Only what the
// window system's own controls use is declared so far.
class cIHBWinTextEdit : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x231A1C57;
    // The class registry's ID of the editor, and the flag word the window
    // system creates it with.
    static constexpr uint32 kCLSID = 0x231A1C58;
    static constexpr int kCreationFlags = 0x11FF;

    enum tFlag : int
    {
        kFlagEditable = 0x1,
        kFlagSingleLine = 0x200,
        kFlagNotifyOnReturn = 0x400,
    };
    // Colours by use; the combo box sets its three text colours at 0, 2 and
    // 4 and its highlight at 5.
    enum ColorIndex : int
    {
        kColorText = 0,
        kColorDisabledText = 2,
        kColorSelectedText = 4,
        kColorHighlight = 5,
    };
    // Messages the editor sends its notification target: mData1 is the
    // editor's interface; clicks carry x and y in mData2 and mData3.
    enum tNotification : uint32
    {
        // Return (or Up and Down in a one-line editor); the combo box takes it
        // as a change of the text.
        kNotifyReturn = 0x9B1552D5,
        kNotifyReadOnlyClickL = 0x9B1552D6,
        kNotifyReadOnlyClickR = 0x9B1552D7,
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetArea(int left, int top, int right, int bottom) = 0;
    virtual cIHBFont* GetFont() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    virtual bool SetFontColor(unsigned int native) = 0;
    virtual bool SetFontColor(ColorIndex index, unsigned int native) = 0;
    virtual bool GetFontColor(ColorIndex index, unsigned int& native) = 0;
    virtual bool SetCaretColor(unsigned int native) = 0;
    virtual bool GetCaretColor(unsigned int& native) = 0;
    virtual void SetFillColor(unsigned int native) = 0;
    virtual unsigned int GetHighlightFillColor() = 0;
    virtual bool SetHighlightFillColor(unsigned int native) = 0;
    virtual unsigned int GetMaximumTextToAllow() = 0;
    virtual bool SetMaximumTextToAllow(unsigned int bytes) = 0;
    virtual unsigned int GetFirstVisibleLine() = 0;
    virtual unsigned int GetLineCount() = 0;
    virtual unsigned int GetLineHeight() = 0;
    virtual bool SetOutlineUse(bool use, unsigned int native) = 0;
    virtual bool GetOutlineUse(bool& use, unsigned int& native) = 0;
    virtual bool SetTextGutterX(unsigned int gutter) = 0;
    virtual bool SetTextGutterY(unsigned int gutter) = 0;
    virtual bool ResizeWindowForExactLineHeights() = 0;
    virtual const cIHBString& GetText() = 0;
    virtual unsigned int GetTextLength() = 0;
    virtual bool GetText(cIHBString& text) = 0;
    // Replaces the whole text.
    virtual bool SetText(const char* text, unsigned int length, bool notify) = 0;
    virtual bool SetText(const cIHBString& text, bool notify) = 0;
    virtual bool GetPositionFromLineAndColumn(unsigned int line, unsigned int column, int& x, int& y) = 0;
    virtual bool GetLineAndColumnFromIndex(unsigned int& line, unsigned int& column,
                                           unsigned int byteOffset) = 0;
    virtual bool SetInsertionIndex(unsigned int byteOffset) = 0;
    virtual bool GetInsertionLineAndColumn(unsigned int& line, unsigned int& column) = 0;
    virtual bool SetCaretPeriod(unsigned int milliseconds) = 0;
    virtual bool GetCaretPeriod(unsigned int& milliseconds) = 0;
    virtual bool SetSelection(unsigned int start, unsigned int end) = 0;
    virtual bool SetFlag(int flags) = 0;
    virtual bool SetFlags(int flags) = 0;
    virtual bool ClearFlag(int flags) = 0;
    virtual bool IsFlagSet(int flags) = 0;
    virtual int GetFlags() = 0;
    virtual bool SetMaxUndoLevelCount(unsigned int count) = 0;
    virtual unsigned int GetMaxUndoLevelCount() = 0;
};
