/*
 * Saves an aircraft manager and a single aircraft through the save fixture, alters bytes of the
 * stored records, and checks what reading them back accepts. SetUp prepares mSaved, SaveAirport
 * fills it and writes it under kManagerKey, Patch edits that record in place, and Load reads it
 * into mLoaded, a second manager. The offsets used for patching are derived from the byte sizes
 * below, so a change to the record's layout has to be carried over to those constants.
 */
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/tests/Aircraft/AircraftWorld.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Manager = cVQMAircraftManager;
const Key kManagerKey{0x7E5A1C10, 0, 1};
const Key kAircraftKey{0x7E5A1C11, 0, 1};
// What a saved hosted pair of two objects and a runway marker take; an
// object's reference is its 64-bit serial and class, none is a 0 serial.
constexpr size_t kReferenceBytes = 12;
// Four bytes shorter than a full reference, so putting one in place of the other moves the rest of
// the record forward.
constexpr size_t kNoReferenceBytes = 8;
constexpr size_t kPairBytes = 2 * kReferenceBytes;
// Room for three 4-byte coordinates and the one-byte runway number.
constexpr size_t kMarkerBytes = 13;

// Overwrites size bytes from at with the low bytes of word, lowest first, leaving the length
// unchanged. The range has to lie within the string, and size may be at most 4, the width of word.
// A 2-byte write of 3 stores 03 00.
void SetWord(std::string& bytes, size_t at, uint32 word, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        bytes[at + i] = char((word >> (8 * i)) & 0xFF);
}

// An aircraft manager saved with two hosted aircraft and two runway markers
// into a package, and read back.
class AircraftRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // The directors join after the base fixture is up and leave before it goes down, which is
        // why they are optionals instead of plain members.
        mJoined.emplace(VQMAutomataGetCOMDirector());
        // Loading recreates the hosting occupants by class ID, and this director supplies that
        // class.
        mOccupantsJoined.emplace(&mOccupants);
        mSaved->AddRef();
        mSaved->Init();
        mSaved->AddExemplar(0x4307);
    }
    void TearDown() override
    {
        // Both managers hold one reference by now, mSaved from SetUp and mLoaded from its
        // initializer. They go before the occupants and the directors, since they may still refer
        // to both.
        for (cTestAircraftManager* manager : {mSaved, mLoaded})
        {
            manager->Shutdown();
            manager->Release();
        }
        mHosts.clear();
        mOccupantsJoined.reset();
        mJoined.reset();
        SaveTest::TearDown();
    }

    // The manager makes the aircraft inside HandleOccupantInserted, so the property has to be on
    // the occupant before that call.
    void Host(float x)
    {
        cHostingOccupant& host = *mHosts.emplace_back(new cHostingOccupant({x, 10.0f, 20.0f}, false));
        host.With(Manager::kPropHostedAircraft, 4);
        mSaved->HandleOccupantInserted(&host);
    }
    void Mark(const cQ3DVector3& at, uint8 number)
    {
        cHostingOccupant& prop = *mHosts.emplace_back(new cHostingOccupant(at, true));
        prop.With(Manager::kPropRunwayNumber, number);
        mSaved->HandleOccupantInserted(&prop);
    }
    // Two hosted aircraft at x 300 and 100 and the markers of runway 1.
    void SaveAirport()
    {
        Host(300.0f);
        Host(100.0f);
        Mark({1.0f, 2.0f, 3.0f}, 1);
        Mark({4.0f, 5.0f, 6.0f}, 1);
        SaveRecord("city", kManagerKey, *mSaved);
    }
    bool Load() { return LoadRecord("city", kManagerKey, cVQMCOMSerializer::kCurrentSaveVersion, *mLoaded); }
    // Offset of the hosted pairs' count in the saved record.
    size_t HostedCountAt()
    {
        // Counts back from the end, so the length of the base's part does not matter. The tail is
        // 4 + 2 x 24 + 4 + 2 x 13 = 82 bytes, which holds only for a record with exactly two pairs
        // and two markers.
        return Records("city")[kManagerKey].size() - (4 + 2 * kPairBytes + 4 + 2 * kMarkerBytes);
    }
    static std::vector<float> HostedXs(const cVQMAircraftManager& manager)
    {
        std::vector<float> xs;
        for (const auto& [occupant, aircraft] : manager.GetHostedPairs())
            xs.push_back(PositionOf(aircraft).x);
        return xs;
    }

    cAircraftWorld mWorld;
    cOccupantDirector mOccupants;
    std::optional<cJoinedDirector> mJoined;
    std::optional<cJoinedDirector> mOccupantsJoined;
    cTestAircraftManager* mSaved = new cTestAircraftManager;
    // Gets its reference here but no Init, so what the tests find in it comes from the record.
    cTestAircraftManager* mLoaded = []
    {
        auto* manager = new cTestAircraftManager;
        manager->AddRef();
        return manager;
    }();
    std::vector<cJXAutoRefCount<cHostingOccupant>> mHosts;
};
} // namespace

