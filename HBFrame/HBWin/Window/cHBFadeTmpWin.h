#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"

// Stands in for a hidden fading window: it shows that window's last image,
// fades it out and then has the window manager destroy it. It ignores the
// mouse.
class cHBFadeTmpWin : public cHBWin
{
public:
    // Present, empty, on every fade window.
    static constexpr uint32 kFadeWindowParam = 0xE6E998FE;

    cHBFadeTmpWin(cIHBWinMgr* manager, cIHBKeyboard* keyboard);

    // Takes the window's place just behind it, and its private buffer.
    bool StealBuffer(cIHBWin* window);
    bool Plot() override;

protected:
    ~cHBFadeTmpWin() override = default;
};
