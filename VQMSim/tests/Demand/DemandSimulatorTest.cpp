/*
 * Tests how the demand simulator builds its demands, links and tuning from exemplars, derives jobs
 * and populations from them, and stores itself in a record. The exemplar tests set properties
 * first and initialise afterwards, since that is when the properties are read. The record tests go
 * through a saved package or through plain bytes; the bytes let them build older layouts by hand
 * and cut a record at a chosen length.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMSim/tests/Demand/DemandSimulatorFixture.h"

namespace
{
std::vector<uint8> SimulatorBytes(const Sim& simulator)
{
    cJXMemOStream stream;
    EXPECT_TRUE(simulator.Write(stream));
    return stream.GetBytes();
}

// Hands back Read's answer without expecting success, because some callers expect a refusal.
bool ReadSimulatorBytes(Sim& simulator, const std::vector<uint8>& bytes)
{
    cJXMemIStream stream(bytes.data(), bytes.size());
    return simulator.Read(stream);
}
} // namespace

// Four exemplars sit in the demand group, but only two become demands: 0x888 has another exemplar
// type and 0x999 has none. The one at instance 0x777 is known by its ID property, 0x1011.
TEST_F(DemandSimulatorTest, InitMakesADemandFromEveryDemandExemplarAndNoOther)
{
    cKZPropertyHolder& residential = Demand(kResidential);
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropInitialSupply, int32(40));
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropInitialDemand, int32(-25));
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropActiveMin, int32(-1000));
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropActiveMax, int32(1000));
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropRegionUse, uint8(2));
    cKZPropertyHelp::SetPropertyValue(&Demand(0x777), Sim::kPropDemandID, uint32(0x1011));
    Exemplar(Sim::kDemandExemplarGroup, 0x888, 5);
    Demand(0x999).RemoveProperty(Sim::kPropExemplarType, false);

    // No Init comes before this, as GetDemand does it. Its two arguments combine into one ID:
    // 0x1010 and 0x20000 give 0x21010, which is kResidential.
    EXPECT_EQ(mSimulator->GetDemand(0x1010, 0x20000)->QueryDemandValue(), -25.0f) << "initialises first";
    cIVQMDemand* demand = mSimulator->GetDemand(kResidential, 0);
    EXPECT_EQ(demand->GetId(), kResidential);
    EXPECT_EQ(demand->QuerySupplyValue(), 40.0f);
    EXPECT_EQ(demand->QueryActiveDemandMin(), -1000.0f);
    EXPECT_EQ(demand->QueryActiveDemandMax(), 1000.0f);
    EXPECT_EQ(demand->GetRegionUse(), cIVQMDemand::kRegionUseDemand);
    ASSERT_NE(mSimulator->GetDemand(0x1011, 0), nullptr) << "the ID property wins over the instance";
    // An exemplar that sets no region use gives a demand of kRegionUseNone.
    EXPECT_EQ(mSimulator->GetDemand(0x1011, 0)->GetRegionUse(), cIVQMDemand::kRegionUseNone);
    EXPECT_EQ(mSimulator->GetDemands().size(), 2u);
    EXPECT_EQ(mSimulator->GetDemand(0x777, 0), nullptr);
    EXPECT_EQ(mSimulator->GetSimulatorType(), Sim::kSimulatorType);
    EXPECT_EQ(mSimulator->GetOldCensus().size(), 24u) << "a new city starts its census at 0";
}

// The first exemplar's link properties are set in the reverse of the expected order, so the result
// shows that the simulator goes by kind and not by the order of setting. Within one list the order
// of the words is kept.
TEST_F(DemandSimulatorTest, LinksKeepTheirKindsOrderAndFactors)
{
    cKZPropertyHolder& first = Demand(kResidential);
    cKZPropertyHelp::SetPropertyValue(&first, Sim::kLinkSum, std::vector<uint32>{0x5});
    cKZPropertyHelp::SetPropertyValue(&first, Sim::kLinkCap, std::vector<uint32>{0x4});
    // The three supply and demand kinds hold pairs of a source ID and a percent, so 0x3, 30
    // becomes a factor of 0.3. The cap and sum lists above hold IDs alone, and their links get a
    // factor of 1.
    cKZPropertyHelp::SetPropertyValue(&first, Sim::kLinkDemandToDemand, std::vector<uint32>{0x3, 30});
    // Two pairs make two links, and a percent above 100 is kept: 220 gives 2.2.
    cKZPropertyHelp::SetPropertyValue(&first, Sim::kLinkSupplyToDemand,
                                      std::vector<uint32>{0x2, 20, 0x22, 220});
    // The odd last word has no percent.
    cKZPropertyHelp::SetPropertyValue(&first, Sim::kLinkSupplyToSupply, std::vector<uint32>{0x1, 10, 0x11});
    // A second exemplar that names the same demand. Its supply-to-supply link comes after all the
    // links of the first, so the order by kind holds within one exemplar and not across both.
    cKZPropertyHolder& second = Demand(0x30000);
    cKZPropertyHelp::SetPropertyValue(&second, Sim::kPropDemandID, kResidential);
    cKZPropertyHelp::SetPropertyValue(&second, Sim::kPropInitialSupply, int32(7));
    cKZPropertyHelp::SetPropertyValue(&second, Sim::kLinkSupplyToSupply, std::vector<uint32>{0x6, 60});
    mSimulator->Init();

    const std::vector<std::tuple<uint32, uint32, float>> expected = {{0x1, Sim::kLinkSupplyToSupply, 0.1f},
                                                                     {0x2, Sim::kLinkSupplyToDemand, 0.2f},
                                                                     {0x22, Sim::kLinkSupplyToDemand, 2.2f},
                                                                     {0x3, Sim::kLinkDemandToDemand, 0.3f},
                                                                     {0x4, Sim::kLinkCap, 1.0f},
                                                                     {0x5, Sim::kLinkSum, 1.0f},
                                                                     {0x6, Sim::kLinkSupplyToSupply, 0.6f}};
    const auto links = LinksOf(kResidential);
    ASSERT_EQ(links.size(), expected.size());
    for (size_t i = 0; i < links.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(links[i].target, kResidential);
        EXPECT_EQ(links[i].source, std::get<0>(expected[i]));
        EXPECT_EQ(links[i].kind, std::get<1>(expected[i]));
        EXPECT_FLOAT_EQ(links[i].factor, std::get<2>(expected[i]));
    }
    EXPECT_EQ(mSimulator->GetDemands().size(), 1u) << "the second exemplar updates the same demand";
}

// Three numbers compete here: the exemplar's initial demand of 500, the saved 123 and the new
// maximum of 50. The saved value wins, and loading does not clamp it although it lies above the
// maximum now in force.
TEST_F(DemandSimulatorTest, ALoadedCityKeepsItsValuesButTakesRangesFromTheExemplars)
{
    cKZPropertyHolder& residential = Demand(kResidential);
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropInitialDemand, int32(500));
    mSimulator->Init();
    mSimulator->GetDemand(kResidential, 0)->SetDemandValue(123);
    Save(*mSimulator);

    // The exemplar changes between saving and loading, so a maximum of 50 can only come from the
    // exemplar and not from the record.
    cKZPropertyHelp::SetPropertyValue(&residential, Sim::kPropActiveMax, int32(50));
    Sim* loaded = New();
    ASSERT_TRUE(Load(*loaded));
    EXPECT_TRUE(loaded->IsLoaded());
    cIVQMDemand* demand = loaded->GetDemand(kResidential, 0);
    ASSERT_NE(demand, nullptr);
    EXPECT_EQ(demand->QueryDemandValue(), 123.0f);
    EXPECT_EQ(demand->QueryActiveDemandMax(), 50.0f);
    Drop(loaded);
}

// Follows the reference counts: the table holds one reference to a demand and has to give it back
// when another demand takes the ID.
TEST_F(DemandSimulatorTest, NewAndAddedDemandsReplaceTheOneHeldUnderTheirID)
{
    mSimulator->Init();
    cIVQMDemand* made = nullptr;
    ASSERT_TRUE(mSimulator->CreateNewDemand(0x42, cIVQMDemand::kIID, reinterpret_cast<void**>(&made)));
    EXPECT_EQ(made->GetId(), 0x42u);
    EXPECT_EQ(mSimulator->GetDemand(0x42, 0), made);
    EXPECT_EQ(made->AddRef(), 3u) << "the table's, the caller's and this one";
    // Back to two references, the table's and the caller's. The count of 2 expected further down
    // depends on this.
    made->Release();

    cIHBUnknown* refused = nullptr;
    EXPECT_FALSE(mSimulator->CreateNewDemand(0x42, 0x0BADF00D, reinterpret_cast<void**>(&refused)));
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(mSimulator->GetDemand(0x42, 0), made) << "a failed creation leaves the table alone";

    cVQMDemand* added = new cVQMDemand();
    // The test's own reference, which keeps the demand alive whatever the table does with its own.
    cJXAutoRefCount<cIVQMDemand> held(added);
    added->SetId(0x42);
    EXPECT_TRUE(mSimulator->AddDemandToSimulator(added));
    // Here the demand replaces itself. That has to succeed and must leave the table still holding
    // it.
    EXPECT_TRUE(mSimulator->AddDemandToSimulator(added));
    EXPECT_EQ(mSimulator->GetDemand(0x42, 0), held);
    EXPECT_EQ(made->AddRef(), 2u) << "the table let go of the one it held";
    // Two references are left, the caller's and the one just taken. The second Release gives up
    // the last of them, so made must not be used after it.
    made->Release();
    made->Release();
    EXPECT_FALSE(mSimulator->AddDemandToSimulator(nullptr));
}

// The first Init finds no tuning exemplar and so shows the defaults. After Shutdown, the second
// Init reads the exemplar added in between.
TEST_F(DemandSimulatorTest, TuningTakesWhatTheExemplarHoldsAndDefaultsTheRest)
{
    mSimulator->Init();
    EXPECT_EQ(mSimulator->GetTuning().taxWindowDays, 90u);
    EXPECT_FALSE(mSimulator->GetTuning().neutralTaxRateCurve);
    mSimulator->Shutdown();

    cKZPropertyHolder& tuning = Tuning();
    // The curve is a list of x, y points: 0 gives 7 and 1000 gives 9. The two supplies of 250 set
    // below add up to 500, halfway along, so the neutral rate comes to 7 + 2 * 0.5 = 8.
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropNeutralTaxRateCurve,
                                      std::vector<float>{0, 7, 1000, 9});
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropTaxWindowDays, uint32(30));
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropConnectionWeights, std::vector<float>{1, 2, 3});
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropSeaportOfficeFactor, 5.0f);
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropSalaries, std::vector<uint32>{10, 20});
    cKZPropertyHelp::SetPropertyValue(&Demand(0x1001), Sim::kPropInitialSupply, int32(250));
    cKZPropertyHelp::SetPropertyValue(&Demand(0x3001), Sim::kPropInitialSupply, int32(250));
    mSimulator->Init();

    const Sim::tTuning& read = mSimulator->GetTuning();
    EXPECT_EQ(read.taxWindowDays, 30u);
    EXPECT_EQ(read.connectionWeights[2], 3.0f);
    // A list shorter than its array fills only the front: the fourth weight reads 0, and the third
    // salary further down reads 100.
    EXPECT_EQ(read.connectionWeights[3], 0.0f);
    EXPECT_EQ(read.seaportOfficeFactor, 5.0f);
    EXPECT_EQ(read.airportFreightFactor, 0.1f);
    EXPECT_EQ(read.salaries[1], 20u);
    EXPECT_EQ(read.salaries[2], 100u);
    EXPECT_FALSE(read.taxEffectCurve);
    EXPECT_FLOAT_EQ(mSimulator->GetNeutralTaxRate(), 8.0f);
}

TEST_F(DemandSimulatorTest, JobsAndPopulationsComeFromTheDemands)
{
    cKZPropertyHolder& shops = Demand(0x3111);
    cKZPropertyHelp::SetPropertyValue(&shops, Sim::kPropInitialSupply, int32(200));
    cKZPropertyHelp::SetPropertyValue(&shops, Sim::kPropRegionUse, uint8(1));
    // The first two sources are worker demands and fill jobs[1] and jobs[2]. 0x9999 is not one, so
    // its 80 percent counts nowhere.
    cKZPropertyHelp::SetPropertyValue(&shops, Sim::kLinkSupplyToDemand,
                                      std::vector<uint32>{kWorkers, 50, kWorkers + 0x10, 25, 0x9999, 80});
    cKZPropertyHolder& homes = Demand(0x1011);
    cKZPropertyHelp::SetPropertyValue(&homes, Sim::kPropInitialSupply, int32(900));
    cKZPropertyHelp::SetPropertyValue(&homes, Sim::kPropInitialDemand, int32(31));
    cKZPropertyHelp::SetPropertyValue(&homes, Sim::kPropRegionUse, uint8(2));
    mSimulator->Init();

    // The -1 marks show which entries get written. Index 0 is passed over, while index 3 is set to
    // 0 although no link leads to it.
    float jobs[4] = {-1, -1, -1, -1};
    mSimulator->CalculateJobsPerUnitOfDemand(jobs, 0x3111, 0);
    EXPECT_EQ(jobs[0], -1.0f) << "left alone";
    EXPECT_FLOAT_EQ(jobs[1], 0.5f);
    EXPECT_FLOAT_EQ(jobs[2], 0.25f);
    EXPECT_EQ(jobs[3], 0.0f);
    // Jobs are the supply times the sum of the rates: 200 * (0.5 + 0.25 + 0) = 150.
    EXPECT_EQ(mSimulator->GetJobsBySensus(0x3111), 150);
    EXPECT_EQ(mSimulator->GetJobsBySensus(0x1011), 0) << "residents, not jobs";

    // The entry put in beforehand has to vanish, so the summary replaces the map's contents and
    // does not add to them. The homes have region use 2 and count their demand of 31, not their
    // supply of 900; the shops have region use 1 and count their supply of 200.
    std::map<uint32, int32> populations{{0xDEAD, 1}};
    mSimulator->GetLocalPopulationSummary(populations);
    EXPECT_EQ(populations, (std::map<uint32, int32>{{0x1011, 31}, {0x3111, 200}}));
}

TEST_F(DemandSimulatorTest, RecordRoundTripsWithItsDemandsAndOldRecordsSkipTheirPadding)
{
    cKZPropertyHelp::SetPropertyValue(&Demand(kResidential), Sim::kPropInitialSupply, int32(40));
    mSimulator->Init();
    Save(*mSimulator);
    Sim* loaded = New();
    ASSERT_TRUE(Load(*loaded));
    ASSERT_EQ(loaded->GetDemands().size(), 1u);
    EXPECT_EQ(loaded->GetDemands().begin()->second->QuerySupplyValue(), 40.0f);
    EXPECT_EQ(loaded->GetOldCensus(), mSimulator->GetOldCensus());
    Drop(loaded);

    // Versions 0 and 1 carry four words of padding between the version and the floats, which a
    // record written now does not have.
    for (uint16 version : {0, 1})
    {
        cJXMemOStream old;
        old.SetUint16(version);
        // If this padding were not skipped, it would be read as the four floats, and the census
        // count would then be taken from the bits of 2.0f.
        for (int i = 0; i < 4; ++i)
            old.SetUint32(0xFFFFFFFF);
        for (float value : {1.0f, 2.0f, 3.0f, 4.0f})
            old.SetFloat32(value);
        old.SetUint32(0);
        // The census count, followed by its single entry of an ID and a value.
        old.SetUint32(1);
        old.SetUint32(0x2111);
        old.SetFloat32(6.5f);
        Sim* read = New();
        ASSERT_TRUE(ReadSimulatorBytes(*read, old.GetBytes())) << version;
        EXPECT_EQ(read->GetOldCensus(), (Sim::tCensus{{0x2111, 6.5f}}));
        std::vector<uint8> rewritten = SimulatorBytes(*read);
        // The version takes 2 bytes, the floats 16, one word 4, the census count 4 and its entry
        // 8, 34 in all. The old record had 50, so the 16 bytes of padding are not written back.
        EXPECT_EQ(rewritten.size(), 2u + 16 + 4 + 4 + 8);
        Drop(read);
    }
}

// Read has to parse the whole record before it stores anything, since a cut inside the last entry
// shows up only after the rest has been read. The shortest length, 1, cuts the version itself.
TEST_F(DemandSimulatorTest, ARefusedRecordLeavesTheSimulatorAsItWas)
{
    mSimulator->Init();
    const std::vector<uint8> before = SimulatorBytes(*mSimulator);
    std::vector<uint8> newer = before;
    // The first byte belongs to the 16-bit version, and a version of 3 is refused.
    newer[0] = 3;
    EXPECT_FALSE(ReadSimulatorBytes(*mSimulator, newer));
    // Cut inside the floats, inside the census count and inside an entry.
    for (size_t length : {size_t(1), size_t(9), size_t(2 + 16 + 4 + 2), before.size() - 3})
        EXPECT_FALSE(ReadSimulatorBytes(*mSimulator, {before.begin(), before.begin() + ptrdiff_t(length)}))
            << length;
    // The same simulator took all the refusals above, so these two checks cover every one of them.
    EXPECT_FALSE(mSimulator->IsLoaded());
    EXPECT_EQ(SimulatorBytes(*mSimulator), before);
}
