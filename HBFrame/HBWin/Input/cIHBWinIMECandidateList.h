#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFont;
class cIHBWin;

// The window listing the input method's candidates.
class cIHBWinIMECandidateList : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AC44A93;
    static constexpr uint32 kCLSID = 0x2AC45173;
    static constexpr int kCandidateListFontColorCount = 6;

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBFont* GetFont() = 0;
    // A window already set up keeps its font.
    virtual bool SetFont(cIHBFont* font) = 0;
    // Indexes 0 to 5, false above; a list already set up keeps its colours.
    virtual bool GetCandidateListFontColor(int index, uint32& native) = 0;
    virtual bool SetCandidateListFontColor(int index, uint32 native) = 0;
    virtual bool SetCandidateListFlag(int flag) = 0;
    virtual bool SetCandidateListFlags(int flags) = 0;
    virtual bool ClearCandidateListFlag(int flag) = 0;
    virtual bool IsCandidateListFlagSet(int flag) = 0;
    virtual int GetCandidateListFlags() = 0;
};
