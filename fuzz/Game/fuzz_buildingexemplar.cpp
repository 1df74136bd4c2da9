// Arbitrary bytes read as building, foundation, retaining-wall and growth
// developer exemplars (as they stand, and after the text and binary
// signatures), beside well-formed ones. The building development simulator
// reads its catalogue from them, works out the zone capacities of a lot
// template naming them, and places buildings and a foundation of the types;
// a growth developer made from each developer exemplar then runs one map
// update over a zoned city on that catalogue. A demand simulator reads the
// fuzzed building's effects on the demands and applies them.
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQM000App/tests/Growth/GrowthDeveloperFakes.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMRes/tests/RecordForms.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Simulator/VQMExemplarsOfType.h"
#include "VQMSim/tests/Growth/CatalogueServices.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzExemplarForms.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fuzz_buildingexemplar
{
namespace
{
using Simulator = cVQMBuildingDevelopmentSimulator;

constexpr uint32 kGroup = 0x5A5A0001;
constexpr uint32 kFuzzedBuilding = 0x11110001;
constexpr uint32 kWellFormedBuilding = 0x11110002;
constexpr uint32 kFuzzedFoundation = 0x11110003;
constexpr uint32 kFuzzedWall = 0x11110004;
constexpr uint32 kFuzzedDeveloper = 0x11110005;
constexpr uint32 kWellFormedDeveloper = 0x11110006;
// Enough idle calls for any update of the twenty states.
constexpr int kMapUpdateCalls = 100;
// The lot template names this family and kWellFormed lists it, so the template can reach a
// well-formed building whatever the input holds.
constexpr uint32 kFamily = 0x5000;

// PropCount must stay in step with the property lines, here six. The number after a type is how
// many values the braces list, with 0 for a lone value: Float32:3 goes with {16,10,16}.
const std::string kWellFormed = "EQZT1###\r\n"
                                "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n"
                                "PropCount=0x00000006\r\n"
                                "0x00000010:{\"type\"}=Uint32:0:{0x00000002}\r\n"
                                "0x27812810:{\"size\"}=Float32:3:{16,10,16}\r\n"
                                "0x27812832:{\"wealth\"}=Uint8:0:{0x01}\r\n"
                                "0x27812833:{\"purpose\"}=Uint8:0:{0x01}\r\n"
                                "0x27812834:{\"capacity\"}=Uint32:2:{0x00001010,0x0000000A}\r\n"
                                "0x27812870:{\"families\"}=Uint32:1:{0x00005000}\r\n";

// Matches kWellFormed on purpose-built values: developer 0x1010 is the first number of that
// building's capacity pair, and wealth and purpose are 1 in both. The land value list spans 0 to
// 255, the same span cMapUpdateCity lays over the land.
const std::string kWellFormedDeveloperText = "EQZT1###\r\n"
                                             "ParentCohort=Key:{0x00000000,0x00000000,0x00000000}\r\n"
                                             "PropCount=0x00000008\r\n"
                                             "0x00000010:{\"type\"}=Uint32:0:{0x00000004}\r\n"
                                             "0x00000021:{\"developer\"}=Uint32:0:{0x00001010}\r\n"
                                             "0x87CD6300:{\"kind\"}=Uint8:0:{0x01}\r\n"
                                             "0x87CD6310:{\"tract\"}=Uint8:0:{0x04}\r\n"
                                             "0x87CD6330:{\"wealth\"}=Uint8:0:{0x01}\r\n"
                                             "0x87CD6332:{\"purpose\"}=Uint8:0:{0x01}\r\n"
                                             "0x87CD6340:{\"land value\"}=Float32:4:{0,-40,255,40}\r\n"
                                             "0x87CD6360:{\"stages\"}=Uint8:0:{0x02}\r\n";

// A city of 16 x 16 cells with the services the catalogue reaches.
struct cFuzzCity
{
    cFuzzCity()
    {
        WL::spMS2 = &mServer;
        WL::spLotConfigurationManager = &mConfigurations;
        WL::spOccupantManager = &mOccupants;
        mLot.mZones = {1, 2};
        // Mixes a family with a single building type, so one template exercises both ways of
        // naming buildings.
        mLot.mBuilding.mIDs = {kFamily, kFuzzedBuilding};
        mLot.mBuilding.mPosition[0] = 16.0f;
        mLot.mBuilding.mPosition[2] = 16.0f;
        mConfigurations.mMap[mLot.GetID()] = &mLot;
    }
    ~cFuzzCity()
    {
        // Members are destroyed in reverse order, mLot before mConfigurations, so the map has to
        // drop its pointer to the lot here.
        mConfigurations.mMap.clear();
        WL::spMS2 = nullptr;
        WL::spLotConfigurationManager = nullptr;
        WL::spOccupantManager = nullptr;
    }

    cScopedGrowthClasses mClasses;
    cSizedCity mCity{16, 16};
    cFakeMessageServer2 mServer;
    cCatalogueConfigurations mConfigurations;
    cCatalogueLotConfiguration mLot{0x7001, 2, 2};
    cSiteOccupants mOccupants;
};

// The developer's 16-bit grids, made from the game's class table.
class cDeveloperGridDirector : public cJXCOMDllDirector
{
public:
    cDeveloperGridDirector()
    {
        for (const VQMClassTableEntry& entry : VQMMainClassTable())
            if (entry.classID == kVQMSimGridClassID<int16> || entry.classID == kVQMSimGridClassID<uint16>)
                AddCls(entry.classID, entry.creator);
    }
    uint32 GetDirectorID() const override { return 0x7E5D3A0F; }
};

// What a growth developer reads beside the catalogue: zoned land whose
// land value and trip lengths vary over the city, and a clock.
struct cMapUpdateCity
{
    // Keeps just the simulator's address in a global, so the simulator must outlive this object.
    explicit cMapUpdateCity(Simulator& simulator)
    {
        WL::spBuildingDevelopmentSim = &simulator;
        WL::spLandValueSim = &mLandValue;
        WL::spTrafficSim = &mTraffic;
        WL::spZoneManager = &mZones;
        WL::spSimulator = &mClock;
        // Zone 2 is one of the two zones cFuzzCity's lot template accepts, so the zoned land and
        // the template agree.
        mZones.mZone = 2;
        for (int x = 0; x < 16; ++x)
            for (int z = 0; z < 16; ++z)
            {
                // Gives the 256 tracts the 256 different byte values: tract (0,0) gets 0, (1,0)
                // gets 16 and (15,15) gets 255.
                mLandValue.mpTotal->SetTractValue(x, z, uint8(x * 16 + z));
                mTraffic.mpTrips->SetTractValue(x, z, uint8(z * 9));
            }
    }
    ~cMapUpdateCity()
    {
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spLandValueSim = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spSimulator = nullptr;
    }

    cDeveloperGridDirector mDirector;
    // Declared after mDirector, so it is destroyed first and never holds the address of a director
    // that is gone.
    cJoinedDirector mJoined{&mDirector};
    cGridLandValue mLandValue;
    cGridTraffic mTraffic;
    cGridZones mZones;
    cGrowthClock mClock;
};

// Every tract a list names lies inside the developer's grids.
void RequireInsideTracts(const std::vector<cIVQMGrowthDeveloper::GrowthItem>& items,
                         const cIVQMSimGrid<int16>& tracts)
{
    for (const auto& item : items)
        FuzzRequire(item.mX >= 0 && item.mX < tracts.GetTractCountX() && item.mZ >= 0 &&
                    item.mZ < tracts.GetTractCountZ());
}

// Drives one update from start to finish: capacities first, then the start, then idle calls until
// the developer reports the end. The caller must have set up cMapUpdateCity and initialised the
// developer.
void UpdateMap(cVQMGrowthDeveloper& developer)
{
    developer.UpdateMaxCapacity({0, 0, 15, 15});
    developer.StartMapUpdate();
    for (int call = 0; call < kMapUpdateCalls && !developer.IsMapUpdateFinished(); ++call)
        developer.DoIdle(1000);
    // The loop also ends when its calls run out, so this is where an update that never finishes
    // shows up.
    FuzzRequire(developer.IsMapUpdateFinished());
    const cIVQMSimGrid<int16>* desirability = developer.GetDesirabilityMap();
    FuzzRequire(desirability != nullptr);
    RequireInsideTracts(developer.GetGrowthList(), *desirability);
    RequireInsideTracts(developer.GetDeclineList(), *desirability);
}

// A real growth developer from each developer exemplar runs one map update
// on the catalogue the simulator read.
void RunOneMapUpdate(Simulator& simulator)
{
    cMapUpdateCity city(simulator);
    VQMForEachExemplarOfType(Simulator::kDeveloperExemplarType,
                             [](const cHBPersistResourceKey&, cIKZPropertyHolder* exemplar)
                             {
                                 auto* developer = new cVQMGrowthDeveloper();
                                 // This reference keeps the developer alive through Init and the
                                 // update; the Release at the end gives it back before the next
                                 // exemplar is visited.
                                 developer->AddRef();
                                 // Init must accept the fuzzed exemplars that are visited as well
                                 // as the well-formed one.
                                 FuzzRequire(developer->Init(exemplar));
                                 UpdateMap(*developer);
                                 static_cast<cIVQMGrowthDeveloper*>(developer)->Release();
                             });
}

// Results are ignored, since a fuzzed type may be refused; what counts is that the calls return.
// The foundation's type is also offered as a building, to try a type of the wrong kind.
void PlaceTypes(Simulator& simulator)
{
    for (const uint32 type : {kFuzzedBuilding, kWellFormedBuilding, kFuzzedFoundation})
        for (int orientation = 0; orientation < 4; ++orientation)
            simulator.AddNewBuildingOccupant(type, orientation * 3, 5, orientation);
    // These calls take a point instead of a cell, with a height of -1.
    float below[3] = {100.0f, -1.0f, 100.0f};
    simulator.AddNewBuildingOccupant(kFuzzedBuilding, below, 1);
    float foundation[3] = {40.0f, -1.0f, 40.0f};
    simulator.AddNewFoundationOccupant(kFuzzedFoundation, 1, foundation, 32.0f, 16.0f, 1, -1.0f);
}

// The demands a building may name: services, office connections and freight.
constexpr uint32 kKnownDemands[] = {0x3110, 0x3800, 0x4800};

// Each effect names a known demand and comes from a whole pair.
void RequireWholeEffects(const cIKZPropertyHolder* exemplar)
{
    const auto& table = cVQMDemandSimulator::GetAgentEffectMap();
    const auto found = table.find(kFuzzedBuilding);
    // A building without recorded effects has no entry, which is a valid outcome.
    if (found == table.end())
        return;
    std::vector<uint32> supply, demand;
    cKZPropertyHelp::GetPropertyValue(exemplar, cVQMDemandSimulator::kPropSupplyEffects, supply);
    cKZPropertyHelp::GetPropertyValue(exemplar, cVQMDemandSimulator::kPropDemandEffects, demand);
    // Effects are stored as flat pairs, and the integer division leaves out an unpaired last
    // value: 5 supply values and 3 demand values allow at most 2 + 1 = 3 effects.
    FuzzRequire(found->second.size() <= supply.size() / 2 + demand.size() / 2);
    for (const auto& effect : found->second)
        FuzzRequire(std::count(std::begin(kKnownDemands), std::end(kKnownDemands), effect.demand) == 1);
}

void ApplyDemandEffects()
{
    const auto exemplar = VQMLoadExemplar({cIKZResExemplar::kType, kGroup, kFuzzedBuilding});
    const cIKZPropertyHolder* holder = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    // The static effect map has not been touched yet, so leaving here needs no shutdown.
    if (!holder)
        return;
    cJXAutoRefCount<cVQMDemandSimulator> demands(new cVQMDemandSimulator);
    // The demands go in before the effects are read, because RequireWholeEffects accepts effects
    // on these three and no others.
    for (const uint32 id : kKnownDemands)
    {
        cJXAutoRefCount<cVQMDemand> known(new cVQMDemand);
        known->SetId(id);
        demands->AddDemandToSimulator(known);
    }
    demands->AddToAgentEffectMap(kFuzzedBuilding, holder);
    RequireWholeEffects(holder);
    demands->AddAgentEffect(kFuzzedBuilding, true, kVQMPercentageOneHundred);
    demands->UpdateOccupantEffects(kFuzzedBuilding, kVQMPercentageOneHundred, VQMPercentage(0.5f));
    // The effect map is static and not tied to the demands object, so it is shut down after its
    // last use and before the next input.
    cVQMDemandSimulator::StaticShutdown();
}

void Exercise(Simulator& simulator)
{
    ApplyDemandEffects();
    simulator.Init();
    // The lot template accepts zones 1 and 2; zone 3 asks about one it does not name.
    for (const uint32 zone : {1, 2, 3})
    {
        const float capacity = simulator.GetMaxCapacity(int32(zone), 1, 1);
        // Capacities are whole numbers held in a float. A NaN fails the first comparison.
        FuzzRequire(capacity >= 0.0f && capacity == std::trunc(capacity));
    }
    const auto& profile = simulator.GetBuildingProfile(kFuzzedBuilding);
    // Holds for any input, including bytes that give the building no usable profile.
    FuzzRequire(profile.mWealth >= 0 && profile.mWealth < 4);
    std::vector<uint32> members;
    simulator.GetBuildingTypesByFamily(members, kFamily);
    // Exactly one: the fuzzed exemplars may join the family, but must neither push out nor repeat
    // the well-formed building.
    FuzzRequire(std::count(members.begin(), members.end(), kWellFormedBuilding) == 1);
    PlaceTypes(simulator);
    RunOneMapUpdate(simulator);
}

void ReadAs(const std::string& bytes)
{
    cRecordForms forms;
    // The same bytes go under all four keys, so whichever kind of exemplar they describe, the
    // calls that use that kind's key meet it.
    for (const uint32 instance : {kFuzzedBuilding, kFuzzedFoundation, kFuzzedWall, kFuzzedDeveloper})
        forms.Put({cIKZResExemplar::kType, kGroup, instance}, bytes);
    forms.Put({cIKZResExemplar::kType, kGroup, kWellFormedBuilding}, kWellFormed);
    forms.Put({cIKZResExemplar::kType, kGroup, kWellFormedDeveloper}, kWellFormedDeveloperText);
    cFuzzCity city;
    {
        // The inner scope lets go of the simulator while the city's services are still registered.
        cJXAutoRefCount<Simulator> simulator(new Simulator);
        Exercise(*simulator);
    }
    // The occupants placed by PlaceTypes go before the class statics and before the city itself.
    city.mOccupants.mInserted.clear();
    Simulator::StaticShutdown();
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    ForEachExemplarForm(data, size, ReadAs);
    return 0;
}
} // namespace fuzz_buildingexemplar

QM_FUZZ_ENTRY(buildingexemplar)
