/*
 * Sets a window's flags, initialises it and then posts its set-up message.
 */
#include "VQM000App/LotEditor/VQMLotEditorWindow.h"

#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"

bool VQMInitLotEditorWindow(cHBWinGen& window, uint32 setUpMessage)
{
    window.SetFlag(cIHBWin::PBuff, true);
    window.SetWinGenFlag(cIHBWinGen::kMovable, true);
    window.SetWinGenFlag(cIHBWinGen::kCloseButton, true);
    window.SetWinGenFlag(cIHBWinGen::kCloseButtonDisabled, false);
    window.SetWinGenFlag(cIHBWinGen::kCloseOnEscape, false);
    // The qualified call skips any override, so a derived Init that calls this helper is not
    // entered again.
    if (!window.cHBWinGen::Init())
        return false;
    if (cIHBWinMgr* windows = window.GetWindowManager())
        windows->PostMessageToTarget(&window, setUpMessage, 0, 0, 0);
    return true;
}
