/*
 * Runs one set of tests over the two aircraft dispatch sources, fire planes and police
 * helicopters, which share a class template and differ by the table they are given. A test builds
 * hangars with Hangar, which announces them to the source, then sends aircraft with Fly and reads
 * the result back from the station's own properties, where the source keeps call numbers and
 * availability bits. The fixture's dispatch manager supplies what the source asks about dispatches
 * under way. Reload writes the source to a record, may alter its bytes, and reads it into a second
 * source that starts blank.
 */
#include "VQMSim/tests/Protection/ProtectionFixture.h"

#include "Q3DLib/cQ3DVector3.h"

#include <functional>
#include <tuple>

namespace
{
constexpr Key kAircraftRecordKey{0x7E0D3C01, 0, 0};
// Handed to LoadRecord next to the key. It is separate from the record's own version, which sits
// in the first bytes of the record and is what the tests patch.
constexpr uint32 kAircraftSaveVersion = 66;
} // namespace

// Both aircraft sources, each over the station properties of its table.
template <class tSource> class AircraftSource : public ProtectionTest
{
protected:
    // The tests reach this as TestFixture::kTable, because names of a dependent base are not found
    // unqualified inside a typed test.
    static constexpr tVQMAircraftSourceTable kTable = tSource::kTable;

    void SetUp() override
    {
        ProtectionTest::SetUp();
        mSource = NewSource();
    }
    // The sources go first, while the manager and stations of the base fixture are still there.
    // mLoaded is null in a test that never reloads.
    void TearDown() override
    {
        Drop(mSource);
        Drop(mLoaded);
        ProtectionTest::TearDown();
    }
    static tSource* NewSource()
    {
        // The source is held by one reference, taken here and given back by Drop. Init comes after
        // it and registers the source with the dispatch manager.
        auto* source = new tSource();
        source->AddRef();
        source->Init();
        return source;
    }
    // A building with the aircraft, announced to the source.
    Station& Hangar(float x, float z, int32 aircraft)
    {
        // The station lives on the heap, so the returned reference stays good while later hangars
        // make the list grow.
        Station& station = *mStations.emplace_back(new Station(x, z));
        // The count has to be set before the message, since the source hands out the call numbers
        // when it hears of the insertion.
        station.Set(kTable.propAircraftCount, aircraft);
        Send(*mSource, tSource::kMsgOccupantInserted, &station);
        return station;
    }
    // Only announces the removal. The station object stays in the fixture's list, so references to
    // it can still be read.
    void Remove(Station& station) { Send(*mSource, tSource::kMsgOccupantRemoved, &station); }
    // First and last call number of the station's block, both included: two aircraft from base 1
    // give (1, 2), a single one from base 6 gives (6, 6).
    std::pair<uint32, uint32> Numbers(const Station& station)
    {
        return Block(station, kTable.propAircraftCount, kTable.propBaseCallNumber);
    }
    uint32 Flags(const Station& station) { return station.Get<uint32>(kTable.propAvailabilityFlags, 0); }
    // Sends one aircraft and returns its call number, or 0 when refused. Passing 0 asks for
    // whichever is home, which works because real numbers start at 1. The parameter is a copy that
    // the source overwrites with the number it chose.
    uint32 Fly(Station& station, uint32 callNumber = 0)
    {
        return mSource->DispatchFromStation(&station, &callNumber) ? callNumber : 0;
    }
    // The record saved, changed and read into a new source.
    bool Reload(const std::function<void(std::string&)>& change = {})
    {
        // Saved anew on each call, so a change made for one reload does not carry over into the
        // next.
        SaveRecord("aircraft.vqm", kAircraftRecordKey, *mSource);
        if (change)
        {
            EXPECT_TRUE(Patch("aircraft.vqm", kAircraftRecordKey, change));
        }
        Drop(mLoaded);
        // Not initialised, unlike the source from NewSource: what it holds afterwards comes from
        // its constructor and the record alone.
        mLoaded = new tSource();
        mLoaded->AddRef();
        return LoadRecord("aircraft.vqm", kAircraftRecordKey, kAircraftSaveVersion, *mLoaded);
    }

    tSource* mSource = nullptr;
    tSource* mLoaded = nullptr;
};

