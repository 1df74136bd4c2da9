/*
 * Sets up and tears down the city's building development: its growth developers, building map,
 * construction-resource pool, tuning and links to messages, clock and cheats. Init makes one
 * developer per developer type found in the exemplars, then takes the city's other components and
 * starts listening. Shutdown stops listening first and then drops what Init gathered, so that a
 * later Init can build it again. The lookups at the end read the developer map, the build days and
 * the tuning that this setup fills.
 */
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

namespace
{
// Says which developer the class registry made, so a run's log shows what grows.
void NoteGrowthDeveloperMade(uint32 type)
{
    // Called only when a developer is newly made, not when a second exemplar reuses one. Type
    // 0x1010 is logged as 0x00001010.
    cJXString what;
    what.Sprintf("0x%08X by class 0x%08X", type, cVQMBuildingDevelopmentSimulator::kGrowthDeveloperCLSID);
    VQMAppLogNote("The city made a growth developer", what);
}

// The messages subscribed at Init besides the agents' and the cheats'.
constexpr uint32 kBuildingDevelopmentMessages[] = {cVQMBuildingDevelopmentSimulator::kMsgLotStateChanged,
                                                   cVQMBuildingDevelopmentSimulator::kMsgTerrainChanged,
                                                   cIVQMOccupant::kMsgInserted, cIVQMOccupant::kMsgRemoved,
                                                   cVQMBuildingDevelopmentSimulator::kMsgPlaceBuilding};

struct BuildingDevelopmentCheat
{
    uint32 id;
    const char* text;
};
// Registering and removing both walk this table, so a row added here is covered at Init and at
// Shutdown.
constexpr BuildingDevelopmentCheat kBuildingDevelopmentCheats[] = {
    {cVQMBuildingDevelopmentSimulator::kCheatIgnorePlumbing, "HowDryIAm"},
    {cVQMBuildingDevelopmentSimulator::kCheatIgnorePower, "FightThePower"},
    {cVQMBuildingDevelopmentSimulator::kCheatCoffeeBar, "Barstuck"},
};

constexpr uint32 kBuildingDevelopmentAgentFlags = cVQMSimulator::kAgentRunsEstablished;
constexpr float kInitialPoolSupply = 100.0f;

// Takes the object the accessor gives when none is held yet.
template <class T> void TakeMissing(cJXAutoRefCount<T>& held, T* current)
{
    if (!held)
        held = current;
}
} // namespace

// The end iterator is taken from mDevelopers, so that map must be declared before mUpdateCursor in
// the class; members are constructed in declaration order.
cVQMBuildingDevelopmentSimulator::cVQMBuildingDevelopmentSimulator() : mUpdateCursor(mDevelopers.end()) {}

cVQMBuildingDevelopmentSimulator::~cVQMBuildingDevelopmentSimulator()
{
    // After a Shutdown the map is already empty and the pool null, so these steps then have
    // nothing left to shut down.
    ShutdownDevelopers();
    if (mpConstructionResources)
        mpConstructionResources->Shutdown();
    // The marks are the open city's; a simulator that was read but never
    // initialised takes them with it too.
    mGrowthMarks.clear();
}

bool cVQMBuildingDevelopmentSimulator::Init()
{
    if (mbInitialized)
        return true;
    // Set before the work below, so a call that comes back in during setup returns at once.
    mbInitialized = true;
    StaticInit();
    CreateDevelopersFromAllExemplars();
    ReadSimulatorTunableValues();
    // Needs the developers made above, since it walks their map to give each type a starting stage
    // of 0. With mbLoaded set, the stages already held stay.
    if (!mbLoaded)
        for (const auto& [type, developer] : mDevelopers)
            mHighestStages[type] = 0;
    TakeCityReferences();
    CreateBuildingMap();
    CreateConstructionResourcePool();
    TakeMissing(mpLotDeveloper, WL::spLotDeveloper);
    TakeMissing(mpTractDeveloper, WL::spTractDeveloper);
    // The command is registered only together with the subscription. Shutdown tests the same
    // state, which keeps registering and unregistering paired.
    if (!mLinks.Subscribed() && WL::spMS2)
    {
        mLinks.Subscribe(WL::spMS2, kBuildingDevelopmentMessages);
        RegisterPlaceBuildingCommand(true);
    }
    mLinks.JoinClock(WL::spSimulator, "cVQMBuildingDevelopmentSimulator", kBuildingDevelopmentAgentFlags,
                     {cVQMSimulator::kIntervalSimulationBegin, cVQMSimulator::kIntervalDay,
                      cVQMSimulator::kIntervalMonth, cVQMSimulator::kIntervalIdle});
    RegisterCheatCodes();
    return true;
}

