#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffectOwner.h"
#include "VQMEffects/Manager/cVQMEffectEvents.h"
#include "VQMEffects/Manager/cVQMEffectFramePass.h"
#include "VQMEffects/Manager/cVQMEffectMaps.h"
#include "VQMEffects/Manager/cVQMEffectScheduler.h"
#include "VQMEffects/Manager/cVQMEffectsScriptNode.h"
#include "VQMEffects/Manager/cVQMEffectsTickTimer.h"
#include "VQMEffects/Manager/cVQMGlobalEffectParams.h"
#include "VQMEffects/Manager/cVQMVisualEffect.h"
#include "VQMEffects/Records/cVQMEffectsCollection.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace nKZRes
{
class cIFileParser;
}
class cIHBMessage2Standard;
class cJXCmdLine;
class cIVQM3DRender;
class cIVQMEffectsParser;
class cIVQMOccupant;
class cIVQMWeatherSimulator;
struct cVQMViewState;

// The city's effects: loads the descriptions into its collection, makes
// visual effects by name or by resource key, and drives the running ones
// with the animation clock, the view's zoom and rotation and the render
// properties. The city and the region screen each make one by class ID;
// Release never ends it, FinalRelease does.
class cVQMEffectsManager : public cIVQMEffectsManager,
                           public cIVQMViewObject3D,
                           public cIHBMessageTarget2,
                           public cVQMEffectsCollection,
                           public cIVQMVisualEffectOwner
{
public:
    static constexpr uint32 kCLSID = 0x49822F75;
    // The renderer draws the effects at this stage and priority.
    static constexpr int kViewStage = 5;
    static constexpr uint32 kViewPriority = 1900;
    static constexpr uint32 kTickPriority = 192;
    static constexpr uint32 kEffectCheatID = 0x4921FF8E;
    static constexpr uint32 kSnowCheatID = 0x4921FF8D;
    // Parameters the manager hands the running effects.
    static constexpr cIVQMVisualEffect::tParamType kCursorRayParam = 9;
    static constexpr cIVQMVisualEffect::tParamType kQueryRayParam = 14;
    // A trigger's effect stands this far above the ground at the centre.
    static constexpr float kTriggerHeight = 4.0f;
    static constexpr int32 kDefaultPriorityLevel = cVQMEffectScheduler::kDefaultPriorityLevel;
    // What the manager writes when a zoom changes the level of detail.
    static constexpr const char* kLODChangeNote = "The effects follow the zoom";

    // The messages the manager follows, in the order it subscribes to them.
    enum : uint32
    {
        kMsgViewSet = 0xA6B79620,
        kMsgViewZoomedOrRotated = 0xA6B79602,
        kMsgEffectsTick = cVQMEffectsTickTimer::kEffectsTickMessage,
        kMsgQueryClick = 0x2ACD2CF3,
        kMsgNewSimulationDay = 0x66956814,
        kMsgCityInitialized = 0x26D31EC1,
        kMsgCityViewReady = 0xAB96B05F,
        kMsgCityClosing = 0x26D31EC2,
        kMsgRenderPropertiesChanged = 0xC9F775BB,
        kMsgOccupantInserted = 0x99EF1142,
        kMsgOccupantRemoved = 0x99EF1143,
        kMsgAnimationTick = 0x86AD10EE,
        kMsgCheatEntered = 0x230E27AC,
    };

    cVQMEffectsManager();
    cVQMEffectsManager(const cVQMEffectsManager&) = delete;
    cVQMEffectsManager& operator=(const cVQMEffectsManager&) = delete;

    // cIHBUnknown, for every face
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Always 1: the owner ends the manager with FinalRelease.
    uint32 Release() override;

    // cIVQMEffectsManager
    bool Init() override;
    bool Shutdown() override;
    bool HasVisualEffect(const char* name) const override;
    bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) override;
    bool CreateVisualEffect(uint32 group, uint32 instance, cIVQMVisualEffect** out) override;
    void GetStatsString(cJXString& stats) override;
    cIVQMEffectMaps* GetEffectMaps() override;
    float GetTallestBuildingAltitude() const override { return mTallestBuildingAltitude; }
    void FinalRelease() override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIVQMViewObject3D
    bool Update(VQMDrawContext* context) override;
    bool Pick(const cQ3DVector3&, const cQ3DVector3&, VQMDrawContext*, float*) override { return false; }

    // cIVQMEffectsCollection, around a (re)load
    void BeginCollection() override;
    void EndCollection() override;

    // cIVQMVisualEffectOwner
    void StartAncilliary(cVQMVisualEffect& effect) override;
    void StopAncilliary(cVQMVisualEffect& effect) override;

    // The effect level of detail at a zoom level: 1 or more.
    static int32 LODForZoom(int32 zoom, int32 particleLODOffset);
    // The animation time that passes for elapsed microseconds at a time
    // dilation, in whole microseconds.
    static uint32 DilatedMicroseconds(uint32 elapsed, float dilation);

    // Loads every description: the packed resources and the plug-in file,
    // or the text files, as the command line says.
    void LoadAllEffects();
    int32 Zoom() const { return mZoom; }
    int32 LOD() const { return mScheduler.Levels().mLOD; }
    int32 PriorityLevel() const { return mScheduler.Levels().mPriorityLevel; }
    uint32 TickMicroseconds() const { return mTickMicroseconds; }
    float TickSeconds() const { return mTickSeconds; }
    uint32 ScreenTickMicroseconds() const { return mScreenTickMicroseconds; }
    const cVQMGlobalEffectParams& GlobalParams() const { return mGlobalParams; }
    std::vector<cVQMVisualEffect*> ActiveEffects() const { return mScheduler.ActiveEffects(); }
    const cVQMEffectScheduler& Scheduler() const { return mScheduler; }
    uint32 DrawnParticles() const { return mFramePass.DrawnParticles(); }
    const std::map<cEffectKey, int32>& KeyBindings() const { return mKeyBindings; }
    bool IsInitialized() const { return mbInitialized; }
    bool IsTickTimerRunning() { return mEffectsTimer.IsRunning(); }
    // The snowline's height-map overlay on the land, following the season.
    void SetSnowlineState(bool on);
    void UpdateSnowline();
    // Stops hard every running effect that nobody but the pool holds.
    void KillOrphanedEffects();
    cVQMEffectEvents& Events() { return mEvents; }
    const std::vector<cJXAutoRefCount<cIVQMVisualEffect>>& CheatEffects() const { return mCheatEffects; }
    // Whether the frame pass draws the effect maps over the terrain.
    bool IsShowingMaps() const { return mbShowMaps; }

