#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Catalog/cVQMAutomataTuningParams.h"
#include "VQMAutomata/Catalog/tExemplarData.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"

#include <list>
#include <memory>
#include <unordered_map>

class cIKZPropertyHolder;
class cIVQMAutomataControllerManager;
class cIVQMAutomataScriptSystem;
class cIVQMTrafficNetworkMap;
class cIVQMAutomataController;
class cIVQMOccupant;
class cIVQMOccupantFilter;
class cIVQMAutomataDebugView;
class cIVQMPathInfoView;
class cIVQMViewInputControl;
class cVQMAutomaton;
class cVQMAutomatonCast;
class cVQMOccupantGroupTemplate;

// The base of every manager of moving agents in the city: it creates
// automata under priorities and a count limit, ticks them every animation
// frame, fades them in and out, shows them with the zoom and the view
// filter, tracks groups, answers queries and saves its automata. The
// class-wide statics (tuning, camera follow, player-drive view, cheats) are
// shared by all managers.
class cVQMAutomataManager : public cIVQMAutomataManager,
                            public cIHBMessageTarget,
                            public cIHBSerializable,
                            public cIHBMessageTarget2
{
public:
    static constexpr uint32 kCLSID = 0x498F9CB5;
    static constexpr uint16 kRecordVersion = 6;

    static constexpr uint32 kTuningExemplarType = 0x6534284A;
    static constexpr uint32 kTuningExemplarGroup = 0xA998D30B;
    static constexpr uint32 kTuningExemplarInstance = 1;
    // What the player-drive control tells its callback target.
    static constexpr uint32 kMsgPlayerDriveCallback = 0x0BB324BD;
    static constexpr uint64 kPlayerDriveInputEnded = 1;

    static constexpr int32 kMaxCountLimit = 5000;
    static constexpr uint8 kPriorityAlways = 255;
    static constexpr uint8 kPrioritySituation = 254;
    // Flag of a creation request that may exceed the soft maximum.
    static constexpr uint32 kCreateBeyondSoftMaximum = 0x80;
    // Automata flags that keep a hidden automaton ticking.
    static constexpr uint32 kTickWhileHiddenFlags = 0x210040;
    // The view is grown by this on every side before automata are judged
    // off screen.
    static constexpr float kVisibleMargin = 64.0f;
    static constexpr float kRemovalOpacity = 0.1f;
    // Squares of the distances the view target must move, per zoom level,
    // before a scroll re-evaluates what is shown.
    static constexpr float kScrollGranularitySquared[5] = {465.6f * 465.6f, 246.4f * 246.4f, 115.2f * 115.2f,
                                                           56.0f * 56.0f, 40.0f * 40.0f};

    // Message server 2 types the manager hears.
    static constexpr uint32 kMsgViewZoomRotationSet = 0xA6B79602;
    static constexpr uint32 kMsgViewScrollSet = 0xA6B79612;
    static constexpr uint32 kMsgViewFilterChanged = 0x06CDB65A;
    static constexpr uint32 kMsgCityInitialised = 0x26D31EC1;
    static constexpr uint32 kMsgCityClosing = 0x26D31EC2;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgConstructionCompletionSet = 0x2977AE2F;
    static constexpr uint32 kMsgEmergencyPause = 0x4A7FB807;
    static constexpr uint32 kMsgControllerRemoved = 0xEA298D50;
    static constexpr uint32 kMsgRenderPropertiesChanged = 0xC9F775BB;
    static constexpr uint32 kMsgScrollBegins = 0xCAD61E00;
    static constexpr uint32 kMsgScrollEnds = 0xEAD61E16;
    static constexpr uint32 kMsgOccupantGroupAdded = 0xEBFF18A3;
    static constexpr uint32 kSubscribedMessages[14] = {kMsgViewZoomRotationSet,
                                                       kMsgViewScrollSet,
                                                       kMsgViewFilterChanged,
                                                       kMsgCityInitialised,
                                                       kMsgCityClosing,
                                                       kMsgOccupantInserted,
                                                       kMsgOccupantRemoved,
                                                       kMsgConstructionCompletionSet,
                                                       kMsgEmergencyPause,
                                                       kMsgControllerRemoved,
                                                       kMsgRenderPropertiesChanged,
                                                       kMsgScrollBegins,
                                                       kMsgScrollEnds,
                                                       kMsgOccupantGroupAdded};
    // Delivered without a subscription.
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgNetworkFlagChanged = 0x89D3E9F3;
    static constexpr uint32 kAnimationTickPriority = 255;

    static cVQMAutomataTuningParams sTuningParams;
    static float sfSimSpeedModifier;
    static bool sbSimSpeedPaused;
    // The managers started and not yet stopped.
    static uint32 snStaticInstanceCount;
    // Camera follow: the followed automaton (one reference), the camera
    // target's velocity in metres per second, the automaton's position and
    // the viewport offsets (bits 1, 2, 4, 8) of the last update.
    static cIVQMAutomaton* spCamFollow;
    static cQ3DVector3 sCamVelocity;
    static cQ3DVector3 sCamFollowLastPosition;
    static uint32 sCamFollowLastRotation;
    static bool sbCameraChanging;
    // The player-drive control while player-drive view is on (one
    // reference), and what makes it: the application, which knows the
    // class. Without a maker entering does nothing; a tool that answers
    // cIVQMPlayerDriveControl is handed the automaton and the target.
    using tPlayerDriveControlMaker = cIVQMViewInputControl* (*)();
    static cIVQMViewInputControl* spPlayerDriveView;
    static tPlayerDriveControlMaker sPlayerDriveControlMaker;
    // The automaton the player-drive control was handed to drive, while
    // player-drive view is on; null when the player is still choosing.
    static cIVQMAutomaton* GetPlayerDrivenAutomaton();
    // The path view of the debugging cheat while it is shown (one
    // reference), and what makes it: the application, which knows the
    // class.
    using tPathInfoViewMaker = cIVQMPathInfoView* (*)();
    static cIVQMPathInfoView* spRoadPathView;
    static tPathInfoViewMaker sPathInfoViewMaker;
    // The automata debug tool while one is installed (one reference): it
    // hears of every automaton removed, and the managers' static shutdown
    // shuts it down.
    static cIVQMAutomataDebugView* spDebugView;
    // Holds the tool, letting go of the one before; null lets it go.
    static void SetDebugView(cIVQMAutomataDebugView* view);

    cVQMAutomataManager();
    cVQMAutomataManager(const cVQMAutomataManager&) = delete;
    cVQMAutomataManager& operator=(const cVQMAutomataManager&) = delete;

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    // cIHBUnknown: 1 answers the window-message target part.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMAutomataManager, in slot order.
    bool Init() override;
    bool Shutdown() override;
    bool Activate(bool active) override;
    bool IsActive() override;
    bool AddAutomaton(cIVQMAutomaton* automaton) override;
    bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) override;
    void Pause() override;
    void Resume() override;
    bool IsPaused() override;
    uint32 GetAutomataCount() override;
    bool IsDrivingMode() override;
    uint8 GetMinZoom() override;
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                    uint8 priority, const cQ3DVector3* direction) override;
    bool GetRandomCreationPoint(uint32 group, const cQ3DVector3& centre, float low, float high,
                                cQ3DVector3& point, uint32 flags, const cQ3DVector3* unused) override;
    cIVQMAutomaton* Dispatch(uint32 group, const tDispatchLocation& from, const tDispatchLocation& to,
                             uint32 flags, uint8 minRouteCells, const cHBPersistResourceKey& key,
                             uint8 priority) override;
    cIVQMAutomaton* Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                             const tDispatchLocation& to, uint32 flags, uint8 minRouteCells) override;
    bool TranslateDispatchLocation(const tDispatchLocation& location, VQMRect<int32>& cells) override;
    bool TranslateDispatchLocation(const tDispatchLocation& location, cQ3DVector3& point) override;
    bool ChaseAutomaton(cIVQMAutomaton* chaser, cIVQMAutomaton* target) override;
    bool ChaseAutomaton(uint32 group, float radius, cIVQMAutomaton* target, bool all) override;
    bool SetMaxCount(int32 count) override;
    bool HandleTuningParametersChanged() override;
    const tExemplarData* ChooseRandomExemplar(uint32 group, uint32 layer, int32 cellX, int32 cellZ) override;
    const tExemplarData* ChooseRandomExemplarByFilter(uint32 group, uint32 layerMask, uint32 mask1,
                                                      uint32 mask2, uint32 mask3) override;
    const tExemplarData* ChooseExemplarByCrimeType(uint32 group, uint32 crimeType, uint32 layer) override;
    const tExemplarDataVector& GetExemplarData() override;
    const tExemplarDataMap& GetExemplarDataMap() override;
    bool CanCreateGroup(uint32 group) const override;
    bool TrackAutomataGroupInstances(uint32 group, bool track) override;
    bool GetInstancesOfGroup(uint32 group, tAutomatonSet& set) override;
    bool ReleaseAutomatonSet(tAutomatonSet& set) override;
    bool SetCameraFollow(cIVQMAutomaton* automaton) override;
    bool IsCameraFollowUpdating() override;
    uint32 GetSourceBuildingCount(uint32 group) override;
    uint32 GetSourceBuildingCountForAutomataGroup(uint32 group) override;

    // The class's further operations, in slot order.
    ~cVQMAutomataManager() override;
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    virtual bool StaticInit();
    virtual bool StaticShutdown();
    // The cheat codes.
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;
    virtual bool IsAutomatonOnscreen(cVQMAutomaton* automaton);
    // The time-of-day multiplier of a population layer from the city's
    // clock; 1.0 without one.
    static float GetClockMultiplier(uint32 layer);
    virtual void PostNotificationMessage(uint32 type, cIVQMAutomaton* automaton, uint32 data2, uint32 data3);
    virtual const tExemplarData* FindExemplarFromModelKey(const cHBPersistResourceKey& key);
    virtual void DestroyAutomata();
    // A new automaton holding the creation reference, not yet added.
    virtual cVQMAutomaton* CreateAutomatonInternal(uint32 group, uint32 flags,
                                                   const cHBPersistResourceKey& key,
                                                   const tExemplarData* entry, uint8 priority);
    // Makes room for an automaton of the priority by fading out the first
    // one below it.
    virtual bool AdjustCountForAutomaton(uint8 priority);
    virtual void HandleViewChanged();
    virtual void HandleViewZoomChanged(int oldZoom, int newZoom);
    virtual void HandleViewFilterChanged(cIVQMOccupantFilter* filter);
    virtual void HandleInsertNetworkOccupant(cIVQMOccupant* occupant);
    virtual void HandleRemoveNetworkOccupant(cIVQMOccupant* occupant);
    virtual void HandleNewBuilding(cIVQMOccupant* building);
    virtual void HandleInsertOccupant(cIVQMOccupant* occupant);
    virtual void HandleRemoveOccupant(cIVQMOccupant* occupant);
    virtual void HandlePostCityInit();
    virtual void HandleRemoveController(cIVQMAutomataController* controller);
    virtual void HandleRenderPropertiesChanged();
    virtual void HandleOccupantGroupChanged(cIVQMAutomaton* automaton);
    virtual void UpdateZoomAndRotation();
    virtual bool AddAutomatonInternal(cVQMAutomaton* automaton);
    virtual bool RemoveAutomatonInternal(cVQMAutomaton* automaton);
    virtual bool DoAnimationTick(uint32 tick, float milliseconds);
    virtual void UpdateCameraFollow(float milliseconds);
    virtual void SeedTrackedBuildingsMap();
    virtual void ScanExemplars();
    virtual void InitExemplarData(tExemplarData& entry, cIKZResExemplar* exemplar);

    // The record after its version; false for a version above 6.
    virtual bool ReadInternal(cIHBIStream& stream, uint16 version);
    // The automaton of the list that collides with the given one, the
    // closest; null when none.
    virtual cVQMAutomaton* GetCollidingAutomaton(cVQMAutomaton* automaton, float margin);
    // Counts again the city's buildings of every counted group.
    virtual void RecountSourceBuildings();

    // Fills the record from the tuning exemplar; nothing without a resource
    // manager or the exemplar.
    static void ReadTuningParameters();
    static void ReadTuningClock(const cIKZPropertyHolder& holder, uint32 property, uint32 layer);
    static void ReadSpawnRecallParameters(const cIKZPropertyHolder& holder, uint32 property,
                                          cVQMAutomataTuningParams::eNetworkType type);
    // The first of the city's vehicle, pedestrian, aircraft and watercraft
    // managers that makes automata of the group; null, logged, when none.
    static cIVQMAutomataManager* GetAutomataManagerForGroup(uint32 group);
    static cIVQMAutomaton* StaticCreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                                 const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                                 uint8 priority);
    // The city view's tool becomes the player-drive control; with an
    // automaton the player drives it and fewer vehicles are made. The target
    // hears kMsgPlayerDriveCallback, data 2 kPlayerDriveInputEnded, when the
    // control's input ends.
    static void EnterPlayerDriveView(cIVQMAutomaton* automaton, cIHBMessageTarget2* target);
    static void ExitPlayerDriveView();
    // Shows the path view with the lane filter (-1: all lanes), or only sets
    // the filter when it is shown.
    static void ShowPathInfoView(int32 laneFilter);
    static void HidePathInfoView();
    // The "NoCSI" cheat: the dispatch vehicle view hides its city
    // situation vehicles' indicators.
    static void HideSituationIndicators();
    // Recomputes the modifier and the paused flag; answers paused.
    static bool CalculateSimSpeedModifier();

    int32 GetMaxCount() const { return mMaxCount; }
    int32 GetSoftMaxCount() const { return mSoftMaxCount; }
    bool IsEmergencyPaused() const { return mbEmergencyPaused; }
    // The listed automata, in list order.
    const std::list<cIVQMAutomaton*>& GetAutomata() const { return mAutomata; }
    // The manager's generator, which creation points and choices draw on.
    cJXRandomSuper& GetRandom() { return mRandom; }

