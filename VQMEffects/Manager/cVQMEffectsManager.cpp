/*
 * Loads the effect descriptions, hands out visual effects by name or key, and passes each drawn
 * frame to the frame pass. Loading runs between BeginCollection and EndCollection, which rebuild
 * the key bindings and message triggers from the finished collection. Creation picks a
 * description, takes an effect from the scheduler's pool, and goes through HandOut, which has its
 * components built and gives the caller a reference. Init and Shutdown bracket it all: services,
 * effect maps and parsers must exist before loading, and Shutdown undoes the subscriptions before
 * it clears the tables they were made from.
 */
#include "VQMEffects/Manager/cVQMEffectsManager.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cVQMEffectsSources.h"
#include "VQMEffects/Records/VQMEffectNames.h"
#include "VQMEffects/Records/cIVQMEffectsResource.h"
#include "VQMEffects/Text/cIVQMEffectsParser.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Parser/cIFileParser.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <algorithm>
#include <cstdio>

using nKZRes::cIFileParser;

namespace
{
// The file driver's flags: the main file's folder is watched for changes.
constexpr uint16 kConfigFileFlags = 3;
constexpr uint16 kMainFileFlags = 2;

void SendProgress(uint32 progress)
{
    VQMSendProgressMessage(progress, cJXString());
}

// Asks the registry for an object of the class through the interface T. The result stays null
// without a registry, so callers test it before use.
template <class T> cJXAutoRefCount<T> Created(uint32 classID)
{
    cJXAutoRefCount<T> made;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(classID, T::kIID, made.AsPPVoidParam());
    return made;
}

} // namespace

bool cVQMEffectsManager::IsDebugFunctionalityOn()
{
    return WL::spVQM && WL::spVQM->GetDebugFunctionalityEnabled();
}

cVQMEffectsManager::cVQMEffectsManager()
{
    // The scheduler keeps this pointer, so later changes to the parameters, such as new camera
    // values in EndCollection, reach it without another call.
    mScheduler.SetGlobalParams(&mGlobalParams);
}

cVQMEffectsManager::~cVQMEffectsManager()
{
    // Does nothing after FinalRelease, which has already shut the manager down and cleared
    // mbInitialized.
    Shutdown();
}

cIHBUnknown* ZADID_CreatecVQMEffectsManager()
{
    // The cast names one interface base to convert through. It is the one QueryInterface answers
    // with for cIHBUnknown, so both give the same pointer.
    return static_cast<cIVQMEffectsManager*>(new cVQMEffectsManager);
}

bool cVQMEffectsManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMEffectsManager::kIID:
        *out = static_cast<cIVQMEffectsManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIVQMEffectsCollection::kIID:
        *out = static_cast<cIVQMEffectsCollection*>(this);
        break;
    // Returns directly, past the AddRef below: the reference belongs to the maps object, not to
    // the manager. The query fails while there are no maps.
    case cIVQMEffectMaps::kIID:
        // The effect maps answer for themselves, once they exist.
        return mpEffectMaps && mpEffectMaps->QueryInterface(iid, out);
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMEffectsManager::AddRef()
{
    return uint32(++mAddRefCount);
}

// Neither counts down nor deletes. The manager's life ends in FinalRelease, whatever references
// were taken.
uint32 cVQMEffectsManager::Release()
{
    return 1;
}

void cVQMEffectsManager::FinalRelease()
{
    Shutdown();
    delete this;
}

// A second call returns at once. The parts that find no service are skipped, so the result is true
// even without a renderer, terrain or message server.
bool cVQMEffectsManager::Init()
{
    if (mbInitialized)
        return true;
    SendProgress(1);
    SendProgress(2);
    mTickMicroseconds = 0;
    mTickSeconds = 0.0f;
    mScreenTickMicroseconds = 0;
    if (cITRNTerrainMap* map = WL::spTerrainMap)
    {
        // Half the city's extent along each axis: 64 cells of width 16 give 64 * 16 * 0.5 = 512.
        mCityCentre[0] = float(map->CellCountX()) * map->CellWidth() * 0.5f;
        mCityCentre[1] = float(map->CellCountZ()) * map->CellWidth() * 0.5f;
    }
    HoldServices();
    CreateEffectMaps();
    // Must come before LoadAllEffects, whose text files are read only when both parsers exist.
    CreateParsers();
    SendProgress(2);
    LoadAllEffects();
    Subscribe(true);
    RegisterCheats(true);
    AddToTicks(true);
    mScriptNode.Add(this);
    SendProgress(1);
    // Set once everything above is in place, since Shutdown undoes nothing while this is false.
    mbInitialized = true;
    cJXString loaded;
    loaded.Sprintf("%d effect descriptions", int(Effects().Size()));
    VQMAppLogNote("The effects start", loaded);
    return true;
}

