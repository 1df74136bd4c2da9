/*
 * Saves a fresh model maker, patches single values in the bytes of its record and loads the
 * result, to see which views and city sizes are taken and which refused. SavedBytes() has to run
 * before LoadBytes(), which patches the record in the file the former wrote. RecordLayout turns
 * the record's size into the offsets to patch.
 */
#include "VQM000App/cVQMModelMaker.h"
#include "VQMLib/tests/SaveTest.h"

#include <string>

namespace
{
const Key kMakerKey{cVQMModelMaker::kCLSID, 0, 1};
constexpr uint32 kMakerSaveVersion = 66;
// Seventeen four-byte values besides the version and the five references.
constexpr size_t kValueBytes = 17 * 4;

using Maker = cJXAutoRefCount<cVQMModelMaker>;

// Where the record's values sit, found from the size of a saved reference.
struct RecordLayout
{
    // Two version bytes and 68 value bytes are taken off and the rest is shared among five
    // references: a record of 90 bytes would give 4 each and put the zoom at offset 6. A value
    // added to the record must be added to kValueBytes too, or every offset from the front shifts.
    explicit RecordLayout(size_t recordSize) : reference((recordSize - 2 - kValueBytes) / 5) {}

    size_t Zoom() const { return 2 + reference; }
    size_t Rotation() const { return Zoom() + 4; }
    size_t CityWidth() const { return Zoom() + 8; }
    size_t CityRectRight() const { return Zoom() + 24; }
    // Counted from the end, with one four-byte value behind it.
    size_t CurrentZoom(size_t recordSize) const { return recordSize - 8; }

    size_t reference;
};

std::string WithInt(const std::string& bytes, size_t at, int32 value)
{
    // Works on a copy and overwrites four bytes in place, so the length and the other offsets
    // hold.
    std::string patched = bytes;
    patched.replace(at, 4, Words({uint32(value)}));
    return patched;
}
} // namespace

class ModelMakerRecord : public SaveTest
{
protected:
    std::string SavedBytes()
    {
        Maker maker(new cVQMModelMaker);
        SaveRecord("city.vqm", kMakerKey, *maker);
        return Records("city.vqm")[kMakerKey];
    }

    bool LoadBytes(const std::string& bytes, cVQMModelMaker& maker)
    {
        // Expected rather than asserted, because ASSERT_TRUE cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Patch("city.vqm", kMakerKey, [&](std::string& record) { record = bytes; }));
        return LoadRecord("city.vqm", kMakerKey, kMakerSaveVersion, maker);
    }
};

TEST_F(ModelMakerRecord, TakesAPlausibleViewAndCitySize)
{
    const std::string saved = SavedBytes();
    const RecordLayout layout(saved.size());
    // Zoom 4, rotation 3 and width 256 are the highest values taken; the next test has one more of
    // each refused.
    std::string bytes = WithInt(saved, layout.Zoom(), 4);
    bytes = WithInt(bytes, layout.Rotation(), 3);
    bytes = WithInt(bytes, layout.CityWidth(), 256);
    bytes = WithInt(bytes, layout.CurrentZoom(saved.size()), 0);
    Maker maker(new cVQMModelMaker);
    ASSERT_TRUE(LoadBytes(bytes, *maker));
    EXPECT_TRUE(maker->IsLoaded());
    EXPECT_EQ(maker->GetZoom(), 4);
    EXPECT_EQ(maker->GetRotation(), 3);
    EXPECT_EQ(maker->GetCurrentZoom(), 0);
    SaveRecord("again.vqm", kMakerKey, *maker);
    // Saving again must give the same bytes, which covers the values without a getter here.
    EXPECT_EQ(Records("again.vqm")[kMakerKey], bytes);
}

// Refused records leave everything but the loaded flag as it was.
TEST_F(ModelMakerRecord, RefusesOtherVersionsAndViewsOrCitiesNothingCouldHaveSaved)
{
    const std::string saved = SavedBytes();
    const RecordLayout layout(saved.size());
    const struct
    {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"version 1", Words({1}).substr(0, 2) + saved.substr(2)},
        {"version 3", Words({3}).substr(0, 2) + saved.substr(2)},
        {"zoom 5", WithInt(saved, layout.Zoom(), 5)},
        {"zoom -2", WithInt(saved, layout.Zoom(), -2)},
        {"rotation 4", WithInt(saved, layout.Rotation(), 4)},
        {"current zoom 5", WithInt(saved, layout.CurrentZoom(saved.size()), 5)},
        {"city width 257", WithInt(saved, layout.CityWidth(), 257)},
        {"city rectangle right -1", WithInt(saved, layout.CityRectRight(), -1)},
        {"cut short", saved.substr(0, saved.size() - 2)},
    };
    for (const auto& record : refused)
    {
        Maker maker(new cVQMModelMaker);
        EXPECT_FALSE(LoadBytes(record.bytes, *maker)) << record.what;
        // The flag tells that a load was tried, not that it succeeded.
        EXPECT_TRUE(maker->IsLoaded()) << record.what;
        EXPECT_EQ(maker->GetZoom(), -1) << record.what;
        EXPECT_EQ(maker->GetCurrentZoom(), -1) << record.what;
    }
}
