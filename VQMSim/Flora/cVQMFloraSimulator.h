#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Occupants/cVQMStaticFloraData.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Simulator/cVQMSimulatorLinks.h"
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include <array>
#include <functional>
#include <list>
#include <map>
#include <vector>

class cIHBCommandParameterSet;
class cIHBString;
class cIKZPropertyHolder;
class cITRNTerrain;
class cIVQMCity;
class cIVQMFloraOccupant;
class cIVQMLotManager;
class cIVQMOccupantFilter;
class cIVQMOccupantManager;
class cIVQMSimulator;
class cIVQMWeatherSimulator;

// The city's trees and plants (see cIVQMFloraSimulator). Every flora type's
// shared data is read once from the flora exemplars and kept for the
// program's life; each city ages a share of its plants every month, lets the
// grown ones seed around them, scatters random seeds, and clears plants
// where buildings, networks or new ground go. Main thread only.
class cVQMFloraSimulator : public cJXCountedObject<cVQMFloraSimulator, eJXLastRelease::kShutdownThenDelete,
                                                   cIVQMFloraSimulator, cIHBMessageTarget2, cIHBSerializable>
{
public:
    static constexpr uint32 kCLSID = 0xC990C034;
    static constexpr uint16 kRecordVersion = 2;
    static constexpr const char* kAgentName = "cVQMFloraSimulator";

    static constexpr uint32 kMsgTerrainChanged = 0x278E6003;
    static constexpr uint32 kMsgOccupantInserted = 0x99EF1142;
    static constexpr uint32 kMsgOccupantRemoved = 0x99EF1143;
    static constexpr uint32 kMsgOccupantChanged = 0x99EF1145;
    static constexpr uint32 kMsgExemplarChanged = 0xC53D10AA;
    static constexpr uint32 kMsgCityEstablished = 0x26D31EC4;
    static constexpr uint32 kMsgCityNotEstablished = 0x26D31EC5;
    static constexpr uint32 kMsgFloraTypesUpdated = 0x87A6277F;
    static constexpr uint32 kCmdPlaceFlora = 0xAB99A64B;
    static constexpr uint32 kCheatFlora = 0x095BDC9C;
    static constexpr std::array<uint32, 7> kSubscribedMessages = {
        kMsgTerrainChanged,  kMsgOccupantInserted,   kMsgOccupantRemoved, kMsgExemplarChanged,
        kMsgCityEstablished, kMsgCityNotEstablished, kCmdPlaceFlora};

    // Flora exemplars and their properties.
    static constexpr uint32 kFloraExemplarType = 15;
    static constexpr uint32 kPropExemplarID = 0x21;
    static constexpr uint32 kPropNextClusterType = 0x2A0348BA;
    static constexpr uint32 kPropClusterRadius = 0x2A0348BB;
    static constexpr uint32 kPropClusterHeightRange = 0x2A0348BC;
    static constexpr uint32 kPropAquatic = 0xEA346888;
    static constexpr uint32 kPropParameters = 0x083DC35B;
    static constexpr uint32 kPropPropagationTable = 0x083DC487;
    static constexpr uint32 kPropStored = 0x083DE16F;
    static constexpr uint32 kPropFamilies = 0xA8F149C5;
    static constexpr uint32 kPropCost = 0x49CAC341;
    static constexpr uint32 kPropNeverChosen = 0xE9D117C3;
    static constexpr uint32 kPropToolOnly = 0x6A37EBB6;
    static constexpr uint32 kPropPreview = 0x029244DB;
    static constexpr size_t kParameterCount = 14;
    static constexpr size_t kTableValueCount = 256;

    // The tuning exemplar and its values.
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x7A4A8458;
    static constexpr uint32 kTuningInstance = 0x1A2FDB6A;
    static constexpr uint32 kPropRemovalInterval = 0xC9DBDD00;
    static constexpr uint32 kPropRemovalBudget = 0xC9DBDD01;
    static constexpr uint32 kPropBlockDivisor = 0x8761ABD0;
    static constexpr uint32 kPropSeedDensity = 0x085489C7;
    static constexpr uint32 kPropHeightBandRange = 0xC9DBDD02;

    // Obliterated flora records.
    static constexpr uint32 kObliteratedType = 0xC9BB3FC6;
    static constexpr uint32 kObliteratedCountGroup = 0xC9BB3FC7;
    static constexpr uint32 kObliteratedPlantGroup = 0x4A664F83;

    // What a burnt plant becomes until cleared away.
    static constexpr uint32 kBurntFloraType = 0x29CFF3CB;
    // "Flora blast" drops at most this many seeds at once.
    static constexpr uint64 kMaxBlastDrops = 65536;

    enum FloraState : int
    {
        kSeedling = 0,
        kYoung = 1,
        kMature = 2,
        kBurnt = 3,
        kDead = 4,
    };

    cVQMFloraSimulator();

    // cIVQMFloraSimulator
    bool Init() override;
    bool Shutdown() override;
    bool SaveObliterated(cIHBPersistDBSegment* segment) override;
    bool AddStaticFloraData(cVQMStaticFloraData* data) override;
    bool AddStaticFloraData(const cHBPersistResourceKey& key, cIKZResExemplar* exemplar) override;
    cVQMStaticFloraData* GetStaticFloraData(uint32 floraType) const override;
    void GetAllFloraTypes(uint32* types, uint32& count) override;
    void GetAllFloraTypes(std::vector<uint32>& types) override;
    void GetAllFloraFamilyTypes(std::vector<uint32>& families) override;
    bool IsFloraTypeValid(uint32 floraType) override;
    bool IsFloraFamilyTypeValid(uint32 family) override;
    uint32 GetFloraTypesByFilter(std::set<uint32>& types, cIVQMFloraTypeFilter* filter) override;
    void GetFloraTypesByFamily(std::set<uint32>& types, uint32 family) override;
    bool LocationIsOKForNewFlora(uint32 floraType, float x, float z, cIVQMOccupant* ignore) override;
    uint32 GetBestFloraTypeForLocation(float x, float z, float& score) override;
    bool AddNewFloraOccupant(cIVQMOccupant* occupant) override;
    cIVQMOccupant* AddNewFloraOccupant(uint32 floraType, float* position, bool force) override;
    int64 GetCostOfOccupantDemolition(cIVQMOccupant* occupant, int reason) override;
    void DemolishFloraOccupant(cIVQMOccupant* occupant, int reason) override;
    void DemolishFloraInCellArea(const VQMRect<int>& cells, int reason) override;
    bool DemolishFloraInBoundingBox(const float* min, const float* max, int reason) override;
    bool KillFloraOccupant(cIVQMOccupant* occupant) override;

    // cIHBSerializable: version 2 only. Read refuses a record whose city
    // size or block iterator is not whole, leaving the simulator as it was;
    // Init sets aside a record of another city's cells.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }

    // cIHBMessageTarget2
    bool DoMessage(cIHBMessage2* message) override;

    // The shared data a type has until its exemplar says otherwise.
    static cJXAutoRefCount<cVQMStaticFloraData> MakeDefaultStaticFloraData(uint32 floraType);
    // The type's data read from its exemplar; fields the exemplar lacks, or
    // holds too few values for, keep their defaults.
    static cJXAutoRefCount<cVQMStaticFloraData> ReadStaticFloraData(cIKZResExemplar* exemplar);
    // Forgets every registered type.
    static void StaticShutdown();

    // Plants from another city's obliterated records; false without an
    // occupant manager.
    bool LoadObliterated(cIHBPersistDBSegment* segment);

    void DoMonthlySimulation();
    void DoDailySimulation();
    bool DropSeed(uint32 floraType, float x, float z);
    float GetPropagationScoreForFlora(uint32 floraType, float x, float z) const;
    uint32 GetElevationIndex(float x, float z, bool aquatic) const;
    // The type a plant of type existing and a new one of type added merge
    // into, or 0.
    uint32 AdvanceClusterType(uint32 existing, uint32 added) const;
    void SimulateExistingFloraOccupant(cIVQMFloraOccupant* plant);
    void DoTerrainAltitudeChange(const VQMRect<int>& cells);
    void DoOccupantInserted(cIVQMOccupant* occupant, uint32 type);
    void DoOccupantRemoved(cIVQMOccupant* occupant, uint32 type);
    void DoPlaceFloraCommand(cIHBCommandParameterSet* parameters);
    void DoCheatCode(const cIHBString* typed);
    void EnableFlora(bool enable);
    void ReadSimulatorTunableValues();

protected:
    virtual ~cVQMFloraSimulator();

    using tOccupantList = std::list<cIVQMOccupant*>;
    struct tRecord;

    // Static tables.
    // True when it loaded the flora types now.
    static bool StaticInit();
    static void LoadAllStandardFloraTypes();
    static void ForgetAllFloraTypes();
    static void ReadParameters(const cIKZPropertyHolder* holder, cVQMStaticFloraData& data);
    static void ReadFiniteValue(float value, float& field);
    static void ReadFiniteProperty(const cIKZPropertyHolder* holder, uint32 id, float& field);
    static void ReadPropagationTable(const cIKZPropertyHolder* holder, cVQMStaticFloraData& data);
    static void ReadFlags(const cIKZPropertyHolder* holder, cVQMStaticFloraData& data);
    static bool RegisterStaticFloraData(cVQMStaticFloraData* data);
    static void PassOnSeedType(const cVQMStaticFloraData& added);
    void PostFloraTypesUpdated();
    void ReloadFloraTypes(uint32 changedInstance);

    // Set-up.
    void TakeReferences();
    void ReleaseReferences();
    void TakeCitySize();
    void ComputeMonthlyCounts();
    void ResetBlockIterator();
    void RegisterCheat(bool add);
    void RegisterCommand(bool add);
    void LoadObliteratedFromNewCity();
    void ReleaseBurntFlora();
    void SetPropagationFromEstablishment();
    void DoTerrainChangedMessage(uint32 xRange, uint32 zRange);

    // Places and plants.
    float SeaLevel() const;
    float TerrainAltitude(float x, float z) const;
    float LotSavvyAltitude(float x, float z, bool* onLot) const;
    bool IsSlopeFit(const cVQMStaticFloraData& data, float x, float z) const;
    bool IsClearanceFree(const cVQMStaticFloraData& data, float x, float altitude, float z,
                         cIVQMOccupant* ignore) const;
    int32 MoistureType(float x, float z) const;
    uint32 MergeClusters(uint32 floraType, float position[3]);
    bool MergeClusterPass(uint32& floraType, float position[3]);
    cIVQMOccupant* PlantOccupant(cVQMStaticFloraData* data, float position[3]);
    bool StandOnGround(const cVQMStaticFloraData& data, float position[3]) const;
    uint32 Today() const;

    // Ageing.
    void AgeNextBlock();
    void ScatterRandomSeeds();
    bool PickRandomSeedType(uint32& floraType);
    void SeedAround(cIVQMFloraOccupant* plant, const cVQMStaticFloraData& data);
    void SetPlantState(cIVQMFloraOccupant* plant, int state);
    void RemoveBurntFlora(uint32 count);

    // Occupants.
    void AdjustFloraPositionFromTerrainChange(cIVQMFloraOccupant* plant, float altitude);
    bool IsAquatic(uint32 floraType) const;
    void ForEachFloraInCells(const VQMRect<int>& cells, const std::function<void(cIVQMOccupant*)>& visit);

    // The cheat.
    void DoBlast(uint64 centres, uint64 seeds, uint64 spread);

    // The record.
    bool ReadRecord(cIHBIStream& stream, tRecord& record) const;
    void AdoptRecord(tRecord& record);
    bool CellsFitCity() const;
    static bool WriteObliteratedPlant(cIHBPersistDBSegment* segment, uint32 index, cIVQMOccupant* plant);
    bool LoadObliteratedPlant(cIHBPersistDBSegment* segment, uint32 index);

    inline static std::map<uint32, cVQMStaticFloraData*> mStaticFloraDataMap;
    inline static std::vector<uint32> mFloraTypeArray;
    inline static std::map<uint32, std::vector<uint32>> mFloraFamilyMap;
    static cVQMStaticShutdown sStatics;

    bool mbInitialized = false;

    // The saved state, in save order, so that one description of the
    // fields serves writing and reading, and a read fills a copy that the
    // simulator adopts only when whole. It holds a reference to each burnt
    // plant.
    struct tRecord
    {
        tRecord() = default;
        tRecord(const tRecord&) = delete;
        tRecord& operator=(const tRecord&) = delete;
        ~tRecord();
        void Swap(tRecord& other);

        bool mbFloraEnabled = true;
        bool mbPropagationActive = true;
        bool mbPropagationInEstablishedCities = false;
        bool mbPreserveOnTerrainChange = false;
        float mfCityWidth = 1.0f;
        float mfCityDepth = 1.0f;
        int32 mnCellCountX = 1;
        int32 mnCellCountZ = 1;
        uint32 mnMonthDayNumber = 0;
        uint32 mnBlockDivisor = 6;
        uint32 mnBlocksPerMonth = 0;
        uint32 mnSeedsPerMonth = 0;
        // When set, Init keeps the block iterator; Init sets it once it has
        // laid out a pass over the city's cells, Read as it was saved.
        uint8 mbBlockIteratorSet = 0;
        RandomIterator mBlockIterator{cJXRect{0, 0, 0, 0}, false};
        // Seeds, orientations and blocks; tests seed it.
        cJXRandom mRandom{0xFFFFFFFF};
        // Burnt plants in order of burning.
        tOccupantList mBurntFlora;
        float mfDayAccumulator = 0.0f;
        float mfRemovalBudget = 0.0f;
    };
    tRecord mState;
    cVQMDailyReseed mDailyReseed{[this](uint32 day)
                                 { mState.mRandom.Seed(cVQMDailyReseed::SeedFor(day, kCLSID)); }};

    // Not saved.
    cJXAutoRefCount<cIVQMCity> mpCity;
    cJXAutoRefCount<cIVQMOccupantManager> mpOccupantManager;
    cJXAutoRefCount<cIVQMWeatherSimulator> mpWeatherSimulator;
    cJXAutoRefCount<cIVQMSimulator> mpSimulator;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cIVQMLotManager> mpLotManager;
    cJXAutoRefCount<cIVQMOccupantFilter> mpBlockingFilter;
    uint32 mnRandomSeedDensity = 5;
    float mfHeightBandScale = 0.08f;
    float mfRemovalStepPerDay = 1.0f;
    float mfRemovalBudgetPerStep = 4.0f;
    cVQMSimulatorLinks mLinks{this};
};