// The renderer and weather simulator are held until DropServices, which also takes the view object
// off the renderer again.
void cVQMEffectsManager::HoldServices()
{
    mpRenderer = WL::spRenderer;
    if (mpRenderer)
        mpRenderer->AddViewObject(this, kViewStage, kViewPriority);
    mpWeatherSimulator = WL::spWeatherSim;
    mEvents.Init();
}

void cVQMEffectsManager::CreateParsers()
{
    mpFileParser = Created<cIFileParser>(cIFileParser::kCLSID);
    if (mpFileParser)
        mpFileParser->Init();
    mpEffectsParser = Created<cIVQMEffectsParser>(cIVQMEffectsParser::kCLSID);
}

// One list serves both directions, so a message type added here is also removed at shutdown.
void cVQMEffectsManager::Subscribe(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (const uint32 type : {kMsgViewSet, kMsgViewZoomedOrRotated, kMsgEffectsTick, kMsgQueryClick,
                              kMsgNewSimulationDay, kMsgCityInitialized, kMsgCityViewReady, kMsgCityClosing,
                              kMsgRenderPropertiesChanged, kMsgOccupantInserted, kMsgOccupantRemoved})
    {
        if (subscribe)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

void cVQMEffectsManager::RegisterCheats(bool registering)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    // The snow cheat goes with the debug functionality; the effect cheat is registered regardless.
    const bool snow = IsDebugFunctionalityOn();
    if (registering)
    {
        cheats->AddNotification2(this, 0);
        cheats->RegisterCheatCode(kEffectCheatID, cJXString("Effect"));
        if (snow)
            cheats->RegisterCheatCode(kSnowCheatID, cJXString("Snow"));
        return;
    }
    cheats->RemoveNotification2(this, 0);
    cheats->UnregisterCheatCode(kEffectCheatID);
    if (snow)
        cheats->UnregisterCheatCode(kSnowCheatID);
}

// False when there is no tick manager; otherwise the tick manager's own answer.
bool cVQMEffectsManager::AddToTicks(bool adding)
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    if (!ticks)
        return false;
    return adding ? ticks->AddTickableObject(this, kTickPriority)
                  : ticks->RemoveTickableObject(this, kTickPriority);
}

bool cVQMEffectsManager::Shutdown()
{
    if (!mbInitialized)
        return true;
    // Cleared first, so that another call, such as the destructor's, returns at once.
    mbInitialized = false;
    cJXString stats;
    // Read before the scheduler empties its pools, or the counts would no longer describe the
    // session.
    GetStatsString(stats);
    VQMAppLogNote("The effects end", stats);
    mScriptNode.Remove();
    for (cJXAutoRefCount<cIVQMVisualEffect>* ambient : {&mpAtmosphericEffect, &mpWaterEffect})
    {
        // Stopped hard and let go while the scheduler still has its pools; the null assignment
        // drops the manager's reference.
        if (*ambient)
            (*ambient)->Stop(cIVQMVisualEffect::kTransitionHard);
        *ambient = nullptr;
    }
    AddToTicks(false);
    mEffectsTimer.Stop();
    RegisterCheats(false);
    Subscribe(false);
    // Walks mTriggers to know which types to remove, so it has to run before the map is cleared.
    SubscribeToTriggers(false);
    mKeyBindings.clear();
    mTriggers.clear();
    if (mpFileParser)
        mpFileParser->Shutdown();
    mpFileParser = nullptr;
    mpEffectsParser = nullptr;
    if (mpEffectMaps)
        mpEffectMaps->Shutdown();
    mpEffectMaps = nullptr;
    // The scheduler looks descriptions up by index in the collection, so its effects are stopped
    // before the descriptions go.
    mScheduler.Shutdown();
    ClearDescriptions();
    DropServices();
    return true;
}

