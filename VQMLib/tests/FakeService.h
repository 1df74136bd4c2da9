#pragma once
#include "HBFrame/Jaxell/cJXSystemService.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/cIVQMAnimationTickManager.h"

// A system service that answers an interface without operations of its own
// under that interface's service ID.
template <class I> class cFakeService : public I, public cJXSystemService
{
public:
    cFakeService() : cJXSystemService(I::kServiceID, 0) {}

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != I::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<I*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }
};

// The animation tick manager, counting its pauses and its tickable targets.
class cFakeAnimationTicks : public cFakeService<cIVQMAnimationTickManager>
{
public:
    void PauseAnimationSystem(bool pause) override { mPauses += pause ? 1 : -1; }
    bool AddTickableObject(cIHBMessageTarget2*, uint32) override
    {
        ++mTickables;
        return true;
    }
    bool RemoveTickableObject(cIHBMessageTarget2*, uint32) override
    {
        --mTickables;
        return true;
    }

    int mPauses = 0;
    int mTickables = 0;
};

// A sound system that makes no events.
class cFakeSndSys : public cFakeService<cIHBSndSys>
{
public:
    bool EventCreate(uint32, uint32, void**, uint32, uint32, uint32, uint32) override { return false; }
    bool DoEvent(cIHBSndEventStd*) override { return false; }
};
