#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cIVQMMyZellBalloonAdvice.h"
#include "VQMAdvisors/Residents/cIVQMMyZellClass.h"
#include "VQMAdvisors/Residents/tMyZellRecord.h"
#include "VQMAdvisors/Residents/tMyZellTuning.h"
#include "VQMAdvisors/System/cVQMAdvisor.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

#include <list>
#include <map>
#include <vector>

class cIKZLua;
class cIVQMAutomaton;
class cIVQMLot;
class cIVQMOccupant;
class cIVQMRegionalCity;
class cIHBMessage2;
class cIVQMViewInputControl;
class cVQMMyZellBalloonWinProc;
class cVQMMyZellDispatch;
class cVQMViewInputControl;
namespace nsMyZellVariables
{
class cTableWriter;
}

// A resident character: an advisor whose scripts read a table of the
// resident's life (the global "myzell" while it is active), and who lives,
// works and travels in the city through its dispatch.
class cVQMMyZell : public cVQMAdvisor, public cIVQMMyZell, public cIVQMMyZellClass
{
public:
    static constexpr uint32 kCLSID = 0x4A1DBBBF;
    // Answers the class's own operations (`cIVQMMyZellClass`).
    static constexpr uint32 kIID = cIVQMMyZellClass::kIID;
    // The player's residents changed.
    static constexpr uint32 kMsgResidentsChanged = 0xAA25827C;
    // One resident changed: posted with the resident.
    static constexpr uint32 kMsgResidentChanged = 0x4BC42C48;
    // A resident moved in: the home, whether male, the wealth.
    static constexpr uint32 kMsgMovedIn = 0xEA3ADA33;

    // The resident texts.
    static constexpr uint32 kTextGroup = 0xEA231E96;
    static constexpr uint32 kUnemployedText = 0xAA665D3E;
    static constexpr uint32 kRetiredText = 0x0A665D4C;
    // Plus the generation, for generations 2 to 10.
    static constexpr uint32 kGenerationTextBase = 0x6A56248E;
    static constexpr uint16 kLastNamedGeneration = 10;
    static constexpr uint32 kQuotientTextGroup = 0xEA5524EB;
    static constexpr uint32 kAdviceTextGroup = 0x6A231EAA;

    // The models a resident has before the player picks others.
    static constexpr cHBPersistResourceKey kDefaultCarExemplarKey{0x6534284A, 0x096E6739, 0x10E70000};
    static constexpr cHBPersistResourceKey kDefaultPedExemplarKey{0x6534284A, 0xC96E6806, 0xAC0C8DAD};
    static constexpr uint32 kModelKeyProperty = 0x09C80416;
    static constexpr uint32 kButtonBitmapProperty = 0xEBFC5E5E;
    // The walkers a random walking model is drawn from.
    static constexpr uint32 kRandomWalkerGroup = 0x4149;

    // The dispatch's model types.
    static constexpr int32 kModelCar = 0;
    static constexpr int32 kModelPedestrian = 1;
    static constexpr int32 kModelWalking = 2;

    // Data 1 names the advisor whose tool goes, 0 any resident's.
    static constexpr uint32 kMsgRemoveTool = 0xAB6F3E2D;
    static constexpr uint32 kMsgRemoveToolToo = 0x4B6F3EBF;
    static constexpr uint32 kMsgOpenDispatchTool = 0x0BB04126;

    // The tool residents last put on the city view, shared by all.
    static inline cIVQMViewInputControl* mspViewInputControl = nullptr;

    cVQMMyZell();
    cVQMMyZell(const cVQMMyZell&) = delete;
    cVQMMyZell& operator=(const cVQMMyZell&) = delete;
    ~cVQMMyZell() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // The advisor's operations the resident replaces.
    bool Init(int32 tableIndex) override;
    bool Shutdown() override;
    cIHBString& GetPersonalName() override;
    bool CommandWouldTrigger(uint32 commandID) override;
    bool DoMessage(cIHBMessage2* message) override;
    // The resident's record, then the advisor's.
    bool Write(cIHBOStream& stream) const override;
    // Versions up to 17; a refused record leaves the resident as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    void simulate_day() override;
    void simulate_day_events() override;
    void simulate_month() override;