protected:
    using tTrackedGroups = std::unordered_map<uint32, tAutomatonSet>;

    // Every listed automaton is one of these; null for anything else.
    static cVQMAutomaton* AsAutomatonBase(cIVQMAutomaton* automaton);
    // Camera follow ends when its automaton goes.
    static void StopFollowing(cIVQMAutomaton* automaton);
    // The player drives an automaton of a group this manager makes: the
    // manager stays active at any zoom.
    bool DrivesCreatableAutomaton();
    // The script system's template of the group, else the default group's.
    cVQMOccupantGroupTemplate* GroupTemplateOf(uint32 group) const;
    uint8 EffectivePriority(uint32 group, uint8 priority) const;
    // Null when the view shows everything.
    static cJXAutoRefCount<cIVQMOccupantFilter> CurrentViewFilter();
    // Visible unless inactive or hidden by the view's filter.
    bool ShouldShow(cIVQMAutomaton* automaton, cIVQMOccupantFilter* filter) const;
    void ApplyVisibility(cIVQMOccupantFilter* filter);
    void JoinTrackedSets(cIVQMAutomaton* automaton);
    void LeaveTrackedSets(cIVQMAutomaton* automaton);
    void TickAutomaton(cVQMAutomaton* automaton, uint32 tick, float milliseconds);
    void PrefetchComingAutomata(std::list<cIVQMAutomaton*>::const_iterator next,
                                cVQMAutomatonCast& asBase) const;
    void HandleViewScrolled();
    void ShrinkToMaxCount(int32 count);
    void ReleaseAutomataList();
    bool DropsAfterLoad(cIVQMAutomaton* automaton);
    void SubscribeMessages(bool on);
    void TakeCityReferences();
    void ReleaseCityReferences();
    void CountBuildingGroups(cIVQMOccupant* occupant, int32 change);

    // The control keeps the automaton it drives; the manager keeps the one
    // it handed over, one reference, for what depends on the driver.
    static cIVQMAutomaton* spPlayerDriven;
    // Who hears that the player's drive ended, one reference, while the
    // installed tool is no drive control and cannot tell it.
    static cIHBMessageTarget2* spPlayerDriveTarget;

    uint32 mRefCount = 0;
    bool mbLoaded = false;
    float mVisibleRect[4] = {};
    float mPreviousVisibleRect[4] = {};
    bool mbInitialized = false;
    int32 mMaxCount = 0;
    int32 mSoftMaxCount = 0;
    // Each entry holds one reference.
    std::list<cIVQMAutomaton*> mAutomata;
    // The automaton the frame's tick comes to next. A tick may take others
    // off the list at once; taking this one moves it on.
    std::list<cIVQMAutomaton*>::iterator mTickNext = mAutomata.end();
    uint32 mAutomataCount = 0;
    bool mbActive = true;
    bool mbPaused = false;
    cJXRandomSuper mRandom{0xFFFFFFFF};
    // Made anew by each scan, for the exemplar type and default group the
    // subclass has set by then; never null.
    std::unique_ptr<cVQMAutomataExemplarCatalog> mpExemplarCatalog;
    cQ3DVector3 mScrollReference;
    uint8 mMinZoom = 0;
    bool mbEmergencyPaused = false;
    uint32 mExemplarType = 0;
    uint32 mDefaultAutomataGroup = 0;
    uint32 mDefaultClassID = 0;
    bool mbScrolling = false;
    tTrackedGroups mTrackedGroups;
    std::unordered_map<uint32, uint32> mGroupCounts;
    bool mbRecountNeeded = false;
    cJXAutoRefCount<cIVQMTrafficNetworkMap> mpTrafficNetworkMap;
    cJXAutoRefCount<cIVQMAutomataScriptSystem> mpScriptSystem;
    cJXAutoRefCount<cIVQMAutomataControllerManager> mpControllerManager;
};
