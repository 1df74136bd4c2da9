#include "HBFrame/HBWin/Dialogs/cHBWinDlg.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"

cHBWinDlg::~cHBWinDlg()
{
    Shutdown();
}

bool cHBWinDlg::HBEndDialog(uint64 result)
{
    cIHBWinMgr* manager = GetWindowManager();
    return manager &&
           manager->HBWinMsgPost(cHBMessage::DlgEnd,
                                 uint64(reinterpret_cast<uintptr_t>(static_cast<cIHBWin*>(this))), result);
}

bool cHBWinDlg::HBOnKeyDown(uint32 key, uint32 flags)
{
    cIHBWin* child = IsChildKeyEquivalent(key, flags);
    if (!child)
        return false;
    SetFocusTo(child);
    return SendMsg(child, cHBMessage::KeyDown, key, flags, 0);
}
