#pragma once
#include "HBFrame/HBWin/Dialogs/cIHBWinDlg.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"

// The base of dialog windows: it ends its modal loop with a result, turns
// the key equivalents of its children into focus and key presses, and
// swallows characters and key releases.
class cHBWinDlg : public cJXAddedFaces<cHBWinDlg, cHBWin, cIHBWinDlg>
{
public:
    using cJXAddedFaces::cJXAddedFaces;

    bool HBEndDialog(uint64 result) override;

    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnCharacter(char) override { return true; }
    bool HBOnKeyUp(uint32, uint32) override { return true; }

protected:
    ~cHBWinDlg() override;
};
