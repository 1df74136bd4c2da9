// Fuzzer bytes as a transit switch building's rules and trip capacities in a
// 64 x 64 city with a road grid: the rules are read with the lot's facing and
// a rebuild around the switch applies them, leaving only known travel types
// in the graph, and a commute across the switch is searched: it ends, and a
// route it finds still holds; the capacities read as stored and 0 beyond
// their end.
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/RoutingGraphFakes.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fuzz_switchrules
{
namespace
{
using cTraffic = cVQMTrafficSimulator;
constexpr int kCitySide = 64;
constexpr uint32 kSwitchID = 7;
constexpr VQMRect<int> kSwitchCells = {20, 20, 21, 21};

struct cSwitchRulesWorld
{
    cSwitchRulesWorld()
    {
        mFramework->GetCOMObject()->RealInit();
        mResources.AddRef();
        WL::spRM = &mResources;
        WL::spMS2 = &mServer;
        mCity.mCellCountX = mCity.mCellCountZ = kCitySide;
        WL::OnCityCreate(&mCity);
        WL::spOccupantManager = &mPieces;
        WL::spLotManager = &mLots;
        mTraffic = new cTestTrafficSimulator(1);
        FuzzRequire(mTraffic->Init());
        LayRoadGrid();
        mTraffic->mpTransitSwitchMap = new cTestTractGrid<uint32>(kCitySide, kCitySide, 1);
        mTraffic->mpTransitSwitchMap->AddRef();
        for (int x = kSwitchCells.x1; x <= kSwitchCells.x2; ++x)
            for (int z = kSwitchCells.z1; z <= kSwitchCells.z2; ++z)
                mTraffic->mpTransitSwitchMap->GetGridData()[x][z] = kSwitchID;
        mBuilding.mCells = kSwitchCells;
        mTraffic->DoConnectionsChanged(0, 0, kCitySide - 1, kCitySide - 1);
    }
    // Streets every fourth row and column, crossing where they meet.
    void LayRoadGrid()
    {
        for (int x = 0; x < kCitySide; ++x)
            for (int z = 0; z < kCitySide; ++z)
            {
                if (x % 4 != 0 && z % 4 != 0)
                    continue;
                cGraphPiece& piece = mPieces.Add(x, z, 1u << cIVQMNetworkManager::kStreet);
                for (int pathType : {1, 2})
                {
                    if (z % 4 == 0)
                        piece.Connect(pathType, 0, 2);
                    if (x % 4 == 0)
                        piece.Connect(pathType, 1, 3);
                }
            }
    }

    TestFramework mFramework;
    cRecordingResourceManager mResources;
    cTrafficMessageServer mServer;
    cTrafficCity mCity;
    cGraphOccupants mPieces;
    cGraphLots mLots;
    cGraphSwitchBuilding mBuilding;
    cJXAutoRefCount<cTestTrafficSimulator> mTraffic;
};

// Every transfer field names a travel type or none.
void RequireKnownTransfers(const cTraffic& traffic)
{
    for (int x = kSwitchCells.x1 - 1; x <= kSwitchCells.x2 + 1; ++x)
        for (int z = kSwitchCells.z1 - 1; z <= kSwitchCells.z2 + 1; ++z)
            for (uint16 transfers : traffic.GetPathNodeInfo(x, z)->mTransfers)
                for (int edge = 0; edge < 4; ++edge)
                {
                    const uint32 type = (transfers >> (4 * edge)) & 0xF;
                    FuzzRequire(type < cTraffic::kTravelTypes || type == cTraffic::kNoTransfer);
                }
}

void ApplyRules(cSwitchRulesWorld& world, int facing, const std::vector<uint8>& rules)
{
    cKZPropertyHelp::SetPropertyValue(&world.mBuilding.mProperties, cTraffic::kPropTransitSwitchRules, rules);
    world.mLots.mLots.clear();
    world.mLots.Add(kSwitchCells, facing);
    cTraffic::TransitSwitch& transitSwitch = world.mTraffic->mTransitSwitches[kSwitchID];
    transitSwitch.mpOccupant = &world.mBuilding;
    world.mTraffic->ReadTransitSwitchRules(transitSwitch);
    FuzzRequire(transitSwitch.mRules.size() <= rules.size() / 4);
    FuzzRequire(transitSwitch.mTravelTypes < (1u << cTraffic::kTravelTypes));
    for (const cTraffic::TransitSwitchRule& rule : transitSwitch.mRules)
        FuzzRequire(rule.mFromTravelType < cTraffic::kTravelTypes &&
                    rule.mToTravelType < cTraffic::kTravelTypes);
    world.mTraffic->DoConnectionsChanged(kSwitchCells.x1, kSwitchCells.z1, kSwitchCells.x2, kSwitchCells.z2);
    RequireKnownTransfers(*world.mTraffic);
}

// From the street west of the switch to the one east of it, on foot, by car,
// bus or train through whatever the rules allow.
void SearchAcrossTheSwitch(cSwitchRulesWorld& world)
{
    cJXAutoRefCount<cIVQMPathFinder> finder;
    FuzzRequire(
        world.mTraffic->CreatePathFinder(reinterpret_cast<cIVQMPathFinder**>(finder.AsPPVoidParam())));
    finder->SetStartRect({kSwitchCells.x1 - 4, kSwitchCells.z1, kSwitchCells.x1 - 4, kSwitchCells.z1});
    finder->SetEndRect({kSwitchCells.x2 + 3, kSwitchCells.z1, kSwitchCells.x2 + 3, kSwitchCells.z1});
    finder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
    finder->ClearAllTravelTypeFlags();
    finder->SetTravelTypeFlag(cTraffic::kPassengerTravelTypes, false);
    finder->SetTravelTypeFlag(0x3, true);
    finder->SetFlag(cIVQMPathFinder::kTripSettingIgnoreCostLimit);
    const int result = finder->FindPath();
    FuzzRequire(result == 0 || result == 1);
    if (result != 1)
        return;
    std::vector<uint8> route;
    uint32 travelTypes = 0;
    finder->GetCompressedRoute(route, travelTypes);
    FuzzRequire(travelTypes < (1u << cTraffic::kTravelTypes));
    FuzzRequire(world.mTraffic->ConfirmRoute(route));
}

// Slots as little-endian 16- or 32-bit values.
template <class T> std::vector<T> Slots(const uint8_t* data, size_t size)
{
    std::vector<T> slots(size / sizeof(T));
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t byte = 0; byte < sizeof(T); ++byte)
            slots[i] = T(slots[i] | (T(data[i * sizeof(T) + byte]) << (8 * byte)));
    return slots;
}

template <class T> void CheckCapacities(cIKZPropertyHolder* holder, const std::vector<T>& slots)
{
    cKZPropertyHelp::SetPropertyValue(holder, cIVQMTrafficSimulator::kMaxTripCapacityProperty, slots);
    for (uint32 slot = 0; slot <= 12; ++slot)
        FuzzRequire(cTraffic::GetTripCapacity(holder, slot) ==
                    (slot < slots.size() ? uint32(slots[slot]) : 0u));
    cTraffic::SetTripCapacity(holder, 2, 40000);
    FuzzRequire(cTraffic::GetTripCapacity(holder, 2) == 40000);
    for (uint32 slot = 0; slot < 12; ++slot)
        if (slot != 2)
            FuzzRequire(cTraffic::GetTripCapacity(holder, slot) ==
                        (slot < slots.size() ? uint32(slots[slot]) : 0u));
}
} // namespace

// Byte 0 the lot's facing, byte 1 the length of the rules that follow; the
// rest are trip capacities, 32-bit when the first of them is odd.
int TestOneInput(const uint8_t* data, size_t size)
{
    static cSwitchRulesWorld world;
    if (size < 2)
        return 0;
    const size_t rulesEnd = std::min(size, size_t(2) + data[1]);
    ApplyRules(world, int(int8_t(data[0])), std::vector<uint8>(data + 2, data + rulesEnd));
    SearchAcrossTheSwitch(world);
    const uint8_t* capacities = data + rulesEnd;
    const size_t capacityBytes = size - rulesEnd;
    cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder());
    if (capacityBytes && (capacities[0] & 1))
        CheckCapacities(holder, Slots<uint32>(capacities + 1, capacityBytes - 1));
    else if (capacityBytes)
        CheckCapacities(holder, Slots<uint16>(capacities + 1, capacityBytes - 1));
    return 0;
}
} // namespace fuzz_switchrules

QM_FUZZ_ENTRY(switchrules)
