/*
 * Builds regional-city records byte by byte, reads them into real summaries and checks what the
 * summaries answer, write back and post. A StoredRecord goes through Bytes and ReadInto to become
 * a summary; Placed also sets that summary in the fixture's region, and OpenCity makes the region,
 * the current summary and an open city visible through WL::spVQM. Messages are then either handed
 * straight to DoMessage or, in one test, sent through a real message server. A test that points
 * WL::spMS2 or WL::spNeighborsSim at a local object clears the pointer again before that object
 * goes.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Saving/cVQMAutoLoadStream.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMNetworks/tests/Pieces/RecordingNeighborsSimulator.h"
#include "VQMSim/Neighbors/cVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
using City = cJXAutoRefCount<cVQMRegionalCity>;
using tDealList = cIVQMRegionalCity::tDealList;

// SetLocalDeals books a deal of this type under commodity 1, which is why the deal test asks for
// GetExported(1).
constexpr uint32 kPowerDealType = cIVQMNeighborDeal::kSellPower;

// A deal whose amount the test sets without a city open.
class cTestDeal : public cVQMNeighborDeal
{
public:
    // Writes the base class's fields directly. Only the X coordinates are given, so test deals run
    // along a single row of the region.
    cTestDeal(uint32 type, int32 amount, int32 cityX, int32 otherX, uint32 flags)
    {
        mType = type;
        mAmount = amount;
        mCityX = cityX;
        mOtherX = otherX;
        mFlags = flags;
    }
};

// The default flags describe a deal as a closed city stores it. Tests of deals offered by an open
// city pass kActive alone.
cJXAutoRefCount<cIVQMNeighborDeal> Deal(uint32 type, int32 amount, int32 cityX, int32 otherX,
                                        uint32 flags = cIVQMNeighborDeal::kActive |
                                                       cIVQMNeighborDeal::kNotLive)
{
    return cJXAutoRefCount<cIVQMNeighborDeal>(new cTestDeal(type, amount, cityX, otherX, flags));
}

// The fields of a hand-made record, in the stored layout of each version.
struct StoredRecord
{
    // 13 is the newest version Read accepts; 14 is refused. Bytes leaves out the fields that a
    // lower version did not have.
    uint16 version = 13;
    // Held as a fraction here for every version; Bytes turns it into a percentage for version 10
    // and drops it for version 9.
    float workforce = 0.5f;
    uint8 difficulty = 1;
    bool established = true;
    uint32 serial = 0x1234;
    const char* cityName = "Hilltop";
    const char* mayorName = "Ada";
    int32 tutorial = 7;
    std::vector<std::pair<uint32, int32>> populations;
    int64 populationCount = -1; // -1: the entries' own count
    std::vector<float> taxRates;
    int32 commodityCount = 1;
    // PutDeals casts the entries to cTestDeal, so both lists may hold only deals made by Deal().
    std::vector<cJXAutoRefCount<cIVQMNeighborDeal>> deals, localDeals;
    std::optional<int32> dealCount; // the deals' own count unless given
    uint32 pointCount = 2;
    bool connection = false;
    // The default change lies at x -1, just outside the west edge. A change beside an edge
    // survives the read, which the byte-for-byte comparison depends on.
    std::vector<VQMRegionalCityRecord::ConnectionChange> changes = {{2, -1, 12, true}};
};

void PutText(cJXMemOStream& out, const char* text)
{
    out.SetHBStr(cJXString(text));
}

// The count is written apart from the entries, so a test can announce more deals than follow, or a
// negative number of them.
void PutDeals(cJXMemOStream& out, const std::vector<cJXAutoRefCount<cIVQMNeighborDeal>>& deals,
              std::optional<int32> count)
{
    out.SetSint32(count.value_or(int32(deals.size())));
    for (cIVQMNeighborDeal* deal : deals)
        static_cast<cTestDeal*>(deal)->Write(out);
}

// The record's bytes as each version laid them out, written field by field
// apart from the summary's own table.
std::string Bytes(const StoredRecord& r)
{
    cJXMemOStream out(true);
    out.SetUint16(r.version);
    for (int32 value : {3, 4, 2, 2, 1500, 60, 70})
        out.SetSint32(value);
    // Version 10 stored the workforce as a percentage, so 0.5 goes out as 50.0. Later versions
    // store 0.5 itself, and an earlier one has no such field, so nothing may be written for it or
    // every later field would shift.
    if (r.version == 10)
        out.SetFloat32(r.workforce * 100.0f);
    else if (r.version > 10)
        out.SetFloat32(r.workforce);
    out.SetSint8(-3);
    if (r.version >= 13)
        out.SetUint8(r.difficulty);
    out.SetUint8(0); // moved
    out.SetUint32(r.serial);
    for (int32 value : {1, 2, 3, 4})
        out.SetSint32(value);
    out.SetUint32(730000);
    out.SetUint8(r.established ? 1 : 0);
    for (const char* text : {r.cityName, "r1", r.mayorName, "r2", "Uma", "A town on a hill", "r3"})
        PutText(out, text);
    out.SetFloat32(4096.0f);
    out.SetFloat32(-2048.0f);
    out.SetFloat32(250.0f);
    out.SetSint32(r.tutorial);
    // A populationCount of zero or more replaces the true count, while the entries written below
    // stay the same. The field is 64 bits wide so that -1 can mean "not given" without taking away
    // any 32-bit count.
    out.SetUint32(uint32(r.populationCount >= 0 ? r.populationCount : int64(r.populations.size())));
    for (const auto& [type, value] : r.populations)
    {
        out.SetUint32(type);
        out.SetSint32(value);
    }
    out.SetUint32(0); // extrapolated
    out.SetUint32(0); // potential
    out.SetUint32(uint32(r.taxRates.size()));
    for (float rate : r.taxRates)
        out.SetFloat32(rate);
    out.SetUint32(r.connection ? 1 : 0);
    if (r.connection)
        cJXAutoRefCount<cVQMNeighborConnection>(new cVQMNeighborConnection(2, -1, 10, 2, 4))->Write(out);
    out.SetUint32(uint32(r.changes.size()));
    for (const VQMRegionalCityRecord::ConnectionChange& change : r.changes)
    {
        out.SetUint32(change.mType);
        out.SetSint32(change.mX);
        out.SetSint32(change.mZ);
        out.SetUint8(change.mbAdd ? 1 : 0);
    }
    out.SetFloat64(125000.0);
    out.SetFloat64(-300.0);
    out.SetSint32(r.commodityCount);
    // The count above is written even when it is negative. The max then keeps the loop from
    // writing entries, so -1 gives a count of -1 followed directly by the deals.
    for (int32 type = 1; type <= std::max(r.commodityCount, 0); ++type)
    {
        // Each entry is a type and five doubles. The first double is the amount produced, the
        // third the imports and the fourth the exports, as the commodity test below confirms.
        out.SetSint32(type);
        for (double value : {10.0, 20.0, 3.0, 4.0, 0.5})
            out.SetFloat64(value);
    }
    PutDeals(out, r.deals, r.dealCount);
    // The local deals follow as a second list with its own count. Read puts the entries of both
    // lists into mDeals.
    PutDeals(out, r.localDeals, std::nullopt);
    if (r.version >= 12)
    {
        // One group of points follows, keyed by kSeaports, with three floats for each point. Two
        // points therefore take the values 0 to 5.
        out.SetUint32(1);
        out.SetUint32(cIVQMRegionalCity::kSeaports);
        out.SetUint32(r.pointCount);
        for (uint32 i = 0; i < r.pointCount * 3; ++i)
            out.SetFloat32(float(i));
    }
    const std::vector<uint8>& bytes = out.GetBytes();
    return std::string(bytes.begin(), bytes.end());
}

// A failed Write is reported without ending the test, and the bytes written so far are still
// returned for the comparison.
std::string Written(cVQMRegionalCity& city)
{
    cJXMemOStream out(true);
    EXPECT_TRUE(city.Write(out));
    return std::string(out.GetBytes().begin(), out.GetBytes().end());
}

// Hands back Read's own answer instead of expecting success, because the refusal test needs to see
// false.
bool ReadInto(cVQMRegionalCity& city, const std::string& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size(), true);
    return city.Read(in);
}

// Gives the eight bytes of a double, low word first, to match the stored layout. For 1.0 the bit
// pattern is 0x3FF0000000000000, so the words are 0 and 0x3FF00000.
std::string Le64(double value)
{
    uint64 word = 0;
    std::memcpy(&word, &value, sizeof word);
    return Words({uint32(word), uint32(word >> 32)});
}

std::string Name(cVQMRegionalCity& city)
{
    cJXString name;
    city.GetCityName(name);
    return name.ToChar();
}

// The application as the regional city sees it: a region, the current
// regional city and, when given, an open city.
class cRegionApp : public cNullVQMApp
{
public:
    // Null stands for no open city. Tests clear mpCity part way through to act out a city that has
    // closed.
    cIVQMCity* GetCity() override { return mpCity; }
    cIVQMCity* mpCity = nullptr;
};
} // namespace

class RegionalCity : public SaveTest
{
protected:
    // The application is a member of the fixture, so the global pointer to it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override
    {
        WL::spVQM = nullptr;
        SaveTest::TearDown();
    }

    // The assertion leaves only this helper when the segment can't be opened; the calling test
    // carries on and fails at its next look at the file.
    void Save(const std::string& name, cVQMRegionalCity& city)
    {
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(JXPath(name), true, false);
        ASSERT_NE(segment, nullptr);
        EXPECT_TRUE(VQMWriteRegionalCity(segment, &city));
        EXPECT_TRUE(VQMCloseSaveGame(segment));
    }

    // Reads the record through the same path as a saved city, so a test starts from a summary that
    // has passed all of Read's checks.
    City Made(const StoredRecord& record)
    {
        City city(new cVQMRegionalCity);
        EXPECT_TRUE(ReadInto(*city, Bytes(record)));
        return city;
    }

    // A city of the region at tile (x, 0) with the given deals read in.
    City Placed(int x, const std::vector<cJXAutoRefCount<cIVQMNeighborDeal>>& deals = {})
    {
        StoredRecord record;
        record.deals = deals;
        City city = Made(record);
        // Passing false leaves the deals at the coordinates the test gave them. With true they
        // would move along with the city, as MovingACityMovesItsDeals shows.
        city->SetPosition(x, 0, false);
        city->SetCitySize(1, 1);
        mRegion.mCities.emplace_back(static_cast<cIVQMRegionalCity*>(city));
        return city;
    }

    // Must run before messages or deal updates that depend on which city is open. The application
    // keeps plain pointers, so the caller holds on to the summary for as long as it is current.
    void OpenCity(cVQMRegionalCity* current)
    {
        mApp.mpRegion = &mRegion;
        mApp.mpRegionalCity = current;
        mApp.mpCity = &mCity;
        WL::spVQM = &mApp;
    }

    cFakeRegion mRegion;
    cFakeCity mCity;
    cRegionApp mApp;
};

// Fills every optional part of the record, with twelve tax rates as the most Read accepts, so that
// a field lost or reordered by either Read or Write changes the bytes.
TEST_F(RegionalCity, ARecordRoundTripsByteForByteInsideASavedCity)
{
    StoredRecord stored;
    stored.populations = {{0x1010, 1200}, {0x3110, 80}};
    stored.taxRates = std::vector<float>(12, 8.5f);
    stored.commodityCount = 3;
    stored.connection = true;
    stored.deals = {Deal(kPowerDealType, 40, 3, 5)};
    stored.cityName = "#1+1#";
    const std::string bytes = Bytes(stored);
    City city = Made(stored);
    EXPECT_EQ(Written(*city), bytes);

    Save("c.vqm", *city);
    const std::string record = Records("c.vqm").at(kVQMRegionalCityKey);
    // The saved record begins with a 16-bit 1 and then the summary's own version, 13 or 0x0D. The
    // explicit length is needed because the text contains zero bytes, which would otherwise end it
    // after the first character.
    EXPECT_EQ(record.substr(0, 4), std::string("\x01\x00\x0D\x00", 4));

    cIHBPersistDBSegment* segment = VQMOpenSaveGame(JXPath("c.vqm"), false, false);
    ASSERT_NE(segment, nullptr);
    City again(new cVQMRegionalCity);
    {
        // The inner scope ends the stream before the segment it reads from is closed.
        cVQMAutoLoadStream in(segment, kVQMRegionalCityKey.type, kVQMRegionalCityKey.group,
                              kVQMRegionalCityKey.instance);
        ASSERT_TRUE(in.IsOpen());
        EXPECT_TRUE(again->Read(*in.mpStream));
    }
    VQMCloseSaveGame(segment);
    EXPECT_EQ(Written(*again), bytes);
    Save("d.vqm", *again);
    EXPECT_EQ(Records("d.vqm").at(kVQMRegionalCityKey), record);
    EXPECT_EQ(again->GetPopulation(0x1010), 1200);
    EXPECT_EQ(again->GetTaxRate(0x3110), 8.5f);
    EXPECT_EQ(Name(*again), "#1+1#") << "a name from a file is never detokenized";
}

TEST_F(RegionalCity, OlderVersionsReadWithTheirDefaults)
{
    // Before version 13 an established city gets difficulty 2. An unfounded one answers 0 in every
    // version, even though the version 13 record holds a 1. The version 9 row passes 0.9, which
    // Bytes never writes, so the summary answers its default of 0.5.
    const struct
    {
        const char* name;
        uint16 version;
        float storedWorkforce;
        bool established;
        float workforce;
        int32 difficulty;
        size_t seaports;
    } cases[] = {
        {"v9 has no workforce, difficulty or ports", 9, 0.9f, true, 0.5f, 2, 0},
        {"v10 keeps percent", 10, 0.75f, true, 0.75f, 2, 0},
        {"v11 keeps the fraction", 11, 0.6f, true, 0.6f, 2, 0},
        {"an established v12 gets difficulty 2", 12, 0.6f, true, 0.6f, 2, 2},
        {"an unfounded v12 keeps the default", 12, 0.6f, false, 0.6f, 0, 2},
        {"v13 stores the difficulty", 13, 0.6f, true, 0.6f, 1, 2},
        {"an unfounded v13 keeps the default", 13, 0.6f, false, 0.6f, 0, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        StoredRecord stored;
        stored.version = c.version;
        stored.workforce = c.storedWorkforce;
        stored.established = c.established;
        City city = Made(stored);
        // Compared with a tolerance because the version 10 value is multiplied by 100 on the way
        // out and scaled back when read.
        EXPECT_FLOAT_EQ(city->GetWorkforcePercentage().GetFraction(), c.workforce);
        EXPECT_EQ(city->GetDifficultyLevel(), c.difficulty);
        std::vector<cIVQMRegionalCity::PointOfInterest> ports;
        city->GetPointsOfInterest(cIVQMRegionalCity::kSeaports, ports);
        EXPECT_EQ(ports.size(), c.seaports);
        EXPECT_EQ(city->GetCitySerialNumber(), 0x1234u);
        EXPECT_EQ(Written(*city).substr(0, 2), std::string("\x0D\x00", 2))
            << "written as the current version";
    }
}

TEST_F(RegionalCity, ARefusedRecordLeavesTheSummaryAsItWas)
{
    // Builds each record with a serial and a name unlike those of the summary it is read into. If
    // Read copied even the early fields before refusing, the checks at the end would see 0x9999 or
    // "Other".
    const auto with = [](auto change)
    {
        StoredRecord stored;
        stored.serial = 0x9999;
        stored.cityName = "Other";
        change(stored);
        return Bytes(stored);
    };
    const std::string good = with([](StoredRecord&) {});
    // A population entry takes 8 bytes, so 0x20000001 entries need 0x100000008 bytes, which wraps
    // to just 8 in 32-bit arithmetic. A count of 0x1000 doesn't wrap but asks for 32768 bytes, far
    // more than the record holds. The two rows thus cover different checks.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a later version", with([](StoredRecord& r) { r.version = 14; })},
        {"cut short", good.substr(0, good.size() - 1)},
        {"nothing after the version", good.substr(0, 2)},
        {"a negative commodity count", with([](StoredRecord& r) { r.commodityCount = -1; })},
        {"a negative deal count", with([](StoredRecord& r) { r.dealCount = -2; })},
        {"more deals than there are", with([](StoredRecord& r) { r.dealCount = 0x7FFFFFFF; })},
        {"thirteen tax rates", with([](StoredRecord& r) { r.taxRates = std::vector<float>(13, 1.0f); })},
        {"too many populations", with([](StoredRecord& r) { r.populationCount = 0x20000001; })},
        {"populations beyond the end", with([](StoredRecord& r) { r.populationCount = 0x1000; })},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh summary for each row keeps one refusal from hiding the effects of another.
        City city = Made(StoredRecord());
        EXPECT_FALSE(ReadInto(*city, c.bytes));
        EXPECT_EQ(city->GetCitySerialNumber(), 0x1234u);
        EXPECT_EQ(Name(*city), "Hilltop");
    }
}

TEST_F(RegionalCity, CommodityFiguresAreNeverNegativeAndStoreImportsFirst)
{
    City city(new cVQMRegionalCity);
    city->SetImported(2, 3.0);
    city->SetExported(2, 4.0);
    city->SetExported(1, -5.0);
    city->SetProduced(2, 10.0);
    EXPECT_EQ(city->GetExported(1), 0.0);
    EXPECT_EQ(city->GetCommodityBalance(2), 3.0 + 10.0 - 4.0);
    // The expected entry is type 2, 10 produced, 0, 3 imported, 4 exported and 0. Imports and
    // exports differ so that swapping them would be noticed.
    const std::string water = Words({2}) + Le64(10.0) + Le64(0.0) + Le64(3.0) + Le64(4.0) + Le64(0.0);
    EXPECT_NE(Written(*city).find(water), std::string::npos);
    // No rates were set or read, so both types answer the default of 7.
    EXPECT_EQ(city->GetTaxRate(0x2000), 7.0f);
    EXPECT_EQ(city->GetTaxRate(0x4400), 7.0f);
}

TEST_F(RegionalCity, PotentialPopulationsLeaveRoomToGrow)
{
    StoredRecord stored;
    stored.populations = {{0x1010, 500}, {0x1020, 2000}, {0x1030, 0}};
    City city = Made(stored);
    // 500 may grow to 1000 but 2000 only to 2200, so a small population gets relatively more room,
    // and an empty one gets none.
    city->CalculatePotentialPopulations();
    EXPECT_EQ(city->GetAllowableExtrapolation(0x1010), 1000);
    EXPECT_EQ(city->GetAllowableExtrapolation(0x1020), 2200);
    EXPECT_EQ(city->GetAllowableExtrapolation(0x1030), 0);
    EXPECT_EQ(city->GetExtrapolatedPopulation(0x1020), 0) << "an entry asked for is an entry";
    // Starts the extrapolated figures from the actual populations. For 0x1020 that is 2000; growth
    // of 150.7 then gives 2150 with the fraction dropped, leaving 50 of the 2200 allowed.
    city->UpdateExtrapolatedPopulations();
    city->ExtrapolateGrowth(0x1020, 150.7f);
    EXPECT_EQ(city->GetExtrapolatedPopulation(0x1020), 2150);
    EXPECT_EQ(city->GetAllowableExtrapolation(0x1020), 50);
    EXPECT_EQ(city->GetExtrapolatedPopulation(0x4400), 0);
}

TEST_F(RegionalCity, DealsReadAsCopiesAndTheOpenCityTakesItsOwn)
{
    // The open city will stand at tile 0. The first deal is between it and tile 1, the second is
    // between two other tiles, and the third leads to tile 7, where no city stands.
    const auto mine = Deal(kPowerDealType, 40, 0, 1);
    const auto theirs = Deal(kPowerDealType, 5, 1, 2);
    const auto orphan = Deal(kPowerDealType, 9, 0, 7);
    City open = Placed(0, {mine, theirs, orphan});
    City east = Placed(1);
    // Gives the deal between tiles 1 and 2 a city at its far end, so that only the deal to tile 7
    // lacks one.
    City far = Placed(2);
    OpenCity(open);

    tDealList deals;
    open->GetLocalDeals(deals);
    EXPECT_TRUE(deals.empty()) << "both stored lists are read into the deals";
    EXPECT_EQ(open->GetRecord().mDeals.size(), 3u);
    for (cIVQMNeighborDeal* deal : open->GetRecord().mDeals)
        EXPECT_TRUE(deal->CheckFlagsAnd(cIVQMNeighborDeal::kNotLive));

    // Sorts the three stored deals: the one of 40 becomes local, the one of 5 stays in mDeals and
    // loses kNotLive, and the one of 9 is dropped.
    open->UpdateLocalDeals();
    open->GetLocalDeals(deals);
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_EQ(deals.front()->GetAmount(), 40);
    ASSERT_EQ(open->GetRecord().mDeals.size(), 1u) << "the deal without a city is dropped";
    EXPECT_FALSE(open->GetRecord().mDeals.front()->CheckFlagsOr(cIVQMNeighborDeal::kNotLive));

    // The neighbour keeps the deals between it and the open city.
    tDealList offered = {Deal(kPowerDealType, 12, 1, 0, cIVQMNeighborDeal::kActive),
                         Deal(kPowerDealType, 30, 1, 2, cIVQMNeighborDeal::kActive)};
    // Only the deal of 12 runs between tile 1 and the open city at tile 0, so it is kept and the
    // deal of 30 is not. The commodity figures follow from the kept deal alone, hence exports of
    // 12 rather than 42.
    east->SetLocalDeals(offered);
    east->GetLocalDeals(deals);
    ASSERT_EQ(deals.size(), 1u);
    EXPECT_EQ(east->GetExported(1), 12.0) << "the seller's side of a power sale";
    EXPECT_EQ(east->GetImported(1), 0.0);

    cJXAutoRefCount<cJXMessage2Standard> loaded(new cJXMessage2Standard);
    loaded->SetType(cVQMRegionalCity::kMsgCityFileRead);
    open->DoMessage(loaded);
    open->GetLocalDeals(deals);
    EXPECT_TRUE(deals.empty());
    EXPECT_EQ(open->GetRecord().mDeals.size(), 2u) << "the local deals go back to the deals";

    // The closing city is gone by the time its posted message arrives.
    open->UpdateLocalDeals();
    open->GetLocalDeals(deals);
    ASSERT_EQ(deals.size(), 1u);
    // Cleared before the message is delivered, so the summary has to put its local deals away
    // without asking for the open city.
    mApp.mpCity = nullptr;
    cJXAutoRefCount<cJXMessage2Standard> closed(new cJXMessage2Standard);
    closed->SetType(cVQMRegionalCity::kMsgCityShutDown);
    open->DoMessage(closed);
    open->GetLocalDeals(deals);
    EXPECT_TRUE(deals.empty());
    (void)far;
}

TEST_F(RegionalCity, MovingACityMovesItsDeals)
{
    City city = Placed(0, {Deal(kPowerDealType, 1, 0, 1)});
    // The city moves by (2, -1) from (0, 0), and both ends of the deal move with it: the other
    // side goes from (1, 0) to (3, -1).
    city->SetPosition(2, -1, true);
    int32 x = 0, z = 0;
    city->GetRecord().mDeals.front()->GetRegionCellOnOtherSideOfConnection(x, z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, -1);
    EXPECT_TRUE(city->GetRecord().mbMoved);
}

TEST_F(RegionalCity, OnlyTheCurrentRegionalCitySaysItsConnectionsAreReady)
{
    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    City current = Placed(0);
    City other = Placed(1);
    OpenCity(current);
    cJXAutoRefCount<cJXMessage2Standard> reconciled(new cJXMessage2Standard);
    reconciled->SetType(cVQMRegionalCity::kMsgEdgesReconciled);
    // Both summaries get the same message, but only the one the application names as current may
    // answer; otherwise every city of the region would announce itself.
    other->DoMessage(reconciled);
    EXPECT_TRUE(server.mPosted.empty());
    current->DoMessage(reconciled);
    ASSERT_EQ(server.mPosted.size(), 1u);
    EXPECT_EQ(server.mPosted.front()->GetType(), cVQMRegionalCity::kMsgConnectionsRebuilt);
    mApp.mpCity = nullptr;
    current->DoMessage(reconciled);
    EXPECT_EQ(server.mPosted.size(), 1u) << "nothing without an open city";
    WL::spMS2 = nullptr;
}

// Counts the messages it hears.
class cHeardCount : public cUncounted<cIHBMessageTarget2>
{
public:
    bool DoMessage(cIHBMessage2*) override
    {
        ++mHeard;
        return true;
    }
    int mHeard = 0;
};

// A city founded on a tile runs its utilities only once its summary hears
// the terrain's start-up through the message server and says the
// connections are ready.
TEST_F(RegionalCity, AnInitialisedSummaryAnswersTheTerrainsStartUpThroughTheMessageServer)
{
    cJXAutoRefCount<cHBMessageServer2> server(new cHBMessageServer2);
    ASSERT_TRUE(server->Init());
    // Set before the summary's Init, which registers with the server found here. The summary's
    // answer is posted through the same pointer.
    WL::spMS2 = server;
    cHeardCount ready;
    server->AddNotification(&ready, cVQMRegionalCity::kMsgConnectionsRebuilt);
    City tile = Placed(0);
    OpenCity(tile);
    ASSERT_TRUE(tile->Init());
    VQMPostMessage2(cVQMRegionalCity::kMsgEdgesReconciled, 0, 0, 0, 0, nullptr);
    // Posted messages wait for a tick, and the summary's answer is itself posted. Several ticks
    // give both the time to arrive, while the count of 1 still shows that the answer came once.
    for (int turns = 0; turns < 4; ++turns)
        server->OnTick(0);
    EXPECT_EQ(ready.mHeard, 1);
    tile->Shutdown();
    VQMPostMessage2(cVQMRegionalCity::kMsgEdgesReconciled, 0, 0, 0, 0, nullptr);
    for (int turns = 0; turns < 4; ++turns)
        server->OnTick(0);
    EXPECT_EQ(ready.mHeard, 1) << "a summary shut down no longer listens";
    // The counter lives on the stack, so it is taken off the server before it goes out of scope.
    server->RemoveNotification(&ready, cVQMRegionalCity::kMsgConnectionsRebuilt);
    WL::spMS2 = nullptr;
    server->Shutdown();
}

// A closed city's summary keeps the edge changes its neighbours made; those
// of cells beside none of its edges are dropped as the record is read. The
// open city replays the last change of each cell, once its terrain says the
// edges are matched, and then says its connections are ready, once.
TEST_F(RegionalCity, TheOpenCityReplaysTheLastEdgeChangeOfEachCellAndSaysItIsReady)
{
    constexpr uint32 kFerry = 9;
    constexpr uint32 kHighway = 3;
    StoredRecord record;
    // Cell (-1, 5) is added and then removed, so only the removal counts. (3, 3) lies inside the
    // city and (-1, -1) at a corner, which leaves five of the seven changes after the read.
    record.changes = {{kFerry, -1, 5, true},   {kFerry, 7, -1, true},  {kFerry, -1, 5, false},
                      {kFerry, 3, 3, true},    {kFerry, -1, -1, true}, {kFerry, -1, 9, false},
                      {kHighway, -1, 20, true}};
    City city = Made(record);
    EXPECT_EQ(city->GetRecord().mConnectionChanges.size(), 5u) << "the inner and corner cells are dropped";
    city->SetCitySize(2, 2);
    mRegion.mCities.emplace_back(static_cast<cIVQMRegionalCity*>(city));

    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    cRecordingNeighborsSimulator neighbours;
    // The ferry at (-1, 5) exists, so its removal leads to a call. Nothing exists at (-1, 9), so
    // the removal there leads to none.
    neighbours.mExisting.insert({int(kFerry), -1, 5});
    WL::spNeighborsSim = &neighbours;
    OpenCity(city);
    cJXAutoRefCount<cJXMessage2Standard> reconciled(new cJXMessage2Standard);
    reconciled->SetType(cVQMRegionalCity::kMsgEdgesReconciled);
    city->DoMessage(reconciled);
    // The removal of a connection that is gone does nothing; a highway has
    // no network tool here and is left out.
    const std::vector<std::string> expected = {"delete 9 (-1, 5)", "create 9 (7, -1)"};
    EXPECT_EQ(neighbours.mCalls, expected);
    ASSERT_EQ(server.mPosted.size(), 1u);
    EXPECT_EQ(server.mPosted.front()->GetType(), cVQMRegionalCity::kMsgConnectionsRebuilt);
    EXPECT_TRUE(city->GetRecord().mConnectionChanges.empty());

    city->DoMessage(reconciled);
    EXPECT_EQ(neighbours.mCalls.size(), 2u) << "the changes are used up";
    WL::spNeighborsSim = nullptr;
    WL::spMS2 = nullptr;
}

// A road the open city builds to its east edge reaches the neighbour there
// as a change at the neighbour's west edge, in the neighbour's own cells.
TEST_F(RegionalCity, AConnectionAtTheEdgeIsRecordedInTheNeighboursOwnCells)
{
    City open = Placed(0);
    City east = Placed(1);
    OpenCity(open);
    // x 64 is the first cell beyond the east edge of a one-tile city, whose own cells run from 0
    // to 63. Seen from the neighbour, the open city's last column is x -1, while z stays 5.
    cJXAutoRefCount<cVQMNeighborConnection> road(new cVQMNeighborConnection(2, 64, 5, 1, 0));
    // Placed reads a record that brings a change of its own, so the new ones are counted from
    // here.
    const size_t before = east->GetRecord().mConnectionChanges.size();
    east->ChangeSymmetricConnection(road, true);
    east->ChangeSymmetricConnection(road, false);
    const auto& changes = east->GetRecord().mConnectionChanges;
    // The removal is appended rather than cancelling the addition. Which change of a cell wins is
    // decided only when the changes are replayed.
    ASSERT_EQ(changes.size(), before + 2);
    EXPECT_EQ(changes[before].mType, 2u);
    EXPECT_EQ(changes[before].mX, -1);
    EXPECT_EQ(changes[before].mZ, 5);
    EXPECT_TRUE(changes[before].mbAdd);
    EXPECT_FALSE(changes[before + 1].mbAdd);
}
