#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBWin;
class cIHBWinProc;

// The scriptable control that wraps one window made from a layout tag.
class cIHBLegacyControl : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x9A4527CB;
    static constexpr uint32 kCLSID = 0xFA450242;

    // The window, without an added reference.
    virtual cIHBWin* GetControl() = 0;
    // While set, destroying the control takes its window out of the tree.
    virtual void SetOwnControl(bool own) = 0;
    // Makes the window the control's own; the own-control flag stays.
    virtual bool ForceControl(cIHBWin* window) = 0;
    // The procedure a generic window gets when the control makes it.
    virtual bool UseWinProc(cIHBWinProc* procedure) = 0;
    // The window's tag in the layout syntax, as a new string.
    virtual bool GetScriptFragment(cIHBString** out) = 0;

protected:
    ~cIHBLegacyControl() override = default;
};