protected:
    ~cVQMEffectsManager() override;

private:
    using tEffects = std::vector<cJXAutoRefCount<cVQMVisualEffect>>;

    // Init and Shutdown.
    void HoldServices();
    void DropServices();
    void CreateEffectMaps();
    void CreateParsers();
    void Subscribe(bool subscribe);
    void RegisterCheats(bool registering);
    static bool IsDebugFunctionalityOn();
    // The developers' cheats and the snowline.
    void OnCheat(const cIHBMessage2Standard& message);
    void DoSnowCheat(cJXCmdLine& words);
    // True when the words were a cheat; false for a slot with no name.
    bool DoEffectCheat(cJXCmdLine& words);
    void SaveEffectResources();
    // The main packed resource again; nothing changes without one.
    void ReloadMainResource();
    void PlaceEffectProp(const cJXCmdLine& words);
    bool PlaceCheatEffect(cJXCmdLine& words);
    void PlaceCheatEffect(cIVQMVisualEffect& effect, const cJXCmdLine& words) const;
    void SnowOnChristmasDay();
    bool AddToTicks(bool adding);

    // Loading.
    void LoadPackedResource(uint32 instance);
    void LoadOtherPackedResources();
    void LoadTextFiles(bool packed);
    void ParseEffectFiles();
    void BindKeys();
    void SubscribeToTriggers(bool subscribe);

    // Making effects.
    void NoteUnknownName(const std::string& name);
    void NoteUnboundKey(const cEffectKey& key);
    bool HandOut(cVQMVisualEffect* effect, int32 description, cIVQMVisualEffect** out);

    // Reactions.
    void OnCityInitialized();
    void OnViewChange(const cIHBMessage2Standard& message, bool always);
    void OnZoom(int32 zoom);
    void NoteLODChange() const;
    void OnRotation();
    void OnEffectsTick();
    void OnAnimationTick(const cIHBMessage2Standard& message);
    void OnQueryClick(const cIHBMessage2Standard& message);
    void OnRenderPropertiesChanged();
    void ApplyRenderProperties();
    void UpdateAmbientEffect(cJXAutoRefCount<cIVQMVisualEffect>& effect, bool wanted, const char* name);
    void OnTrigger(uint32 type);
    void OnOccupantInserted(cIVQMOccupant* occupant);
    void OnOccupantRemoved(cIVQMOccupant* occupant);
    void RunLevelOfDetailPass();
    // The level-of-detail pass with every component made anew.
    void RecreateEffects();
    void UpdateCameraValue();
    void UpdateSizeThreshold(float pixels);
    bool ViewRay(int32 x, int32 y, cQ3DVector3 ray[2]) const;
    tEffects StartedEffects() const;

    bool mbInitialized = false;
    bool mbCityClosing = false;
    int32 mAddRefCount = 0;
    uint32 mTickMicroseconds = 0;
    float mTickSeconds = 0.0f;
    // The ticks' time before the simulator's dilation, for the screen events.
    uint32 mScreenTickMicroseconds = 0;
    cJXAutoRefCount<cIVQMWeatherSimulator> mpWeatherSimulator;
    cJXAutoRefCount<nKZRes::cIFileParser> mpFileParser;
    cJXAutoRefCount<cIVQMEffectsParser> mpEffectsParser;
    int32 mZoom = 0;
    int32 mRotation = 0;
    int32 mParticleLODOffset = 0;
    cVQMGlobalEffectParams mGlobalParams;
    cVQMEffectsTickTimer mEffectsTimer;
    std::map<cEffectKey, int32> mKeyBindings;
    cVQMEffectScheduler mScheduler{*this, mKeyBindings, this};
    cVQMEffectFramePass mFramePass;
    cVQMEffectEvents mEvents;
    // The cheat's effects by slot.
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mCheatEffects;
    // A name asked for, in lower case, kept to reuse its storage.
    std::string mNameScratch;
    std::map<uint32, int32> mTriggers;
    cJXAutoRefCount<cIVQMVisualEffect> mpAtmosphericEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpWaterEffect;
    float mTallestBuildingAltitude = 0.0f;
    cJXAutoRefCount<cVQMEffectMaps> mpEffectMaps;
    bool mbShowMaps = false;
    cJXAutoRefCount<cIVQM3DRender> mpRenderer;
    float mCityCentre[2] = {0.0f, 0.0f};
    cVQMEffectsScriptNode mScriptNode;
    std::set<std::string> mUnknownNames;
    std::set<cEffectKey> mUnboundKeys;
};

// The class registry's maker of the manager.
cIHBUnknown* ZADID_CreatecVQMEffectsManager();
