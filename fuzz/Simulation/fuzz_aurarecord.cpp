// Arbitrary bytes as the aura simulator's record through the game save
// stream, in a city of 32 cells a side with one residential lot; a record
// that loads runs one whole cycle and its registry calls, with parameter
// sets of the wrong size, type and value, before it is saved and loaded
// again (see FuzzSavedRecord.h). Object references find no saved objects
// here: Init gives the simulator grids of the city. Other records of the
// city's rating join kRatingRecords.
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/FuzzSimGrids.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzz_aurarecord
{
namespace
{
using Aura = cVQMAuraSimulator;
// Seventeen steps and the lot pass's slices, with room.
constexpr int kMostIdleCalls = 256;
cFakeMessageServer2* spAuraServer = nullptr;

// A lot of low-wealth residents, so that every step of the cycle runs.
class cFuzzAuraLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = {4, 4, 7, 7}; }
    cIVQMBuildingOccupant* GetBuilding() const override { return const_cast<cStandingBuilding*>(&mBuilding); }
    const PopulationGroups& GetPopulations() const override { return mPopulations; }
    cStandingBuilding mBuilding;
    PopulationGroups mPopulations{{{0x1010, 40}}};
};

class cFuzzAuraLots : public cUncounted<cNullVQMLotManager>
{
public:
    cFuzzAuraLots() { mList.Append(&mLot); }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }
    uint32 GetLotCount() override { return 1; }
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        return x >= 4 && x <= 7 && z >= 4 && z <= 7 ? &mLot : nullptr;
    }
    cFuzzAuraLot mLot;
    cVQMSafeList<cIVQMLot*> mList;
};

cVQMGameDataRegistry& AuraRegistry()
{
    static cVQMGameDataRegistry* registry = []
    {
        auto* made = new cVQMGameDataRegistry();
        made->AddRef();
        FuzzRequire(JXGetFramework()->AddSystemService(made) && made->Init());
        return made;
    }();
    return *registry;
}

cJXVariant FloatParameter(float value)
{
    cJXVariant variant;
    variant.SetValFloat32(value);
    return variant;
}

cJXVariant TextParameter()
{
    cJXVariant variant;
    variant.SetValString(cJXString("x"));
    return variant;
}

cJXVariant KindParameter(uint32 kind)
{
    cJXVariant variant;
    variant.SetValUint32(kind);
    return variant;
}

// Parameter sets too short, of another type, not finite, out of range and
// sound, for both calls.
const std::vector<std::vector<cJXVariant>>& AuraCallParameters()
{
    static const std::vector<std::vector<cJXVariant>> sets = {
        {},
        {FloatParameter(64.0f)},
        {FloatParameter(64.0f), FloatParameter(64.0f), FloatParameter(NAN), FloatParameter(30.0f)},
        {FloatParameter(64.0f), FloatParameter(INFINITY), FloatParameter(64.0f), FloatParameter(30.0f)},
        {FloatParameter(-1e30f), FloatParameter(1e30f), FloatParameter(1e30f), FloatParameter(-1e30f)},
        {TextParameter(), TextParameter(), TextParameter(), TextParameter()},
        {FloatParameter(100.0f), FloatParameter(100.0f), FloatParameter(128.0f), FloatParameter(20.0f)},
        {KindParameter(0xFFFFFFFF)},
        {KindParameter(4)},
        {TextParameter()},
    };
    return sets;
}

void CallAuraEntries(Aura& simulator)
{
    cVQMGameDataRegistry& registry = AuraRegistry();
    const auto node = registry.GetEntryID(static_cast<cIVQMAuraSimulator*>(&simulator));
    FuzzRequire(node != 0);
    std::vector<cIVQMGameDataRegistry::tEntryID> calls;
    registry.VisitImmediateChildren(
        node,
        [](cIVQMGameDataRegistry::tEntryID entry, void* into)
        {
            static_cast<std::vector<cIVQMGameDataRegistry::tEntryID>*>(into)->push_back(entry);
            return true;
        },
        &calls);
    FuzzRequire(calls.size() == 2);
    for (const auto& parameters : AuraCallParameters())
    {
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet()),
            out(new cHBCommandParameterSet());
        for (const cJXVariant& parameter : parameters)
            in->AppendParameter(parameter);
        for (auto call : calls)
            FuzzRequire(registry.DoValueCall(call, in, out));
    }
}

void Deliver(Aura& simulator, uint32 type, uint64 data3 = 0)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(type);
    message->SetData3(data3);
    simulator.DoMessage(message);
}

// A loaded record runs a whole cycle; what it answers stays within range.
void RunOneCycle(const Aura& loaded)
{
    auto& simulator = const_cast<Aura&>(loaded);
    // The registry is there before the simulator adds its node.
    AuraRegistry();
    FuzzRequire(simulator.Init());
    Deliver(simulator, cVQMSimulator::kMsgCityInitialized);
    Deliver(simulator, cVQMSimulator::kMsgNewMonth);
    spAuraServer->mPosted.clear();
    for (int calls = 0; spAuraServer->Posted(Aura::kMsgAuraUpdated).empty(); ++calls)
    {
        FuzzRequire(calls < kMostIdleCalls);
        Deliver(simulator, cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle, 5);
    }
    CallAuraEntries(simulator);
    const int32 rating = simulator.GetMayorRating();
    FuzzRequire(rating >= -127 && rating <= 127);
    FuzzRequire(simulator.GetAuraValue(-1, 0) == 0 && simulator.GetAuraValue(0, 1 << 20) == 0);
    FuzzRequire(simulator.GetAuraValue(5, 5) != -128);
}

const nFuzzSavedRecord::Loader kRatingRecords[] = {
    {"aura simulator", &nFuzzSavedRecord::LoadSaveLoad<Aura, &RunOneCycle>},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    FuzzRegisterSimGrids();
    // The end of a cycle posts a message that holds the simulator: the
    // server goes first, while the city the simulator leaves is there.
    cSizedCity city(32, 32);
    cFakeMessageServer2 server;
    cFuzzAuraLots lots;
    // The fake city's managers are stand-ins: the simulator works without.
    WL::spBudgetSim = nullptr;
    WL::spResidentialSim = nullptr;
    WL::spOrdinanceSim = nullptr;
    WL::spHistoryWarehouse = nullptr;
    WL::spDisasterLayer = nullptr;
    WL::spPollutionSim = nullptr;
    WL::spCrimeSim = nullptr;
    WL::spTrafficSim = nullptr;
    WL::spLandValueSim = nullptr;
    WL::spPoliceSim = nullptr;
    WL::spFireProtectionSim = nullptr;
    WL::spLotManager = &lots;
    WL::spMS2 = spAuraServer = &server;
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kRatingRecords);
    WL::spMS2 = spAuraServer = nullptr;
    WL::spLotManager = nullptr;
    return 0;
}
} // namespace fuzz_aurarecord

QM_FUZZ_ENTRY(aurarecord)
