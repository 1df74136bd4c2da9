#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/cVQMControllerGrid.h"
#include "VQMAutomata/Controllers/tControllerQInfo.h"
#include "VQMAutomata/Controllers/tControllerTime.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"

#include <list>
#include <unordered_map>
#include <vector>

class cIHBMessage2Standard;
class cVQMOccupantGroupTemplate;

// The city's automata controllers: it makes the controllers of every
// inserted occupant from its groups' templates, keeps them per occupant and
// in a coarse grid, advances the controllers' time from the 24-hour clock,
// ticks and expires them, answers lookups and attraction, keeps the queue
// points beside lots and saves all of it with the city.
class cVQMAutomataControllerManager : public cIVQMAutomataControllerManager,
                                      public cIHBMessageTarget,
                                      public cIHBMessageTarget2,
                                      public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0xCA14CA03;
    static constexpr uint16 kRecordVersion = 1;
    static constexpr uint32 kAnimationTickPriority = 192;
    static constexpr uint32 kCheatControllers = 0xABA2B5BB;
    // Occupants of placement previews get no controllers.
    static constexpr uint32 kPropPreview = 0x029244DB;
    static constexpr uint32 kPropOccupantGroups = 0xAA1DD396;

    // Message server 2 types the manager hears.
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgCityInitialised = 0x26D31EC1;
    static constexpr uint32 kMsgNetworkFlagChanged = 0x89D3E9F3;
    static constexpr uint32 kMsgHourChanged = 0x44778230;
    static constexpr uint32 kMsgSourceDataChanged = 0xAA1D07F3;
    static constexpr uint32 kMsgViewZoomRotationSet = 0xA6B79602;
    static constexpr uint32 kMsgViewScrollSet = 0xA6B79612;
    static constexpr uint32 kMsgEffectTriggerChanged = 0xAA375FE8;
    static constexpr uint32 kMsgScrollBegins = 0xCAD61E00;
    static constexpr uint32 kMsgScrollEnds = 0xEAD61E16;
    static constexpr uint32 kMsgOccupantGroupAdded = 0xEBFF18A3;
    static constexpr uint32 kSubscribedMessages[12] = {
        kMsgOccupantInserted,     kMsgOccupantRemoved,   kMsgCityInitialised,     kMsgNetworkFlagChanged,
        kMsgHourChanged,          kMsgSourceDataChanged, kMsgViewZoomRotationSet, kMsgViewScrollSet,
        kMsgEffectTriggerChanged, kMsgScrollBegins,      kMsgScrollEnds,          kMsgOccupantGroupAdded};
    // Delivered without a subscription.
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    // Sent before a controller goes, so automata drop what they hold of it.
    static constexpr uint32 kMsgControllerRemoved = 0xEA298D50;
    // Squares of the distances the view target must move, per zoom level,
    // before a scroll re-evaluates what is on screen.
    static constexpr float kScrollGranularitySquared[5] = {532.8f * 532.8f, 278.4f * 278.4f, 155.2f * 155.2f,
                                                           88.0f * 88.0f, 52.8f * 52.8f};

    using tControllers = std::list<cIVQMAutomataController*>;
    // Each controller and each non-null occupant key holds one reference.
    using tControllerMap = std::unordered_map<cIVQMOccupant*, tControllers>;
    // Each key holds one reference.
    using tQueuePointMap = std::unordered_map<cIVQMOccupant*, tControllerQInfo>;

    cVQMAutomataControllerManager();
    ~cVQMAutomataControllerManager() override;
    cVQMAutomataControllerManager(const cVQMAutomataControllerManager&) = delete;
    cVQMAutomataControllerManager& operator=(const cVQMAutomataControllerManager&) = delete;

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    // cIHBUnknown: 1 answers the serializable part.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMAutomataControllerManager, in slot order.
    bool Init() override;
    bool Shutdown() override;
    cIVQMAutomataController* AddControllerFromTemplateName(cIVQMOccupant* occupant, const cJXString& name,
                                                           const float* position) override;
    cIVQMAutomataController* AddControllerFromTemplate(cIVQMOccupant* occupant,
                                                       const tControllerTemplate* controllerTemplate,
                                                       const float* position) override;
    bool RemoveController(cIVQMOccupant* occupant, const cJXString& name) override;
    bool RemoveController(cIVQMAutomataController* controller) override;
    bool AddControllersFromOccupantGroup(const cJXString& groupName, cIVQMOccupant* occupant,
                                         const float* position) override;
    bool AddControllersFromOccupantGroup(uint32 groupID, cIVQMOccupant* occupant,
                                         const float* position) override;
    bool RemoveControllersFromOccupantGroup(const cJXString& groupName, cIVQMOccupant* occupant) override;
    bool RemoveControllersFromOccupantGroup(uint32 groupID, cIVQMOccupant* occupant) override;
    bool AddControllers(cIVQMOccupant* occupant) override;
    bool RemoveControllers(cIVQMOccupant* occupant) override;
    bool MoveControllers(cIVQMOccupant* occupant) override;
    bool MoveController(cIVQMAutomataController* controller) override;
    cIVQMAutomataController* GetController(cIVQMOccupant* occupant, const cJXString& name) override;
    cIVQMAutomataController* GetController(cIVQMOccupant* occupant,
                                           const tControllerTemplate* controllerTemplate) override;
    cIVQMAutomataController* GetController(const float* position, const cJXString& name,
                                           float radius) override;
    bool GetRelevantControllersByWorldPos(float x, float z, uint32 controllerType,
                                          tControllerList& controllers) override;
    void ReleaseControllerList(tControllerList& controllers) override;
    cIVQMAutomataController* GetCompositeAttractionEffect(cIVQMOccupant* occupant, cQ3DVector3& direction,
                                                          float& distance, float& strength) override;
    float GetCompositeAttractionCommotion(cIVQMOccupant* networkOccupant) override;
    void GetControllerTime(tControllerTime& time) override;

    // cIHBSerializable.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    // The subscribed messages, the animation tick and automaton callbacks.
    bool DoMessage(cIHBMessage2* message) override;
    // The "Controllers" cheat: "off" stops the controllers, "on" starts them.
    bool DoMessage(cHBMessage& message) override;

    // The occupant's queue point; with create, made (and placed) when
    // missing, else null when missing.
    tControllerQInfo* GetControllerQInfo(cIVQMOccupant* occupant, bool create);
    // Links every controller read from a saved record to its template by
    // name; those whose template no script defines are dropped.
    void HandlePostCityInit();
    void HandleViewChanged();
    // Re-grids the controllers that are active.
    void UpdateControllers();
    void DoAnimationTick(uint32 tick, float milliseconds);
    void SendControllerMessage(uint32 type, cIVQMAutomataController* controller);
    void ClearControllers();
    void ClearControllerQInfo();

    bool IsEnabled() const { return mbEnabled; }
    const tControllerMap& GetControllers() const { return mControllers; }
    const tQueuePointMap& GetQueuePoints() const { return mQueuePoints; }
    const cVQMControllerGrid& GetGrid() const { return mGrid; }
    // The time at the last tick.
    const tControllerTime& GetPreviousControllerTime() const { return mPreviousTime; }

