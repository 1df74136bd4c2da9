#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <map>
#include <vector>

class cIVQMLot;
class cIVQMLotManager;
class cIVQMNetworkLotManager;
class cIVQMOccupant;
class cIVQMPowerSimulator;
class cIVQMPropManager;
class cIVQMPropOccupant;
class cIVQMPropRequester;
struct cVQMLotConfigurationObject;

// The city's prop developer. Optional prop slots (prop objects of lot and
// network lot configurations flagged as placed elsewhere) are filled tract
// by tract, one 8 x 8 tract per idle or daily message, so that their number
// follows the average occupancy of the tract's livable lots; the slots are
// shared among the requesters by their requested shares. Night-change
// props are lit at night on powered cells, a batch per animation tick;
// time-of-day props show within their hours; lot-state props follow their
// lot's habitation state.
class cVQMPropDeveloper : public cJXCountedObject<cVQMPropDeveloper, eJXLastRelease::kDelete,
                                                  cIVQMPropDeveloper, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x89C48F47;
    static constexpr uint16 kRecordVersion = 5;
    // Records before this one keep no signs and labels.
    static constexpr uint16 kOldestRecordVersion = 4;
    static constexpr int kTractCells = 8;
    // Slot cells are kept in 8 bits, so a city is at most 256 cells wide.
    static constexpr int kMaxTract = 256 / kTractCells - 1;
    // The index, in the requester list, of the requester a prop was made for.
    static constexpr uint32 kPropertyRequesterIndex = 0x89A1C16C;
    // Bit 0 of a lot object's flags marks an optional prop.
    static constexpr uint8 kOptionalPropFlag = 0x01;

    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgPowerChanged = 0x8A07AE00;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgDayBegins = 0xC9DA96E8;
    static constexpr uint32 kMsgNightBegins = 0xC9DA96E9;
    static constexpr uint32 kMsgHourChanged = 0x44778231;
    static constexpr uint32 kMsgDayAndNight = 0x44778234;
    static constexpr uint32 kMsgCityInitialized = 0x26D31EC1;
    static constexpr uint32 kMsgLotHabitationChanged = 0xE8BDA2E7;
    static constexpr uint32 kMsgGlobalEffectTrigger = 0xAA375FE8;
    static constexpr uint32 kMsgLotStateProps = 0xCA5E5027;
    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgTerrainChangedAgain = 0x678E6E3A;
    static constexpr uint32 kMsgDailyAgent = 0x66956814;
    static constexpr uint32 kMsgIdleAgent = 0x6695681A;
    static constexpr uint32 kOccupantTypeProp = 0xA823821E;
    static constexpr uint32 kOccupantTypeNetwork = 0xC772BF98;
    static constexpr uint32 kPropTypeSignpost = 0xAB72FBB3;
    static constexpr uint32 kPropTypeLabel = 0xCB79919B;
    static constexpr uint32 kTickPriority = 0xC0;
    // Props switched at dusk and dawn go in this many batches.
    static constexpr uint32 kAnimationBatches = 8;
    static constexpr uint32 kAnimationStepMs = 200;

    // Prop properties.
    static constexpr uint32 kPropertyPlacementPreview = 0x029244DB;
    static constexpr uint32 kPropertyNightChange = 0x49C9C93C;
    static constexpr uint32 kPropertyTimeOfDay = 0x4A149631;
    static constexpr uint32 kPropertyLotState = 0x6A5E0727;
    static constexpr uint32 kPropertyTriggerKey = 0x6A3FCC37;
    static constexpr uint32 kPropertyDate = 0x0A751675;
    static constexpr uint32 kPropertyDateDuration = 0x4A764564;
    static constexpr uint32 kPropertyDateRange = 0xCA7515CC;
    static constexpr uint32 kPropertyPowered = 0x6A959E71;
    static constexpr uint32 kPropertyRandomChance = 0x4A751AD5;

    enum AnimationMode : uint32
    {
        kAnimationNone = 0,
        kAnimationOn = 1,
        kAnimationOff = 2,
    };

    enum ScanState : int8
    {
        kScanIdle = 0,
        kScanReady = 1,
        kScanRunning = 2,
    };

    // One optional prop object of a lot or network lot, with the prop that
    // fills it, if any.
    struct PropSlot
    {
        uint8 mCellX = 0;
        uint8 mCellZ = 0;
        const std::vector<cVQMLotConfigurationObject>* mpObjects = nullptr;
        int32 mObjectIndex = 0;
        cJXAutoRefCount<cIVQMOccupant> mpProp;
    };

    // The number of slots to fill: the slots times the tract's average
    // occupancy, none when the unmatched props outnumber the slots.
    static uint32 OptionalPropTarget(int32 totalSlots, float occupancySum, uint32 livable);
    // The target shared by the requesters' shares; what the integer
    // division leaves is handed out round robin from requester 1. Shares
    // summing to 0 get nothing.
    static std::vector<uint32> AllocateOptionalProps(const std::vector<uint32>& shares, uint32 target);

    cVQMPropDeveloper();

    bool Init() override;
    bool Shutdown() override;

    bool AddPropRequester(cIVQMPropRequester* requester) override;
    bool RemovePropRequester(cIVQMPropRequester* requester) override;
    void UpdateAllOptionalProps() override;

    void ShowSignsAndLabels(bool visible) override;
    void ToggleSignsAndLabels() override;
    bool AreSignsAndLabelsVisible() const override { return mbSignsAndLabelsVisible; }

    bool DoMessage(cIHBMessage2* message) override;

    // A record that cannot be read whole leaves the developer as it was.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    void HandleInsertOccupant(cIVQMOccupant* occupant);
    void HandleRemoveOccupant(cIVQMOccupant* occupant);
    void DoAnimationTick(uint32 milliseconds);
    // Every night-change prop at once, ending any running switch.
    void SwitchNightChangeProps(bool on);
    void UpdateLotStateProps(cIVQMLot* lot);
    void DoPowerChanged(const VQMRect<int>& cells);
    // Removes the labels standing on the first cell of a road piece that goes.
    void HandleRemoveNetworkOccupant(cIVQMOccupant* occupant);
    void UpdateSignpostHeights();
    const std::vector<cIVQMPropOccupant*>& GetSignsAndLabels() const { return mSignsAndLabels; }

    uint32 GetAnimationMode() const { return mAnimationMode; }
    uint32 GetAnimationBatchSize() const { return mAnimationBatchSize; }

    // One tract of the scan, on each idle and daily message.
    void DoIdle(uint32 ticks);
    void UpdateTract(int tx, int tz);
    // Fills the slot with a prop chosen for the requester; false when none
    // could be made.
    bool SelectAndCreateProp(PropSlot* slot, uint32 requesterIndex);
    // Takes the optional props off a lot that is no longer lived in.
    void RemoveOptionalPropsInLot(cIVQMLot* lot);

    // Tests seed the developer's generator.
    cJXRandomSuper& Random() { return mRandom; }
    const std::vector<cIVQMPropRequester*>& GetRequesters() const { return mRequesters; }
    const ScanningIterator& GetTractIterator() const { return mTractIterator; }

