#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBFont;
class cIHBWin;

// The window that shows the text being composed over the window receiving
// text. Only what the input-method proxy uses is declared so far.
class cIHBWinIMEComposition : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AC44A90;
    static constexpr uint32 kCLSID = 0x2AC45170;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBFont* GetFont() = 0;
    virtual bool SetFont(cIHBFont* font) = 0;
};
