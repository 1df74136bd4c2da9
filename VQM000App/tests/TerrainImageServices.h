#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQM000App/tests/ScopedImageCodecs.h"
#include "VQM000App/tests/TerrainWaterImages.h"

#include <optional>

// A framework whose resource manager holds a package built in code with the
// terrain's water images, and the image factory in the class registry, so
// that the terrain view loads them as the game does. Records can be replaced
// or removed before the view loads them.
class cTerrainImageServices
{
public:
    cTerrainImageServices() : cTerrainImageServices(nullptr)
    {
        for (const TerrainWaterImages::sRecord& record : TerrainWaterImages::Records())
            mPackage->Put(record.key, record.bytes);
    }
    // Over a package of the caller's instead of the one built in code.
    explicit cTerrainImageServices(cIHBPersistDBSegment* package)
        : mpSegment(package ? package : static_cast<cMemorySegment*>(mPackage))
    {
        mFramework->GetCOMObject()->RealInit();
        mCodecs.emplace();
        // The image factory reads records through the persistence classes;
        // the resource manager is this one, not the director's.
        JXGetCOMDllDirector()->AddDirector(GetHBResManCOMDirector());
        mbStarted = mFramework.Start(mResources);
        mResources->RegisterDBSegment(*mpSegment);
    }
    ~cTerrainImageServices()
    {
        mResources->UnregisterDBSegment(*mpSegment);
        JXGetCOMDllDirector()->RemoveDirector(GetHBResManCOMDirector());
        mCodecs.reset();
        mFramework->GetCOMObject()->RealShutdown();
    }
    cTerrainImageServices(const cTerrainImageServices&) = delete;
    cTerrainImageServices& operator=(const cTerrainImageServices&) = delete;

    bool IsStarted() const { return mbStarted; }
    void Put(uint32 instance, std::vector<uint8> bytes)
    {
        mPackage->Put({TerrainWaterImages::kType, TerrainWaterImages::kGroup, instance}, std::move(bytes));
    }
    void Remove(uint32 instance)
    {
        mPackage->mRecords.erase({TerrainWaterImages::kType, TerrainWaterImages::kGroup, instance});
    }

private:
    TestFramework mFramework;
    std::optional<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mPackage{new cMemorySegment};
    cIHBPersistDBSegment* mpSegment = nullptr;
    bool mbStarted = false;
};
