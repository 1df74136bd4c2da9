#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;
class cIHBWinProc;

// The UI script service's settings for the layouts it builds next.
class cIHBUILegacyScriptService : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x7A4A48ED;

    // The window that the outermost tags of the next layout join; null for
    // the main window.
    virtual bool SetLegacyParent(cIHBWin* parent) = 0;
    // The procedure every legacy control made from now on receives.
    virtual bool SetLegacyWinProc(cIHBWinProc* procedure) = 0;

protected:
    ~cIHBUILegacyScriptService() override = default;
};