    // cIVQMMyZell
    cIVQMAdvisor* AsAdvisor() override;
    void MoveIn(uint8 slot, const cIHBString& name, bool male, uint8 sign, const cIHBString& bio,
                uint32 bitmapID, const cIHBString& bitmapFile) override;
    bool FindNewResidence() override;
    bool ChangeResidence(cIVQMBuildingOccupant* building) override;
    bool TestForResidence(cIVQMBuildingOccupant* building, bool checkSuitable, bool sameWealth) override;
    bool ChangeJob(cIVQMBuildingOccupant* building) override;
    bool DeleteFromGame() override;
    uint8 GetSlot() override;
    cIVQMBuildingOccupant* GetResidence() override;
    cIVQMBuildingOccupant* GetJob() override;
    void SetResidence(cIVQMBuildingOccupant* building) override;
    bool GetLocation(float out[3]) override;
    cHBPersistResourceKey GetVehicleKey() override;
    uint8 GetSign() override;
    uint8 GetAge() override;
    bool IsMale() override;
    int32 GetWealth() override;
    bool IsActive() override;
    const cIHBString& GetBio() override;
    uint32 GetBitmapID() override;
    const cIHBString& GetBitmapFile() override;
    bool GetBitmapBuffer(cIHBBuffer** out) override;
    const cIHBString& GetHomeName() override;
    const cIHBString& GetJobName() override;
    const cIHBString& GetJobTitle() override;
    bool GetEQAsText(cIHBString& out) override;
    bool GetHQAsText(cIHBString& out) override;
    void Find() override;
    void ShowResidence() override;
    void HideResidence() override;
    void ShowLocation() override;
    void HideLocation() override;
    void SetPylonVisibility(bool visible) override;
    void UpdateResidence() override;
    void LeaveForWork() override;
    void ReturnHome() override;
    void AnnounceMoveIn() override;
    void DoScriptCommand(int32 command) override;
    void DoBuildingAdded(cIVQMBuildingOccupant* building) override;
    void DoBuildingChanged(cIVQMBuildingOccupant* building) override;
    void DoBuildingRemoved(cIVQMBuildingOccupant* building, uint32 cause) override;
    void DoFireAdded(float x, float z) override;
    void DoPipeBurst(float x, float z) override;
    void DoTornado(float x, float z) override;
    void DoDisaster(uint32 type, int32 cellX, int32 cellZ) override;
    void DoNeighborConnectionRemoved(int32 tileX, int32 tileZ) override;
    uint32 DistanceToClosest(uint32 group) override;
    uint32 DistanceToClosestSpecial(uint32 buildingType) override;
    float LocalSchoolGrade(uint32 group) override;
    float LocalHospitalGrade(uint32 group) override;
    void PlayNightSound() override;
    bool GetCurrentScreenLocationXY(int32* x, int32* y) override;
    void GetJobTitle(cIVQMBuildingOccupant* building, cIHBString& out) override;
    bool RequestToPlaySound() override;
    bool SetCar(const cIKZResExemplar* exemplar) override;
    bool SetPedestrian(const cIKZResExemplar* exemplar) override;
    int32 GetModelButtonBitmapID(bool pedestrian) override;
    cIVQMMyZellBalloonAdvice* GetNextBalloonAdvice() override;
    cIVQMMyZellBalloonAdvice* GetNextBalloonEventAdvice() override;
    cIVQMMyZellBalloonAdvice* GetCurrentBalloonAdvice() override;
    cIVQMMyZellBalloonAdvice* GetCurrentBalloonEventAdvice() override;
    bool CanZorvanit() override;
    bool EnterZorvanit() override;
    bool ExitZorvanit() override;
    bool CreateDispatchTool() override;
    bool ActivateLuaContext() override;

    // cIVQMMyZellClass
    cIVQMMyZell* AsMyZell() override;
    bool CreateMoveInTool() override;
    bool CreateChangeHouseTool() override;
    bool CreateChangeJobTool() override;
    cIVQMPylonOccupant* DispatchToolBegin() override;
    void DispatchToolEnd() override;
    void DispatchToolLockPylon(bool locked) override;
    bool DispatchToolIsPylonLocked() override;
    cIVQMPylonOccupant* DispatchToolGetPylon() override;
    void DispatchToolSetFollowCamera(bool follow) override;
    bool DispatchToolCanDispatch(float x, float z) override;
    // The dispatch's tracking handle, or the one copied last without one.
    virtual int32 get_track_handle();

    // Not counted; null only between a version 11 record and Init.
    cVQMMyZellDispatch* GetDispatch() const { return mRecord.dispatch; }
    int32 GetState() const { return mRecord.state; }
    uint16 GetGeneration() const { return mRecord.generation; }
    const tMyZellTuning& GetTuning() const { return mTuning; }
    int32 GetLocalAreaSize() const { return mLocalAreaSize; }
    int32 GetLastTripUpdateDay() const { return mLastTripUpdateDay; }
    int32 GetScriptTableRef() const { return mScriptTableRef; }
    cIVQMLot* GetHomeLot() const { return mHomeLot; }
    cIVQMRegionalCity* GetJobCity() const { return mJobCity; }
    const cHBPersistResourceKey& GetCarModelKey() const { return mRecord.carModelKey; }
    const cHBPersistResourceKey& GetPedestrianModelKey() const { return mRecord.pedestrianModelKey; }
    const cHBPersistResourceKey& GetWalkingModelKey() const { return mWalkingModelKey; }

