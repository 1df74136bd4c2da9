#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBFont;
class cIHBWin;

// The window listing the input method's candidates. Only what the
// input-method proxy uses is declared so far.
class cIHBWinIMECandidateList : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AC44A93;
    static constexpr uint32 kCLSID = 0x2AC45173;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBFont* GetFont() = 0;
    // A window already set up keeps its font.
    virtual bool SetFont(cIHBFont* font) = 0;
};