TEST_F(AircraftRecord, HostedPairsInCreationOrderAndMarkersSurviveTheSave)
{
    SaveAirport();
    ASSERT_TRUE(Load());
    // 300 was hosted before 100, so a list sorted by position would fail here.
    EXPECT_EQ(HostedXs(*mLoaded), (std::vector<float>{300.0f, 100.0f}));
    EXPECT_EQ(mLoaded->GetAutomataCount(), 2u);
    for (const auto& [occupant, aircraft] : mLoaded->GetHostedPairs())
    {
        EXPECT_NE(dynamic_cast<cVQMAircraft*>(aircraft), nullptr);
        EXPECT_EQ(std::count(mLoaded->GetAutomata().begin(), mLoaded->GetAutomata().end(), aircraft), 1)
            << "the pair names the listed aircraft";
    }
    ASSERT_EQ(mLoaded->GetRunwayMarkers().size(), 2u);
    EXPECT_EQ(mLoaded->GetRunwayMarkers()[1].position, (cQ3DVector3{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(mLoaded->GetRunwayMarkers()[1].number, 1);
}

TEST_F(AircraftRecord, OlderVersionsReadTheBareManagerRecordAndNewerOnesFail)
{
    SaveAirport();
    // An older record: the manager's own record with the older version word
    // in place of the base's.
    const std::string saved = Records("city")[kManagerKey];
    const struct
    {
        uint16 version;
        bool bare;
        bool read;
    } cases[] = {{3, true, true}, {4, true, true}, {6, false, false}, {0xFFFF, false, false}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Patch("city", kManagerKey,
                          [&](std::string& bytes)
                          {
                              // Dropping the first two bytes removes the manager's own version
                              // word and leaves the base's in front, which SetWord then
                              // overwrites. The newer cases keep the full record and change just
                              // its leading word.
                              bytes = c.bare ? saved.substr(2) : saved;
                              SetWord(bytes, 0, c.version, 2);
                          }));
        // A fresh manager for each case, so that nothing read by an earlier one can hide a failed
        // read.
        cTestAircraftManager* loaded = new cTestAircraftManager;
        loaded->AddRef();
        loaded->SetMaxCount(42);
        EXPECT_EQ(LoadRecord("city", kManagerKey, cVQMCOMSerializer::kCurrentSaveVersion, *loaded), c.read)
            << c.version;
        EXPECT_TRUE(loaded->GetHostedPairs().empty()) << c.version;
        EXPECT_TRUE(loaded->GetRunwayMarkers().empty()) << c.version;
        // The older records still yield both aircraft, though without their hosts, while a refused
        // version leaves the manager with none.
        EXPECT_EQ(loaded->GetAutomataCount(), c.read ? 2u : 0u) << c.version;
        loaded->Shutdown();
        loaded->Release();
    }
}

TEST_F(AircraftRecord, CountsBeyondTheRecordAreRefused)
{
    SaveAirport();
    const size_t hostedAt = HostedCountAt();
    const size_t markersAt = hostedAt + 4 + 2 * kPairBytes;
    for (size_t at : {hostedAt, markersAt})
    {
        ASSERT_TRUE(
            Patch("city", kManagerKey, [&](std::string& bytes) { SetWord(bytes, at, 0xFFFFFFFF, 4); }));
        EXPECT_FALSE(Load()) << at;
        // The pairs come before the markers in the record, so with a bad marker count they must
        // not stay behind after the failure.
        EXPECT_TRUE(mLoaded->GetHostedPairs().empty());
        // Restores the true count of 2, so the second round fails on the marker count alone.
        ASSERT_TRUE(Patch("city", kManagerKey, [&](std::string& bytes) { SetWord(bytes, at, 2, 4); }));
    }
    ASSERT_TRUE(Load()) << "the record patched back reads";
}

TEST_F(AircraftRecord, APairMissingASideIsLeftOutAndTheRestReads)
{
    SaveAirport();
    // The first reference of the first pair follows directly after the 4-byte count.
    const size_t firstOccupantAt = HostedCountAt() + 4;
    // The count stays 2 while the record shrinks by 12 - 8 = 4 bytes. The reader has to consume
    // the short reference correctly to find the second pair and the markers.
    ASSERT_TRUE(
        Patch("city", kManagerKey,
              [&](std::string& bytes)
              { bytes.replace(firstOccupantAt, kReferenceBytes, std::string(kNoReferenceBytes, '\0')); }));
    ASSERT_TRUE(Load());
    EXPECT_EQ(HostedXs(*mLoaded), std::vector<float>{100.0f});
    EXPECT_EQ(mLoaded->GetRunwayMarkers().size(), 2u);
}

TEST_F(AircraftRecord, AnAircraftReadsOnlyItsOwnVersion)
{
    cJXAutoRefCount<cVQMAircraft> saved(new cVQMAircraft(nullptr, {}));
    const cQ3DVector3 at{12.0f, 300.0f, 34.0f};
    saved->SetPosition(&at.x);
    SaveRecord("city", kAircraftKey, *saved);
    for (uint16 version : {uint16(1), uint16(0), uint16(2)})
    {
        // The version word leads the record and is overwritten in each round, so the order of the
        // versions does not matter.
        ASSERT_TRUE(Patch("city", kAircraftKey, [&](std::string& bytes) { SetWord(bytes, 0, version, 2); }));
        cJXAutoRefCount<cVQMAircraft> loaded(new cVQMAircraft(nullptr, {}));
        // The aircraft refers to no objects, so the save keeps none.
        EXPECT_EQ(ReadPlainRecord("city", kAircraftKey, *loaded), version == 1) << version;
        if (version == 1)
        {
            EXPECT_EQ(PositionOf(loaded), at);
        }
    }
}