    // Takes the shared tool off the city view when it is still the view's
    // tool there, and lets go of it.
    static void CancelViewInput();
    // The tool becomes the shared one, the previous one let go of.
    static void ShareViewInput(cIVQMViewInputControl* tool);
    // The messages that open or remove the residents' tool; false for others.
    void open_dispatch_tool();
    // The pylon is locked and the occupant is its place or what stands there.
    bool is_pylon_location(const cIVQMOccupant* occupant) const;

    // A portrait file name taken from outside is used only when it names one
    // file of the resident folder itself.
    static bool IsPlainFileName(const cIHBString& name);

protected:
    // Makes the script table of the resident's values.
    bool CreateLuaTable();
    // The resident's script table, made on first use; false without one.
    bool HasScriptTable();
    // The registry's "myzells" node and the resident's values under it.
    void add_registry_entries();
    void remove_registry_entries();
    // The advices' progress starts again; the personal name stays.
    void reset_advisor_state();
    void init_balloons();
    void init_from_tuning();
    // What a resident read from a saved city settles once every object is read.
    void restore_saved_life();
    void make_dispatch();
    void release_dispatch();
    void release_pylon();
    // Holds the lot of the residence, or none.
    void update_home_lot();
    // The random walker's model, removed again at once.
    cHBPersistResourceKey random_walking_key() const;
    void set_dispatch_model(int32 type, const cHBPersistResourceKey& key);
    // The name texts of Init.
    void load_name_texts();
    const cIHBString& job_text(const cJXAutoRefCount<cJXString>& cached) const;
    // The portrait file in the resident folder, empty with an image instance.
    cJXString portrait_path() const;
    // A started tool goes on top of the city view and becomes the shared one.
    bool share_new_tool(cIVQMViewInputControl* tool);
    // A started dispatch tool for this resident, or null.
    cJXAutoRefCount<cVQMViewInputControl> make_dispatch_tool();
    // Orders a trip to the pylon's place unless the resident goes there.
    void send_to_pylon(cVQMMyZellDispatch& dispatch, cIVQMPylonOccupant& pylon);
    // The position Find sends the camera to; false when it shows a dialog.
    bool find_target(float position[3]);
    void make_residence_callout();
    void release_residence_callout();

    // The resident's life: home, job, commute and the script commands.
    bool MoveOut();
    bool FindNewJob();
    void QuitJob();
    void FailCommute();
    bool CheckCommute();
    bool DispatchCommute();
    void PickIdleOffset();
    void Spawn();
    void IncreaseWealth();
    void Die();
    void LeaveCity();
    // What the dispatch reports, by its notification code.
    void on_dispatch_notice(uint32 code, uint32 oldValue, uint32 newValue);
    void take_job();
    void arrived();
    void send_residents_changed();
    // One resident changed: posted with the resident.
    void post_resident_changed();
    // The pylon's part of a route's end: the timer restarts and a pylon
    // headed for gets the dispatch state.
    void pylon_route_ended(int32 dispatchState, bool announce);
    bool destination_is_pylon() const;
    // The script table's variables.
    void UpdateVariables();
    void UpdateQuickVariables();
    void UpdateTripVariables(int32 newState, int32 oldState, int32 newFlags, int32 oldFlags, bool force);
    void write_trip_state(int32 newState);
    void write_trip_flags(uint32 newFlags, uint32 oldFlags);
    void write_trip_location(bool force);
    // The lots of the area; the landmark is the first met from the list's
    // front, or from its back.
    void write_local_area(int32 x1, int32 z1, int32 x2, int32 z2, bool fromBack = false);
    void write_nearby_disasters(int32 x1, int32 z1, int32 x2, int32 z2);
    void set_destination_subject(cIVQMOccupant* object);
    int32 congestion_at(float x, float z) const;
    void write_trip_environment(float x, float z);
    void write_home_services(nsMyZellVariables::cTableWriter& table);
    void write_job_texts(nsMyZellVariables::cTableWriter& table);
    // Grows the unemployed days of a resident at home that finds no work.
    void count_unemployed_day();
    // The six-month EQ and HQ deltas.
    void step_histories();
    // The nearest distance to each occupant group among the buildings
    // around the home.
    void UpdateLocalBuildings();
    // The home's nearest police and fire stations' funding and the
    // heaviest traffic around the home lot.
    int32 LocalPoliceFunding();
    int32 LocalFireFunding();
    int32 LocalTrafficCongestion();
    // The location part of the trip variables, once a day.
    void update_trip_day();
    // A locked pylon goes a few seconds after the resident reached it.
    void expire_pylon();

