#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "KZLua/cKZLua.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Advice/cVQMRewardAdvice.h"
#include "VQMAdvisors/System/cVQMAdvisorBase.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cVQMTutorialSystem.h"
#include "VQMAdvisors/tests/AdvisorClasses.h"
#include "VQMLib/Properties/cKZStringDetokenizer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An advisor that only notes the steps it is given.
class cStepCountingAdvisor : public cNullVQMAdvisor, public cJXUnknown
{
public:
    static constexpr uint32 kCLSID = 0x7E5AD001;

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMAdvisor::kIID && iid != cIHBUnknown::kIID)
            return false;
        *out = static_cast<cIVQMAdvisor*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool Init(int32) override
    {
        sLog.push_back('I');
        return true;
    }
    int32 GetID() const override { return 7; }
    // 'M' a monthly step, 'D' a daily one.
    bool Simulate(int32 interval) override
    {
        sLog.push_back(interval == 1 ? 'M' : 'D');
        return true;
    }

    static inline std::string sLog;
};

// Makes the counting advisor's class known to the class registry once.
inline void RegisterStepCountingAdvisor()
{
    class cCountingDirector : public cJXCOMDllDirector
    {
    public:
        cCountingDirector()
        {
            AddCls(cStepCountingAdvisor::kCLSID,
                   []() -> cIHBUnknown* { return static_cast<cIVQMAdvisor*>(new cStepCountingAdvisor); });
        }
        uint32 GetDirectorID() const override { return 0x7E5AD002; }
    };
    static cCountingDirector* director = []
    {
        auto* made = new cCountingDirector;
        JXGetCOMDllDirector()->AddDirector(made);
        return made;
    }();
    (void)director;
}

// A 256-cell city whose difficulty a test sets.
class cAdvisorCity : public cFakeCity
{
public:
    DifficultyLevel GetDifficultyLevel() const override { return mDifficulty; }
    // None: the tutorial's window finds no scripts and runs no tasks.
    cIVQMAdvisorSystem* GetAdvisorSystem() const override { return nullptr; }
    int32 CellCountX() const override { return 256; }
    int32 CellCountZ() const override { return 256; }
    // None: no situation runs.
    cIVQMCitySituationManager* GetCitySituationManager() const override { return nullptr; }

    DifficultyLevel mDifficulty = DifficultyLevel(0);
};

// An application whose debug functionality a test switches on.
class cAdvisorApp : public cNullVQMApp
{
public:
    bool GetDebugFunctionalityEnabled() const override { return mbDebug; }

    bool mbDebug = false;
};

// The advisor system of a city on the game's interpreter, with a fake
// simulator's date, messages kept by a fake message server and delivered
// by the test, and a clock the test moves.
class AdvisorWorld : public ::testing::Test
{
protected:
    static constexpr uint32 kFirstDay = 2451545;
    // The advisor the tests' scripts name.
    static constexpr int32 kPlanner = 0x2A5F877D;

    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        RegisterAdvisorClasses();
        RegisterStepCountingAdvisor();
        cStepCountingAdvisor::sLog.clear();
        sNow = 1000;
        cJXTimer::SetTickSource(&Now);
        mLua->AddRef();
        mDetokenizer->AddRef();
        WL::spLua = mLua;
        WL::spMS2 = &mServer;
        WL::spSimulator = &mSimulator;
        WL::spCity = &mCity;
        WL::spVQM = &mApp;
        WL::spStringDetokenizer = mDetokenizer;
        mSimulator.mpSimDate = &mDate;
        SetDay(kFirstDay);
        mSystem = new cVQMAdvisorSystem;
        mLua->Open(0x7E);
    }
    void TearDown() override
    {
        if (mSystem)
            mSystem->Shutdown();
        mSystem = nullptr;
        WL::spLua = nullptr;
        WL::spMS2 = nullptr;
        WL::spSimulator = nullptr;
        WL::spCity = nullptr;
        WL::spVQM = nullptr;
        WL::spStringDetokenizer = nullptr;
        cJXTimer::SetTickSource(nullptr);
        mLua->Close();
        mLua->Release();
        mDetokenizer->Release();
    }

    static uint64 Now() { return sNow; }

    // Runs before the system loads its scripts, as packaged scripts would.
    void Script(const std::string& text) { ASSERT_EQ(mLua->DoString(text.c_str()), 0) << text; }
    // The value of a Lua expression as text.
    std::string Eval(const std::string& expression)
    {
        const int top = mLua->GetTop();
        mLua->DoString(("_probe_ = tostring(" + expression + ")").c_str());
        mLua->GetGlobal("_probe_");
        const std::string value = mLua->IsString(-1) ? mLua->ToString(-1) : "";
        mLua->SetTop(top);
        return value;
    }
    void SetDay(uint32 day)
    {
        mDate.Set(day);
        mSimulator.mDateNumber = day;
    }
    void Deliver(uint32 type, uint64 data = 0, void* pointer = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data);
        if (pointer)
            message->SetVoid1(pointer);
        mSystem->DoMessage(message);
    }
    void Tick() { Deliver(cVQMAdvisorSystem::kMsgTick); }
    void Establish()
    {
        mCity.mbEstablished = true;
        Deliver(cVQMAdvisorSystem::kMsgCityEstablished);
    }
    // The posted messages of a type.
    size_t PostedCount(uint32 type) const { return mServer.Posted(type).size(); }

    static inline uint64 sNow = 0;
    TestFramework mFramework;
    cKZLua* mLua = new cKZLua;
    cKZStringDetokenizer* mDetokenizer = new cKZStringDetokenizer;
    cFakeMessageServer2 mServer;
    cFakeSimulator mSimulator;
    cHBDate mDate;
    cAdvisorCity mCity;
    cAdvisorApp mApp;
    cJXAutoRefCount<cVQMAdvisorSystem> mSystem;
};