void cVQMEffectsManager::DropServices()
{
    if (mpRenderer)
        mpRenderer->RemoveViewObject(this);
    mpRenderer = nullptr;
    mpWeatherSimulator = nullptr;
    // The scheduler rebuilds active effects only once the view is up, so this holds it back until
    // the flag is set again.
    mScheduler.Levels().mbViewReady = false;
}

// Sources are added in a fixed order: the main packed resource if enabled, the other packed
// resources in either case, then the text files.
void cVQMEffectsManager::LoadAllEffects()
{
    cIHBFrameWork* framework = JXGetFramework();
    const bool packed =
        cVQMEffectsSources::PackedEffectsEnabled(framework ? framework->CommandLine() : nullptr);
    BeginCollection();
    if (packed)
        LoadPackedResource(cVQMEffectsSources::kMainResourceInstance);
    LoadOtherPackedResources();
    LoadTextFiles(packed);
    EndCollection();
}

// Adds one resource's effects to the collection under way. A missing resource manager or resource
// adds nothing and is not an error.
void cVQMEffectsManager::LoadPackedResource(uint32 instance)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cJXAutoRefCount<cIVQMEffectsResource> resource;
    const cHBPersistResourceKey key{cVQMEffectsSources::kResourceType, cVQMEffectsSources::kResourceGroup,
                                    instance};
    if (resources &&
        resources->GetResource(key, cIVQMEffectsResource::kIID, resource.AsPPVoidParam(), 0, nullptr) &&
        resource)
        resource->AddToCollection(this);
}

void cVQMEffectsManager::LoadOtherPackedResources()
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cIHBPersistResourceKeyList* list = nullptr;
    if (resources)
        resources->GetAvailableResourceListForType(&list, cVQMEffectsSources::kResourceType);
    if (!list)
        return;
    // The list comes with a reference for the caller, even when empty.
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(list);
    // The smart pointer has a reference of its own, so the caller's is given back here and the
    // list goes when the function returns.
    list->Release();
    for (uint32 i = 0; i < keys->Size(); ++i)
    {
        const cHBPersistResourceKey& key = keys->GetKey(i);
        // The main instance is LoadAllEffects' decision: it has either been added already, and
        // would be added twice, or was left out on purpose.
        if (key.instance != cVQMEffectsSources::kMainResourceInstance)
            LoadPackedResource(key.instance);
    }
}

// With packed effects the main text file is an optional addition; without them the configuration
// and main files are the text source, and nothing is read if a parser is missing.
void cVQMEffectsManager::LoadTextFiles(bool packed)
{
    cIVQMEffectsParser* parser = mpEffectsParser;
    const cJXString mainFile = cVQMEffectsSources::MainFile();
    const bool parsing = mpFileParser && parser;
    if (packed && (!parsing || mainFile.Strlen() == 0 || !cJXFile::FileExists(mainFile)))
    {
        // No parse follows on this path to post kMsgRenderPropertiesChanged, so the properties are
        // applied directly.
        ApplyRenderProperties();
        return;
    }
    if (!parsing)
        return;
    parser->SetManager(this);
    mpFileParser->SetParser(parser->AsCommandParser());
    if (!packed)
        mpFileParser->AddInputFilePath(cVQMEffectsSources::ConfigFile(), kConfigFileFlags);
    // Packed, the main file is the only input and takes flags 3; unpacked, it follows the
    // configuration file, which has the 3, and takes 2.
    mpFileParser->AddInputFilePath(mainFile, packed ? kConfigFileFlags : kMainFileFlags);
    ParseEffectFiles();
    if (!packed)
    {
        SendProgress(2);
        parser->StartTestEffects();
    }
}

void cVQMEffectsManager::ParseEffectFiles()
{
    if (!mpFileParser)
        return;
    if (mpFileParser->ParseFiles())
        VQMPostMessage2(kMsgRenderPropertiesChanged, 0, 0, 0, 0, nullptr);
    else
        // The city view shows no error report: the log keeps what went wrong.
        VQMAppLogError("The effect files did not parse", mpFileParser->ErrorString());
}