bool cVQMBuildingDevelopmentSimulator::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // Cheats, clock and messages are cut off before anything is released, so that no tick or
    // message reaches the emptied containers below.
    RemoveCheatNotifications();
    mLinks.LeaveClock(WL::spSimulator);
    if (mLinks.Subscribed())
    {
        mLinks.Unsubscribe(WL::spMS2);
        RegisterPlaceBuildingCommand(false);
    }
    // The developers shut down while the city references are still held; those are released
    // further down.
    ShutdownDevelopers();
    mSpecialBuildings.clear();
    mDeclinePlan.clear();
    mRetryTable.clear();
    mHighestStages.clear();
    if (mpBuildingMap)
        mpBuildingMap->Shutdown();
    // Must become null: CreateBuildingMap returns early while a map is held, so the next Init
    // would otherwise get the map that was just shut down.
    mpBuildingMap = nullptr;
    if (mpConstructionResources)
        mpConstructionResources->Shutdown();
    mpConstructionResources = nullptr;
    mpTractDeveloper = nullptr;
    mpLotDeveloper = nullptr;
    mpCity = nullptr;
    mpOccupantManager = nullptr;
    mpResourceManager = nullptr;
    mpZoneManager = nullptr;
    mpLotManager = nullptr;
    mpLandValueSim = nullptr;
    mpPowerSim = nullptr;
    mpTerrain = nullptr;
    mUpdateState = kUpdateIdle;
    mGrowthMarks.clear();
    return true;
}

void cVQMBuildingDevelopmentSimulator::ShutdownDevelopers()
{
    // Each developer is shut down before the clear gives up the map's reference to it.
    for (auto& [type, developer] : mDevelopers)
        if (developer)
            developer->Shutdown();
    mDevelopers.clear();
    // A waiting update cycle must not walk a cleared map.
    mUpdateCursor = mDevelopers.end();
    mUpdateState = kUpdateIdle;
}

void cVQMBuildingDevelopmentSimulator::CreateDevelopersFromAllExemplars()
{
    // The callback drops CreateDeveloper's result, so an exemplar without a usable type is skipped
    // and the walk goes on to the next.
    VQMForEachExemplarOfType(kDeveloperExemplarType,
                             [this](const cHBPersistResourceKey&, cIKZPropertyHolder* holder)
                             { CreateDeveloper(holder); });
}

bool cVQMBuildingDevelopmentSimulator::CreateDeveloper(cIKZPropertyHolder* exemplar)
{
    DeveloperType type = 0;
    // Type 0 is refused because GetDeveloperType uses 0 for a pair that has no developer.
    if (!cKZPropertyHelp::GetPropertyValue(exemplar, kPropDeveloperType, type) || type == 0)
        return false;
    // The subscript adds a null entry for a new type, and the reference to it stays valid while
    // other types are added. For a type already present it yields the existing developer, which
    // the later exemplar then initialises again.
    cJXAutoRefCount<cIVQMGrowthDeveloper>& developer = mDevelopers[type];
    if (!developer)
    {
        cIHBCOM* registry = ZADID();
        if (!registry ||
            !registry->GetClassObject(kGrowthDeveloperCLSID, cIVQMGrowthDeveloper::kIID,
                                      developer.AsPPVoidParam()) ||
            !developer)
        {
            // Takes the null entry back out, so that walks over the map don't meet a type without
            // a developer. The reference above dangles from here on, hence the immediate return.
            mDevelopers.erase(type);
            return false;
        }
        NoteGrowthDeveloperMade(type);
    }
    developer->Init(exemplar);
    // The count starts at the day of creation, although nothing has been built yet.
    mDayOfLastSuccessfulBuild[type] = Today();
    return true;
}

