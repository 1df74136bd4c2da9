/*
 * Saves a default model maker into a game save, changes the bytes of its record and checks what
 * reading accepts, what it refuses and what is written again. SetUp works out the size of an empty
 * reference from the fresh record, and RecordLayout turns that into the offset of each value.
 * Filled puts a valid view and city at those offsets, Read stores bytes in the save and loads
 * them, and Written saves a maker again for comparison byte by byte. SetUp must come first, since
 * the others use its layout or its save.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Models/cVQMModelMaker.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <cstring>
#include <string>

namespace
{
const Key kModelMakerKey{cVQMModelMaker::kCLSID, 0, 1};
using Maker = cJXAutoRefCount<cVQMModelMaker>;

// Where each value sits in a record whose five references are empty, each
// taking the same number of bytes.
struct RecordLayout
{
    // One reference follows the two version bytes, and four stand between the saved word and the
    // camera angles. The rest is 17 words of four bytes, so the record takes 2 + 68 + 5 ×
    // reference bytes.
    size_t reference;

    size_t Zoom() const { return 2 + reference; }
    size_t Rotation() const { return Zoom() + 4; }
    size_t CityWidth() const { return Zoom() + 8; }
    size_t CityDepth() const { return Zoom() + 12; }
    // Side 0 is the left and side 2 the right, as the refused cases further down use them.
    size_t CityRect(int side) const { return Zoom() + 16 + 4 * size_t(side); }
    size_t SavedWord() const { return Zoom() + 32; }
    size_t CameraAngle(int index) const { return SavedWord() + 4 + 4 * reference + 4 * size_t(index); }
    size_t PreviousZoom() const { return CameraAngle(4); }
    size_t PreviousRotation() const { return PreviousZoom() + 4; }
    size_t CurrentZoom() const { return PreviousZoom() + 8; }
    size_t CurrentRotation() const { return PreviousZoom() + 12; }
    size_t Size() const { return CurrentRotation() + 4; }
};

// The lowest byte goes first: 257 is stored as 01 01 00 00 and uint32(-2) as FE FF FF FF. All four
// bytes must lie inside the string, since operator[] does not grow it.
void PutWord(std::string& bytes, size_t at, uint32 word)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(word >> (8 * i));
}

uint32 FloatBits(float value)
{
    uint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
} // namespace

// The model maker's record inside a game save. Its references are empty, so
// the save holds no class objects and is read without loading any.
class ModelMakerRecord : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        SaveRecord("city.vqm", kModelMakerKey, *Maker(new cVQMModelMaker));
        mFresh = Records("city.vqm")[kModelMakerKey];
        // This check has to precede the subtraction, which is unsigned and would wrap for a
        // shorter record. The comparison of sizes afterwards catches a remainder lost in the
        // division by 5.
        ASSERT_GT(mFresh.size(), 70u);
        mLayout.reference = (mFresh.size() - 70) / 5;
        ASSERT_EQ(mLayout.Size(), mFresh.size());
    }

    // A record of the same layout holding a view and city nothing sets by
    // default.
    std::string Filled() const
    {
        std::string bytes = mFresh;
        PutWord(bytes, mLayout.Zoom(), 3);
        PutWord(bytes, mLayout.Rotation(), 2);
        PutWord(bytes, mLayout.CityWidth(), 256);
        PutWord(bytes, mLayout.CityDepth(), 128);
        const uint32 rect[4] = {0, 0, 255, 127};
        for (int side = 0; side < 4; ++side)
            PutWord(bytes, mLayout.CityRect(side), rect[side]);
        PutWord(bytes, mLayout.SavedWord(), 0xC0FFEE01);
        // The angles become 10.5, 21.0, 31.5 and 42.0. As they differ, the yaw of 21.0 expected
        // later can only be index 1.
        for (int index = 0; index < 4; ++index)
            PutWord(bytes, mLayout.CameraAngle(index), FloatBits(10.5f * float(index + 1)));
        PutWord(bytes, mLayout.PreviousZoom(), 2);
        PutWord(bytes, mLayout.PreviousRotation(), 1);
        PutWord(bytes, mLayout.CurrentZoom(), 3);
        PutWord(bytes, mLayout.CurrentRotation(), 2);
        return bytes;
    }

    bool Read(const std::string& bytes, cVQMModelMaker& maker)
    {
        EXPECT_TRUE(Patch("city.vqm", kModelMakerKey, [&](std::string& record) { record = bytes; }));
        Segment segment = Open("city.vqm", true, false);
        IStream in;
        EXPECT_TRUE(mOpened && segment->OpenIStream(kModelMakerKey, Slot(in)));
        // The EXPECT above does not stop the function, so the stream is tested again before it is
        // used.
        const bool read = in && maker.Read(*in);
        segment->CloseIStream(in);
        segment->Close();
        return read;
    }

    std::string Written(const cVQMModelMaker& maker)
    {
        // A second file is used, so the patched save stays as it is.
        SaveRecord("again.vqm", kModelMakerKey, maker);
        return Records("again.vqm")[kModelMakerKey];
    }

    std::string mFresh;
    RecordLayout mLayout;
};

TEST_F(ModelMakerRecord, ARecordReadIsWrittenBackAsItWas)
{
    const std::string filled = Filled();
    Maker maker(new cVQMModelMaker);
    ASSERT_TRUE(Read(filled, *maker));
    EXPECT_TRUE(maker->IsLoaded());
    EXPECT_EQ(maker->GetZoom(), 3);
    EXPECT_EQ(maker->GetRotation(), 2);
    EXPECT_EQ(maker->GetCityRect(), (VQMRect<int>{0, 0, 255, 127}));
    EXPECT_EQ(maker->GetPreviousZoom(), 2);
    EXPECT_EQ(maker->GetPreviousRotation(), 1);
    EXPECT_EQ(maker->GetCurrentZoom(), 3);
    EXPECT_EQ(maker->GetCurrentRotation(), 2);
    EXPECT_EQ(maker->GetViewYawAngle(), 21.0f);
    // Comparing the whole record also covers values not asked for above, such as the saved word,
    // the city's width and depth and the other angles.
    EXPECT_EQ(Written(*maker), filled);
}

// Each refused record leaves the model maker as it was, apart from noting
// that a load was tried.
TEST_F(ModelMakerRecord, OtherVersionsAndViewsOrCitiesNothingSavesAreRefused)
{
    const struct
    {
        const char* what;
        size_t at;
        uint32 word;
    } breaks[] = {
        {"version 1", 0, 1},
        {"version 3", 0, 3},
        {"zoom 5", mLayout.Zoom(), 5},
        {"zoom -2", mLayout.Zoom(), uint32(-2)},
        {"rotation 4", mLayout.Rotation(), 4},
        {"previous zoom 5", mLayout.PreviousZoom(), 5},
        {"current rotation -2", mLayout.CurrentRotation(), uint32(-2)},
        {"width 257", mLayout.CityWidth(), 257},
        {"depth -1", mLayout.CityDepth(), uint32(-1)},
        {"rectangle right 257", mLayout.CityRect(2), 257},
        {"rectangle left -1", mLayout.CityRect(0), uint32(-1)},
    };
    const std::string filled = Filled();
    for (const auto& broken : breaks)
    {
        std::string bytes = filled;
        // The version takes two bytes, not four: PutWord at 0 would also overwrite the start of
        // the first reference.
        if (broken.at == 0)
        {
            bytes[0] = char(broken.word);
            bytes[1] = 0;
        }
        else
            PutWord(bytes, broken.at, broken.word);
        Maker maker(new cVQMModelMaker);
        EXPECT_FALSE(Read(bytes, *maker)) << broken.what;
        EXPECT_TRUE(maker->IsLoaded()) << broken.what;
        // The bad value can come last: the current rotation is the final word, so the valid zoom
        // and city that stand before it must not stay in the maker.
        EXPECT_EQ(Written(*maker), mFresh) << broken.what;
    }
}

TEST_F(ModelMakerRecord, AShortRecordIsRefused)
{
    Maker maker(new cVQMModelMaker);
    // The cut keeps the version, the first reference, the view and the city, all valid, and drops
    // everything from the saved word on. Even so, none of it may stay in the maker.
    EXPECT_FALSE(Read(Filled().substr(0, mLayout.SavedWord()), *maker));
    EXPECT_EQ(Written(*maker), mFresh);
}
