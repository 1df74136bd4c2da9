/*
 * Lets callers set up and read the composition window without knowing its class. It is purely
 * abstract and offers the window itself, its font and colours, caret, outline, gutters, text and
 * flags.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// Used here only through pointers and references, so callers that need more must include the full
// headers.
class cIHBFont;
class cIHBString;
class cIHBWin;

// The window that shows the text being composed over the window receiving
// text. Most operations are those of the one-line editor it is.
class cIHBWinIMEComposition : public cIHBUnknown
{
public:
    // Names the interface in QueryInterface, while kCLSID names the class to create.
    static constexpr uint32 kIID = 0x2AC44A90;
    static constexpr uint32 kCLSID = 0x2AC45170;

    // Composition flag bits.
    enum tCompositionFlag : int
    {
        // Outline the composition.
        kCompositionFlagOutline = 0x1,
    };
    // A count, not the last index: valid colour indexes stay below it.
    static constexpr int kCompositionFontColorCount = 8;

    // This interface does not derive from cIHBWin, so window operations go through this pointer.
    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBFont* GetFont() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
    // Indexes 0 to 7; false above.
    virtual bool GetCompositionFontColor(int index, uint32& native) = 0;
    virtual bool SetCompositionFontColor(int index, uint32 native) = 0;
    virtual bool GetCaretColor(unsigned int& native) = 0;
    virtual bool SetCaretColor(unsigned int native) = 0;
    virtual bool GetCaretPeriod(unsigned int& milliseconds) = 0;
    virtual bool SetCaretPeriod(unsigned int milliseconds) = 0;
    virtual bool GetOutlineUse(bool& use, unsigned int& native) = 0;
    virtual bool SetOutlineUse(bool use, unsigned int native) = 0;
    virtual unsigned int GetTextGutterX() = 0;
    virtual bool SetTextGutterX(unsigned int gutter) = 0;
    virtual unsigned int GetTextGutterY() = 0;
    virtual bool SetTextGutterY(unsigned int gutter) = 0;
    virtual bool ResizeWindowForExactLineHeights() = 0;
    // Answers a reference rather than a copy; use the overload taking a cIHBString to fill a
    // string of your own.
    virtual const cIHBString& GetText() = 0;
    virtual unsigned int GetTextLength() = 0;
    virtual bool GetText(cIHBString& text) = 0;
    // The length is taken by reference, so pass a variable the call may change.
    virtual bool GetText(char* buffer, unsigned int& length) = 0;
    virtual bool SetCompositionFlag(int flag) = 0;
    virtual bool SetCompositionFlags(int flags) = 0;
    virtual bool ClearCompositionFlag(int flag) = 0;
    virtual bool IsCompositionFlagSet(int flag) = 0;
    virtual int GetCompositionFlags() = 0;
};