void cVQMBuildingDevelopmentSimulator::ReadSimulatorTunableValues()
{
    // These fields return to their defaults first, so a missing exemplar or property leaves the
    // default and not a value from an earlier read.
    const tTuning defaults;
    mTuning.minConstructionResources = defaults.minConstructionResources;
    mTuning.maxConstructionResources = defaults.maxConstructionResources;
    mTuning.resourceMultiplier = defaults.resourceMultiplier;
    mTuning.weightBias = defaults.weightBias;
    const auto exemplar = LoadExemplar({cIKZResExemplar::kType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    if (!tuning)
        return;
    std::vector<uint32> range;
    // Both ends are needed: {50, 400} sets a minimum of 50 and a maximum of 400, while a single
    // value changes neither. Entries after the second are ignored.
    if (cKZPropertyHelp::GetPropertyValue(tuning, kPropConstructionResourceRange, range) && range.size() >= 2)
    {
        mTuning.minConstructionResources = range[0];
        mTuning.maxConstructionResources = range[1];
    }
    cKZPropertyHelp::GetPropertyValue(tuning, kPropResourceMultiplier, mTuning.resourceMultiplier);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropWeightBias, mTuning.weightBias);
    cKZPropertyHelp::GetPropertyValue(tuning, kPropStagePopulationMultipliers,
                                      mTuning.stagePopulationMultipliers);
}

void cVQMBuildingDevelopmentSimulator::TakeCityReferences()
{
    // References already held are kept. Shutdown nulls them, so the next Init takes the current
    // city's objects.
    TakeMissing(mpResourceManager, WL::spRM);
    TakeMissing(mpCity, WL::spCity);
    TakeMissing(mpOccupantManager, WL::spOccupantManager);
    TakeMissing(mpZoneManager, WL::spZoneManager);
    TakeMissing(mpLotManager, WL::spLotManager);
    TakeMissing(mpLandValueSim, WL::spLandValueSim);
    TakeMissing(mpPowerSim, WL::spPowerSim);
    // Written out instead of using TakeMissing because the cell counts must be read from the same
    // terrain at the moment it is taken.
    if (!mpTerrain && WL::spTerrain)
    {
        mpTerrain = WL::spTerrain;
        mCellCountX = int32(mpTerrain->CellCountX());
        mCellCountZ = int32(mpTerrain->CellCountZ());
    }
}

void cVQMBuildingDevelopmentSimulator::CreateBuildingMap()
{
    if (mpBuildingMap)
        return;
    cIHBCOM* registry = ZADID();
    // On failure the map stays null and Init still carries on, so users of the map have to allow
    // for that.
    if (!registry ||
        !registry->GetClassObject(kByteGridCLSID, cIVQMSimGrid<uint8>::kIID, mpBuildingMap.AsPPVoidParam()))
        return;
    mpBuildingMap->Init();
    // A tract size of 1 gives each cell its own entry.
    mpBuildingMap->SetTractSize(1);
    mpBuildingMap->SetInstanceID(kBuildingMapInstance);
}

void cVQMBuildingDevelopmentSimulator::CreateConstructionResourcePool()
{
    // A pool that is already held is initialised but not given the starting supply and demand set
    // below.
    if (mpConstructionResources)
    {
        mpConstructionResources->Init();
        return;
    }
    mpConstructionResources = static_cast<cIVQMDemand*>(new cVQMDemand());
    mpConstructionResources->Init();
    mpConstructionResources->SetSupplyValue(kInitialPoolSupply);
    mpConstructionResources->SetDemandValue(0.0f);
}

void cVQMBuildingDevelopmentSimulator::RegisterPlaceBuildingCommand(bool add)
{
    // Without a command server neither direction does anything.
    if (cIHBCommandServer* commands = WL::spCommandServer)
    {
        if (add)
            commands->RegisterCommand(kMsgPlaceBuilding, "PlaceBuilding", nullptr);
        else
            commands->UnregisterCommand(kMsgPlaceBuilding);
    }
}

void cVQMBuildingDevelopmentSimulator::RegisterCheatCodes()
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    for (const BuildingDevelopmentCheat& cheat : kBuildingDevelopmentCheats)
    {
        // The id ties the typed text to the notification: the code is registered under it, and
        // this object then asks to be told about that same id.
        cheats->RegisterCheatCode(cheat.id, cJXString(cheat.text));
        cheats->AddNotification2(this, cheat.id);
    }
}

