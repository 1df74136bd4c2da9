/*
 * Makes the fake window manager a registrable service, answering for its own interface and leaving
 * other requests to the service base; a derived variant also offers a real cursor manager.
 */
#pragma once
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/System/cJXCursorManager.h"

// The fake window manager registered as the window manager service.
class cWinMgrService : public FakeWinMgr, public cJXSystemService
{
public:
    cWinMgrService() : cJXSystemService(cIHBWinMgr::kServiceID, 0) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBWinMgr::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBWinMgr*>(this);
        AddRef();
        return true;
    }
    // Both bases count through the service base, so the object has one count.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }
};

// The window manager service with a cursor manager.
class cCursorWinMgr : public cWinMgrService
{
public:
    // Points into this object, so it needs no separate release.
    cCursorWinMgr() { mpCursorManager = &mCursors; }

    bool Init() override { return mCursors.Init(); }
    bool Shutdown() override { return mCursors.Shutdown(); }

    cJXCursorManager mCursors;
};
