/*
 * Ends a dialog's modal run with the ID of the control that sent the standard notification, and
 * does its own reference counting.
 */
#include "VQMUI/Dialogs/cVQMGenericDialogWinProc.h"

#include "VQMLib/Windows/VQMGameWindows.h"

bool cVQMGenericDialogWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIHBWinProc::kIID)
        *out = static_cast<cIHBWinProc*>(this);
    else if (iid == cIHBWinMessageFilter::kIID)
        *out = static_cast<cIHBWinMessageFilter*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMGenericDialogWinProc::Release()
{
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMGenericDialogWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    // Other messages return false, as not handled here. For the standard notification mData2 holds
    // the control's ID.
    if (!window || message.mType != cHBMessage::Command ||
        message.CommandID() != cHBMessage::kStandardNotification)
        return false;
    VQMEndModalRun(window, message.mData2);
    return true;
}