void cVQMEffectsManager::BeginCollection()
{
    // Needs the old trigger map, so it precedes the clearing. The old indices would not fit the
    // collection about to be built.
    SubscribeToTriggers(false);
    mKeyBindings.clear();
    mTriggers.clear();
    cVQMEffectsCollection::BeginCollection();
}

void cVQMEffectsManager::EndCollection()
{
    // The base finishes the collection first, because the camera parameters, bindings and triggers
    // below are read from it.
    cVQMEffectsCollection::EndCollection();
    mGlobalParams.mCameraParams = CameraParams();
    UpdateCameraValue();
    BindKeys();
    // A later trigger of the same message type replaces an earlier one: with triggers 2 and 5 on
    // one type, the map keeps 5.
    for (size_t index = 0; index < MessageTriggers().size(); ++index)
        mTriggers[MessageTriggers()[index].mMessageType] = int32(index);
    SubscribeToTriggers(true);
}

void cVQMEffectsManager::BindKeys()
{
    for (const cBinding& binding : Bindings())
        for (const int32 index : Effects().EntriesOf(VQMLowerEffectName(binding.mName.ToChar())))
            mKeyBindings.try_emplace(binding.mKey, index);
}

void cVQMEffectsManager::SubscribeToTriggers(bool subscribe)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server)
        return;
    for (const auto& [type, index] : mTriggers)
    {
        if (subscribe)
            server->AddNotification(this, type);
        else
            server->RemoveNotification(this, type);
    }
}

// Letter case does not matter; a null or empty name is simply not known.
bool cVQMEffectsManager::HasVisualEffect(const char* name) const
{
    return name && *name && Effects().HasName(VQMLowerEffectName(name));
}

bool cVQMEffectsManager::CreateVisualEffect(const char* name, cIVQMVisualEffect** out)
{
    if (!name || !*name || !out)
        return false;
    VQMLowerEffectNameInto(mNameScratch, name);
    const int32 description = mScheduler.DescriptionForName(mNameScratch);
    // Only an unknown name fails. A known name whose descriptions all lie above the priority
    // level, say 8 at level 5, still yields an effect, one without a description.
    if (description == cVQMVisualEffect::kNoDescription && !Effects().HasName(mNameScratch))
    {
        NoteUnknownName(mNameScratch);
        return false;
    }
    cVQMVisualEffect* effect = mScheduler.NewVisualEffect();
    effect->SetName(mNameScratch);
    return HandOut(effect, description, out);
}

bool cVQMEffectsManager::CreateVisualEffect(uint32 group, uint32 instance, cIVQMVisualEffect** out)
{
    if (!out)
        return false;
    const auto bound = mKeyBindings.find({group, instance});
    if (bound == mKeyBindings.end())
    {
        NoteUnboundKey({group, instance});
        return false;
    }
    // A key stands for one description, so there is no search for another when it does not
    // qualify: the caller gets an effect without a description.
    const int32 description =
        mScheduler.QualifiesAtPriority(bound->second) ? bound->second : cVQMVisualEffect::kNoDescription;
    cVQMVisualEffect* effect = mScheduler.NewVisualEffect();
    effect->SetKey({group, instance});
    return HandOut(effect, description, out);
}

// Each unknown name and unbound key is noted once: a caller that asks every
// frame would fill the log.
void cVQMEffectsManager::NoteUnknownName(const std::string& name)
{
    if (mUnknownNames.insert(name).second)
        VQMAppLogNote("No effect of this name is known", cJXString(name.c_str()));
}

void cVQMEffectsManager::NoteUnboundKey(const cEffectKey& key)
{
    if (!mUnboundKeys.insert(key).second)
        return;
    cJXString text;
    text.Sprintf("0x%08X 0x%08X", key.mGroup, key.mInstance);
    VQMAppLogNote("No effect is bound to this key", text);
}

// Expects a non-null out, which both callers have checked. Without a description the effect is
// handed out with no activation asked for.
bool cVQMEffectsManager::HandOut(cVQMVisualEffect* effect, int32 description, cIVQMVisualEffect** out)
{
    effect->SetDescriptionIndex(description);
    if (description != cVQMVisualEffect::kNoDescription)
    {
        effect->SetDescription(Effects().At(description));
        mScheduler.ActivateNewVisualEffects();
    }
    // The caller's reference, to be released by the caller. Without it only the pool would hold
    // the effect, and the scheduler could take it back.
    effect->AddRef();
    *out = effect;
    return true;
}

