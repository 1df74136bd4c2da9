/*
 * Writes city thumbnails into a save, reads them back and checks the pixels, the record layout and
 * what is refused. The fixture registers the picture libraries, opens one save for the whole test
 * and points the temporary folder into the test's own, so that a picture file left behind fails
 * the test. Pictures go in through the thumbnail writer, some records are then overwritten with
 * bad bytes or names, and the reader must answer with the right pictures or with none.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/SamePixels.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/cPVCOMDirector.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <array>
#include <filesystem>

namespace
{
using Image = cJXAutoRefCount<cIHBBuffer>;

// Turns the holder into a plain pointer, which the test macros can compare with nullptr and print.
cIHBBuffer* ImagePointer(const Image& image)
{
    return image;
}

// Masks are stored with alpha 0 and must keep their colour.
Image Pattern(uint32 width, uint32 height, uint32 seed)
{
    Image image = VQMMakeARGBImage(width, height);
    // An odd seed gives opaque pixels and an even one alpha 0, like a mask. The multiplication
    // wraps at 32 bits and its upper 24 bits become the colour: for seed 1, pixel (1, 0) starts
    // from 38 and becomes 0xFF7C3C10. Neighbouring pixels thus differ strongly, and a shifted or
    // swapped picture shows.
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            image->SetPixel(
                x, y, (seed % 2 ? 0xFF000000 : 0) | ((x * 37 + y * 11 + seed) * 2654435761u >> 8 & 0xFFFFFF));
    return image;
}

class RegionViewThumbnails : public SaveTest
{
protected:
    static std::array<cJXCOMDllDirector*, 2> Directors()
    {
        return {GetPictavoCOMDllDirector(), GetHBDrawCOMDllDirector()};
    }

    // The base SetUp comes first because it starts the COM object that the directors are added to.
    // TearDown goes the other way: it closes the save, clears the factory, removes the directors
    // and then calls the base.
    void SetUp() override
    {
        SaveTest::SetUp();
        // The codec makes its readers and writers through the class registry.
        for (cJXCOMDllDirector* director : Directors())
        {
            JXGetCOMDllDirector()->AddDirector(director);
            director->OnStart(ZADID());
        }
        std::filesystem::create_directory(Path("tmp"));
        // Temporary files made under TMPDIR land in a folder that starts empty, which lets
        // TearDown find leftovers.
        mEnvironment.Set("TMPDIR", Path("tmp").c_str());
        WL::spGF = mFactory;
        mSegment = VQMOpenSaveGame(JXPath("city.vqm"), true, false);
        ASSERT_NE(mSegment, nullptr);
    }
    void TearDown() override
    {
        VQMCloseSaveGame(mSegment);
        WL::spGF = nullptr;
        for (cJXCOMDllDirector* director : Directors())
            JXGetCOMDllDirector()->RemoveDirector(director);
        EXPECT_TRUE(std::filesystem::is_empty(Path("tmp"))) << "a temporary picture was left behind";
        SaveTest::TearDown();
    }

    bool Has(uint32 type, uint32 instance)
    {
        return mSegment->TestForRecord({type, kVQMThumbnailGroup, instance});
    }

    // Replaces a picture's record with raw bytes, past the picture writer. The const_cast is there
    // because WriteRecord takes a pointer to non-const data.
    void PutBytes(uint32 instance, const std::string& bytes)
    {
        ASSERT_TRUE(mSegment->WriteRecord({kVQMThumbnailImageType, kVQMThumbnailGroup, instance},
                                          const_cast<char*>(bytes.data()), uint32(bytes.size())));
    }

    struct cRead
    {
        bool ok = false;
        Image images[4];
    };
    cRead Read(bool wantAll = true)
    {
        cRead read;
        // The pointers start as null, so a picture that the reader leaves out shows up as null.
        // Passing null for the last two asks for the first pair only.
        cIHBBuffer* raw[4] = {};
        read.ok = VQMReadCityRegionViewThumbnails(mSegment, &raw[0], &raw[1], wantAll ? &raw[2] : nullptr,
                                                  wantAll ? &raw[3] : nullptr);
        // Writing through the holder's slot takes over the reference that the reader returned
        // without adding one. This is done after a failed read too, so a picture handed out in
        // spite of the failure would be seen and released.
        for (int i = 0; i < 4; ++i)
            *reinterpret_cast<cIHBBuffer**>(read.images[i].AsPPVoidParam()) = raw[i];
        return read;
    }

    ScopedEnvironment mEnvironment;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
    cIHBPersistDBSegment* mSegment = nullptr;
};

TEST_F(RegionViewThumbnails, FourPicturesAreStoredWithTheirNamesAndReadBackAlike)
{
    Image images[4] = {Pattern(20, 12, 1), Pattern(20, 12, 2), Pattern(20, 12, 3), Pattern(20, 12, 4)};
    ASSERT_TRUE(VQMWriteCityRegionViewThumbnails(mSegment, images[0], images[1], images[2], images[3]));
    // A picture and its name share a pair of instance numbers, the even one for the picture and
    // the odd one for the name. The third picture is therefore instance 4 and its name instance 5.
    for (uint32 index = 0; index < 4; ++index)
    {
        EXPECT_TRUE(Has(kVQMThumbnailImageType, 2 * index));
        cJXString name;
        ASSERT_TRUE(VQMReadStringRecord(mSegment, kVQMThumbnailGroup, 2 * index + 1, name));
        EXPECT_STREQ(name.ToChar(), "Temp.png");
    }
    cRead read = Read();
    ASSERT_TRUE(read.ok);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SamePixels(read.images[i], images[i])) << "picture " << i;

    cRead firstTwo = Read(false);
    ASSERT_TRUE(firstTwo.ok);
    EXPECT_TRUE(SamePixels(firstTwo.images[1], images[1]));
}

TEST_F(RegionViewThumbnails, AMissingSecondPictureEndsTheList)
{
    Image image = Pattern(8, 8, 5);
    // The third and fourth pictures are given but not stored, because the writer stops at the
    // first missing one. Instances 2 to 7 must then be absent in both record types.
    ASSERT_TRUE(VQMWriteCityRegionViewThumbnails(mSegment, image, nullptr, image, image));
    EXPECT_TRUE(Has(kVQMThumbnailImageType, 0));
    EXPECT_TRUE(Has(kVQMStringRecordType, 1));
    for (uint32 instance = 2; instance < 8; ++instance)
        EXPECT_FALSE(Has(instance % 2 ? kVQMStringRecordType : kVQMThumbnailImageType, instance)) << instance;

    cRead read = Read();
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(SamePixels(read.images[0], image));
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(ImagePointer(read.images[i]), nullptr);
}

TEST_F(RegionViewThumbnails, ReadingTakesWhatIsThereAndRefusesWhatCannotBeTrusted)
{
    const std::string oversized(5000000, 'x');
    // An oversized first picture fails the read, while an oversized second one is only left out. A
    // second picture of normal size that does not decode fails the whole read. Of the name, the
    // extension decides: .BMP, .sh and none at all are refused, and folders in front of .png do no
    // harm.
    const struct
    {
        const char* name;
        const char* firstName; // the first name record; null for none
        bool garbageSecond;
        bool oversizedFirst;
        bool oversizedSecond;
        bool ok;
        bool secondRead;
    } cases[] = {
        {"plain", nullptr, false, false, false, true, true},
        {"oversized first", nullptr, false, true, false, false, false},
        {"oversized second is left out", nullptr, false, false, true, true, false},
        {"second that does not decode", nullptr, true, false, false, false, false},
        {"name of another picture type", "Temp.BMP", false, false, false, false, false},
        {"name of no picture type", "Temp.sh", false, false, false, false, false},
        {"name without an extension", "Temp", false, false, false, false, false},
        {"path in the name", "../../x/.png", false, false, false, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Image image = Pattern(6, 4, 9);
        // Writing both pictures and their names again undoes the damage of the case before, since
        // all cases share one save.
        ASSERT_TRUE(VQMWriteCityRegionViewThumbnails(mSegment, image, image, nullptr, nullptr));
        if (c.firstName)
        {
            ASSERT_TRUE(VQMWriteStringRecord(mSegment, kVQMThumbnailGroup, 1, cJXString(c.firstName)));
        }
        if (c.garbageSecond)
            PutBytes(2, "not a picture");
        if (c.oversizedFirst)
            PutBytes(0, oversized);
        if (c.oversizedSecond)
            PutBytes(2, oversized);
        cRead read = Read();
        EXPECT_EQ(read.ok, c.ok);
        // A failed read hands out nothing, not even a first picture that decodes well, as in the
        // case of the undecodable second one.
        EXPECT_EQ(ImagePointer(read.images[0]) != nullptr, c.ok);
        EXPECT_EQ(ImagePointer(read.images[1]) != nullptr, c.secondRead);
        EXPECT_EQ(ImagePointer(read.images[2]), nullptr);
    }
}

TEST_F(RegionViewThumbnails, AFileWithoutTheFirstPictureHasNoThumbnails)
{
    // The save was opened by SetUp and holds no records yet. The second read takes a path instead
    // of a segment, and no file exists there.
    cRead read = Read();
    EXPECT_FALSE(read.ok);
    cIHBBuffer* image = nullptr;
    cIHBBuffer* mask = nullptr;
    EXPECT_FALSE(VQMReadCityRegionViewThumbnails(JXPath("nowhere.vqm"), &image, &mask, nullptr, nullptr));
    EXPECT_EQ(image, nullptr);
}

TEST_F(RegionViewThumbnails, PicturesLargerThanTheRegionViewTakesAreRefused)
{
    // The limit of 4096 holds for width and height separately, not for the area. Writing accepts
    // the larger pictures as well; it is the reader that refuses them.
    for (const auto& [width, height, ok] :
         {std::tuple{4096u, 1u, true}, {4097u, 1u, false}, {1u, 4097u, false}})
    {
        Image wide = VQMMakeARGBImage(width, height);
        ASSERT_TRUE(VQMWriteCityRegionViewThumbnails(mSegment, wide, nullptr, nullptr, nullptr));
        EXPECT_EQ(Read().ok, ok) << width << " x " << height;
    }
}
} // namespace