    // Reactions: an advisor event about what happened where.
    void push_event(uint32 event, cIHBUnknown* object, uint32 distance);
    // Horizontal whole metres from the home.
    uint32 distance_from_home(float x, float z) const;
    void home_removed(uint32 cause);
    void job_removed(uint32 cause);
    // The props whose exemplars carry the home sounds.
    void PlayHomeSound(uint32 soundID);
    void RemoveHomeSound();
    // The arrival sound for the resident's sex.
    void play_arrival_sound();
    // A child takes over or the resident dies.
    void StartGhostEffect();
    // The messages the resident hears once its balloons are set up.
    bool on_resident_message(cIHBMessage2* message);
    void on_animation_tick();
    void follow_balloon_messages(bool on);

    // The speech balloons: which are due, and the two queues the balloon
    // window takes them from.
    static constexpr int32 kEventQueue = 1;
    static constexpr int32 kOrdinaryQueue = 2;
    struct tBalloon
    {
        cJXAutoRefCount<cIVQMMyZellBalloonAdvice> advice;
        // Not tested again before this day.
        int32 nextCheckDay = 0;
    };
    // Lets go of the balloons and empties the queues as they are.
    void clear_balloons();
    void collect_balloons();
    // Null for an index outside the list.
    cIVQMMyZellBalloonAdvice* balloon_at(int32 index) const;
    void start_balloon_window();
    void stop_balloon_window();
    // The balloon window's durations from the tuning.
    void tune_balloon_window();
    // Tests a seventh of the balloons in turn, or all when forced.
    void simulate_balloons(bool force);
    // The day's events bring up the balloons bound to them.
    void queue_event_balloons();
    // Queue 1 is the event queue, any other the ordinary one.
    std::list<int32>& balloon_queue(int32 queue);
    void push_balloon_queue(int32 queue, int32 index);
    // Drops the front balloon when it has any of the status bits.
    bool pop_balloon_queue(int32 queue, int32 mask);
    cIVQMMyZellBalloonAdvice* get_next_balloon(int32 queue);
    cIVQMMyZellBalloonAdvice* current_balloon(int32 queue);
    void empty_all_balloon_queues();

    tMyZellRecord mRecord;
    tMyZellTuning mTuning;

    cJXAutoRefCount<cIVQMLot> mHomeLot;
    cJXAutoRefCount<cIVQMRegionalCity> mJobCity;
    cJXAutoRefCount<cIVQMAutomaton> mFollowedAutomaton;
    bool mbResidenceShown = false;
    cJXAutoRefCount<cIVQMWinCalloutBox> mResidenceCallout;
    int32 mTrackHandle = 0;
    bool mbCheckCommutePending = false;
    int32 mScriptTableRef = 0;
    // Shared with the script table, which holds them as user data.
    cJXAutoRefCount<cJXString> mHomeName;
    cJXAutoRefCount<cJXString> mJobName;
    cJXAutoRefCount<cJXString> mJobTitle;
    cJXAutoRefCount<cJXString> mJobCityName;
    // Built on first request for a later generation.
    cJXAutoRefCount<cJXString> mComposedName;
    uint16 mComposedGeneration = 0;
    float mEQ = 0;
    float mHQ = 0;
    cJXRandom mRandom;
    bool mbBalloonsInitialised = false;
    std::map<uint32, uint32> mLocalBuildings;
    bool mbLocalBuildingsBuilt = false;
    cIKZLua* mpLua = nullptr;
    cJXString mEmptyText;
    cJXString mUnemployedText;
    cJXString mRetiredText;
    bool mbBalloonsEnabled = false;
    std::list<int32> mBalloonQueue;
    std::list<int32> mEventBalloonQueue;
    int32 mBalloonCheckPosition = 0;
    int32 mDefaultCarModel = 0;
    int32 mLocalAreaSize = 7;
    bool mbDispatchToolActive = false;
    cHBPersistResourceKey mWalkingModelKey;
    int32 mLastTripUpdateDay = -1;
    cJXTimer mBalloonTimer{cJXTimer::kSeconds};
    cJXTimer mSoundTimer{cJXTimer::kSeconds};
    int32 mLastSoundSecond = 0;
    std::vector<tBalloon> mBalloons;
    // Event ID to the balloons it brings up.
    std::multimap<int32, int32> mEventBalloons;
    cJXAutoRefCount<cVQMMyZellBalloonWinProc> mBalloonWindow;
    cJXAutoRefCount<cIVQMPropOccupant> mHomeSound;
    cJXAutoRefCount<cIVQMVisualEffect> mGhostEffect;
};

cIHBUnknown* ZADID_CreatecVQMMyZell();
uint32 ZADID_cVQMMyZellCLSID();
