#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include <array>
#include <string>
#include <vector>

class cIHBMessageServer2;
class cIKZPropertyHolder;
class cIVQMCity;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cIVQMOccupantFilter;
class cIVQMOrdinanceSimulator;
class cIVQMPoliceSimulator;

// How many crimes the city suffers each month, where and of what kind. A
// monthly pass, one step per daily or idle call, counts the residents by
// wealth and schooling, weighs the job economy, derives the would-be
// criminals, and commits as many crimes on random lots as are not in
// custody, each of them perhaps prevented by the police. A committed crime
// raises the crime grid over its lot and is reported to the police. The
// crime types are read from their exemplars once for every city. Main
// thread only.
class cVQMCrimeSimulator
    : public cJXCountedObject<cVQMCrimeSimulator, eJXLastRelease::kShutdownThenDelete, cIVQMCrimeSimulator,
                              cIHBMessageTarget2, cIVQMPropRequester, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0x8990C09A;
    static constexpr uint32 kSimulatorType = 0x27567222;
    // Version 7 adds the monthly pass where it stood.
    static constexpr uint16 kRecordVersion = 7;
    static constexpr const char* kAgentName = "cVQMCrimeSimulator";

    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgOrdinanceSwitched = 0xC2C09554;
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr std::array<uint32, 4> kSubscribedMessages = {kMsgOccupantInserted, kMsgOccupantRemoved,
                                                                  kMsgOrdinanceSwitched, kMsgExemplarChanged};
    static constexpr uint32 kMsgCrimeCommitted = 0x0A159D95;
    static constexpr uint32 kMsgCrimeGridRenewed = 0x88EA4DFF;

    static constexpr uint32 kCrimeGridInstance = 0x89D5B895;
    static constexpr uint32 kCrimeEffectGridInstance = 0x2A5BA1B3;
    static constexpr uint32 kOrdinanceFactorKey = 0x28ED0380;
    static constexpr uint32 kArsonFireCause = 2;

    // Occupant properties.
    static constexpr uint32 kPropIgnored = 0x029244DB;
    // Strength and radius in cells.
    static constexpr uint32 kPropCrimeEffect = 0xCA5B9306;

    // The crime type exemplars and their values.
    static constexpr uint32 kExemplarType = 0x6534284A;
    static constexpr uint32 kCrimeTypeGroup = 0xEA12F32C;
    static constexpr uint32 kPropNameKey = 0x8A416B2E;
    static constexpr uint32 kPropName = 0xAA12FCB0;
    static constexpr uint32 kPropResourceKey = 0xAA12FCB1;
    static constexpr uint32 kPropZoneMask = 0xAA12FCB2;
    static constexpr uint32 kPropWealthMask = 0xAA12FCB3;
    static constexpr uint32 kPropPurposeMask = 0xAA12FCB4;
    static constexpr uint32 kPropCrimeAmount = 0xAA12FCB5;
    static constexpr uint32 kPropArson = 0xAA12FCB6;
    static constexpr uint32 kPropConditionMask = 0xAA12FCB7;
    static constexpr uint32 kPropWeight = 0xAA12FCB8;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xC8E8F6C5;
    static constexpr uint32 kPropTractSize = 0x47E2C200;
    static constexpr uint32 kPropRequestedShareCurve = 0x49A34301;
    static constexpr uint32 kPropEducationCurves = 0x8A0CBAA4;
    static constexpr uint32 kPropEconomyCurves = 0x8A0CBAA7;
    static constexpr uint32 kPropExcessCrimeCurve = 0x8A0CBAAA;
    static constexpr uint32 kPropPreventionCurve = 0x8A0CBAAB;
    static constexpr uint32 kPropCrimeDecay = 0x8A0CBAAC;
    static constexpr uint32 kPropAtLargeFactor = 0x8A0CBAAD;

    // Crime props and crime pedestrians.
    static constexpr uint32 kRequesterSatisfactionId = 0x49A1E996;
    static constexpr uint32 kPropCrimePropType = 0x8AA864D5;
    static constexpr uint32 kCrimePedestrianGroup = 0x4102;

    // A mask of every class, and the lot bit of none.
    static constexpr uint32 kAllClasses = 0xFFFFFFFF;
    static constexpr uint32 kNoClass = 0x80000000;

    // Wealth classes: low, medium, high.
    static constexpr int kWealthClasses = 3;
    static constexpr int kEducationBuckets = 4;

    // The steps of the monthly pass.
    enum : uint8
    {
        kStepStart = 0,
        kStepCensus = 1,
        kStepCriminalBase = 2,
        kStepCrimesToCommit = 3,
        kStepCommit = 4,
        kStepAnnounce = 5,
        kStepIdle = 6,
    };

    struct tCrimeType
    {
        uint32 id = 0;
        std::string name;
        uint32 zoneMask = kAllClasses;
        uint32 wealthMask = kAllClasses;
        uint32 purposeMask = kAllClasses;
        uint32 conditionMask = kAllClasses;
        cHBPersistResourceKey resourceKey;
        uint8 crimeAmount = 64;
        uint8 arson = 0;
        float weight = 10.0f;
    };

    struct tCrimeEvent
    {
        cJXAutoRefCount<cIVQMLot> lot;
        uint32 crimeType = 0;
        std::string name;
        cHBPersistResourceKey resourceKey;
        bool visualsCreated = false;
    };

    // A lot's classes, one bit each, to match against the crime types'
    // masks.
    struct tLotBits
    {
        uint32 zone = kNoClass;
        uint32 wealth = kNoClass;
        uint32 purpose = kNoClass;
        uint32 condition = kNoClass;
    };

    cVQMCrimeSimulator();

    // cIVQMCrimeSimulator
    bool Init() override;
    bool Shutdown() override;
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return mpCrimeGrid; }
    uint8 GetAverageCrime() const override;
    uint32 GetMonthlyCrimeCount() const override { return mnMonthlyCrimeCount; }
    bool GetCrimeHotspot(uint8* value, int32* x, int32* z) const override;
    cIVQMAutomaton* GetNearestCrimeSim(const cQ3DVector3& position, float distance) override;
    cIVQMPropOccupant* GetNearestCrimeProp(const cQ3DVector3& position, float distance) override;
    bool GetCrimeIncidentArray(std::vector<tCrimeIncident>& incidents) override;
    bool SetVisualsCreated(uint32 index, bool created) override;
    bool GetVisualsCreated(uint32 index) const override;

    // cIVQMPropRequester
    int32 GetRequestedShare(const VQMRect<int>& cells) override;
    uint32 GetRequesterSatisfactionId() override { return kRequesterSatisfactionId; }
    bool UsesCustomPropSelector() override { return true; }
    uint32 SelectProp(const std::vector<uint32>& candidates, int x, int z) override;

    // cIHBSerializable. Read refuses every version but the current one and
    // an event count past the bytes left, leaving the simulator as it was;
    // Init replaces grids that do not fit the city.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    uint32 GetSimulatorType() const { return kSimulatorType; }

    // The crime types are read once for the program and freed when it ends.
    static void StaticInit();
    static void StaticShutdown();
    // The crime types every city shares, read again from their exemplars.
    static void LoadAllCrimeTypesFromExemplars();
    static const std::vector<tCrimeType>& GetCrimeTypes() { return sCrimeTypes; }
    // A list of mask values: each value v sets bit v - 1; a value 0 or an
    // empty list sets every bit, and values past the word set none.
    static uint32 MaskFromValues(const std::vector<uint8>& values);
    static tLotBits GetLotBits(cIVQMLot* lot);
    static bool Matches(const tCrimeType& type, const tLotBits& bits);
    // Walks the candidates taking each weight from the draw (0 to the sum
    // of the weights) until it falls below 0; the last when it never does.
    static const tCrimeType* ChooseCrimeType(const std::vector<const tCrimeType*>& candidates, double draw);
    // Every crime draw comes from this generator; a test may hand in its
    // own (null restores the program's).
    static cJXRandomSuper& Random();
    static void SetRandom(cJXRandomSuper* generator);

    void ReadSimulatorTunableValues();
    // One step of the monthly pass.
    void DoIdle();
    // Commits up to count crimes; answers how many were committed.
    uint32 AddCrimes(int32 count);
    // Records a crime of a type that matches the lot; false when none does.
    bool AddCrimeEvent(cIVQMLot* lot, uint8& amount);
    void DoOccupantChanged(cIVQMOccupant* occupant, bool inserted);

