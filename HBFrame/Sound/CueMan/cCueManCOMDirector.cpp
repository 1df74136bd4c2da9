/*
 * Connects class IDs to creator functions and carries the engine through the framework's start and
 * stop steps. The constructor fills the class table first, because OnStart makes its two services
 * through the registry by class ID. OnStart also hooks this object into the framework, and the
 * later steps find their services there. A service that is missing makes its step do nothing, and
 * the step still returns true.
 */
#include "HBFrame/Sound/CueMan/cCueManCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Sound/CueMan/cCueChannel.h"
#include "HBFrame/Sound/CueMan/cCueDebugInfo.h"
#include "HBFrame/Sound/CueMan/cCueIniFile.h"
#include "HBFrame/Sound/CueMan/cCueList.h"
#include "HBFrame/Sound/CueMan/cCueMan.h"
#include "HBFrame/Sound/CueMan/cCueResourceFactory.h"
#include "HBFrame/Sound/CueMan/cCueSegmentDataSourceChannelCreator.h"
#include "HBFrame/Sound/CueMan/cCueSegmentTrackCreator.h"
#include "HBFrame/Sound/CueMan/cCueTrackPlayer.h"
#include "HBFrame/Sound/CueMan/cHBExpatParser.h"
#include "HBFrame/Sound/CueMan/cPropertySetUint32XmlReader.h"
#include "HBFrame/Sound/cICueMan.h"
#include "HBFrame/Sound/cIHBSndMgr.h"
#include "HBFrame/Sound/cIHBSoundCreator.h"

namespace
{
// The constructor passes over a row whose creator is null.
struct tCueClassRow
{
    uint32 classID;
    cJXCOMDllDirector::Creator creator;
};

// The same number as cCueMan::kCueListType: class and resource type share it.
constexpr uint32 kCueListCLSID = 0x7B1ACFCD;

const tCueClassRow kCueClassRows[] = {
    {cCueMan::kCLSID, &CueManCreate},
    {cCueDebugInfo::kCLSID, &CueDebugInfoCreate},
    {cCueResourceFactory::kCLSID, &CueResourceFactoryCreate},
    {cCueSegmentTrackCreator::kCLSID, &CueSegmentTrackCreatorCreate},
    {cCueSegmentDataSourceChannelCreator::kCLSID, &CueSegmentDataSourceChannelCreatorCreate},
    {cCueTrackPlayer::kCLSID, &CueTrackPlayerCreate},
    {cCueChannel::kCLSID, &CueChannelCreate},
    {cCueIniFile::kCLSID, &CueIniFileCreate},
    {cPropertySetUint32XmlReader::kCLSID, &PropertySetUint32XmlReaderCreate},
    {kCueListCLSID, &CueListCreate},
    {cHBExpatParser::kCLSID, &HBExpatParserCreate},
};

// The resource types the factory builds from the start; the configuration
// file registers the others.
const uint32 kFactoryTypes[] = {0xDB9A4F83, cCueResourceFactory::kTrackPlayerType,
                                cCueResourceFactory::kCueListType, 0xEBFEE345};

// The result is empty when there is no framework or no such service, so each use below tests it.
template <class tInterface> cJXAutoRefCount<tInterface> FindService(uint32 serviceID, uint32 iid)
{
    cJXAutoRefCount<tInterface> service;
    if (cIHBFrameWork* framework = JXGetFramework())
        framework->GetSystemService(serviceID, iid, service.AsPPVoidParam());
    return service;
}
} // namespace

cCueManCOMDirector::cCueManCOMDirector()
{
    for (const tCueClassRow& row : kCueClassRows)
        if (row.creator)
            AddCls(row.classID, row.creator);
}

bool cCueManCOMDirector::OnStart(cIHBCOM* registry)
{
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    // Without a registry or framework no hook or service is added, and the start still counts as a
    // success.
    if (!framework)
        return true;
    // The hook is how the framework reaches PreAppInit and PreAppShutdown on this object.
    framework->AddHook(this);
    AddService(registry, framework, cCueMan::kCLSID);
    AddService(registry, framework, cCueDebugInfo::kCLSID);
    return true;
}

void cCueManCOMDirector::AddService(cIHBCOM* registry, cIHBFrameWork* framework, uint32 classID)
{
    cJXAutoRefCount<cIHBSystemService> service;
    // A class that cannot be made, or does not answer as a system service, is left out without an
    // error.
    if (registry->GetClassObject(classID, cIHBSystemService::kIID, service.AsPPVoidParam()) && service)
        framework->AddSystemService(service);
}

bool cCueManCOMDirector::PreAppInit()
{
    // All four types map to one factory class, which then has to tell them apart by type.
    if (auto manager = FindService<cIHBPersistResourceManager>(cIHBPersistResourceManager::kServiceID,
                                                               cIHBPersistResourceManager::kIID))
        for (uint32 type : kFactoryTypes)
            manager->RegisterObjectFactory(cCueResourceFactory::kCLSID, type, nullptr);
    RegisterChannelCreator();
    return true;
}

void cCueManCOMDirector::RegisterChannelCreator()
{
    auto sounds = FindService<cIHBSndMgr>(cIHBSndMgr::kServiceID, cIHBSndMgr::kIID);
    cJXAutoRefCount<cIHBSoundCreator> creator;
    // The sound manager is tested first, so that no creator is made when there is nothing to
    // register it with.
    if (sounds && mpCOM &&
        mpCOM->GetClassObject(cCueSegmentDataSourceChannelCreator::kCLSID, cIHBSoundCreator::kIID,
                              creator.AsPPVoidParam()) &&
        creator)
        sounds->RegisterSndCreator(creator);
}

bool cCueManCOMDirector::PreAppShutdown()
{
    // The engine stops before the debug info service because it calls that service when it loads
    // cue files.
    if (auto engine = FindService<cICueMan>(cICueMan::kServiceID, cICueMan::kIID))
        engine->Shutdown();
    if (auto debugInfo = FindService<cICueDebugInfo>(cICueDebugInfo::kServiceID, cICueDebugInfo::kIID))
        debugInfo->Shutdown();
    return true;
}

cCueManCOMDirector* GetCueManCOMDirector()
{
    // Callers share this one object and must not delete it.
    static cCueManCOMDirector sDirector;
    return &sDirector;
}
