/*
 * Answers the ambience layers' questions about the running game by passing each one to a global
 * service, looked up at the moment of the call. Apart from the single shared instance no state is
 * kept here, so answers follow the city, view and preferences as they change. Where a service is
 * absent, a query gives a fixed fallback instead of failing, so layers can ask before a city is
 * open. Filters and score players are made by class ID through the registry and handed back as
 * counted references.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceGameContext.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXFindSystemService.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceManager.h"
#include "VQMAudio/Director/SFX.h"
#include "VQMAudio/Listener/cIVQMAudioListener.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

namespace
{
constexpr uint32 kLayerTuningType = 0x6534284A;
constexpr uint32 kLayerTuningGroup = 0xCA25875D;
constexpr uint32 kScorePlayerClassID = 0x3C1CF59E;
constexpr int32 kListenerNearestZoom = 4;
// Above medium: the full play percent.
constexpr int32 kContextHighSoundDetail = 2;

// The reference stays empty when there is no registry, so callers must test it before use.
template <class T> cJXAutoRefCount<T> CreateFromRegistry(uint32 classID, uint32 iid)
{
    cJXAutoRefCount<T> made;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(classID, iid, made.AsPPVoidParam());
    return made;
}
} // namespace

// The instance is built on the first call and then lives until the program exits, which lets
// layers keep a plain reference to it.
cVQMAudioAmbienceGameContext& cVQMAudioAmbienceGameContext::Get()
{
    static cVQMAudioAmbienceGameContext sContext;
    return sContext;
}

cIHBSndSys* cVQMAudioAmbienceGameContext::SoundSystem()
{
    return JXFindSystemService<cIHBSndSys, cIHBSndSys::kIID, cIHBSndSys::kServiceID>();
}

cIHBMessageServer2* cVQMAudioAmbienceGameContext::MessageServer()
{
    return JX::MS2();
}

// The reader is called once, with null when the exemplar cannot be loaded. The exemplar is held
// only for the length of this function, so the reader must copy what it wants and keep no pointer.
void cVQMAudioAmbienceGameContext::ReadTuning(uint32 exemplarID, const tTuningReader& read)
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar(cHBPersistResourceKey(kLayerTuningType, kLayerTuningGroup, exemplarID));
    read(exemplar ? exemplar->AsIKZPropertyHolder() : nullptr);
}

cJXAutoRefCount<cIVQMAmbienceFilter> cVQMAudioAmbienceGameContext::CreateFilter(uint32 classID)
{
    return CreateFromRegistry<cIVQMAmbienceFilter>(classID, cIVQMAmbienceFilter::kIID);
}

cJXAutoRefCount<cITarnPlayer> cVQMAudioAmbienceGameContext::CreateScorePlayer()
{
    return CreateFromRegistry<cITarnPlayer>(kScorePlayerClassID, cITarnPlayer::kIID);
}

uint32 cVQMAudioAmbienceGameContext::NewSoundInstanceID()
{
    return cVQMAudioSoundManager::GenerateNewInstanceId();
}

bool cVQMAudioAmbienceGameContext::IsSoundEnabled()
{
    return WL::spPreferences && WL::spPreferences->mAudio.mbSoundOn;
}

// Without render properties, or without a property of that name, the answer is 2, which leaves the
// layers' play percent uncut.
int32 cVQMAudioAmbienceGameContext::SoundDetail()
{
    cIVQMRenderProperties* properties = WL::spRenderProperties;
    if (!properties)
        return kContextHighSoundDetail;
    const uint32 id = properties->IntPropertyIDFromName("kSoundDetail");
    return id == cIVQMRenderProperties::kNotFound ? kContextHighSoundDetail : properties->IntValue(id);
}

int32 cVQMAudioAmbienceGameContext::ZoomLevel()
{
    int zoom = 0;
    int rotation = 0;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    return zoom;
}

uint32 cVQMAudioAmbienceGameContext::ResidentialPopulation()
{
    return WL::spResidentialSim ? WL::spResidentialSim->GetPopulation() : 0;
}

uint32 cVQMAudioAmbienceGameContext::IndustrialPopulation()
{
    cIVQMAudioAmbienceManager* manager = SFX::AmbienceManager();
    return manager ? manager->GetIndustrialPopulation() : 0;
}

// With no listener the distance is 0, which makes the scores' minimum distance 0 as well, whatever
// percentage the tuning gives.
float cVQMAudioAmbienceGameContext::NearestListenerDistance()
{
    cIVQMAudioListener* listener = SFX::Listener();
    return listener ? listener->GetZoomDistance(kListenerNearestZoom) : 0.0f;
}

// Without a city the result is false and the output is left untouched.
bool cVQMAudioAmbienceGameContext::CellCentre(int32 x, int32 z, cQ3DVector3& centre)
{
    if (!WL::spCity)
        return false;
    WL::spCity->CellCenterToPosition(x, z, centre.x, centre.z);
    // The altitude is looked up at the x and z just filled in, so this has to follow the
    // conversion. Without terrain the cell lies at height 0.
    centre.y = WL::spTerrainMap ? WL::spTerrainMap->GetAltitude(centre.x, centre.z) : 0.0f;
    return true;
}
