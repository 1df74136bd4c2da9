/*
 * Checks what buildings contribute to the demands as their lots open, close or change occupancy. A
 * shop's exemplar lists its supply and demand effects, which Init reads into a table kept by
 * building type, while its capacity comes from the growth fake's profile. Lot messages apply both
 * parts with a sign, and occupancy updates apply the effects only. Results are read as pending
 * amounts, so a test that checks several steps has to clear them in between.
 */
#include "VQMSim/tests/Demand/DemandSimulatorFixture.h"

#include <tuple>

namespace
{
// Building types private to each test: the effect table outlives the
// simulators.
constexpr uint32 kShop = 0xC0001;
constexpr uint32 kOddShop = 0xC0002;
constexpr uint32 kSharedShop = 0xC0003;
constexpr uint32 kServices = 0x3110;
constexpr uint32 kOffices = 0x3800;
constexpr uint32 kFreight = 0x4800;
constexpr uint32 kUnknown = 0x9999;
} // namespace

// Shops whose exemplars declare their effects on the demands.
class DemandLotsTest : public DemandSimulatorTest
{
protected:
    // Registers the exemplar's key under the building type with the growth fake, which links the
    // type in a lot message to the properties set here.
    cKZPropertyHolder& BuildingExemplar(uint32 type)
    {
        const cHBPersistResourceKey key{cIKZResExemplar::kType, 0xB0B0, type};
        mGrowth.mKeys[type] = key;
        return Exemplar(key.group, key.instance, 2);
    }
    // Makes a shop worth 42 services (40 + 2 over two capacity groups), 5 offices of supply and 7
    // freight of demand. It must run before Init, which reads the effects and needs the demands to
    // exist.
    void Shop(uint32 type)
    {
        cKZPropertyHolder& shop = BuildingExemplar(type);
        cKZPropertyHelp::SetPropertyValue(&shop, Sim::kPropSupplyEffects, std::vector<uint32>{kOffices, 5});
        cKZPropertyHelp::SetPropertyValue(&shop, Sim::kPropDemandEffects, std::vector<uint32>{kFreight, 7});
        auto& profile = mGrowth.mProfiles[type];
        profile.mPurpose = 2;
        // No demand is made for 0x3120, so its capacity of 9 has nowhere to go and must not
        // disturb the rest.
        profile.mCapacityGroups = {{{kServices, 40}}, {{kServices, 2}, {0x3120, 9}}};
        for (const uint32 id : {kServices, kOffices, kFreight})
            Demand(id);
    }
    // Pending supply of the services, offices and freight, and freight's
    // pending demand.
    std::tuple<float, float, float> Pending()
    {
        return {Of(kServices).QueryNewSupply(), Of(kOffices).QueryNewSupply(), Of(kFreight).QueryNewDemand()};
    }
    // Ending the cycle commits what is pending, so the next case starts from zero.
    void ClearPending()
    {
        for (const uint32 id : {kServices, kOffices, kFreight})
            Of(id).EndOfCycle();
    }
};

// States 2 and 3 count as open and 0, 1 and 4 as closed. Only a step between the two groups
// matters: 1 to 2 adds everything, 3 to 4 takes it away, and 2 to 3 or 1 to 4 changes nothing.
TEST_F(DemandLotsTest, OpeningAndClosingBuildingsAddAndRemoveTheirEffectsAndCapacity)
{
    Shop(kShop);
    mSimulator->Init();
    cDemandLot lot;
    lot.mBuildingType = kShop;
    // former state, new state, building type in the message, expected sign.
    const std::tuple<uint32, uint32, uint32, float> cases[] = {{2, 3, kShop, 0.0f}, {3, 2, kShop, 0.0f},
                                                               {1, 2, kShop, 1.0f}, {3, 4, kShop, -1.0f},
                                                               {0, 3, 0, 1.0f},     {1, 4, kShop, 0.0f}};
    for (const auto& [from, to, type, sign] : cases)
    {
        SCOPED_TRACE(testing::Message() << from << " -> " << to);
        ClearPending();
        // In the row with building type 0 the message names no building, so the type has to come
        // from the lot itself.
        Send(Sim::kMsgLotStateChanged, {from, to, type, 1}, &lot);
        EXPECT_EQ(Pending(), std::make_tuple(42.0f * sign, 5.0f * sign, 7.0f * sign));
    }
}

// The step from 1 to 3 would normally add the shop's effects and capacity. The property on the
// building's own occupant suppresses both, although the exemplar for the type is unchanged.
TEST_F(DemandLotsTest, ABuildingThatIgnoresDemandChangesNothing)
{
    Shop(kShop);
    mSimulator->Init();
    cDemandBuilding building;
    cKZPropertyHelp::SetPropertyValue(building.mpOccupant->AsPropertyHolder(), Sim::kPropIgnoresDemand, true);
    cDemandLot lot;
    lot.mBuildingType = kShop;
    lot.mpBuilding = &building;
    Send(Sim::kMsgLotStateChanged, {1, 3, kShop, 1}, &lot);
    EXPECT_EQ(Pending(), std::make_tuple(0.0f, 0.0f, 0.0f));
}

TEST_F(DemandLotsTest, EffectListsKeepWholePairsOfKnownDemands)
{
    // The ordinary shop is needed here for the demands it creates, since an effect on a demand
    // that does not exist is dropped.
    Shop(kShop);
    cKZPropertyHolder& odd = BuildingExemplar(kOddShop);
    // The odd last word and the unknown demand make no effect; the float
    // list gives the first pair its amount and leaves the second its own.
    cKZPropertyHelp::SetPropertyValue(&odd, Sim::kPropSupplyEffects,
                                      std::vector<uint32>{kOffices, 5, kUnknown, 3, kServices, 6, kFreight});
    cKZPropertyHelp::SetPropertyValue(&odd, Sim::kPropSupplyEffectAmounts, std::vector<float>{2.5f});
    cKZPropertyHelp::SetPropertyValue(&odd, Sim::kPropDemandEffects, std::vector<uint32>{kUnknown, 1});
    BuildingExemplar(kSharedShop);
    mSimulator->Init();

    const auto& table = Sim::GetAgentEffectMap();
    // The table belongs to the class and not to one simulator, so entries of other tests may be
    // present. Only this test's own types are looked up.
    ASSERT_TRUE(table.contains(kOddShop));
    const auto& effects = table.at(kOddShop);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].demand, kOffices);
    EXPECT_EQ(effects[0].supplyEffect, 2.5f);
    EXPECT_EQ(effects[1].demand, kServices);
    EXPECT_EQ(effects[1].supplyEffect, 6.0f);
    EXPECT_EQ(effects[1].demandEffect, 0.0f);
    EXPECT_FALSE(table.contains(kSharedShop)) << "a building without effects has no entry";
}

// Only the change of share is applied: from 0.25 to 0.75 is half, so 5 offices give 2.5 and 7
// freight give 3.5. Equal shares give nothing, which is why the second call needs no clearing
// first.
TEST_F(DemandLotsTest, OccupantEffectsMoveFromTheOldShareToTheNew)
{
    Shop(kShop);
    mSimulator->Init();
    mSimulator->UpdateOccupantEffects(kShop, VQMPercentage(0.25f), VQMPercentage(0.25f));
    EXPECT_EQ(Pending(), std::make_tuple(0.0f, 0.0f, 0.0f));
    mSimulator->UpdateOccupantEffects(kShop, VQMPercentage(0.25f), VQMPercentage(0.75f));
    EXPECT_EQ(Pending(), std::make_tuple(0.0f, 2.5f, 3.5f)) << "the capacity stays";
}
