#pragma once
#include "HBFrame/Game/HBUIScript/cIHBWinCustom.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"

// The window a layout gets when the class it names cannot be made: a filled
// rectangle that hands its mouse and key input on to the windows above it.
class cHBWinCustom : public cJXAddedFaces<cHBWinCustom, cHBWin, cIHBWinCustom>
{
public:
    static constexpr uint32 kCLSID = 0x478D1E6F;

    cHBWinCustom() = default;
    cHBWinCustom(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : cJXAddedFaces(manager, keyboard) {}

    // A new custom window with no reference, for the class registry.
    static cIHBUnknown* CreateObject();

    cIHBWin* AsIHBWin() override { return this; }

    // Every message goes to the parent; mouse positions become the parent's.
    bool DoMessage(cHBMessage& message) override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;

protected:
    ~cHBWinCustom() override;

private:
    bool NotifyKey(uint32 type, uint32 key, uint32 flags);
};
