#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMAdvisors/Situations/tSituationTrack.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/ilist.h"

#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class cIHBMessage2Standard;
class cJXMessage2Standard;
class cIHBWin;
class cIKZLua;
class cIVQMAdvisor;
class cIVQMDispatchVehicleView;
class cIVQMLotManager;
class cIVQMMyZell;
class cIVQMOccupant;
class cIVQMOccupantFilter;
class cIVQMMyZellAgentSimulator;
template <class T> class cIVQMSimGrid;
class cIVQMVisualEffect;
class cVQMSituationUIImageWinProc;
struct cQ3DVector3;

// The city component that runs the driving missions: it marks the vehicles
// that could play an available mission, runs the one the player accepted
// on every animation tick, pays its outcome and keeps how often each
// mission was won. Main thread only.
class cVQMCitySituationManager
    : public cJXCountedObject<cVQMCitySituationManager, eJXLastRelease::kShutdownThenDelete,
                              cIVQMCitySituationManager, cIHBMessageTarget2, cIHBMessageTarget,
                              cIHBSerializable, cIHBWinProc>
{
public:
    static constexpr uint32 kCLSID = 0x0BB14381;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr uint16 kFirstVersionWithVisibility = 2;

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgSituationEnded = 0x6BB350E4;
    static constexpr uint32 kMsgShowSituationPopup = 0xEBB67EF7;
    static constexpr uint32 kMsgAdviceActivated = 0x8A09FA64;
    static constexpr uint32 kMsgAdviceDeactivated = 0x8A09FA65;
    static constexpr uint32 kMsgFollowEffect = 0xCC0D905F;
    static constexpr uint32 kMsgActivateSituation = 0xAC1045EF;
    static constexpr uint32 kMsgCityInitialised = 0x26D31EC1;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgCheatEntered = 0x230E27AC;
    static constexpr uint32 kMsgPlayerDriveCallback = 0x0BB324BD;
    static constexpr uint32 kMsgFreeDrivePopup = 0x2C16BDE7;
    static constexpr uint32 kMsgSituationState = 0xABBBCA64;
    static constexpr uint32 kMsgTargetIndexChanged = 0xAC083D7D;

    static constexpr uint32 kCheatSituationTrigger = 0x8C4136DB;
    static constexpr uint32 kTickPriority = 255;
    static constexpr int32 kSituationsAdvisorID = 29;
    // An occupant with this property never plays a situation.
    static constexpr uint32 kPropertyNoSituation = 0x029244DB;
    static constexpr uint32 kTimeWarningSound = 0x6C32871F;
    static constexpr float kCountdownMs = 4000.0f;
    static constexpr float kPursuitIntervalMs = 5000.0f;
    static constexpr float kTimeWarningSeconds = 30.0f;
    static constexpr int kNoScriptRef = -2;
    static constexpr int kTrainingSlots = 64;
    static constexpr uint16 kMaxSuccessCount = 65535;
    // Automata flags the situations read and set.
    static constexpr uint32 kAutomatonRemoving = 0x1;
    static constexpr uint32 kAutomatonSelfControlled = 0x2;
    static constexpr uint32 kAutomatonSituationVehicle = 0x4000;
    static constexpr uint32 kAutomatonWrecked = 0x08000000;
    static constexpr uint32 kAutomatonDisabled = 0x10000000;
    static constexpr uint32 kBehaviorCollide = 20;
    static constexpr uint32 kBehaviorChase = 52;
    // How a vehicle made for a situation or as its target is placed.
    static constexpr uint32 kCreationFlags = 0x2010002;
    static constexpr uint8 kCreationPriority = 255;
    // The group that stands for a resident's home.
    static constexpr uint32 kGroupResidentHome = 0x193A;
    static constexpr uint32 kNextTargetSound = 0x2C22D924;
    // The automaton callback's event of a wreck.
    static constexpr uint32 kEventWrecked = 11;
    static constexpr uint32 kNoCountLimit = 0xFFFFFFFF;
    // The network walk of a network coverage covers this many cells or so.
    static constexpr int32 kNetworkWalkMinCells = 8;
    static constexpr int32 kNetworkWalkMaxCells = 50;
    // The spiral fills of one zone coverage walk at most this many cells a
    // city cell, all seeds together: a minimum that no blob reaches would
    // otherwise walk the city once a seed.
    static constexpr uint64 kZoneSearchStepsPerCell = 64;

    // The seven script functions of a running situation, in this order.
    enum eScriptFunction
    {
        kScriptOnSuccess,
        kScriptOnFailure,
        kScriptCheckSuccess,
        kScriptFindTarget,
        kScriptCreateTarget,
        kScriptInit,
        kScriptGetTimeLimit,
        kScriptFunctionCount,
    };

    using tSuccessCounts = std::unordered_map<uint32, uint16>;
    using tSituationTrackList = std::list<tSituationTrack>;

    cVQMCitySituationManager();
    ~cVQMCitySituationManager() override;

    // cIVQMCitySituationManager
    bool Init() override;
    bool Shutdown() override;
    uint16 GetMissionSuccessCount(uint32 guid) override;
    cIVQMCitySituationAdvice* GetActiveSituation() override;
    eSuccessResult GetCurrentStatus() override;
    cIVQMAutomaton* GetActiveAuto() override;
    cIVQMOccupant* GetCurrentTarget() override;
    uint32 GetCurrentTargetIndex() override;
    uint32 GetNumTargets() override;
    uint32 GetNumTargetsRemaining() override;
    float GetCurrentTimeLimitSeconds() override;
    float GetCurrentSituationTime() override;
    float GetCurrentTimeRemainingSeconds() override;
    void GetCurrentTargetName(cIHBString& name) override;
    bool GetSituationAura(float& radius, float& magnitude) override;
    bool GetSituationMoney(int64& amount) override;
    bool IsSituationAvailable(cIVQMOccupant* occupant) override;
    bool IsSituationAvailable(uint32 group) override;
    bool InitiateSituationByGuid(uint32 guid, bool offer, uint32 group) override;
    bool InitiateSituationForOccupant(cIVQMOccupant* occupant, cIVQMCitySituationAdvice* advice) override;
    bool InitiateSituationByAutomataGroup(uint32 group, bool offer, bool joyride) override;
    void StartJoyride(cIVQMAutomaton* automaton, bool countdown, cIHBMessageTarget2* callback) override;
    void TreatAutomatonAsGroup(cIVQMAutomaton* automaton, uint32 group) override;
    void SetMaxCSI(uint8 count) override;
    uint8 GetMaxCSI() override;
    uint32 GetTrackedAutomataCount() override;
    void SetCSIVisible(bool visible) override;
    bool GetCSIVisible() override;
    bool HandleTuningParametersChanged() override;
    bool CountdownIsInProgress() override;
    void ResetTutorials() override;

    // cIHBSerializable: the missions won and whether the indicators show.
    bool Write(cIHBOStream& stream) const override;
    // Versions 0 to 2; a newer one, or a record that does not read whole,
    // leaves the manager as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;
    // cIHBMessageTarget: nothing arrives this way.
    bool DoMessage(cHBMessage& message) override;
    // cIHBWinProc: the procedure of the mission dialog.
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    // The mission dialogs: shown modally, returning when closed.
    void ShowSituationPopup(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton);
    void SetupDialog(cIHBWin* window, cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton);
    bool EndDialog(cIHBWin* window);
    // The free-drive button: the situation goes, the vehicle drives on.
    void HandleJoyride(cIHBWin* window);

    // Starting, running and ending a situation.
    virtual void InitiatePlayerDriveMode(bool on);
    virtual bool InitiateSituation(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton, bool offer);
    virtual void ActivateSituation();
    virtual void DeactivateSituation();
    virtual void EndSituation();

    void DoAnimationTick(float ms);
    // Posts a message of the type with the advice as its object and the
    // automaton as its first pointer datum, either of them null.
    void PostMessageToSelf(uint32 type, cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton);
    // Posts the request that starts the situation, offered or not; false
    // without a message server.
    bool PostActivateSituation(uint32 guid, bool offer);
    void FreeCoverageCells();

    // Outcome.
    void HandleStatusChanged(eSuccessResult result);
    eSuccessResult CheckForSuccess(float ms);
    void HandleSituationSuccess(cIVQMCitySituationAdvice* advice);
    void HandleSituationFailure(cIVQMCitySituationAdvice* advice);
    void HandleSituationCancelled();
    void UpdatePursuit(float ms);
    // Half the city's width when the mission's own is below 16 m.
    static float PursuitRadius(cIVQMCitySituationAdvice* advice);

    // Tracks and indicators.
    void HandleSituationTriggered(cIVQMCitySituationAdvice* advice);
    void HandleSituationUntriggered(cIVQMCitySituationAdvice* advice);
    // With a reference for the caller; null for none.
    cIVQMAutomaton* FindAutomatonForSituation(cIVQMCitySituationAdvice* advice);
    bool GetInstancesOfGroup(const std::vector<uint32>& groups, cIVQMAutomataManager::tAutomatonSet& set);
    bool CanPlayerDrive(cIVQMAutomaton* automaton) const;
    void TrackAutomaton(cIVQMAutomaton* automaton, uint32& indicator, bool on);
    void ClearTrackedAutomata();
    void ClearSituationTrackList();
    void HandleInsertAutomaton(cIVQMAutomaton* automaton);
    void HandleRemoveAutomaton(cIVQMAutomaton* automaton);

    // A new vehicle of the first group that has a source building, near
    // that building; the automata manager keeps it. Null for none.
    cIVQMAutomaton* CreateAutomatonForPlayerDrive(const std::vector<uint32>& groups);
    // Sends at once a message of the type with the advice as its object and
    // the value as its first datum.
    void SendSituationMessage(uint32 type, cIVQMCitySituationAdvice* advice, uint32 value);
    float GetTimeLimitSecondsFromScript();

    // Targets; none of them hands a reference over.
    void GetCurrentTargetGroups(std::vector<uint32>& groups);
    cIVQMOccupant* FindTarget(bool set);
    cIVQMOccupant* FindOccupantByGroup(uint32 group);
    cIVQMOccupant* CreateTarget(bool set);
    cIVQMOccupant* CallTargetScriptFunction(int functionRef, const std::vector<uint32>& groups);
    // One of the list's occupants, drawn at random; null for an empty list.
    cIVQMOccupant* ChooseRandomOccupant(ilist<cIVQMOccupant*>& list);
    // Metres to the target from the automaton, or from the active position;
    // FLT_MAX when there is nothing to measure.
    float GetDistanceToTarget(bool fromAutomaton);
    bool GetActivePosition(cQ3DVector3& position);

    // Coverage cells: a city cell, hashed as z × 65536 + x.
    using tCell = cIVQMCitySituationAdvice::tCell;
    struct tCellHash
    {
        size_t operator()(const tCell& cell) const { return size_t(cell.z) * 65536 + cell.x; }
    };
    using tCellSet = std::unordered_set<tCell, tCellHash>;
    bool InitCoverageCells();
    void AddCellsToCoverage(const VQMRect<int>& rect, uint32 count, uint32 minimum);
    // Walks the network on from the cell one step in the direction (0 -x,
    // 1 -z, 2 +x, 3 +z) and on from there, while the budget lasts.
    void WalkCoverageNetwork(tCell cell, uint8 direction, uint32 networkFlags, uint32& budget);
    // What a zone fill collects: the cells, and how many it counted, which
    // the water fill counts by visits.
    struct tZoneFill
    {
        int32 zone = 0;
        uint32 maximum = 0;
        int cellsX = 0;
        int cellsZ = 0;
        cIVQMSimGrid<signed char>* zoneGrid = nullptr;
        tCellSet blob;
        uint32 count = 0;
        // The cells the spiral fills may still walk, all seeds together.
        uint64 spiralSteps = 0;
    };
    // The navigable water of the zone reached from the cell, until the
    // count reaches the maximum.
    void FloodFillWaterZone(tCell seed, tZoneFill& fill) const;
    bool FloodFillIsGoodCell(const tCell& cell, const tZoneFill& fill) const;
    void UpdateCoverageTarget();
    bool FindClosestTargetCell(const tCell& from, tCell& out) const;
    const tCellSet& GetRemainingCells() const { return mRemainingCells; }
    uint32 GetCoveredCount() const { return mCoveredCount; }

    // Scripts.
    void InitScriptRefs(cIVQMCitySituationAdvice* advice);
    void CallScriptFunction(int tableRef, int functionRef);
    void RetireSituation(cIVQMCitySituationAdvice* advice);
    // The advisor whose advices are the situations; null without one.
    static cIVQMAdvisor* situations_advisor();

    const tSuccessCounts& GetSuccessCounts() const { return mSuccessCounts; }
    const tSituationTrackList& GetSituationTracks() const { return mSituationTracks; }
    bool WasLoadedFromSave() const { return mbLoadedFromSave; }
    float GetEndDelay() const { return mEndDelay; }
    int GetScriptRef(eScriptFunction function) const { return mScriptRefs[function]; }

protected:
    using tTrackedSet = cIVQMAutomataManager::tAutomatonSet;

    void subscribe(bool on);
    void register_cheat(bool on);
    // The "sitmgr" node with the script commands.
    void add_registry_entries();
    void remove_registry_entries();
    // The preferences' training missions enter the counts with 1; replace
    // false keeps a count already held.
    void enter_training_missions(bool replace);
    void on_cheat(cIHBMessage2Standard& message);
    void on_automaton_callback(cIHBMessage2Standard& message);
    void on_occupant_inserted(cIVQMOccupant* occupant);
    void on_occupant_removed(cIVQMOccupant* occupant);
    void on_city_initialised();
    void on_follow_effect(cIHBUnknown* object);
    void show_popup(cIVQMCitySituationAdvice* advice, cIVQMAutomaton* automaton);
    void HandleAutomatonMoved(cIVQMAutomaton* automaton);
    void HandleAutomatonDisabled(cIVQMAutomaton* automaton);
    // The tick's share before the situation is judged; true when busy.
    bool run_countdown(float ms);
    bool run_end_delay(float ms);
    void start_countdown();
    // The named effect, or null without one or without an effects manager.
    static cJXAutoRefCount<cIVQMVisualEffect> create_effect(const char* name);
    void give_time_warning();
    // Reward or penalty effect, aura and money at the position.
    eSuccessResult check_condition(float ms);
    // The script's own check; the result as it was when it gives no status.
    eSuccessResult check_script(eSuccessResult result);
    void activate_resident_context();
    void apply_outcome(const cQ3DVector3& position, bool success, cIVQMCitySituationAdvice* advice);
    void count_success(cIVQMCitySituationAdvice* advice);
    void note_training_mission(cIVQMCitySituationAdvice* advice);
    bool is_active_occupant(cIVQMOccupant* occupant) const;
    tSituationTrack* find_track(cIVQMCitySituationAdvice* advice);
    bool is_tracked(cIVQMAutomaton* automaton) const;
    cIVQMDispatchVehicleView* vehicle_view() const;
    void release_set(tTrackedSet& set);
    // A message of the type with the advice, if any, as its object.
    static cJXAutoRefCount<cJXMessage2Standard> situation_message(uint32 type,
                                                                  cIVQMCitySituationAdvice* advice);
    static cQ3DVector3 position_of(cIVQMOccupant& occupant);
    // Offers or starts the situation on the first drivable vehicle of the
    // groups; true when one took it.
    bool start_with_existing(cIVQMCitySituationAdvice* advice, const std::vector<uint32>& groups, bool offer);
    cJXAutoRefCount<cIVQMAutomaton> first_drivable(const std::vector<uint32>& groups);
    // The script functions and the first target; true when the situation
    // can be played.
    bool bind_situation(cIVQMCitySituationAdvice& advice);
    void start_pursuit_generator();
    cIVQMOccupant* find_target_by_condition(const std::vector<uint32>& groups, const cQ3DVector3& centre);
    std::optional<VQMRect<int>> target_lot_rect();
    cIVQMOccupant* way_out_of_city();
    cIVQMOccupant* find_automaton_target(const std::vector<uint32>& groups, const cQ3DVector3& centre,
                                         float minSq, float maxSq);
    cIVQMOccupant* find_occupant_target(const std::vector<uint32>& groups, const cQ3DVector3& centre,
                                        float minSq, float maxD);
    cIVQMOccupant* create_automaton_target(const std::vector<uint32>& groups);
    // A random occupant of the box that the filter passes; null for none.
    cIVQMOccupant* random_occupant_in_box(const float* min, const float* max, cIVQMOccupantFilter* filter,
                                          uint32 maxCount);
    void clear_target();
    void point_arrow_at_target();
    void register_target();
    void mark_target_lot();
    void collect_coverage_cells(uint32 type);
    void collect_rect_cells(const cIVQMCitySituationAdvice::tCellRect& rect);
    void collect_listed_cells(const cIVQMCitySituationAdvice::tCells& cells);
    void InitLotCoverageCells();
    void InitNetworkCoverageCells();
    void InitZoneCoverageCells();
    // The cells about the seed that a zone, or land without network, spreads
    // over: a spiral that stops short at every cell that does not belong.
    void SpiralFillZone(tCell seed, tZoneFill& fill, bool withoutNetwork) const;
    bool zone_cell_belongs(int x, int z, const tZoneFill& fill, bool withoutNetwork) const;
    // The cells from the position less the distance to the position plus it
    // that lie in the city; none (x2 < x1 or z2 < z1) beside it.
    static VQMRect<int> cells_around(const cQ3DVector3& position, float distance);
    static bool is_city_cell(int64 x, int64 z);
    void add_cell(int x, int z);
    void mark_coverage_cells(uint32 type);
    void cover_cell(const tCell& cell);
    // The named decal over the cell, started; null without one.
    static cJXAutoRefCount<cIVQMVisualEffect> start_cell_marker(const char* name, const tCell& cell);
    void flash_target_indicator(float distance);
    float distance_to_lot(const cQ3DVector3& from, const cQ3DVector3& to);

    // The target and success-check parts; their own bodies come with the
    // targets, coverage and checks.
    eSuccessResult HandleTargetRemoved();
    bool ChooseNextTarget();
    cIVQMAutomaton* GetTargetAsAutomaton();
    void SetTarget(cIVQMOccupant* target);
    eSuccessResult CheckEvadeList(float ms);
    eSuccessResult CheckCellCoverage(float ms);
    eSuccessResult CheckEscapeCity(float ms);
    eSuccessResult CheckReachTarget(float ms);
    void SetActiveAutomaton(cIVQMAutomaton* automaton);
    void HideMissionStatusPanel();
    void EndDialog();
    void close_or_end(cIHBWin* window);

    // What a mission dialog says and shows.
    struct tDialogText
    {
        std::string title;
        std::string body;
        int32 mood;
        uint32 image;
    };
    static constexpr int32 kDialogMoodWithoutText = 3;
    tDialogText compose_dialog_text(cIVQMCitySituationAdvice* advice);
    // The separator and the aura and money lines when either counts, under
    // the reward heading when asked.
    void append_rewards(std::string& body, bool heading);
    void append_reward_unlock(tDialogText& text, cIVQMCitySituationAdvice& advice);

    bool mbInitialised = false;
    cJXAutoRefCount<cIKZLua> mpLua;
    cJXRandom mRandom;
    bool mbCSIVisible = true;
    bool mbLoadedFromSave = false;
    cJXAutoRefCount<cIVQMCitySituationAdvice> mpActiveSituation;
    std::vector<cJXAutoRefCount<cIVQMAutomataManager>> mAutomataManagers;
    tSituationTrackList mSituationTracks;
    tTrackedSet mTrackedAutomata;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMMyZellAgentSimulator> mpAgentSimulator;
    cJXAutoRefCount<cIVQMDispatchVehicleView> mpVehicleView;
    tSuccessCounts mSuccessCounts;
    eSuccessResult mStatus = kResultNone;
    cJXAutoRefCount<cIVQMAutomaton> mpActiveAutomaton;
    cJXAutoRefCount<cIVQMOccupant> mpCurrentTarget;
    uint32 mNumTargets = 0;
    uint32 mCurrentTargetIndex = 0;
    bool mbTargetCreated = false;
    uint32 mTargetIndicator = 0;
    cJXAutoRefCount<cIVQMVisualEffect> mpTargetArrow;
    cJXAutoRefCount<cIVQMVisualEffect> mpTargetLotMarker;
    // Every occupant made the target during the situation.
    std::unordered_map<cIVQMOccupant*, cJXAutoRefCount<cIVQMOccupant>> mUsedTargets;
    float mPursuitTimerMs = 0.0f;
    float mEndDelay = 0.0f;
    float mSituationTime = 0.0f;
    float mCountdownMs = 0.0f;
    float mTimeLimit = 0.0f;
    bool mbCountdownPending = false;
    bool mbTimeWarningGiven = false;
    cJXAutoRefCount<cIVQMVisualEffect> mpFollowedEffect;
    cJXAutoRefCount<cIVQMVisualEffect> mpCountdownEffect;
    int mScriptRefs[kScriptFunctionCount];
    tCellSet mRemainingCells;
    std::unordered_map<tCell, cJXAutoRefCount<cIVQMVisualEffect>, tCellHash> mCellMarkers;
    uint32 mCoveredCount = 0;
    uint32 mTotalCells = 0;
    tCell mCoverageCentre;
    float mReachDwellMs = 0.0f;
    float mEvadeMs = 0.0f;
    cJXAutoRefCount<cIVQMMyZell> mpResident;
    uint32 mResidentSlot = 0;
    cJXAutoRefCount<cIHBWin> mpDialog;
    cJXAutoRefCount<cVQMSituationUIImageWinProc> mpDialogImage;
};

cIHBUnknown* ZADID_CreatecVQMCitySituationManager();
uint32 ZADID_cVQMCitySituationManagerCLSID();
