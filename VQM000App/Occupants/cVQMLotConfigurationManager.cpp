/*
 * Loads the lot templates once for the process and ties each city's manager to the simulators it
 * asks. Init calls StaticInit, which goes through every available exemplar key and passes those of
 * the lot configuration group on to AddLotConfiguration; the templates then sit in static maps
 * that outlive any one manager. After the city's initialization, a message completes each template
 * from the building data. Shutdown gives up the city's references and filter cache, and
 * StaticShutdown drops the templates.
 */
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Utility/VQMHeldReference.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"

#include <utility>

cVQMLotConfigurationManager::~cVQMLotConfigurationManager() = default;

bool cVQMLotConfigurationManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMLotConfigurationManager::kIID:
        *out = static_cast<cIVQMLotConfigurationManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMLotConfigurationManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMLotConfigurationManager::Release()
{
    // The last reference is not counted down before Shutdown, so a paired AddRef and Release made
    // during it goes from 1 to 2 and back and cannot delete the object a second time.
    if (mRefCount > 1)
        return --mRefCount;
    Shutdown();
    delete this;
    return 0;
}

uint8 cVQMLotConfigurationManager::GetLotDetailLevel()
{
    return WL::spPreferences ? WL::spPreferences->mVideo.mGraphicDetail : 3;
}

bool cVQMLotConfigurationManager::Init()
{
    if (mbInitialized)
        return true;
    // Set first, so that an Init reached again during loading returns at once.
    mbInitialized = true;
    StaticInit();
    mpBuildingDevelopment = WL::spBuildingDevelopmentSim;
    mpFlora = WL::spFloraSim;
    mpProps = WL::spPropManager;
    if (WL::spMS2)
        WL::spMS2->AddNotification(this, kPostCityInitMessage);
    return true;
}

bool cVQMLotConfigurationManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    if (WL::spMS2)
        WL::spMS2->RemoveNotification(this, kPostCityInitMessage);
    // Only what belongs to this manager goes; the shared templates stay for the next one.
    mpBuildingDevelopment = nullptr;
    mpFlora = nullptr;
    mpProps = nullptr;
    FlushCachedLotConfigurationSearches();
    mFilterCache.clear();
    mbInitialized = false;
    return true;
}

void cVQMLotConfigurationManager::StaticInit()
{
    const uint8 detailLevel = GetLotDetailLevel();
    // Loaded at level 3 with level 3 still set, nothing happens; a change to 1 drops everything
    // and loads it again.
    if (sbStaticLoaded && sLoadedDetailLevel == detailLevel)
        return;
    // Does nothing on the first load; on a later one it also unregisters the callback, so that the
    // registration below is not doubled.
    StaticShutdown(nullptr);
    sbStaticLoaded = true;
    if (WL::spVQM)
        WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    LoadAllStandardLotConfigurations();
    sLoadedDetailLevel = detailLevel;
}

bool cVQMLotConfigurationManager::StaticShutdown(void*)
{
    if (!sbStaticLoaded)
        return true;
    sbStaticLoaded = false;
    if (WL::spVQM)
        WL::spVQM->UnregisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    // Taken out first: a release may reach the manager again.
    const ConfigurationMap configurations = std::exchange(sConfigurations, {});
    for (const auto& [id, configuration] : configurations)
        configuration->Release();
    // The families come back with the templates when they are loaded again.
    sFamilyIDs.clear();
    return true;
}

void cVQMLotConfigurationManager::LoadAllStandardLotConfigurations()
{
    cIHBPersistResourceKeyList* keys = nullptr;
    if (!WL::spRM)
        return;
    WL::spRM->GetAvailableResourceListForType(&keys, cIKZResExemplar::kType);
    if (!keys)
        return;
    for (uint32 index = 0; index < keys->Size(); ++index)
        AddLotConfigurationStatic(keys->GetKey(index), this);
    keys->Release();
}

void cVQMLotConfigurationManager::AddLotConfigurationStatic(const cHBPersistResourceKey& key,
                                                            cIVQMLotConfigurationManager* manager)
{
    if (key.group == kLotConfigurationGroup && manager)
        manager->AddLotConfiguration(key);
}

bool cVQMLotConfigurationManager::ReadLotConfiguration(const cHBPersistResourceKey& key,
                                                       cIVQMLotConfiguration*& configuration)
{
    configuration = nullptr;
    auto* loaded = new cVQMLotConfiguration;
    // The reference added here passes to the caller on success; on failure it is given back and
    // the caller is left with null.
    loaded->AddRef();
    if (!loaded->Load(key, GetLotDetailLevel()))
    {
        loaded->Release();
        return false;
    }
    loaded->Init();
    configuration = loaded;
    return true;
}

bool cVQMLotConfigurationManager::WriteLotConfiguration(const cHBPersistResourceKey& key,
                                                        cIVQMLotConfiguration* configuration,
                                                        cIHBPersistDBSegment* segment)
{
    return configuration && configuration->Save(key, segment);
}

bool cVQMLotConfigurationManager::DoMessage(cIHBMessage2* message)
{
    // StaticInit may have found the templates already loaded, so this pass, not the loading, is
    // what brings the building data in for each city.
    if (message && message->GetType() == kPostCityInitMessage)
        for (const auto& [id, configuration] : sConfigurations)
            InitBuildingInformation(configuration);
    return true;
}

bool cVQMLotConfigurationManager::Write(cIHBOStream& stream) const
{
    // Read takes the three references in this same order; a change here needs a new version, as it
    // accepts no other.
    stream.SetUint16(kRecordVersion);
    VQMWriteHBSerializable(stream, mpBuildingDevelopment);
    VQMWriteHBSerializable(stream, mpFlora);
    VQMWriteHBSerializable(stream, mpProps);
    return !stream.GetError();
}

bool cVQMLotConfigurationManager::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // A wrong version is refused before any reference is replaced, so those set by Init stay.
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    VQMReadHeldReference(stream, mpBuildingDevelopment);
    VQMReadHeldReference(stream, mpFlora);
    VQMReadHeldReference(stream, mpProps);
    return !stream.GetError();
}