// The source with its table and state open to the tests.
template <tVQMAircraftSourceTable tTable>
class cOpenAircraftSource : public cVQMAircraftDispatchSource<tTable>
{
public:
    // Repeats the template argument as a member, since the fixture is given only the finished type
    // and could not otherwise name its table.
    static constexpr tVQMAircraftSourceTable kTable = tTable;
    using cVQMAircraftDispatchSource<tTable>::mnCallNumberLimit;
    using cVQMAircraftDispatchSource<tTable>::mStations;
};
using cOpenFirePlanes = cOpenAircraftSource<kVQMFirePlaneSourceTable>;
using cOpenHelicopters = cOpenAircraftSource<kVQMPoliceHelicopterSourceTable>;
using AircraftSources = ::testing::Types<cOpenFirePlanes, cOpenHelicopters>;
// Each test below is compiled and run once per type in the list, so an expectation has to hold for
// both tables or be worked out from kTable.
TYPED_TEST_SUITE(AircraftSource, AircraftSources);

// Blocks are handed out upwards from 1, giving 1-2, 3-5 and 6-6. Availability has one bit per
// aircraft, lowest bit for the base number, so three aircraft at home read 0b111.
TYPED_TEST(AircraftSource, HangarsGetBlocksOfCallNumbersThatLaterHangarsReuse)
{
    auto& first = this->Hangar(16, 16, 2);
    auto& second = this->Hangar(32, 16, 3);
    auto& third = this->Hangar(48, 16, 1);
    EXPECT_EQ(this->Numbers(first), std::make_pair(1u, 2u));
    EXPECT_EQ(this->Numbers(second), std::make_pair(3u, 5u));
    EXPECT_EQ(this->Numbers(third), std::make_pair(6u, 6u));
    EXPECT_EQ(this->Flags(second), 0b111u);

    this->Remove(first);
    // Removing the first hangar frees 1-2. Two aircraft fit that gap exactly; three do not, so the
    // next hangar starts past the highest number in use and gets 7-9.
    EXPECT_EQ(this->Numbers(this->Hangar(16, 32, 2)), std::make_pair(1u, 2u));
    EXPECT_EQ(this->Numbers(this->Hangar(16, 48, 3)), std::make_pair(7u, 9u));
    EXPECT_EQ(this->mSource->GetMaxPossibleDispatchCount(), 3u + 1u + 2u + 3u);
}

TYPED_TEST(AircraftSource, OnlyBuildingsWithAircraftAreHangars)
{
    this->Hangar(16, 16, 0);
    // The count is signed. Read as unsigned, -2 would pass for a very large hangar.
    this->Hangar(16, 16, -2);
    auto& prop = *this->mStations.emplace_back(new cProtectionStation(16, 16));
    // The prop does have two aircraft, so its occupant type is the one thing that can keep it out.
    prop.mType = cIVQMOccupant::kTypeProp;
    prop.Set(TestFixture::kTable.propAircraftCount, 2);
    this->Send(*this->mSource, TypeParam::kMsgOccupantInserted, &prop);
    EXPECT_TRUE(this->mSource->mStations.empty());
}

// Of the 40 aircraft 31 are counted, filling bits 0 to 30 of the flags. The next block therefore
// starts at 32, and the total is 31 + 1 = 32.
TYPED_TEST(AircraftSource, MoreThanThirtyOneAircraftCountAsThirtyOne)
{
    auto& big = this->Hangar(16, 16, 40);
    auto& next = this->Hangar(32, 16, 1);
    EXPECT_EQ(this->Flags(big), 0x7FFFFFFFu);
    EXPECT_EQ(next.template Get<uint32>(TestFixture::kTable.propBaseCallNumber, 0), 32u);
    EXPECT_EQ(this->mSource->GetMaxPossibleDispatchCount(), 32u);
    // Number 32 would be the big hangar's next aircraft but belongs to its neighbour, so the big
    // one refuses it. Number 31 is its last.
    EXPECT_EQ(this->Fly(big, 32), 0u);
    EXPECT_EQ(this->Fly(big, 31), 31u);
}

// The hangar under test owns 3-4. The numbers tried lie below the block, just past it and far
// beyond it, so an offset taken from the base must be checked on both sides before it picks a bit.
TYPED_TEST(AircraftSource, CallNumbersOutsideTheHangarsBlockAreRefused)
{
    this->Hangar(16, 16, 2);
    auto& hangar = this->Hangar(32, 16, 2);
    ASSERT_EQ(this->Fly(hangar), 3u);
    for (const uint32 callNumber : {1u, 2u, 5u, 0x80000000u})
    {
        EXPECT_EQ(this->Fly(hangar, callNumber), 0u) << callNumber;
        EXPECT_FALSE(this->mSource->RevokeDispatchFromStation(&hangar, callNumber)) << callNumber;
    }
    // Number 3 is out and 4 is home, as before the loop: a refused call leaves the flags alone.
    EXPECT_EQ(this->Flags(hangar), 0b10u);
    // Returning succeeds only for an aircraft that is out. Number 4 never left, and 3 can come
    // back once.
    EXPECT_FALSE(this->mSource->ReturnDispatchToStation(&hangar, 4)) << "at home";
    EXPECT_TRUE(this->mSource->ReturnDispatchToStation(&hangar, 3));
    EXPECT_FALSE(this->mSource->ReturnDispatchToStation(&hangar, 3)) << "every aircraft is home";
}