protected:
    virtual ~cVQMCrimeSimulator();

    using tGrid = cJXAutoRefCount<cIVQMSimGrid<uint8>>;

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void MakeGridsFitCity();
    void ShutDownGrids();
    void UpdateCrimeFactor();
    static void LoadCrimeTypeFromExemplar(uint32 id, cIKZPropertyHolder* holder);
    static bool IsOccupantIgnored(cIVQMOccupant* occupant);

    // The monthly pass.
    void TakeCensus();
    void ComputeEconomicFactors();
    void ComputeCriminalBase();
    void ComputeCrimesToCommit();
    void CommitCrimes();
    void DecayCrimeGrid();
    void ComputeAverageCrime();
    void PostCrimeGridRenewed();
    bool IsCrimePrevented(cIVQMLot* lot);
    void RaiseCrime(cIVQMLot* lot, uint8 amount);
    void IgniteBuilding(cIVQMLot* lot);
    void PostCrimeCommitted(cIVQMLot* lot, const tCrimeType& type);

    // Props and pedestrians.
    bool HasCrimeOnLot(const cIVQMLot* lot, uint32 crimeType) const;
    // The occupant passing the filter nearest to the position, strictly
    // within the distance, that the test accepts.
    template <class T>
    T* FindNearest(const cQ3DVector3& position, float distance, cIVQMOccupantFilter* filter,
                   bool (*accepts)(T*));

    // The record.
    // The monthly pass between its steps; an older record holds none, so
    // that it reads as idle.
    struct tMonthlyPass
    {
        uint8 state = kStepIdle;
        int32 criminalBase = 0;
        int32 crimesToCommit = 0;
        int32 census[kWealthClasses][kEducationBuckets] = {};
        float economicFactor[kWealthClasses] = {};
    };
    // Reads or writes the pass through the one list of its fields.
    template <class tPass, class tField> static bool ForEachPassField(tPass& pass, tField field);
    tMonthlyPass MonthlyPass() const;
    void TakeMonthlyPass(const tMonthlyPass& pass);
    struct tRecord
    {
        tGrid crimeGrid;
        tGrid crimeEffectGrid;
        RandomIterator tractIterator;
        uint32 reserved1 = 0;
        uint32 reserved2 = 0;
        float averageCrime = 0.0f;
        float crimeFactor = 1.0f;
        uint32 monthlyCrimeCount = 0;
        int32 hotspotX = 0;
        int32 hotspotZ = 0;
        int32 hotspotValue = 0;
        tMonthlyPass pass;
        std::vector<tCrimeEvent> events;
    };
    static bool ReadRecord(cIHBIStream& stream, uint16 version, tRecord& record);
    static bool ReadEvent(cIHBIStream& stream, tCrimeEvent& event);
    void AdoptRecord(tRecord& record);

    static std::vector<tCrimeType> sCrimeTypes;
    static cVQMStaticShutdown sStatics;
    static cJXRandomSuper* spRandom;

    bool mbInitialized = false;
    bool mbLoaded = false;
    RandomIterator mTractIterator;
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMOrdinanceSimulator> mpOrdinanceSimulator;
    cJXAutoRefCount<cIVQMPoliceSimulator> mpPoliceSimulator;
    tGrid mpCrimeGrid;
    tGrid mpCrimeEffectGrid;
    uint32 mnReserved1 = 0;
    uint32 mnReserved2 = 0;
    float mfAverageCrime = 0.0f;
    std::vector<tCrimeEvent> mCrimeEvents;
    uint32 mnMonthlyCrimeCount = 0;
    int32 mnHotspotX = 0;
    int32 mnHotspotZ = 0;
    int32 mnHotspotValue = 0;
    float mfCrimeFactor = 1.0f;
    uint8 mnCensusState = kStepIdle;
    int32 mnCriminalBase = 0;
    int32 mnCrimesToCommit = 0;
    int32 mCensus[kWealthClasses][kEducationBuckets] = {};
    // The crime types matching the lot of the crime at hand, kept between
    // crimes to spare their allocation.
    std::vector<const tCrimeType*> mCandidates;
    float mEconomicFactor[kWealthClasses] = {};

    // Tuning.
    int32 mnTractSize = 2;
    cVQMResponseCurve mRequestedShareCurve;
    cVQMResponseCurve mEducationCrimeCurves[kWealthClasses];
    cVQMResponseCurve mEconomyCrimeCurves[kWealthClasses];
    cVQMResponseCurve mPreventionCurve;
    cVQMResponseCurve mExcessCrimeCurve;
    float mfCrimeDecay = 0.5f;
    float mfAtLargeFactor = 1.0f;
    cVQMSimulatorLinks mLinks{this};
};
