/*
 * Reads and writes track definitions in their comma-separated text form and checks which property
 * keys the fields end up under. Each text starts with a tag, a version and an empty field,
 * followed by positional fields and an end tag; Numbered and TextRecord assemble such records.
 * Since fields are found by counting commas, an empty field still takes its place. Tests mostly
 * call ReadLegacyFormat directly, and one goes through Read, which adds the check against the
 * track's own ID.
 */
#include "HBFrame/Sound/CueMan/cCuePropertySetTrackResource.h"
#include "HBFrame/Sound/CueMan/tests/CueRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr uint32 kInstance = 0x1234;
constexpr uint32 kOwnID = cCuePropertySetTrackResource::kOwnIDKey;
constexpr uint32 kSemaphore = 0xFF891EAA;

// Each track gets the same resource key, so its own instance is kInstance. The inheritance test
// relies on that.
cJXAutoRefCount<cCuePropertySetTrackResource> NewTrack()
{
    return cJXAutoRefCount<cCuePropertySetTrackResource>(new cCuePropertySetTrackResource(
        cHBPersistResourceKey(cCuePropertySetTrackResource::kTextType, 1, kInstance)));
}

// A record holding the text after a "TKDT" tag.
cJXAutoRefCount<cMemoryRecord> TextRecord(const std::string& fields)
{
    return RecordOf("TKDT" + fields);
}

// The text with the version and n fields, each its field number.
std::string Numbered(int version, int n)
{
    // Field n holds 100 + n, so a value tells which position it came from: Numbered(2, 3) gives
    // ",2,,101,102,103,ETKD".
    std::string text = "," + std::to_string(version) + ",,";
    for (int field = 1; field <= n; ++field)
        text += std::to_string(100 + field) + ",";
    return text + "ETKD";
}
} // namespace

TEST(TrackDefTextForm, TheVersionDecidesWhichFieldsTheTextHolds)
{
    struct Case
    {
        int version;
        int fields;
        bool hasField6;
        bool hasField22;
    };
    // Version 1 adds field 6 and version 2 adds fields 22 to 27, which gives 20, 21 and 27 fields.
    // Fields 1 and 3 lie before the first addition, so 101 and 103 are expected in each version.
    const Case cases[] = {{0, 20, false, false}, {1, 21, true, false}, {2, 27, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        auto track = NewTrack();
        ASSERT_TRUE(track->ReadLegacyFormat(*TextRecord(Numbered(c.version, c.fields))));
        EXPECT_EQ(track->HasValue(0xFF706616), c.hasField6);
        EXPECT_EQ(track->HasValue(0xFF099DB2), c.hasField22);
        EXPECT_EQ(Uint32Of(*track, 0xFFAEC905), 101u) << "a number is decimal unless it says otherwise";
        EXPECT_EQ(Uint32Of(*track, 0xFF4DCD0D), 103u);
    }
}

TEST(TrackDefTextForm, ADefinitionInheritingFromItselfFailsWithOnlyItsOwnID)
{
    auto track = NewTrack();
    // The 0x1234 here equals kInstance, the track's own instance. Read refuses the definition, and
    // neither this value nor the 5 and 6 stay in the set.
    auto record = TextRecord(",2,,0x1234,5,6,ETKD");
    record->SeekAbsolute(0);
    EXPECT_FALSE(track->Read(*record, 0, nullptr));
    EXPECT_EQ(track->NumValues(), 1u);
    EXPECT_EQ(Uint32Of(*track, kOwnID), kInstance);
}

TEST(TrackDefTextForm, AnEmptySemaphoreFollowsThePositionalField)
{
    struct Case
    {
        const char* text;
        uint32 semaphore;
    };
    // The semaphore is field 9. When it is empty or 0, the value is picked by field 7; a number of
    // its own, as 0x55, wins even with field 7 set.
    const Case cases[] = {
        {",2,,,,,,,,1,,,ETKD", 0x7DCDED3D},  // field 7 set
        {",2,,,,,,,,0,,,ETKD", 0x7DCDED2D},  //
        {",2,,,,,,,,1,,0,ETKD", 0x7DCDED3D}, // a 0 counts as empty
        {",2,,,,,,,,1,,0x55,ETKD", 0x55},
    };
    for (const Case& c : cases)
    {
        auto track = NewTrack();
        ASSERT_TRUE(track->ReadLegacyFormat(*TextRecord(c.text))) << c.text;
        EXPECT_EQ(Uint32Of(*track, kSemaphore), c.semaphore) << c.text;
    }
}

TEST(TrackDefTextForm, TheTwentySevenFieldsRoundTripAndNothingElseIsWritten)
{
    auto track = NewTrack();
    ASSERT_TRUE(track->ReadLegacyFormat(*TextRecord(Numbered(2, 27))));
    // This key belongs to none of the 27 fields, so the text has no place for it and it must be
    // gone after reading back.
    track->SetValue(0x42, AnyUint32(7));
    auto written = RecordOf(std::vector<uint8>());
    ASSERT_TRUE(track->Write_OldFormat(*written));
    const std::string text = TextOf(*written);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The first two fields are written in hexadecimal, 101 as 0x65 and 102 as 0x66, and the third
    // in decimal.
    EXPECT_EQ(text.rfind("TKDT,2,,0x00000065,0x00000066,103,", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "127,ETKD");

    auto back = NewTrack();
    written->SeekAbsolute(0);
    ASSERT_TRUE(back->ReadLegacyFormat(*written));
    EXPECT_EQ(back->NumValues(), 27u);
    EXPECT_FALSE(back->HasValue(0x42));
    uint32 key = 0;
    cIHBAny* value = nullptr;
    for (bool more = back->FirstKeyAndValue(&key, &value); more; more = back->NextKeyAndValue(&key, &value))
        EXPECT_EQ(Uint32Of(*back, key), Uint32Of(*track, key)) << std::hex << key;
}

TEST(TrackDefTextForm, ALengthPrefixAndATaggedHeaderAreSkipped)
{
    const std::string fields = ",2,,,0x42,ETKD";
    std::string prefixed = "TKDT" + fields;
    // Taken before the insertion, so the length does not count its own four bytes. They are copied
    // in the byte order of the machine.
    const uint32 length = uint32(prefixed.size());
    prefixed.insert(0, std::string(reinterpret_cast<const char*>(&length), 4));
    // The other tag is followed by eight bytes that are skipped whatever they hold.
    const std::string tagged = "2DKT" + std::string(8, 'x') + fields;
    for (const std::string& bytes : {prefixed, tagged})
    {
        auto track = NewTrack();
        ASSERT_TRUE(track->ReadLegacyFormat(*RecordOf(bytes)));
        EXPECT_EQ(Uint32Of(*track, 0xFF5F15E1), 0x42u);
    }
}

TEST(TrackDefTextForm, RecordsTooShortForTheirTagAreRefused)
{
    // The last one has 11 bytes, one short of the 12 that its tag and the skipped eight need.
    for (const std::string& bytes : {std::string(""), std::string("TKD"), std::string("2DKT1234567")})
    {
        auto track = NewTrack();
        EXPECT_FALSE(track->ReadLegacyFormat(*RecordOf(bytes))) << bytes.size();
        EXPECT_EQ(track->NumValues(), 0u);
    }
}