TYPED_TEST(AircraftSource, TheNearestHangarWithAnAircraftHomeSendsIt)
{
    // Starts at a value no hangar has, to show that a failed search writes 0 instead of leaving
    // the variable as it was.
    uint32 callNumber = 99;
    EXPECT_EQ(this->mSource->DispatchFromNearestStation(100, 100, &callNumber), nullptr);
    EXPECT_EQ(callNumber, 0u);
    // Only one unit from the target but with its single aircraft out, so the search has to pass
    // over it.
    auto& empty = this->Hangar(100, 101, 1);
    ASSERT_EQ(this->Fly(empty), 1u);
    auto& west = this->Hangar(80, 100, 1);
    auto& east = this->Hangar(120, 100, 1);
    // West and east are both 20 away. The tie goes to west, which was inserted first; then east is
    // the only one left, and after that nobody. The number left over from one call is not taken as
    // a request in the next, or east would be asked for 2.
    const std::tuple<cIVQMOccupant*, uint32> expected[] = {{&west, 2}, {&east, 3}, {nullptr, 0}};
    for (const auto& [station, number] : expected)
    {
        EXPECT_EQ(this->mSource->DispatchFromNearestStation(100, 100, &callNumber), station);
        EXPECT_EQ(callNumber, number);
    }
}

TYPED_TEST(AircraftSource, AircraftMayBeSentOverWater)
{
    bool limitReached = true;
    EXPECT_FALSE(this->mSource->CanDispatch(100, 100, &limitReached)) << "no hangar";
    auto& hangar = this->Hangar(100, 100, 1);
    // With the shore at 1000 the target at x = 100 counts as water, which does not stop an
    // aircraft.
    this->mTerrain.mfShoreX = 1000.0f;
    EXPECT_TRUE(this->mSource->CanDispatch(100, 100, &limitReached));
    EXPECT_FALSE(limitReached);
    // The hangar's flags are untouched here. The limit is found by comparing the manager's count
    // of dispatches, now 1, with the one aircraft owned. Reaching it is reported through the flag
    // while the answer stays true.
    this->mManager.Record(cIVQMDispatchManager::tDispatchType(TestFixture::kTable.dispatchType), &hangar, 1,
                          0, 0);
    EXPECT_TRUE(this->mSource->CanDispatch(100, 100, &limitReached));
    EXPECT_TRUE(limitReached);
    // Without a manager there is nobody to ask for the count, and the answer turns to false.
    WL::spDispatchManager = nullptr;
    EXPECT_FALSE(this->mSource->CanDispatch(100, 100, &limitReached));
}

