/*
 * Sets up a small world in which a real disaster layer can run a volcano without real lava,
 * effects or terrain. A director offers the volcano's manager and a logging lava by class ID, so
 * the code under test creates them in its usual way. What the lava is told goes through a static
 * pointer into the log of the current world, which means one such world at a time. Tests act
 * through Send and its two shortcuts and read the log, the fake effects and the posted messages.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Water/cITRNVolcanoLava.h"
#include "VQMDisasters/cVQMDisasterInstanceVolcano.h"
#include "VQMDisasters/cVQMDisasterLayer.h"
#include "VQMDisasters/cVQMDisasterManagerVolcano.h"
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <utility>

// What the lava a volcano made was told.
struct tVolcanoLavaLog
{
    int made = 0;
    int inits = 0;
    int shutdowns = 0;
    // Starts outside the city, so that a flow begun at 0 can be told from none at all.
    float x = -1.0f;
    float z = -1.0f;
    float radius = 0.0f;
    std::pair<float, float> rates{-1.0f, -1.0f};

    // The class factory takes no arguments, so a new lava can find its log only through a static.
    inline static tVolcanoLavaLog* spLog = nullptr;
};

// A lava that logs into the log of the world it was made in, with 2.5
// metres of lava on cell (3, 4).
class cLoggedLava : public cJXUnknown, public cITRNVolcanoLava
{
public:
    cLoggedLava() { ++Log().made; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cITRNVolcanoLava::kIID)
            return cJXUnknown::QueryInterface(iid, out);
        *out = static_cast<cITRNVolcanoLava*>(this);
        AddRef();
        return true;
    }
    // Both bases declare the counting methods; these overrides lead them to the one count in
    // cJXUnknown.
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    // Counts the call and reports success in one expression, as the raised count is above 0.
    bool Init() override { return ++Log().inits > 0; }
    bool Shutdown() override { return ++Log().shutdowns > 0; }
    void SetLavaProductionRate(float rate) override { Log().rates.first = rate; }
    void SetSolidificationRate(float rate) override { Log().rates.second = rate; }
    void StartLavaFlow(float x, float z, float radius, bool) override
    {
        Log().x = x;
        Log().z = z;
        Log().radius = radius;
    }
    float GetLavaHeightByCityCell(int x, int z) const override { return x == 3 && z == 4 ? 2.5f : 0.0f; }

    static cIHBUnknown* Make() { return static_cast<cITRNVolcanoLava*>(new cLoggedLava); }

private:
    // Dereferenced without a check: a lava may be made and called only while a world has set the
    // pointer.
    static tVolcanoLavaLog& Log() { return *tVolcanoLavaLog::spLog; }
};

class cVolcanoDirector : public cJXCOMDllDirector
{
public:
    cVolcanoDirector()
    {
        // The layer's manager and the volcano's lava come from these two entries. A wrong class ID
        // here would leave Manager() with nothing to return.
        AddCls(cVQMDisasterManagerVolcano::kClassID, &MakeManager);
        AddCls(cITRNVolcanoLava::kCLSID, &cLoggedLava::Make);
    }
    uint32 GetDirectorID() const override { return 0x7D15A580; }

private:
    static cIHBUnknown* MakeManager()
    {
        return static_cast<cIVQMDisasterManager*>(new cVQMDisasterManagerVolcano);
    }
};

// A city 1024 metres by 512 of 16-metre cells.
class cVolcanoCity : public cDisasterCity
{
public:
    float SizeX() const override { return 1024.0f; }
    float SizeZ() const override { return 512.0f; }
};

// The real layer with the volcano's manager, a lava that logs and effects
// that remember how they were placed; the ground 5 metres up.
class cVolcanoWorld
{
public:
    static constexpr uint32 kMsgEnded = 0xAA1B2002;

    cVolcanoWorld()
    {
        // Set before the framework and the layer start, so that the log is in place for whatever
        // lava they lead to.
        tVolcanoLavaLog::spLog = &mLava;
        mFramework->GetCOMObject()->RealInit();
        WL::spCity = &mCity;
        WL::spEffectsManager = &mEffects;
        // The world's own reference, given back by the destructor after the layer has shut down.
        mLayer->AddRef();
        WL::spDisasterLayer = mLayer;
        mLayer->Init();
    }
    ~cVolcanoWorld()
    {
        // The layer shuts down while the effects manager, the layer pointer and the lava log are
        // still set, since ending a volcano may use them.
        mLayer->Shutdown();
        WL::spDisasterLayer = nullptr;
        WL::spEffectsManager = nullptr;
        mLayer->Release();
        tVolcanoLavaLog::spLog = nullptr;
    }
    // The globals hold addresses of this object's members, so a copy would not be the world they
    // point to.
    cVolcanoWorld(const cVolcanoWorld&) = delete;
    cVolcanoWorld& operator=(const cVolcanoWorld&) = delete;

    cVQMDisasterManagerVolcano* Manager()
    {
        // The casts are unchecked and rely on the layer holding the manager class that the
        // director registered for this disaster.
        return static_cast<cVQMDisasterManagerVolcano*>(static_cast<cVQMDisasterManager*>(
            mLayer->GetDisasterManager(cVQMDisasterInstanceVolcano::kDisasterID)));
    }
    // The listed volcano; null once it has gone.
    cVQMDisasterInstanceVolcano* Volcano()
    {
        const cIVQMDisasterManager::tInstanceList* listed = Manager()->GetInstances();
        return listed->empty() ? nullptr : static_cast<cVQMDisasterInstanceVolcano*>(listed->front());
    }
    // Needs a listed volcano. The message may end it, so a pointer taken from Volcano() earlier
    // must not be used afterwards.
    void Send(uint32 type, uint32 data1, uint32 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        Volcano()->DoMessage(message);
    }
    // The elapsed time travels in the second data field, in microseconds.
    void Tick(uint32 microseconds) { Send(kVQMMessageAnimationTick, 0, microseconds); }
    void EruptionFinished()
    {
        Send(cVQMDisasterInstanceVolcano::kMsgEruptionFinished, Volcano()->GetNumber());
    }
    // The first effect made. The fake manager keeps it, so it can still be read after its volcano
    // has gone.
    cFakeVisualEffect* Eruption() { return mEffects.mMade.empty() ? nullptr : mEffects.mMade.front().get(); }
    size_t Ended() { return mWorld.mServer.Posted(kMsgEnded).size(); }

    // Members are destroyed in reverse order, so the log outlives the others; mDirector has to
    // come before mJoined, which takes its address.
    tVolcanoLavaLog mLava;
    TestFramework mFramework;
    cVolcanoDirector mDirector;
    cJoinedDirector mJoined{&mDirector};
    cFakeEffectsManager mEffects;
    cDisasterWorld mWorld;
    cVolcanoCity mCity;
    cVQMDisasterLayer* mLayer = new cVQMDisasterLayer;
};