protected:
    virtual ~cVQMPropDeveloper();

private:
    template <class T> using PropList = std::vector<cJXAutoRefCount<T>>;
    struct PropRecord;
    struct TractCensus;
    struct CellSlots;

    void SetUpTractScan();
    void CountCellSlots(int x, int z, TractCensus& census);
    // Keeps, leaves or removes one prop standing on the cell.
    void SortCellProp(cIVQMOccupant* prop, CellSlots& cell, TractCensus& census);
    // The requester a prop was made for, or -1.
    int32 RequesterOf(cIVQMOccupant* prop) const;
    bool RequesterKeeps(uint32 requester, cIVQMOccupant* prop, int x, int z);
    void RemoveSurplusProps(TractCensus& census, const std::vector<uint32>& alloc);
    void AddMissingProps(TractCensus& census, const std::vector<uint32>& alloc);
    std::vector<uint32> CandidatePropTypes(const cVQMLotConfigurationObject& object, uint32 satisfaction);
    cIVQMOccupant* CreatePropInSlot(const PropSlot& slot, uint32 type);
    void ReleaseRequesters();
    void JoinClockAndMessages();
    void LeaveClockAndMessages();
    void StartNightChange(bool night);
    void DoHourChanged();
    void DoDayAndNight(uint64 daybreak);
    void DoLotHabitationChanged(cIHBUnknown* lotCopy, uint64 newState, uint64 formerState);
    void ReleasePropLists();
    bool IsCellPowered(cIVQMPropOccupant* prop);
    // The timers of a prop shown by time, date, trigger or power.
    void SetUpTimedProp(cIVQMOccupant* occupant, cIVQMPropOccupant* prop);
    void SetUpTriggerTimer(cIVQMOccupant* occupant, cIVQMPropOccupant* prop);
    void SetUpDateTimer(cIVQMOccupant* occupant, cIVQMPropOccupant* prop);
    void DoGlobalEffectTrigger(uint32 key, bool asserted);
    void TickDatedProps();
    void RemoveFromTrigger(uint32 key, cIVQMPropOccupant* prop);
    static bool IsSignOrLabel(cIVQMPropOccupant* prop);
    static bool ReadRecord(cIHBIStream& stream, uint16 version, PropRecord& record);
    void AdoptRecord(PropRecord& record, uint16 version);

    bool mbInitialized = false;
    int8 mScanState = kScanIdle;
    ScanningIterator mTractIterator;
    cJXRandomSuper mRandom;
    cVQMDailyReseed mDailyReseed{[this](uint32 day) { mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};
    bool mbWealthRequesterAdded = false;
    std::vector<cIVQMPropRequester*> mRequesters;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMPropManager> mpPropManager;
    cJXAutoRefCount<cIVQMPowerSimulator> mpPowerSimulator;
    cJXAutoRefCount<cIVQMNetworkLotManager> mpNetworkLotManager;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mNightChangeProps;
    uint32 mAnimationIndex = 0;
    uint32 mAnimationMode = kAnimationNone;
    uint32 mAnimationBatchSize = 0;
    uint32 mAnimationElapsedMs = 0;
    bool mbNight = false;
    float mHourChangeThreshold = 0.4f;
    float mLastHour = -100.0f;
    // Ordered, so that a save and the save after reading it agree byte for byte.
    std::map<uint32, std::vector<cJXAutoRefCount<cIVQMPropOccupant>>> mTriggerProps;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mDatedProps;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mTimedProps;
    std::vector<cJXAutoRefCount<cIVQMPropOccupant>> mPowerProps;
    bool mbSignsAndLabelsVisible = true;
    // Held without a reference: each leaves with its removal message.
    std::vector<cIVQMPropOccupant*> mSignsAndLabels;
    cVQMSimulatorLinks mLinks{this};
};
