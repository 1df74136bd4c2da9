/*
 * Supplies a window procedure that answers true to the init and shutdown notices and false to
 * other messages, and that deletes itself when its last reference goes.
 */
#include "HBFrame/Game/HBUIScript/cHBDummyWinProc.h"

#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"

bool cHBDummyWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cHBDummyWinProc::AddRef()
{
    GetHBUIScriptCOMDllDirector()->AddRef();
    return ++mRefCount;
}

uint32 cHBDummyWinProc::Release()
{
    // Mirrors AddRef, so the director loses exactly the count this reference added.
    GetHBUIScriptCOMDllDirector()->Release();
    const uint32 remaining = --mRefCount;
    if (remaining == 0)
        delete this;
    // Returned from the local copy, since the object may already be deleted.
    return remaining;
}

bool cHBDummyWinProc::DoWinMsg(cIHBWin*, uint32 message, uint64, uint64, uint64)
{
    return message == kInitNotice || message == kShutdownNotice;
}
