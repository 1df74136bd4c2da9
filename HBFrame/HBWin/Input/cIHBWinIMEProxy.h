#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBFont;
class cIHBWinIMECandidateList;
class cIHBWinIMEComposition;

// Opens and closes the input method's composition and candidate list windows
// as the back end announces them, and gives them their fonts.
class cIHBWinIMEProxy : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x2AC44AE9;
    static constexpr uint32 kServiceID = 0x2AC45449;
    static constexpr uint32 kCLSID = 0x2AC4516D;

    // Sent on message server 1 to ask where composition happens outside a
    // text editor: mData1 0 on the way out; a listener that edits text sets
    // it non-zero and mData2 and mData3 to the screen point.
    static constexpr uint32 kCompositionPositionRequest = 0x0BE10A20;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual bool GetCompositionWinEnabled() = 0;
    // Answers the previous value.
    virtual bool SetCompositionWinEnabled(bool enabled) = 0;
    // Lent, without a reference.
    virtual cIHBWinIMEComposition* GetCompositionWin() = 0;
    virtual cIHBFont* GetCompositionFont() = 0;
    // An open window keeps the font it was given.
    virtual bool SetCompositionFont(cIHBFont* font) = 0;
    virtual bool GetCandidateListWinEnabled() = 0;
    virtual bool SetCandidateListWinEnabled(bool enabled) = 0;
    virtual cIHBWinIMECandidateList* GetCandidateListWin() = 0;
    virtual cIHBFont* GetCandidateListFont() = 0;
    virtual bool SetCandidateListFont(cIHBFont* font) = 0;
};