void cVQMBuildingDevelopmentSimulator::RemoveCheatNotifications()
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    // Mirrors AddNotification2 for each id. Only the notifications are withdrawn here; the codes
    // themselves are not unregistered.
    for (const BuildingDevelopmentCheat& cheat : kBuildingDevelopmentCheats)
        cheats->RemoveNotification2(this, cheat.id);
}

uint32 cVQMBuildingDevelopmentSimulator::Today()
{
    cIVQMSimulator* simulator = WL::spSimulator;
    // Without a simulator the day is 0, and CreateDeveloper would store that as the build day.
    return simulator ? simulator->GetSimDateNumber() : 0;
}

cIVQMGrowthDeveloper* cVQMBuildingDevelopmentSimulator::GetDeveloper(DeveloperType type)
{
    // Uses find and not the subscript, because asking for an unknown type must not add a null
    // entry to the map. The returned pointer carries no reference of its own.
    const auto found = mDevelopers.find(type);
    return found == mDevelopers.end() ? nullptr : static_cast<cIVQMGrowthDeveloper*>(found->second);
}

cIVQMGrowthDeveloper* cVQMBuildingDevelopmentSimulator::GetDeveloper(PurposeType purpose, WealthType wealth)
{
    // A pair without a developer type looks up 0, which CreateDeveloper never stores, so the
    // result is null.
    return GetDeveloper(GetDeveloperType(purpose, wealth));
}

uint32 cVQMBuildingDevelopmentSimulator::GetDayOfLastSuccessfulBuild(DeveloperType type)
{
    const auto found = mDayOfLastSuccessfulBuild.find(type);
    // 0 means that the type has no entry. A type made by CreateDeveloper has one from the start,
    // holding its creation day until a later day replaces it.
    return found == mDayOfLastSuccessfulBuild.end() ? 0 : found->second;
}

float cVQMBuildingDevelopmentSimulator::GetStagePopulationMultiplier()
{
    // Difficulties the tuning does not list scale nothing.
    const std::vector<float>& multipliers = mTuning.stagePopulationMultipliers;
    // Without a city the level is set to the list's size, which fails the range test below and
    // gives 1. With {0.5, 1.0, 1.5}, level 2 gives 1.5 and level 3 gives 1.
    const auto level = mpCity ? size_t(mpCity->GetDifficultyLevel()) : multipliers.size();
    return level < multipliers.size() ? multipliers[level] : 1.0f;
}

size_t
cIVQMBuildingDevelopmentSimulator::GrowthProfileHashFunction::operator()(const GrowthProfile& profile) const
{
    // Hashes the developer's address and not its contents, matching the equality operator, which
    // compares the pointer too. The value can therefore differ from run to run and is no use in
    // saved data.
    size_t hash = std::hash<const void*>()(profile.mpDeveloper);
    // Multiplying by 31 before each addition makes the order count: x 2, z 3, stage 1 add 2 * 961
    // + 3 * 31 + 1 = 2016 to the scaled pointer hash, while x 3, z 2 add 2946. Negative
    // coordinates and overflow simply wrap, as the arithmetic is unsigned.
    for (const uint32 word : {uint32(profile.mX), uint32(profile.mZ), uint32(profile.mStage)})
        hash = hash * 31 + word;
    return hash;
}