private:
    // Creation.
    bool IsRefusedByLot(cIVQMOccupant* occupant, const tControllerTemplate& controllerTemplate) const;
    bool IsRefusedByExclusiveRadius(cIVQMOccupant* occupant, const tControllerTemplate& controllerTemplate,
                                    const float* position);
    cIVQMAutomataController* CreateController(const tControllerTemplate& controllerTemplate) const;
    void PlaceController(cIVQMAutomataController* controller, cIVQMOccupant* occupant,
                         const tControllerTemplate* controllerTemplate, const float* position);
    tControllers& EntryOf(cIVQMOccupant* occupant);
    bool AddControllersOfGroup(const cVQMOccupantGroupTemplate* group, cIVQMOccupant* occupant,
                               const float* position);
    void HandleOccupantGroupAdded(cIVQMOccupant* occupant, uint32 groupID);
    // Removal.
    void DestroyController(cIVQMAutomataController* controller);
    template <typename Predicate>
    bool RemoveControllersWhere(tControllerMap::iterator entry, Predicate&& matches);
    void EraseEntry(tControllerMap::iterator entry);
    void EraseQueuePoint(cIVQMOccupant* occupant);
    bool RemoveControllersOfGroup(const cVQMOccupantGroupTemplate* group, cIVQMOccupant* occupant);
    void InvalidateQueuePoints();
    void HandleRemoveOccupant(cIVQMOccupant* occupant);
    // Time.
    tControllerTime ElapsedSincePreviousTick() const;
    void AdvanceFromClock();
    void HandleHourChanged();
    bool AutomataManagersActive() const;
    void TickControllers(uint32 tick, float milliseconds, const tControllerTime& elapsed);
    // Messages and life cycle.
    void SubscribeMessages(bool on);
    void RegisterCheat(bool on);
    void HandleViewScrolled();
    // Every controller, one reference each, so that controllers may come
    // and go while the caller visits them.
    std::vector<cJXAutoRefCount<cIVQMAutomataController>> SnapshotControllers() const;
    static bool IsPreview(cIVQMOccupant* occupant);
    // The manager's diagnostics go to the debug log.
    static void LogDiagnostic(const char* message);
    // Record.
    bool ReadInternal(cIHBIStream& stream);

    bool mbInitialized = false;
    bool mbLoaded = false;
    uint32 mRefCount = 0;
    cJXAutoRefCount<cIVQM24HourClock> mpClock;
    cVQMControllerGrid mGrid;
    tControllerTime mControllerTime;
    tControllerTime mPreviousTime;
    cJXAutoRefCount<cIVQMAutomataScriptSystem> mpScriptSystem;
    cQ3DVector3 mScrollReference;
    bool mbScrolling = false;
    bool mbEnabled = true;
    tControllerMap mControllers;
    tQueuePointMap mQueuePoints;
    // Draws whether an added occupant group brings its controllers.
    cJXRandomSuper mRandom{0xFFFFFFFF};
};
