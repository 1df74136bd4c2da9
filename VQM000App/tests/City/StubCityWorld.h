#pragma once
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/tests/City/StubCityComponents.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <string>

// The application with its framework, class registry, a resource manager
// and a message server that keeps what it is given, for programs that open
// and save stub cities many times over (one per process).
struct cStubCityWorld
{
    cStubCityWorld()
    {
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        WL::spVQM = &mApp;
        WL::spMS2 = &mServer;
        WL::spRM = mResources;
    }
    // The director is a member: it leaves the process-wide tree with it.
    ~cStubCityWorld() { JXGetCOMDllDirector()->RemoveDirector(&mDirector); }
    cStubCityWorld(const cStubCityWorld&) = delete;
    cStubCityWorld& operator=(const cStubCityWorld&) = delete;

    // A new, founded city of that name, left open.
    bool NewCity(const std::string& name)
    {
        if (!mApp.NewCity())
            return false;
        mApp.GetCity()->SetCityName(cJXString(name.c_str()));
        mApp.GetCity()->SetEstablished(true);
        return true;
    }

    // Gives the open city's simulator count small objects to save, every
    // second one referring to the one before; false without such a city.
    bool AddObjects(uint32 count)
    {
        cIVQMCity* city = mApp.GetCity();
        auto* holder = city
                           ? dynamic_cast<cStubComponent*>(static_cast<cIVQMSimulator*>(city->GetSimulator()))
                           : nullptr;
        if (!holder)
            return false;
        for (uint32 i = 0; i < count; ++i)
        {
            cJXAutoRefCount<cStubObject> object(new cStubObject);
            object->mValue = i;
            if (i % 2 == 1)
                object->mpNext = static_cast<cIHBSerializable*>(holder->mObjects.back());
            holder->mObjects.emplace_back(object);
        }
        return true;
    }

    // Lets go of the messages kept, and of the cities they hold.
    void Forget()
    {
        mServer.mPosted.clear();
        mServer.mSent.clear();
        cRecordingCityComponent::sEvents.clear();
    }

    cHBFramework mFramework;
    cStubCityDirector mDirector;
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cVQMApp mApp;
};
