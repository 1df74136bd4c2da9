#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <vector>

// A real framework, installed as the process's framework while it lives.
// Services started through it are shut down and removed in reverse order
// before it is uninstalled, so nothing outlives the test that set it up.
class TestFramework
{
public:
    TestFramework() { cHBFramework::sSetFrameWork(&mFramework); }
    ~TestFramework()
    {
        for (auto service = mServices.rbegin(); service != mServices.rend(); ++service)
        {
            (*service)->Shutdown();
            mFramework.RemoveSystemService(*service);
        }
        // A class registry the test started must not stay the root
        // director's once the framework holding it is gone.
        if (cIHBCOM* registry = mFramework.GetCOMObject())
            registry->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
    }
    TestFramework(const TestFramework&) = delete;
    TestFramework& operator=(const TestFramework&) = delete;

    // Registers the service and starts it; false when either step fails.
    bool Start(cIHBSystemService* service)
    {
        if (!mFramework.AddSystemService(service))
            return false;
        mServices.emplace_back(service);
        return service->Init();
    }

    cHBFramework& operator*() { return mFramework; }
    cHBFramework* operator->() { return &mFramework; }

private:
    cHBFramework mFramework;
    std::vector<cJXAutoRefCount<cIHBSystemService>> mServices;
};
