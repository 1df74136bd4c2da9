/*
 * Compares the prop developer's rebalancing of a whole city with a plain walk that only looks at
 * the same lots and props. cPropWorld fills two grids, one of lots and one of props, both indexed
 * by x * kCitySide + z, and registers them as the lot and prop managers the developer works with.
 * Each lot starts with half its slots filled at half occupancy, so repeated updates meet the same
 * state. The world must stay alive while either manager is in use, since the globals point at its
 * members.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Props/cVQMPropDeveloper.h"
#include "VQMSim/Simulator/cIVQMPropRequester.h"
#include "VQMSim/tests/Lots/ScriptedLot.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <vector>

namespace bench_propdeveloper
{
// Every optional prop of a 256 x 256-cell city rebalanced at once (1,024
// tracts, a lot on every other cell of every other row, each with four
// slots, two of them filled) against a plain walk over the same lots that
// fetches each lot's props and matches their tags to its objects.
namespace
{
constexpr int kCitySide = 256;
constexpr int kSlots = 4;
constexpr uint32 kFirstTag = 0x7E0D5000;

// A prop that keeps its lot tag.
class cTaggedProp : public cFakePropOccupant
{
public:
    // The tag ties a prop to a slot: it equals the mObjectInstance of one of the lot's
    // configuration objects.
    explicit cTaggedProp(uint32 tag) : mTag(tag) {}
    bool GetLotTag(uint32& tag) const override { return (tag = mTag), true; }
    uint32 mTag;
};

// Lots found by their cell, and the props of each lot.
class cLotGrid : public cUncounted<cNullVQMLotManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Gives null both outside the city and for a cell without a lot, so callers must check. The
    // flag is ignored. Cell (2, 4) is entry 2 * 256 + 4 = 516.
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        return x >= 0 && z >= 0 && x < kCitySide && z < kCitySide ? mCells[x * kCitySide + z] : nullptr;
    }
    std::vector<cIVQMLot*> mCells = std::vector<cIVQMLot*>(kCitySide * kCitySide, nullptr);
};

class cLotPropGrid : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Appends to the list without clearing it, and adds a reference for each prop that the caller
    // must release. The lot's location is used as an index unchecked, so it must lie inside the
    // city.
    bool GetLotProps(ilist<cIVQMOccupant*>& list, cIVQMLot* lot) override
    {
        int x = 0;
        int z = 0;
        lot->GetLocation(x, z);
        for (const auto& prop : mProps[x * kCitySide + z])
        {
            prop->AddRef();
            list.push_back(prop);
        }
        return true;
    }
    std::vector<std::vector<cJXAutoRefCount<cTaggedProp>>> mProps =
        std::vector<std::vector<cJXAutoRefCount<cTaggedProp>>>(kCitySide * kCitySide);
};

// A requester that takes any prop and never chooses.
class cPlainRequester : public cUncounted<cIVQMPropRequester>
{
public:
    // A fixed share, whatever the rectangle, keeps the requester's own cost close to nothing.
    int32 GetRequestedShare(const VQMRect<int>&) override { return 10; }
    uint32 GetRequesterSatisfactionId() override { return 0; }
    bool UsesCustomPropSelector() override { return false; }
    uint32 SelectProp(const std::vector<uint32>&, int, int) override { return 0; }
};

// Lots at half occupancy with two of their four slots filled: the balance
// every visit finds and keeps.
class cPropWorld
{
public:
    // Sets up the shared configuration first, then the lots, and starts the developer only when
    // both managers are registered.
    cPropWorld() : mConfiguration(0x7E0D5001)
    {
        for (int i = 0; i < kSlots; ++i)
        {
            cVQMLotConfigurationObject object;
            object.mKind = cVQMLotConfigurationObject::kProp;
            object.mFlags = cVQMPropDeveloper::kOptionalPropFlag;
            // The slots get consecutive tags from kFirstTag to kFirstTag + 3; AddLot gives props
            // the first two.
            object.mObjectInstance = kFirstTag + uint32(i);
            mConfiguration.mObjects.push_back(object);
        }
        // Steps of two put lots on 128 x 128 = 16,384 cells, a quarter of the city.
        for (int x = 0; x < kCitySide; x += 2)
            for (int z = 0; z < kCitySide; z += 2)
                AddLot(x, z);
        WL::spLotManager = &mLots;
        WL::spPropManager = &mProps;
        // Clearing these keeps services left by another fixture from taking part.
        WL::spNetworkLotManager = nullptr;
        WL::spPowerSim = nullptr;
        WL::spSimulator = nullptr;
        WL::spMS2 = nullptr;
        mpDeveloper->AddRef();
        mpDeveloper->Init();
        // Swaps the first requester for the plain one. This has to follow Init, and front() needs
        // the list to hold at least one requester by then.
        mpDeveloper->RemovePropRequester(mpDeveloper->GetRequesters().front());
        mpDeveloper->AddPropRequester(&mRequester);
    }
    // Shuts the developer down while its requester and both managers still exist, and only then
    // clears the globals.
    ~cPropWorld()
    {
        mpDeveloper->Shutdown();
        mpDeveloper->Release();
        WL::spLotManager = nullptr;
        WL::spPropManager = nullptr;
    }
    cPropWorld(const cPropWorld&) = delete;
    cPropWorld& operator=(const cPropWorld&) = delete;

    cVQMPropDeveloper& Developer() { return *mpDeveloper; }
    std::vector<std::unique_ptr<cScriptedLot>>& Lots() { return mLotList; }
    cLotPropGrid& Props() { return mProps; }

private:
    void AddLot(int x, int z)
    {
        // Lots are held by pointer because mCells keeps their raw addresses, which must survive
        // the growth of the list.
        auto& lot = *mLotList.emplace_back(std::make_unique<cScriptedLot>(x, z));
        lot.mpConfiguration = &mConfiguration;
        lot.mBuildingType = 1;
        lot.mOccupancy = 0.5f;
        mLots.mCells[x * kCitySide + z] = &lot;
        // Fills slots 0 and 1 and leaves 2 and 3 empty, which matches the occupancy of 0.5.
        for (int i = 0; i < kSlots / 2; ++i)
        {
            // The smart pointer holds the new prop until push_back stores a second reference, so
            // the prop outlives this scope.
            cJXAutoRefCount<cTaggedProp> prop(new cTaggedProp(kFirstTag + uint32(i)));
            cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(),
                                              cVQMPropDeveloper::kPropertyRequesterIndex, uint32(0));
            mProps.mProps[x * kCitySide + z].push_back(prop);
        }
    }

    cSizedCity mCity{kCitySide, kCitySide};
    // Declared before the lots, so it is destroyed after them; every lot points to this one
    // configuration.
    cLotTestConfiguration mConfiguration;
    cLotGrid mLots;
    cLotPropGrid mProps;
    cPlainRequester mRequester;
    std::vector<std::unique_ptr<cScriptedLot>> mLotList;
    cVQMPropDeveloper* mpDeveloper = new cVQMPropDeveloper();
};

void BM_UpdateAllOptionalProps(benchmark::State& state)
{
    cPropWorld world;
    for (auto _ : state)
    {
        // The same world is updated again and again, with no reset between iterations.
        world.Developer().UpdateAllOptionalProps();
        benchmark::ClobberMemory();
    }
    state.counters["lots"] = double(world.Lots().size());
}

// The same cells walked in the same order: each lot's props fetched and
// their tags matched to its objects, the occupancy summed.
void BM_PlainLotPropWalk(benchmark::State& state)
{
    cPropWorld world;
    // Read after the world is built, since its constructor sets this global. Calls then go through
    // the manager interface.
    cIVQMLotManager* lots = WL::spLotManager;
    for (auto _ : state)
    {
        uint32 matched = 0;
        float occupancy = 0.0f;
        for (int x = 0; x < kCitySide; ++x)
            for (int z = 0; z < kCitySide; ++z)
            {
                // Three cells in four have no lot, so most of the 65,536 lookups end here.
                cIVQMLot* lot = lots->GetLot(x, z, true);
                if (!lot || !lot->IsInLivableState())
                    continue;
                occupancy += lot->GetOccupancy().GetFraction();
                const auto& objects = lot->GetLotConfiguration()->GetLotConfigurationObjectArray();
                // A new list for each lot, because GetLotProps only appends.
                ilist<cIVQMOccupant*> props;
                world.Props().GetLotProps(props, lot);
                for (cIVQMOccupant* prop : props)
                {
                    uint32 tag = 0;
                    if (prop->GetLotTag(tag))
                        for (const auto& object : objects)
                            matched += object.mObjectInstance == tag ? 1 : 0;
                    // Gives back the reference GetLotProps added; without it the counts would
                    // climb with every iteration.
                    prop->Release();
                }
            }
        // Both results are handed over so that the compiler cannot remove the walk.
        benchmark::DoNotOptimize(matched);
        benchmark::DoNotOptimize(occupancy);
    }
}
} // namespace

QM_BENCHMARK(BM_UpdateAllOptionalProps)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainLotPropWalk)->Unit(benchmark::kMillisecond);
// The names must match the functions registered above.
QM_BENCH_RATIO("BM_UpdateAllOptionalProps", "BM_PlainLotPropWalk");
} // namespace bench_propdeveloper
