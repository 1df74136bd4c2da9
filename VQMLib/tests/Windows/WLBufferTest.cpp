/*
 * Checks where cWLBuffer takes its picture from and when it shares, converts or reloads it. The
 * fixture puts a picture manager, a factory and fake render properties behind the WL globals, as
 * the holders are not handed them. Pictures come from a bitmap file in the temporary folder or
 * from AddPicture, and the manager's mAsked list shows how often it was asked. Comparing buffer
 * pointers tells a shared picture from a copy.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/tests/FixedScreenGraphicSystem.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Persist/cHBPersistBufferResource.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using tWanted = cHBBufferColorType::eColorType;
constexpr tWanted kKeepType = cHBBufferColorType::kColorTypeScreen;
constexpr tWanted k565 = cHBBufferColorType::kColorType565;
constexpr tWanted k8888 = cHBBufferColorType::kColorType8888;
constexpr uint32 kImageType = 0x856DDBAC;
constexpr uint32 kRed565 = cPictureManager::kRed565;

// An uncompressed 24-bit bitmap file of one colour.
std::string BitmapFile(uint32 width, uint32 height, uint8 red, uint8 green, uint8 blue)
{
    // Bitmap rows are padded to a multiple of four bytes: at width 3, (9 + 3) & ~3 is 12, which
    // leaves 3 filler bytes.
    const uint32 stride = (width * 3 + 3) & ~3u;
    const uint32 pixelBytes = stride * height;
    std::string bytes;
    // Writes the low count bytes of value, lowest first, whatever the byte order of the host.
    auto put = [&bytes](uint32 value, int count)
    {
        for (int i = 0; i < count; ++i, value >>= 8)
            bytes += char(value);
    };
    bytes += "BM";
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (uint32 y = 0; y < height; ++y)
    {
        for (uint32 x = 0; x < width; ++x)
            bytes += {char(blue), char(green), char(red)};
        bytes.append(stride - width * 3, '\0');
    }
    return bytes;
}

class WLBufferTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        WL::spRM = mManager;
        WL::spGF = mFactory;
        WL::spRenderProperties = &mProperties;
    }
    void TearDown() override
    {
        // The globals are cleared before the fixture's members are destroyed, so none is left
        // pointing at them.
        WL::spRM = nullptr;
        WL::spGF = nullptr;
        WL::spRenderProperties = nullptr;
        TempFolder::TearDown();
    }

    cJXAutoRefCount<cPictureManager> mManager{new cPictureManager};
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
    cFakeRenderProperties mProperties;
};

TEST_F(WLBufferTest, APathWinsOverTheKey)
{
    // The keyed picture is 4 wide and the file's is 3, so the width tells which one was loaded.
    const cHBPersistResourceKey key(kImageType, 5, 7);
    mManager->AddPicture(key, 4, 4);
    WriteBytes("picture.bmp", BitmapFile(3, 2, 0, 0, 255));
    cWLBuffer holder(false);
    holder.SetResKey(key);
    holder.SetPath(JXPath("picture.bmp"));
    ASSERT_TRUE(holder.Load());
    EXPECT_EQ(holder.GetBuffer()->Width(), 3u);
    EXPECT_TRUE(mManager->mAsked.empty());

    cWLBuffer missing(JXPath("nowhere.bmp"), kKeepType, false);
    EXPECT_EQ(missing.GetBuffer(), nullptr);
}

TEST_F(WLBufferTest, KeepsOrConvertsTheColourTypeLeavingTheSharedSourceAsItWas)
{
    // Type 0 names image resources.
    cIHBBuffer* shared = mManager->AddPicture({kImageType, 5, 7}, 2, 2);
    cWLBuffer kept(0, 5, 7, kKeepType, false);
    EXPECT_EQ(kept.GetBuffer(), shared);

    cWLBuffer converted(0, 5, 7, k8888, false);
    cIHBBuffer* copy = converted.GetBuffer();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, shared);
    EXPECT_EQ(copy->GetColorType(), cHBBufferColorType(k8888, 32));
    // The mask drops the top byte to compare the colour alone. The shared picture's transparent
    // colour is red too, yet the copy carries no key and the source keeps its own.
    EXPECT_EQ(copy->GetPixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    uint32 key = 0;
    EXPECT_FALSE(copy->GetTransparentColor(key));
    ASSERT_TRUE(shared->GetTransparentColor(key));
    EXPECT_EQ(key, kRed565);

    // A 16-bit screen type takes any 16-bit picture as it is.
    cWLBuffer sixteen(0, 5, 7, cHBBufferColorType::kColorTypeScreen16, false);
    EXPECT_EQ(sixteen.GetBuffer(), shared);
    // A type the copy cannot reach leaves the holder empty.
    cWLBuffer eightBit(0, 5, 7, cHBBufferColorType::kColorType8Bit, false);
    EXPECT_FALSE(eightBit.Load());
}

TEST_F(WLBufferTest, TheScreenTypeSharesAPictureOfTheScreensDepthOnADeeperScreen)
{
    TestFramework framework;
    const cHBBufferColorType screen(k8888, 32);
    ASSERT_TRUE(framework.Start(new cFixedScreenGraphicSystem(screen)));
    // This picture already has the screen's 32-bit type, so it is shared even for the 16-bit
    // screen type; the next one has not and is widened.
    cIHBBuffer* deep = mManager->AddPicture({kImageType, 5, 7}, 2, 2, screen);
    cWLBuffer shared(0, 5, 7, cHBBufferColorType::kColorTypeScreen16, false);
    EXPECT_EQ(shared.GetBuffer(), deep);

    mManager->AddPicture({kImageType, 5, 8}, 2, 2);
    cWLBuffer widened(0, 5, 8, cHBBufferColorType::kColorTypeScreen16, false);
    ASSERT_NE(widened.GetBuffer(), nullptr);
    EXPECT_EQ(widened.GetBuffer()->GetColorType(), screen);
}

TEST_F(WLBufferTest, PrefersTheOpaqueVariantWhenAskedAndPresent)
{
    cIHBBuffer* translucent = mManager->AddPicture({kImageType, 5, 7}, 2, 2);
    // The opaque variant's key differs only in its second number, 1 in place of 5. Picture 8 has
    // no such variant, so the ordinary one must do.
    cIHBBuffer* opaque = mManager->AddPicture({kImageType, 1, 7}, 2, 2);
    mManager->AddPicture({kImageType, 5, 8}, 2, 2);
    mProperties.SetBoolValue(cIVQMRenderProperties::kPreferOpaque, true);
    EXPECT_EQ(cWLBuffer(kImageType, 5, 7, kKeepType, false).GetBuffer(), opaque);
    EXPECT_NE(cWLBuffer(kImageType, 5, 8, kKeepType, false).GetBuffer(), nullptr);
    mProperties.SetBoolValue(cIVQMRenderProperties::kPreferOpaque, false);
    EXPECT_EQ(cWLBuffer(kImageType, 5, 7, kKeepType, false).GetBuffer(), translucent);
}

TEST_F(WLBufferTest, LoadsOnceUnlessAPrivateCopyIsAskedFor)
{
    cWLBuffer holder(cHBPersistResourceKey(kImageType, 5, 7), kKeepType, false);
    EXPECT_EQ(holder.GetBuffer(), nullptr);
    mManager->AddPicture({kImageType, 5, 7}, 2, 2);
    // The failed look-up is not final: Load asks again once the picture exists. The second Load
    // asks nothing, which leaves two requests.
    EXPECT_TRUE(holder.Load());
    EXPECT_TRUE(holder.Load());
    EXPECT_EQ(mManager->mAsked.size(), 2u);

    cWLBuffer own(cHBPersistResourceKey(kImageType, 5, 7), kKeepType, true);
    EXPECT_TRUE(own.Load());
    // Constructing and loading the private holder adds two requests, 2 + 2 = 4.
    EXPECT_EQ(mManager->mAsked.size(), 4u);
    own.Unload();
    // The manager still has the picture, but GetBuffer does not fetch it again after Unload.
    EXPECT_EQ(own.GetBuffer(), nullptr);
}
} // namespace