TYPED_TEST(AircraftSource, AnswersAsASourceOfItsTypeOnly)
{
    constexpr tVQMAircraftSourceTable kTable = TestFixture::kTable;
    // Init has registered the source, and the manager finds it by asking whether it handles the
    // type. The cast picks the base whose address the manager stores.
    EXPECT_EQ(this->mManager.GetDispatchSource(kTable.dispatchType),
              static_cast<cIVQMDispatchSource*>(this->mSource));
    for (const uint32 type : {0u, 1u, 5u, 6u, 8u})
        EXPECT_EQ(this->mSource->CanHandleDispatchType(type), type == kTable.dispatchType) << type;
    void* face = nullptr;
    EXPECT_FALSE(this->mSource->QueryInterface(cIHBUnknown::kIID, &face));
    for (const uint32 iid : {cIVQMDispatchSource::kIID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        ASSERT_TRUE(this->mSource->QueryInterface(iid, &face)) << iid;
        // A successful query adds a reference. It is given back through the source itself, as face
        // is a void pointer with nothing to call.
        static_cast<cIVQMDispatchSource*>(this->mSource)->Release();
    }
    uint32 group = 0, flags = 0;
    // Filled with other values first, so that the comparison below proves the key is reset to its
    // default. The station may be null here.
    cHBPersistResourceKey key(1, 2, 3);
    EXPECT_TRUE(this->mSource->GetDispatchAutomataProperties(nullptr, group, key, flags, {}));
    EXPECT_EQ(group, kTable.automatonGroup);
    EXPECT_EQ(flags, 0x11882u);
    EXPECT_EQ(key, cHBPersistResourceKey());

    this->mSource->Shutdown();
    EXPECT_TRUE(this->mManager.mSources.empty());
}

TYPED_TEST(AircraftSource, AnEndedDispatchOfItsOwnTypeBringsTheAircraftHome)
{
    const auto type = cIVQMDispatchManager::tDispatchType(TestFixture::kTable.dispatchType);
    auto& hangar = this->Hangar(16, 16, 2);
    ASSERT_EQ(this->Fly(hangar), 1u);
    ASSERT_EQ(this->Fly(hangar), 2u);
    // The id is copied out at once, because the reference Record returns can dangle after the next
    // Record.
    const uint32 other = this->mManager.Record(type + 1, &hangar, 1, 0, 0).id;
    const uint32 own = this->mManager.Record(type, &hangar, 2, 0, 0).id;
    // The message carries just a type and an id, so the station and call number have to come from
    // the manager. This dispatch names the same hangar and number 1; only its type keeps it from
    // bringing that aircraft home.
    for (const uint32 message : {TypeParam::kMsgDispatchBegun, TypeParam::kMsgWorkingStarted,
                                 TypeParam::kMsgWorkingStopped, TypeParam::kMsgDispatchEnded})
        this->Send(*this->mSource, message, nullptr, uint64(type + 1), other);
    EXPECT_EQ(this->Flags(hangar), 0u);
    this->Send(*this->mSource, TypeParam::kMsgDispatchEnded, nullptr, uint64(type), own);
    // Call number 2 in a block starting at 1 is bit 1, hence 0b10. Number 1 is still out.
    EXPECT_EQ(this->Flags(hangar), 0b10u);
}

TYPED_TEST(AircraftSource, ItsRecordKeepsTheHangarsAndTheLimit)
{
    this->Hangar(16, 16, 2);
    this->Hangar(32, 16, 3);
    ASSERT_TRUE(this->Reload());
    ASSERT_EQ(this->mLoaded->mStations.size(), 2u);
    // The limit is the next number never handed out: 2 + 3 aircraft use 1 to 5, which leaves 6.
    EXPECT_EQ(this->mLoaded->mnCallNumberLimit, 6u);
    EXPECT_EQ(this->mLoaded->GetMaxPossibleDispatchCount(), 5u);
    const auto* loaded = static_cast<cProtectionStation*>(this->mLoaded->mStations.back());
    // The stations keep their order, so the last one read is the second hangar, whose block starts
    // after 1-2.
    EXPECT_EQ(loaded->template Get<uint32>(TestFixture::kTable.propBaseCallNumber, 0), 3u);
}

TYPED_TEST(AircraftSource, ARecordItCannotTrustIsRefusedWhole)
{
    this->Hangar(16, 16, 2);
    // The record starts with a two-byte version and a four-byte station count and ends with the
    // four-byte limit. The changes overwrite these in place and keep the length.
    const auto version = [](uint16 number)
    { return [number](std::string& bytes) { bytes[0] = char(number); }; };
    const auto limit = [](std::string& bytes) { bytes.replace(bytes.size() - 4, 4, Words({0x10001})); };
    // Claims 1000 stations where one follows.
    const auto longList = [](std::string& bytes) { bytes.replace(2, 4, Words({1000})); };
    const std::function<void(std::string&)> refused[] = {version(2), limit, longList};
    for (const auto& change : refused)
    {
        ASSERT_FALSE(this->Reload(change));
        EXPECT_TRUE(this->mLoaded->mStations.empty());
        // The values of a new source: no stations, and 1 as the first number to hand out. Nothing
        // read before the refusal may remain.
        EXPECT_EQ(this->mLoaded->mnCallNumberLimit, 1u);
    }
    // 0x10000 is the highest limit accepted; the 0x10001 above is one past it.
    EXPECT_TRUE(
        this->Reload([](std::string& bytes) { bytes.replace(bytes.size() - 4, 4, Words({0x10000})); }));
    EXPECT_EQ(this->Reload(version(0)), TestFixture::kTable.oldestRecordVersion == 0)
        << "only the helicopters' first record had this form";
}
