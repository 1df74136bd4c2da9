#pragma once
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"

#include <array>
#include <vector>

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
    bool Init() override { return cJXSystemService::Init(); }
    bool Shutdown() override { return cJXSystemService::Shutdown(); }
    void PauseAnimationSystem(bool pause) override { mPauses += pause ? 1 : -1; }
    bool IsAnimationSystemPaused() override { return mPauses > 0; }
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

    bool FindTickableObject(cIHBMessageTarget2*, uint32) override { return false; }
    bool SetNewPriority(cIHBMessageTarget2*, uint32) override { return true; }
    uint32 DoAnimationTick() override { return 0; }
    uint32 GetCurrentTickTime() override { return 0; }
    void SetMinAndMaxTickTimeDeltas(uint32, uint32) override {}
    void EnableAutoStep(bool, uint32) override {}
    void SetStepTickTimeDelta(uint32) override {}
    bool StepAnimationSystem() override { return true; }

    int mPauses = 0;
    int mTickables = 0;
};

// A sound system that makes no events and notes the ones posted to it as
// (type, data1, data2, data3, data4).
class cFakeSndSys : public cNeutralSndSys
{
public:
    using cNeutralSndSys::PostEvent;

    bool PostEvent(uint32 type, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
    {
        mPosted.push_back({type, data1, data2, data3, data4});
        return true;
    }

    std::vector<std::array<uint32, 5>> mPosted;
};
