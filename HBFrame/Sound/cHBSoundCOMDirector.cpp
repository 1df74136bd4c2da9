/*
 * Connects the sound classes to the class registry and the framework. The constructor hands over
 * the class table, OnStart asks the registry for the two services and the default event handler,
 * and PostAppInit and PreAppShutdown look the sound system up again through the framework. The
 * director keeps no pointer to it between these calls, so each one allows for its absence.
 */
#include "HBFrame/Sound/cHBSoundCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndDefaultEventHandler.h"
#include "HBFrame/Sound/cHBSndInstanceCache.h"
#include "HBFrame/Sound/cHBSndMgr.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceCreator.h"
#include "HBFrame/Sound/cHBSndSys.h"
#include "HBFrame/Sound/cIHBSndSys.h"

// The header spells out these two IDs again; if one side changes alone, the build stops here.
static_assert(cHBSndMgr::kCLSID == cHBSoundCOMDirector::kSoundManagerCLSID);
static_assert(cHBSndSegmentDataSourceCreator::kCLSID == cHBSoundCOMDirector::kSegmentDataSourceCreatorCLSID);

namespace
{
struct tSoundClassRow
{
    uint32 classID;
    cJXCOMDllDirector::Creator creator;
};

const tSoundClassRow kSoundClassRows[] = {
    {cHBSndSys::kCLSID, &HBSndSysCreate},
    {cHBSoundCOMDirector::kSoundManagerCLSID, &HBSndMgrCreate},
    {cHBSoundCOMDirector::kSegmentDataSourceCreatorCLSID, &HBSndSegmentDataSourceCreatorCreate},
    {cHBSndPropertyCache::kCLSID, &HBSndPropertyCacheCreate},
    {cHBSndDefaultEventHandler::kCLSID, &HBSndDefaultEventHandlerCreate},
    {cHBSndInstanceCache::kCLSID, &HBSndInstanceCacheCreate},
};

cJXAutoRefCount<cIHBSndSys> FindSoundSystem()
{
    // Stays null when there is no framework or the lookup yields nothing, so callers test the
    // pointer.
    cJXAutoRefCount<cIHBSndSys> sounds;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, sounds.AsPPVoidParam());
    return sounds;
}
} // namespace

cHBSoundCOMDirector::cHBSoundCOMDirector()
{
    for (const tSoundClassRow& row : kSoundClassRows)
        if (row.creator)
            AddCls(row.classID, row.creator);
}

bool cHBSoundCOMDirector::OnStart(cIHBCOM* registry)
{
    // Without a registry or a framework the start still succeeds, but no hook, service or handler
    // is added.
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    if (!framework)
        return true;
    framework->AddHook(this);
    AddService(registry, framework, cHBSndSys::kCLSID);
    AddService(registry, framework, kSoundManagerCLSID);
    // Has to follow the AddService calls, because it looks for the sound system among the
    // framework's services.
    RegisterDefaultHandler(registry, framework);
    return true;
}

void cHBSoundCOMDirector::AddService(cIHBCOM* registry, cIHBFrameWork* framework, uint32 classID)
{
    cJXAutoRefCount<cIHBSystemService> service;
    // The registry must both report success and hand back an object; otherwise the service is
    // skipped and OnStart isn't told.
    if (registry->GetClassObject(classID, cIHBSystemService::kIID, service.AsPPVoidParam()) && service)
        framework->AddSystemService(service);
}

void cHBSoundCOMDirector::RegisterDefaultHandler(cIHBCOM* registry, cIHBFrameWork* framework)
{
    cJXAutoRefCount<cIHBSndEventHandler> handler;
    if (!registry->GetClassObject(cHBSndDefaultEventHandler::kCLSID, cIHBSndEventHandler::kIID,
                                  handler.AsPPVoidParam()) ||
        !handler)
        return;
    cJXAutoRefCount<cIHBSndSys> sounds;
    if (framework->GetSystemService(cIHBSndSys::kServiceID, cIHBSndSys::kIID, sounds.AsPPVoidParam()) &&
        sounds)
        sounds->RegisterEventHandler(handler);
}

bool cHBSoundCOMDirector::PostAppInit()
{
    cJXAutoRefCount<cIHBSndSys> sounds = FindSoundSystem();
    if (!sounds)
        return false;
    cJXAutoRefCount<cIHBSndPropertyCache> cache(sounds->GetSndPropertyCache());
    if (cache)
        cache->AddInstance(cIHBSndPropertyCache::kGlobalInstance);
    // Succeeds even when there was no property cache to take the global instance.
    return true;
}

bool cHBSoundCOMDirector::PreAppShutdown()
{
    if (cJXAutoRefCount<cIHBSndSys> sounds = FindSoundSystem())
        sounds->DisableUpdates();
    return true;
}

cHBSoundCOMDirector* GetHBSoundCOMDirector()
{
    // The language runs this construction once even if several threads make the first call
    // together. Callers get a pointer to static storage and must not delete it.
    static cHBSoundCOMDirector sDirector;
    return &sDirector;
}
