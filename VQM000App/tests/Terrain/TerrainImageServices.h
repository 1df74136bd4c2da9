#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/cHBResManCOMDirector.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Water/TerrainWaterImages.h"

#include <optional>

// In a running framework: a resource manager that holds a package (by
// default one built in code with the terrain's water images) and the image
// factory in the class registry, so that the terrain view loads its images
// as the game does. Records can be replaced before the view loads them.
class cTerrainImagePackage
{
public:
    explicit cTerrainImagePackage(TestFramework& framework, cIHBPersistDBSegment* package = nullptr)
        : mpSegment(package ? package : static_cast<cMemorySegment*>(mPackage))
    {
        if (!package)
            for (const TerrainWaterImages::sRecord& record : TerrainWaterImages::Records())
                mPackage->Put(record.key, record.bytes);
        // The image factory reads records through the persistence classes;
        // the resource manager is this one, not the director's.
        JXGetCOMDllDirector()->AddDirector(GetHBResManCOMDirector());
        mbStarted = framework.Start(mResources);
        mResources->RegisterDBSegment(*mpSegment);
    }
    ~cTerrainImagePackage()
    {
        mResources->UnregisterDBSegment(*mpSegment);
        JXGetCOMDllDirector()->RemoveDirector(GetHBResManCOMDirector());
    }
    cTerrainImagePackage(const cTerrainImagePackage&) = delete;
    cTerrainImagePackage& operator=(const cTerrainImagePackage&) = delete;

    bool IsStarted() const { return mbStarted; }
    void Put(uint32 instance, std::vector<uint8> bytes)
    {
        mPackage->Put({TerrainWaterImages::kType, TerrainWaterImages::kGroup, instance}, std::move(bytes));
    }

private:
    cScopedImageCodecs mCodecs;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mPackage{new cMemorySegment};
    cIHBPersistDBSegment* mpSegment = nullptr;
    bool mbStarted = false;
};

// The same with a framework of its own.
class cTerrainImageServices
{
public:
    explicit cTerrainImageServices(cIHBPersistDBSegment* package = nullptr)
    {
        mFramework->GetCOMObject()->RealInit();
        mPackage.emplace(mFramework, package);
    }
    ~cTerrainImageServices()
    {
        mPackage.reset();
        mFramework->GetCOMObject()->RealShutdown();
    }
    cTerrainImageServices(const cTerrainImageServices&) = delete;
    cTerrainImageServices& operator=(const cTerrainImageServices&) = delete;

    bool IsStarted() const { return mPackage->IsStarted(); }
    void Put(uint32 instance, std::vector<uint8> bytes) { mPackage->Put(instance, std::move(bytes)); }

private:
    TestFramework mFramework;
    std::optional<cTerrainImagePackage> mPackage;
};
