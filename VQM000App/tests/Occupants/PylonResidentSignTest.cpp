/*
 * Checks the sign texture a resident pylon builds by pasting a picture into an atlas of square
 * slots. The fixture serves base image and pictures from a picture manager and catches the
 * finished texture in a driver that keeps its texels. A helper sends a new pylon the message that
 * makes it build the sign, and the tests then read single texels back. The last test leaves the
 * drawing aside and covers just the rule for which picture paths are accepted.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/tests/App/AppSettingsFixture.h"
#include "VQM000App/tests/Renderer/DrawRecordingDriver.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Utility/VQMResidentPicturePath.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

namespace
{
constexpr cHBBufferColorType k8888{cHBBufferColorType::kColorType8888, 32};
constexpr uint32 kOpaque = 0xFF808080;
constexpr uint32 kFace = 0xFF102030;
// Opaque magenta, the colour a picture uses for texels that must not reach the sign.
constexpr uint32 kKey = 0xFFFF00FF;
constexpr int32 kBitmapID = 9;
constexpr int32 kSlot = cVQMPylonOccupant::kPictureSlot;

// Keeps the texels of every texture it is given.
class cTexelDriver : public cDrawRecordingDriver
{
public:
    // Row length counts texels of four bytes and may exceed the width, so rows are copied one by
    // one and stored without the gap. A later upload to the same texture replaces the earlier one,
    // whatever the unnamed arguments say.
    void LoadTextureLevel(uint32 texture, uint32, uint32, uint32, uint32 width, uint32 height,
                          eGDTextureFormat, eGDType, uint32 rowLength, const void* pixels) override
    {
        std::vector<uint32>& texels = mTexels[texture];
        texels.assign(size_t(width) * height, 0);
        for (uint32 y = 0; y < height; ++y)
            std::memcpy(&texels[size_t(y) * width],
                        static_cast<const uint8*>(pixels) + size_t(y) * rowLength * 4, size_t(width) * 4);
        mWidths[texture] = width;
    }
    // The texture must have been loaded and the position must lie inside it; the tests therefore
    // assert a texture other than 0 first.
    uint32 Texel(uint32 texture, int32 x, int32 y)
    {
        return mTexels[texture][size_t(y) * mWidths[texture] + x];
    }

    std::map<uint32, std::vector<uint32>> mTexels;
    std::map<uint32, uint32> mWidths;
};
} // namespace

// The resident's sign: its base image and pictures as image resources, the
// image factory in the class registry for picture files, and the
// application's residents' folder.
class PylonResidentSign : public TempFolder
{
protected:
    // The pylon finds its pictures and the driver through the WL globals, so these are set last,
    // once framework, codecs and folders are ready.
    void SetUp() override
    {
        TempFolder::SetUp();
        mFramework->GetCOMObject()->RealInit();
        mCodecs.emplace();
        std::filesystem::create_directories(Path("user/MyZell"));
        std::filesystem::create_directories(Path("elsewhere"));
        mApp.emplace();
        mApp->SetFolders(Path("app/"), Path("data/"), Path("user/"));
        WL::spRM = mPictures;
        WL::spGDriver = &mDriver;
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so they are cleared before anything is
        // taken down; the rest goes in the reverse order of SetUp.
        WL::spRM = nullptr;
        WL::spGDriver = nullptr;
        mApp.reset();
        mCodecs.reset();
        mFramework->GetCOMObject()->RealShutdown();
        TempFolder::TearDown();
    }

    // A 256 x 256 base, see-through over the first four atlas columns' top
    // 52 rows, opaque elsewhere; a pylon pastes into it anew each time.
    cIHBBuffer* AddBase()
    {
        cIHBBuffer* base = mPictures->AddPicture(
            {cVQMPylonOccupant::kImageType, cVQMPylonOccupant::kResidentBaseGroup, 0x2BB075B4}, 256, 256,
            k8888);
        base->RemoveTransparency();
        base->Fill(kOpaque, nullptr);
        // Colour 0 has no opacity. The cleared area runs from (0, 0) to (208, 52), four slots of
        // 52 side by side.
        base->Fill(0, 0, 0, 4 * kSlot, kSlot, nullptr);
        return base;
    }
    // A picture of the face colour with its top-left texel keyed out.
    cIHBBuffer* AddPicture(uint32 width, uint32 height)
    {
        cIHBBuffer* picture = mPictures->AddPicture(
            {cVQMPylonOccupant::kImageType, cVQMPylonOccupant::kResidentPictureGroup, kBitmapID}, width,
            height, k8888);
        picture->RemoveTransparency();
        picture->Fill(kFace, nullptr);
        picture->SetPixel(0, 0, kKey);
        return picture;
    }
    // The sign texture of a new resident pylon with the picture.
    uint32 SignTexture(int32 bitmapID, const std::string& path = "")
    {
        cJXAutoRefCount<cVQMPylonOccupant> pylon(new cVQMPylonOccupant);
        // Type 4 gives the pylon the resident's sign, the one that carries a picture.
        pylon->SetDispatchType(4);
        pylon->SetBitmapInfo(bitmapID, cJXString(path.c_str()));
        cJXAutoRefCount<cJXMessage2Standard> rebuild(new cJXMessage2Standard);
        rebuild->SetType(cVQMPylonOccupant::kMsgCityInitialized);
        pylon->DoMessage(rebuild);
        // The pylon is released on return, but the driver still has the texels, so the number
        // remains good for lookups.
        return pylon->GetSignTextureID();
    }

    TestFramework mFramework;
    // Optional, so that codecs and application live only between the framework's RealInit and
    // RealShutdown and not as long as the fixture object.
    std::optional<cScopedImageCodecs> mCodecs;
    std::optional<cSettingsApp> mApp;
    cJXAutoRefCount<cPictureManager> mPictures{new cPictureManager};
    cTexelDriver mDriver;
};

TEST_F(PylonResidentSign, PictureShowsThroughTheSeeThroughTexelsOfColumnsOneToThree)
{
    cIHBBuffer* base = AddBase();
    // These two texels straddle the limit: opacity 0x40, or 64, keeps the base, while 0x3F, or 63,
    // lets the picture through. Both lie under the picture, which covers 6 to 45 across and 3 to
    // 42 down in its slot.
    base->SetPixel(kSlot + 20, 10, 0x40000000);
    base->SetPixel(kSlot + 21, 10, 0x3F000000);
    AddPicture(40, 40);
    const uint32 texture = SignTexture(kBitmapID);
    ASSERT_NE(texture, 0u);
    // 40 wide: 6 texels in from the slot's left, 3 down from its top.
    for (const int32 column : {1, 2, 3})
    {
        // Across, the spare room is halved, (52 - 40) / 2 = 6; down, it is quartered, (52 - 40) /
        // 4 = 3.
        const int32 left = column * kSlot + 6;
        EXPECT_EQ(mDriver.Texel(texture, left, 3), 0u) << "the keyed texel is left out";
        EXPECT_EQ(mDriver.Texel(texture, left + 1, 3), kFace) << column;
        // The picture's last texel, 39 right of and 39 below its first.
        EXPECT_EQ(mDriver.Texel(texture, left + 39, 42), kFace);
        EXPECT_EQ(mDriver.Texel(texture, left - 1, 3), 0u);
        EXPECT_EQ(mDriver.Texel(texture, left + 40, 43), 0u);
    }
    // Here the face colour would appear if column 0 were given the picture too.
    EXPECT_EQ(mDriver.Texel(texture, 7, 4), 0u) << "column 0 has no picture";
    EXPECT_EQ(mDriver.Texel(texture, kSlot + 20, 10), 0x40000000u) << "a texel a quarter opaque is kept";
    EXPECT_EQ(mDriver.Texel(texture, kSlot + 21, 10), kFace);
    EXPECT_EQ(mDriver.Texel(texture, kSlot + 10, 100), kOpaque);
}

TEST_F(PylonResidentSign, APictureWiderThanItsSlotIsClippedToIt)
{
    AddBase();
    // Across goes into the green byte and down into the blue one. Both stay below 80, so neither
    // overflows its byte, and the keyed corner is overwritten as well.
    cIHBBuffer* picture = AddPicture(80, 80);
    // Each texel tells where it came from.
    for (uint32 y = 0; y < 80; ++y)
        for (uint32 x = 0; x < 80; ++x)
            picture->SetPixel(x, y, 0xFF000000 | x << 8 | y);
    const uint32 texture = SignTexture(kBitmapID);
    ASSERT_NE(texture, 0u);
    for (const int32 column : {1, 2, 3})
    {
        const int32 left = column * kSlot;
        // Centred by (52 - 80) / 2 = -14 across and (52 - 80) / 4 = -7 down.
        EXPECT_EQ(mDriver.Texel(texture, left, 0), 0xFF000E07u) << column;
        // The slot's last texel, 51 both ways, shows the picture's (51 + 14, 51 + 7) = (65, 58),
        // which is 0x41 and 0x3A.
        EXPECT_EQ(mDriver.Texel(texture, left + kSlot - 1, kSlot - 1), 0xFF00413Au);
        EXPECT_EQ(mDriver.Texel(texture, left, kSlot), kOpaque);
    }
    // Column 0 is see-through, so a spill would show: unclipped, column 1's picture would begin 14
    // texels further left, at x = 38.
    EXPECT_EQ(mDriver.Texel(texture, kSlot - 1, 0), 0u) << "nothing spills into column 0";
    EXPECT_EQ(mDriver.Texel(texture, 4 * kSlot, 0), kOpaque) << "nor past column 3";
}

TEST_F(PylonResidentSign, APictureFileIsReadOnlyFromTheResidentsFolder)
{
    cJXAutoRefCount<cHBPictavoFactory> factory(new cHBPictavoFactory);
    cJXAutoRefCount<cIHBBuffer> face(AddPicture(40, 40));
    // The file is written to both folders, so a picture that does not appear was refused for its
    // path and not for want of a file.
    for (const char* file : {"user/MyZell/ann.png", "elsewhere/ann.png"})
        ASSERT_TRUE(factory->SaveToFile(JXPath(file), face, 100)) << file;
    const std::string folder = Path("user/MyZell/");
    const struct
    {
        std::string path;
        bool shown;
    } cases[] = {
        {folder + "ann.png", true},
        {"ann.png", true},
        {Path("elsewhere/ann.png"), false},
        {folder + "../../elsewhere/ann.png", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        AddBase();
        // With picture number 0 the path decides, although picture 9 is still in the manager.
        const uint32 texture = SignTexture(0, c.path);
        ASSERT_NE(texture, 0u) << "the base is shown in any case";
        // One texel right of the keyed corner, which would be empty either way and prove nothing.
        EXPECT_EQ(mDriver.Texel(texture, kSlot + 7, 3) == kFace, c.shown) << c.path;
    }
}

TEST(ResidentPicturePath, KeepsToTheResidentsFolder)
{
    // The near misses matter most: "a..b.png" passes because only a whole ".." part climbs, and
    // "MyZellOther" fails although it begins with the folder's name. A folder may come with or
    // without its closing slash, but an empty one accepts nothing.
    const struct
    {
        const char* folder;
        const char* path;
        const char* file; // null: refused
    } cases[] = {
        {"/u/MyZell/", "/u/MyZell/ann.png", "/u/MyZell/ann.png"},
        {"/u/MyZell", "/u/MyZell/sub/ann.png", "/u/MyZell/sub/ann.png"},
        {"/u/MyZell/", "ann.png", "/u/MyZell/ann.png"},
        {"/u/MyZell/", "a..b.png", "/u/MyZell/a..b.png"},
        {"/u/MyZell/", "/etc/passwd", nullptr},
        {"/u/MyZell/", "/u/MyZellOther/ann.png", nullptr},
        {"/u/MyZell/", "/u/MyZell/../secret.png", nullptr},
        {"/u/MyZell/", "sub/../../x.png", nullptr},
        {"/u/MyZell/", "..", nullptr},
        {"/u/MyZell/", "/u/MyZell/", nullptr},
        {"/u/MyZell/", "", nullptr},
        {"", "ann.png", nullptr},
    };
    for (const auto& c : cases)
    {
        // The starting text shows that a refusal leaves the output string alone.
        cJXString file("unchanged");
        const bool found = VQMResidentPicturePath(cJXString(c.folder), cJXString(c.path), file);
        EXPECT_EQ(found, c.file != nullptr) << c.folder << " " << c.path;
        EXPECT_STREQ(file.ToChar(), c.file ? c.file : "unchanged") << c.path;
    }
}
