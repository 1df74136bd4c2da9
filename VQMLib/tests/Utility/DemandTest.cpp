/*
 * Checks how a demand turns supply, demand, modifiers and a cap into an active value, what it
 * posts about that value, and how it stores itself. The fixture puts a fake message server and a
 * fake city in place before Init and takes them away after the demand is released. Calculation
 * tests feed the setters, end a cycle and read the result from the demand and from the last posted
 * message. Storage tests work on whole records, written by a demand or laid out by hand.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Utility/cVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr uint32 kDemandID = 0x21010;

std::vector<uint8> DemandBytes(const cVQMDemand& demand)
{
    cJXMemOStream stream;
    EXPECT_TRUE(demand.Write(stream));
    return stream.GetBytes();
}

bool ReadDemandBytes(cVQMDemand& demand, const std::vector<uint8>& bytes)
{
    cJXMemIStream stream(bytes.data(), bytes.size());
    return demand.Read(stream);
}

// A record of the given version in the stored layout, with the cap as the
// version keeps it.
std::vector<uint8> DemandRecord(uint16 version, float supply, float demand, float capFraction)
{
    // The order is version, ID, nine floats, a byte, two floats and the cap. Of the nine floats,
    // the first two come back as supply and demand and the last, 5, as the active value.
    cJXMemOStream stream;
    stream.SetUint16(version);
    stream.SetUint32(kDemandID);
    for (float value : {supply, demand, 1.0f, 2.0f, 3.0f, 4.0f, -1000.0f, 1000.0f, 5.0f})
        stream.SetFloat32(value);
    stream.SetUint8(0);
    stream.SetFloat32(0.25f);
    stream.SetFloat32(-0.5f);
    // The percent form takes one byte, so 0.3 goes in as 30. Rounding keeps a product just under a
    // whole number from losing a percent.
    if (version == cVQMDemand::kPercentCapVersion)
        stream.SetUint8(uint8(std::lround(capFraction * 100.0f)));
    else
        stream.SetFloat32(capFraction);
    return stream.GetBytes();
}
} // namespace

class DemandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WL::spMS2 = &mServer;
        WL::OnCityCreate(&mCity);
        mDemand = New();
        mDemand->Init();
        mDemand->SetId(kDemandID);
    }
    void TearDown() override
    {
        static_cast<cIVQMDemand*>(mDemand)->Release();
        WL::OnCityDestroy(&mCity);
        WL::spMS2 = nullptr;
    }
    // The caller owns the one reference taken here and must release it.
    static cVQMDemand* New()
    {
        auto* demand = new cVQMDemand();
        demand->AddRef();
        return demand;
    }
    // The setters do not let the ends cross, so the maximum is set on both sides of the minimum.
    // Going from 50..1000 to -1000..0, a maximum of 0 cannot hold until the minimum has dropped.
    // The first call makes room when the new minimum lies above the old maximum.
    void Range(float minimum, float maximum)
    {
        mDemand->SetActiveDemandMax(maximum);
        mDemand->SetActiveDemandMin(minimum);
        mDemand->SetActiveDemandMax(maximum);
    }
    // The second data word of the last demand message, as the bars read it.
    int32 LastPerMille() const
    {
        const auto posted = mServer.Posted(cVQMDemand::kMsgDemandChanged);
        EXPECT_FALSE(posted.empty());
        // A failed EXPECT does not end the function, so an empty list is caught again before
        // back().
        return posted.empty() ? 0 : int32(posted.back()->GetData2());
    }

    cFakeMessageServer2 mServer;
    cFakeCity mCity;
    cVQMDemand* mDemand = nullptr;
};

// The two modifiers add up: 0.25 and 0.25 turn 400 into 600, where compounding would give 625. A
// cap of 0.25 on a demand of 2000 gives 750, a quarter off the maximum of 1000 and not off 2000. A
// full cap gives 0, yet a minimum of 50 lifts that to 50.
TEST_F(DemandTest, ActiveValueFollowsSupplyDemandModifiersAndCap)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float supply, demand, economy, tax, cap, minimum, maximum;
        float active;
        // A positive value is measured against the maximum and a negative one against the minimum:
        // -500 with a minimum of -2000 is -250.
        int32 perMille;
    } cases[] = {
        {0, 500, 0, 0, 0, -1000, 1000, 500, 500},
        {0, 100, 0.5f, 0, 0, -1000, 1000, 150, 150},
        {0, 400, 0.5f, 0, 0, -1000, 1000, 600, 600},
        {1600, 2000, 0.1f, 0, 0, -1000, 1000, 500, 500},
        {0, 400, 0.25f, 0.25f, 0, -1000, 1000, 600, 600},
        {0, 2000, 0, 0, 0.25f, -1000, 1000, 750, 750},
        {0, 2000, 0, 0, 1, -1000, 1000, 0, 0},
        {0, 2000, 0, 0, 1, 50, 1000, 50, 50},
        {3000, 0, 0, 0, 0, -1000, 1000, -1000, -1000},
        {500, 0, 0, 0, 0, -2000, 1000, -500, -250},
        // Halves of a per mille go to the even neighbour.
        {0, 2.5f, 0, 0, 0, -1000, 1000, 2.5f, 2},
        {0, 1.5f, 0, 0, 0, -1000, 1000, 1.5f, 2},
        // A side of the range that is 0 gives 0 per mille.
        {0, 0, 0, 0, 0, -1000, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        // Nothing known is held at the bottom of the range.
        {nan, 10, 0, 0, 0, -1000, 1000, -1000, -1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.supply << " " << c.demand << " cap " << c.cap);
        Range(c.minimum, c.maximum);
        // Supply and demand outlast a cycle, so the totals of the case before are cleared first.
        mDemand->SetSupplyValue(0);
        mDemand->SetDemandValue(0);
        mDemand->SetEconomyModifier(c.economy);
        mDemand->SetTaxModifier(c.tax);
        mDemand->SetDemandCap(VQMPercentage(c.cap));
        mDemand->AddToSupplyValue(c.supply);
        mDemand->AddToDemandValue(c.demand);
        // NaN differs from 0, so the last row also expects true.
        EXPECT_EQ(mDemand->EndOfCycle(), c.supply != 0 || c.demand != 0);
        EXPECT_EQ(mDemand->QueryNewSupply(), 0.0f);
        EXPECT_EQ(mDemand->QueryNewDemand(), 0.0f);
        EXPECT_FLOAT_EQ(mDemand->QueryActiveDemandValue(), c.active);
        EXPECT_EQ(LastPerMille(), c.perMille);
        EXPECT_EQ(mServer.mPosted.back()->GetData1(), kDemandID);
    }
}

TEST_F(DemandTest, ACycleWithNothingPendingSaysSoAndStillPosts)
{
    // This writes the total directly and leaves nothing pending, so the cycle reports false though
    // it still works out 10.
    mDemand->SetDemandValue(10);
    EXPECT_FALSE(mDemand->EndOfCycle());
    EXPECT_EQ(mServer.Posted(cVQMDemand::kMsgDemandChanged).size(), 1u);
    EXPECT_FLOAT_EQ(mDemand->QueryActiveDemandValue(), 10);
}

TEST_F(DemandTest, TheRangeNeverInverts)
{
    Range(-1000, 20);
    // A minimum of 50 stops at the maximum of 20. With both ends at 20, a maximum of -5 then
    // changes nothing.
    mDemand->SetActiveDemandMin(50);
    EXPECT_EQ(mDemand->QueryActiveDemandMin(), 20);
    mDemand->SetActiveDemandMax(-5);
    EXPECT_EQ(mDemand->QueryActiveDemandMax(), 20);
}

TEST_F(DemandTest, ANewDemandStartsUnboundedAndNeedsTheCityAndMessageServer)
{
    cVQMDemand* fresh = New();
    // The two patterns differ only in the sign bit, so the starting range is symmetric.
    EXPECT_EQ(std::bit_cast<uint32>(fresh->QueryActiveDemandMax()), 0x7E7FFFFFu);
    EXPECT_EQ(std::bit_cast<uint32>(fresh->QueryActiveDemandMin()), 0xFE7FFFFFu);
    EXPECT_TRUE(fresh->Init());
    fresh->SetDemandCap(VQMPercentage(0.4f));
    EXPECT_FLOAT_EQ(fresh->GetDemandCap().GetFraction(), 0.4f);
    EXPECT_FALSE(fresh->DebugIsValueLocked());
    static_cast<cIVQMDemand*>(fresh)->Release();

    WL::spMS2 = nullptr;
    cVQMDemand* orphan = New();
    EXPECT_FALSE(orphan->Init());
    EXPECT_TRUE(orphan->Init()) << "it stays initialised";
    static_cast<cIVQMDemand*>(orphan)->Release();
}

TEST_F(DemandTest, AnswersItsInterfacesWithAReference)
{
    void* out = nullptr;
    for (uint32 iid : {cIHBUnknown::kIID, cIVQMDemand::kIID})
    {
        // Each granted query adds a reference, which the Release below gives back.
        ASSERT_TRUE(mDemand->QueryInterface(iid, &out));
        EXPECT_EQ(out, static_cast<cIVQMDemand*>(mDemand));
        static_cast<cIVQMDemand*>(mDemand)->Release();
    }
    ASSERT_TRUE(mDemand->QueryInterface(cIHBSerializable::kIID, &out));
    EXPECT_EQ(out, static_cast<cIHBSerializable*>(mDemand));
    static_cast<cIVQMDemand*>(mDemand)->Release();
    EXPECT_FALSE(mDemand->QueryInterface(0x12345678, &out));
}

TEST_F(DemandTest, RecordRoundTripsEveryValueAndALoadedDemandKeepsThemAtInit)
{
    Range(-500, 800);
    mDemand->SetSupplyValue(12.5f);
    mDemand->SetDemandValue(300);
    mDemand->AddToSupplyValue(1);
    mDemand->AddToDemandValue(2);
    mDemand->SetEconomyModifier(0.3f);
    mDemand->SetTaxModifier(-0.1f);
    mDemand->SetDemandCap(VQMPercentage(0.2f));
    mDemand->CalculateActiveDemand(false);
    const std::vector<uint8> bytes = DemandBytes(*mDemand);
    // With the cap as a float the record comes to 55 bytes.
    EXPECT_EQ(bytes.size(), 2u + 4 + 9 * 4 + 1 + 3 * 4);

    cVQMDemand* loaded = New();
    ASSERT_TRUE(ReadDemandBytes(*loaded, bytes));
    // Init runs after Read and must not reset what was loaded.
    loaded->Init();
    EXPECT_EQ(loaded->GetId(), kDemandID);
    EXPECT_EQ(loaded->QuerySupplyValue(), 12.5f);
    EXPECT_EQ(loaded->QueryNewDemand(), 2.0f);
    EXPECT_EQ(loaded->QueryActiveDemandMin(), -500.0f);
    EXPECT_EQ(loaded->QueryActiveDemandValue(), mDemand->QueryActiveDemandValue());
    EXPECT_EQ(loaded->GetTaxModifier(), -0.1f);
    EXPECT_EQ(loaded->GetDemandCap(), VQMPercentage(0.2f));
    // Writing it again also covers values not checked one by one, such as the economy modifier.
    EXPECT_EQ(DemandBytes(*loaded), bytes);
    static_cast<cIVQMDemand*>(loaded)->Release();
}

TEST_F(DemandTest, OlderRecordsReadTheirCapAndNewerOnesAreRefused)
{
    cVQMDemand* loaded = New();
    ASSERT_TRUE(ReadDemandBytes(*loaded, DemandRecord(1, 10, 20, 0.3f)));
    EXPECT_FLOAT_EQ(loaded->GetDemandCap().GetFraction(), 0.3f);
    ASSERT_TRUE(ReadDemandBytes(*loaded, DemandRecord(0, 10, 20, 0.75f)));
    EXPECT_EQ(loaded->GetDemandCap(), VQMPercentage(0.75f));
    EXPECT_EQ(loaded->QueryDemandValue(), 20.0f);
    EXPECT_EQ(loaded->QueryActiveDemandValue(), 5.0f);

    // A refused version must change nothing: this record holds a demand of 2, and 20 stays.
    EXPECT_FALSE(ReadDemandBytes(*loaded, DemandRecord(3, 1, 2, 0.5f)));
    EXPECT_EQ(loaded->QueryDemandValue(), 20.0f);
    static_cast<cIVQMDemand*>(loaded)->Release();
}

TEST_F(DemandTest, AShortRecordLeavesTheDemandAsItWas)
{
    const std::vector<uint8> whole = DemandRecord(2, 10, 20, 0.5f);
    // Length 1 cuts the version in half and 6 ends right after the ID. A reader that assigned
    // values as it went would be caught at the last two lengths, where supply and demand have
    // already gone by.
    for (size_t length : {size_t(0), size_t(1), size_t(6), whole.size() - 4, whole.size() - 1})
    {
        SCOPED_TRACE(length);
        const std::vector<uint8> before = DemandBytes(*mDemand);
        EXPECT_FALSE(ReadDemandBytes(*mDemand, {whole.begin(), whole.begin() + ptrdiff_t(length)}));
        EXPECT_EQ(DemandBytes(*mDemand), before);
    }
}

TEST_F(DemandTest, SimulationBeginPostsTheTruncatedPerMilleAndALoadedDemandKeepsItsValue)
{
    // With a maximum of 1000 one unit is one per mille, so 2.7 is posted as 2, where rounding to
    // the nearest would give 3.
    Range(-1000, 1000);
    mDemand->SetDemandValue(2.7f);
    EXPECT_TRUE(mDemand->SimulationBegin());
    EXPECT_FLOAT_EQ(mDemand->QueryActiveDemandValue(), 2.7f);
    EXPECT_EQ(LastPerMille(), 2);

    cVQMDemand* loaded = New();
    // A demand of 999 beside a stored value of 5 would make a recalculation show.
    ASSERT_TRUE(ReadDemandBytes(*loaded, DemandRecord(2, 0, 999, 0)));
    loaded->Init();
    EXPECT_TRUE(loaded->SimulationBegin());
    EXPECT_EQ(loaded->QueryActiveDemandValue(), 5.0f) << "not worked out again";
    EXPECT_EQ(LastPerMille(), 5);
    static_cast<cIVQMDemand*>(loaded)->Release();
}
