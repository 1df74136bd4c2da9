#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/LandValue/cVQMLandValueTractWalker.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"

#include <map>
#include <optional>
#include <vector>

class cIKZPropertyHolder;
class cIVQMGrowthDeveloper;
template <class T> class cIVQMSimGrid;

// What the land of the city is worth: an intrinsic map from the terrain
// (land, nearness to water, altitude), a total map adding the growth
// developers' desirability, a slope map, the average land value and the
// modal altitude. The computation runs in ten phases, one per call of the
// clock, with the long ones cut into timed slices; a change restarts it at
// the next month once the last one has finished. Cell queries outside the
// city answer 0. Main thread only.
class cVQMLandValueSimulator
    : public cJXCountedObject<cVQMLandValueSimulator, eJXLastRelease::kShutdownThenDelete,
                              cIVQMLandValueSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xE990C18E;
    static constexpr uint16 kRecordVersion = 1;

    static constexpr uint32 kMessageOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMessageOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMessageWaterChanged = 0x678E6E3A;
    static constexpr uint32 kMessageTerrainChanged = 0x278E6003;
    static constexpr uint32 kMessageZonesChanged = 0x07699455;
    static constexpr uint32 kMessageDaily = 0x66956814;
    static constexpr uint32 kMessageMonthly = 0x66956816;
    static constexpr uint32 kMessageIdle = 0x6695681A;
    static constexpr uint32 kMessageComputationDone = 0x87CC75B3;
    static constexpr const char* kAgentName = "cVQMLandValueSimulator";
    static constexpr uint32 kAgentFlags = 2;
    static constexpr uint32 kDailyBudgetMilliseconds = 5;
    static constexpr uint32 kHistoryAverageLandValue = 0x6A663AC8;

    static constexpr uint32 kIntrinsicMapInstance = 0x89D5BB39;
    static constexpr uint32 kTotalMapInstance = 0x89D5BB51;
    static constexpr uint32 kWorkingMapInstance = 0x89D5BB60;
    static constexpr uint32 kSlopeMapInstance = 0x49D5BB6F;
    static constexpr int32 kSlopeTractSize = 8;

    static constexpr int32 kHistogramShift = 5;
    static constexpr int32 kBottomEffect = 50;
    static constexpr int32 kLowTopEffect = 100;
    static constexpr int32 kHighTopEffect = 150;

    // The pipeline's phases, in the order they run.
    enum Phase : uint32
    {
        kPhaseStart = 0,
        kPhaseLand = 1,
        kPhaseWaterBonus = 2,
        kPhaseAltitudes = 3,
        kPhaseAltitudeEffect = 4,
        kPhaseSlope = 5,
        kPhaseCopyIntrinsic = 6,
        kPhaseDesirability = 7,
        kPhaseAverage = 8,
        kPhaseDone = 9
    };

    // The tuning exemplar and its properties.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0xE7E2C2DB;
    static constexpr uint32 kTuningInstance = 0xE7E2C8D8;
    static constexpr uint32 kPropTractSize = 0x47E2C200;
    static constexpr uint32 kPropLandBaseValue = 0x47E2C300;
    static constexpr uint32 kPropThresholds = 0x47E2C301;
    static constexpr uint32 kPropWaterBonus = 0x47E2C310;
    static constexpr uint32 kPropAltitudeCurve = 0x47E2C320;
    static constexpr uint32 kPropDeveloperTypes = 0x47E2C330;
    static constexpr uint32 kPropDeveloperWeights = 0x47E2C331;
    static constexpr uint32 kPropDesirabilityCurve = 0x47E2C332;
    struct tTuning
    {
        uint8 mnTractSize = 2;
        uint8 mnLandBaseValue = 20;
        uint8 mnLowThreshold = 50;
        uint8 mnHighThreshold = 75;
        uint8 mnWaterBonus = 100;
        uint8 mnWaterBonusDistance = 5;
    };

    // A growth developer's share of the total map.
    struct tDeveloperWeight
    {
        cJXAutoRefCount<cIVQMGrowthDeveloper> developer;
        float weight = 0.0f;
    };
    // By developer type, so that the sums clamp alike in every run.
    using DeveloperWeights = std::map<uint32, tDeveloperWeight>;

    // What AddDesirability is handed with each desirability value.
    struct tDesirabilityContext
    {
        float weight = 0.0f;
        const cVQMResponseCurve* curve = nullptr;
    };

    cVQMLandValueSimulator() = default;

    // cIVQMLandValueSimulator
    bool Init() override;
    bool Shutdown() override;
    int32 GetLandValueType(int x, int z) override;
    uint8 GetLandValue(int x, int z) override;
    cIVQMSimGrid<uint8>* GetIntrinsicLandValueMap() override { return mpIntrinsicMap; }
    cIVQMSimGrid<uint8>* GetTotalLandValueMap() override { return mpTotalMap; }
    cIVQMSimGrid<float>* GetSlopeMap() override { return mpSlopeMap; }
    uint8 GetAverageLandValue() const override { return mnAverageLandValue; }
    float GetModeAltitude() const override { return mfModeAltitude; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // cIHBSerializable. A record that cannot be read, or whose grids do not
    // fit the city, leaves the simulator as it was.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // Runs the current phase within the budget.
    void DoIdle(uint32 milliseconds);
    // The phases learn, process-wide, how often to read the clock. Back to
    // what a new process knows, for a run that must not depend on the ones
    // before it.
    static void ResetPhaseTimings();
    // Reads the tuning exemplar over the defaults.
    void ReadSimulatorTunableValues();
    // Adds the developer's weighted desirability to a tract, kept to 1 … 255.
    static void AddDesirability(uint8& value, int16 desirability, void* context);
    // The altitude scale from the counted land's altitudes.
    void SetupAltitudeEffect();
    // The altitude curve's land value for an altitude, 0 … 255.
    int32 LookupAltitudeEffect(float altitude) const;

    uint32 GetPhase() const { return mnPhase; }
    bool IsDirty() const { return mbDirty; }
    const tTuning& GetTuning() const { return mTuning; }
    const DeveloperWeights& GetDeveloperWeights() const { return mDeveloperWeights; }
    bool HasAltitudeCurve() const { return mAltitudeCurve.has_value(); }
    bool HasDesirabilityCurve() const { return mDesirabilityCurve.has_value(); }
    float GetAverageAltitude() const { return mfAverageAltitude; }

protected:
    virtual ~cVQMLandValueSimulator();

    void CreateGrids();
    void ReleaseGrids();
    // The tract size of the byte grids: that of a loaded one, else the tuned.
    int32 ByteGridTractSize() const;
    // Bounds both walkers by their grids and keeps the byte grids' shift.
    void FitWalkersToGrids();
    void PostMessage(uint32 type);

    void ReadByteTuning(const cIKZPropertyHolder* tuning);
    void ReadCurves(const cIKZPropertyHolder* tuning);
    void ReadDeveloperWeights(const cIKZPropertyHolder* tuning);
    // The tuned tract size when it is a power of two no wider than the city.
    uint8 FittingTractSize(uint8 size) const;

    // Walks the tracts from the walker's place until the walk ends (true) or
    // the budget runs out (false).
    template <class tVisit>
    bool WalkTracts(cVQMLandValueTractWalker& walker, cVQMDynamicLimitTimer::History& family,
                    uint32 milliseconds, tVisit visit);
    void RunLandPhase(uint32 milliseconds);
    void RunWaterBonusPhase();
    void RunAltitudePhase(uint32 milliseconds);
    void FinishAltitudes();
    void RunSlopePhase(uint32 milliseconds);
    void RunAltitudeEffectPhase(uint32 milliseconds);
    void RunCopyIntrinsicPhase();
    void RunDesirabilityPhase();
    void RunAveragePhase(uint32 milliseconds);
    void DoEndOfSimulationCycle();
    void StartNewMonth();

    bool TractHasLand(int32 x, int32 z) const;
    bool TractIsZoned(int32 x, int32 z) const;
    // The terrain's altitude at the centre of an intrinsic-map tract.
    float TractCenterAltitude(int32 x, int32 z) const;
    void CountAltitude(float altitude);
    void ClearSums();
    int32 ModalBucket() const;
    bool CellInCity(int x, int z) const;

    // Everything a record holds, read whole before the simulator takes it.
    struct tRecord;
    static bool ReadRecord(cIHBIStream& stream, tRecord& record);
    static bool RecordFitsCity(const tRecord& record);
    void TakeRecord(tRecord& record);

    bool mbInitialized = false;
    bool mbLoaded = false;

    cIVQMSimGrid<uint8>* mpIntrinsicMap = nullptr;
    cIVQMSimGrid<uint8>* mpTotalMap = nullptr;
    cIVQMSimGrid<uint8>* mpWorkingMap = nullptr;
    cIVQMSimGrid<float>* mpSlopeMap = nullptr;

    bool mbDirty = false;
    uint32 mnPhase = kPhaseStart;
    cVQMLandValueTractWalker mTractWalk;
    // The byte grids' tract shift, read once for the tract tests.
    int32 mnTractShift = 0;
    cVQMLandValueTractWalker mSlopeWalk;
    int32 mnSum = 0;
    int32 mnCount = 0;
    bool mbAllLand = false;
    std::vector<int32> mHistogram;
    int32 mnHistogramShift = kHistogramShift;
    float mfReferenceAltitude = 0.0f;
    float mfBelowRange = 1.0f;
    float mfAboveRange = 1.0f;
    int32 mnTopEffect = kLowTopEffect;
    DeveloperWeights::const_iterator mDeveloperIterator;
    uint8 mnAverageLandValue = 0;
    float mfAverageAltitude = 0.0f;
    tTuning mTuning;
    std::optional<cVQMResponseCurve> mAltitudeCurve;
    std::optional<cVQMResponseCurve> mDesirabilityCurve;
    DeveloperWeights mDeveloperWeights;
    float mfMinLandAltitude = 0.0f;
    float mfMaxLandAltitude = 0.0f;
    float mfModeAltitude = 0.0f;
    cVQMSimulatorLinks mLinks{this};
};