void cVQMEffectsManager::StartAncilliary(cVQMVisualEffect& effect)
{
    mEvents.Start(effect, *this, mpRenderer);
}

// The chain effect takes over where the stopping one stands and runs out.
void cVQMEffectsManager::StopAncilliary(cVQMVisualEffect& effect)
{
    mEvents.EndShake(effect, mpRenderer);
    const int32 index = effect.DescriptionIndex();
    // Covers effects without a description, whose index is negative, and indices past the end of
    // the present collection.
    if (index < 0 || index >= Effects().Size())
        return;
    const cJXString& chain = Effects().At(index).mChainEffect;
    cIVQMVisualEffect* next = nullptr;
    if (chain.Strlen() == 0 || !CreateVisualEffect(chain.ToChar(), &next) || !next)
        return;
    cQ3DTransform transform;
    // Both transforms are copied before the start, so the next effect begins in the same place
    // instead of at its own defaults.
    effect.GetSourceTransform(transform);
    next->SetSourceTransform(transform);
    effect.GetEffectTransform(transform);
    next->SetEffectTransform(transform);
    next->Start(cIVQMVisualEffect::kTransitionSoft);
    // Gives back the reference from HandOut. The pool then holds the effect alone and can recycle
    // it once it has finished.
    next->Release();
}

cIVQMEffectMaps* cVQMEffectsManager::GetEffectMaps()
{
    return mpEffectMaps;
}

void cVQMEffectsManager::CreateEffectMaps()
{
    // Without a city terrain there is nothing to keep heights over.
    mpEffectMaps = new cVQMEffectMaps;
    // Assigning null drops the maps that failed to start, so users such as QueryInterface and
    // Update test the pointer.
    if (!mpEffectMaps->Init())
        mpEffectMaps = nullptr;
}

void cVQMEffectsManager::GetStatsString(cJXString& stats)
{
    // A and F are the sizes of a pool's active and free lists, T the whole effect pool. For
    // particle systems they cover the plain pool, not the model-based or geometry-sourced ones.
    stats.Sprintf("Active effects: N/%d A/%d F/%d T/%d, decals: N/%d A/%d F/%d, particle systems: N/%d A/%d "
                  "F/%d, total particles: %d, density: %f\n",
                  mScheduler.RunningEffects(), mScheduler.ActiveCount(), mScheduler.FreeCount(),
                  mScheduler.TotalCount(), mFramePass.DrawnDecals(), int(mScheduler.Decals().Active().size()),
                  int(mScheduler.Decals().Free().size()), mFramePass.DrawnParticleSystems(),
                  int(mScheduler.ParticleSystems().Active().size()),
                  int(mScheduler.ParticleSystems().Free().size()), int(mFramePass.DrawnParticles()),
                  double(mGlobalParams.mDensity));
}

bool cVQMEffectsManager::Update(VQMDrawContext* context)
{
    // The particle systems draw through the renderer's face of the context.
    cIVQMDrawContext* drawContext = context && mpRenderer ? mpRenderer->GetDrawContext() : nullptr;
    // The maps are passed only while mbShowMaps is set. Screen time is converted from microseconds
    // here: 33,000 becomes 0.033 seconds.
    const cVQMEffectFramePass::cFrame frame{drawContext,
                                            WL::spRenderProperties,
                                            mRotation,
                                            mTickSeconds,
                                            &mEvents,
                                            mZoom,
                                            mbShowMaps ? static_cast<cVQMEffectMaps*>(mpEffectMaps) : nullptr,
                                            float(double(mScreenTickMicroseconds) * 1e-6)};
    // When the pass reports no frame, the tick counts are left alone, so the time carries over to
    // the next drawn frame instead of being lost.
    if (!mFramePass.Run(frame, mScheduler, mGlobalParams))
        return true;
    // Frame seconds are always the animation time since the last drawn frame.
    mTickMicroseconds = 0;
    mTickSeconds = 0.0f;
    mScreenTickMicroseconds = 0;
    return true;
}
