/*
 * Checks what the driver does around a frame: the scene calls of a Flush, the loss and rebuild of
 * the device, buffer regions and snapshots of the back buffer. The fixture sets an 800 x 600 mode
 * first, so the first frame has already begun when a test body starts. Tests then change the
 * recording world, call the driver and compare the log written since a mark, the posted messages
 * or the pixels.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/DriverTest.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestVertex.h"

namespace
{
constexpr uint32 kLost = 0xAACB92A3;
constexpr uint32 kRestored = 0x8ACAA95F;
constexpr uint32 kRebuild = 0x6ACB92A9;
constexpr HRESULT kSurfaceLost = HRESULT(0x887601C2);

class Frame : public DriverTest
{
protected:
    Frame() { mMark = SetMode(); }

    RecordingSurface& BackBuffer() { return *mWorld.context->mBack; }

    size_t mMark = 0;
    TestVertex mVertices[3] = {};
};

TEST_F(Frame, AFrameEndsTheScenePresentsAndBeginsTheNext)
{
    mDriver->Flush();
    const std::vector<std::string> frame = mWorld.Since(mMark);
    const std::vector<std::string> expected = {"EndScene", "UpdateFrame", "BeginScene"};
    std::vector<std::string> brackets;
    // Other calls may be logged in the same frame, so only the three that bracket it are kept and
    // their order compared.
    for (const std::string& line : frame)
    {
        if (line == "EndScene" || line == "UpdateFrame" || line == "BeginScene")
            brackets.push_back(line);
    }
    EXPECT_EQ(brackets, expected);
}

TEST_F(Frame, ALostDeviceIsReportedOnceAndRestoredWithTwoMessagesInOrder)
{
    mWorld.cooperativeLevel = kSurfaceLost;
    mDriver->Flush();
    // The second Flush finds the device still lost and must not post the message again.
    mDriver->Flush();
    EXPECT_EQ(mHost.server.posted, std::vector<uint32>{kLost});
    EXPECT_FALSE(mDriver->IsDeviceReady());
    EXPECT_FALSE(mDriver->IsEnabled(kGDStateIgnored));
    // The arrays are set while the device is lost and not set again, so the draw after the rebuild
    // also shows that they were kept.
    mDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, mVertices);
    const size_t whileLost = mWorld.Mark();
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    mDriver->DepthFunc(kGDTestLess);
    EXPECT_TRUE(mWorld.Since(whileLost).empty());
    EXPECT_EQ(mDriver->NewBufferRegion(cIHBGBufferRegionExtension::kRegionColor), 0u);
    EXPECT_EQ(mDriver->CopyColorBuffer(0, 0, 4, 4, nullptr), nullptr);

    mWorld.cooperativeLevel = D3D_OK;
    mDriver->Flush();
    EXPECT_EQ(mHost.server.posted, (std::vector<uint32>{kLost, kRestored, kRebuild}));
    EXPECT_TRUE(mDriver->IsDeviceReady());
    // A further Flush on a healthy device must add no message, which leaves the count at 3.
    mDriver->Flush();
    EXPECT_EQ(mHost.server.posted.size(), 3u);
    const size_t restored = mWorld.Mark();
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    mDriver->Flush();
    EXPECT_EQ(Draws(restored), std::vector<std::string>{"DrawPrimitiveVB 4 0 3"});
}

// The device is available again here but reinitialising it fails. Neither restore message may be
// posted until a later Flush succeeds, so listeners never rebuild on a device that is not ready.
TEST_F(Frame, ARebuildThatFailsStaysLostAndTriesAgainAtTheNextFlush)
{
    mWorld.cooperativeLevel = kSurfaceLost;
    mDriver->Flush();
    mWorld.cooperativeLevel = D3D_OK;
    mWorld.reinitResult = HRESULT(0x80000008);
    mDriver->Flush();
    EXPECT_FALSE(mDriver->IsDeviceReady());
    EXPECT_EQ(mHost.server.posted, std::vector<uint32>{kLost});
    mWorld.reinitResult = D3D_OK;
    mDriver->Flush();
    EXPECT_TRUE(mDriver->IsDeviceReady());
    EXPECT_EQ(mHost.server.posted, (std::vector<uint32>{kLost, kRestored, kRebuild}));
}

TEST_F(Frame, RegionsOfTheThirdBufferAreNeverMadeAndFreedRegionsAreReused)
{
    const size_t mark = mWorld.Mark();
    EXPECT_EQ(mDriver->NewBufferRegion(cIHBGBufferRegionExtension::kRegionThird), 0u);
    EXPECT_TRUE(mWorld.Since(mark, "CreateSurface").empty());
    const uint32 colour = mDriver->NewBufferRegion(cIHBGBufferRegionExtension::kRegionColor);
    ASSERT_NE(colour, 0u);
    EXPECT_EQ(mWorld.Since(mark, "CreateSurface"), std::vector<std::string>{"CreateSurface 840 800x600"});
    EXPECT_TRUE(mDriver->IsBufferRegion(colour));
    EXPECT_TRUE(mDriver->DeleteBufferRegion(colour));
    EXPECT_FALSE(mDriver->IsBufferRegion(colour));
    // Deleting the same name twice is refused. The name then comes back for a depth region, so
    // reuse does not depend on the kind of region.
    EXPECT_FALSE(mDriver->DeleteBufferRegion(colour));
    EXPECT_EQ(mDriver->NewBufferRegion(cIHBGBufferRegionExtension::kRegionDepth), colour);
}

// One eviction and two creations mean a single retry, not a loop. The name is expected to be
// non-zero although creation was told to fail.
TEST_F(Frame, RegionSurfacesOutOfVideoMemoryAreTriedOnceMoreAfterEvictingTextures)
{
    mWorld.surfaceCreateResult = HRESULT(0x8876017C);
    const size_t mark = mWorld.Mark();
    EXPECT_NE(mDriver->NewBufferRegion(cIHBGBufferRegionExtension::kRegionColor), 0u);
    EXPECT_EQ(mWorld.Since(mark, "EvictManagedTextures").size(), 1u);
    EXPECT_EQ(mWorld.Since(mark, "CreateSurface").size(), 2u);
}

TEST_F(Frame, RegionCopiesStayInsideTheViewportTheRegionAndTheSurface)
{
    const uint32 region = mDriver->NewBufferRegion(cIHBGBufferRegionExtension::kRegionColor);
    struct Case
    {
        int32 x, y, width, height, destX, destY;
        bool accepted;
    };
    // Limits are 800 x 600 and touching them is allowed: 700 + 100 = 800 and 550 + 50 = 600 pass,
    // while 701 + 100 = 801, 795 + 10 = 805 and 595 + 10 = 605 do not. Negative positions and an
    // empty width are refused as well.
    const Case cases[] = {
        {0, 0, 100, 50, 10, 20, true},  {700, 550, 100, 50, 0, 0, true}, {-1, 0, 10, 10, 0, 0, false},
        {701, 0, 100, 10, 0, 0, false}, {0, 0, 10, 10, 795, 0, false},   {0, 0, 10, 10, -5, 0, false},
        {0, 0, 10, 10, 0, 595, false},  {0, 0, 0, 10, 0, 0, false},
    };
    for (const Case& test : cases)
    {
        const size_t mark = mWorld.Mark();
        EXPECT_EQ(mDriver->ReadBufferRegion(region, test.x, test.y, test.width, test.height, test.destX,
                                            test.destY),
                  test.accepted)
            << test.x << "," << test.y << " " << test.width << "x" << test.height << " to " << test.destX
            << "," << test.destY;
        EXPECT_EQ(mDriver->DrawBufferRegion(region, test.x, test.y, test.width, test.height, test.destX,
                                            test.destY),
                  test.accepted);
        // An accepted case gives one Blt for the read and one for the draw; a refused one must not
        // reach the surface at all.
        EXPECT_EQ(mWorld.Since(mark, "Blt").size(), test.accepted ? 2u : 0u);
    }
    const size_t mark = mWorld.Mark();
    // Six different numbers expose any swapped argument. Right and bottom are exclusive: the
    // source is 1 + 3 = 4 and 2 + 4 = 6, the destination 5 + 3 = 8 and 6 + 4 = 10.
    EXPECT_TRUE(mDriver->ReadBufferRegion(region, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(mWorld.Since(mark, "Blt"), std::vector<std::string>{"Blt (5,6,8,10) <- (1,2,4,6)"});
}

TEST_F(Frame, ASnapshotPastTheRightEdgeIsOpaqueBlackThere)
{
    RecordingSurface& target = BackBuffer();
    auto* pixels = reinterpret_cast<uint32*>(target.mPixels.data());
    for (uint32 i = 0; i < 800 * 600; ++i)
        pixels[i] = 0xFF123456;
    // Columns 790 to 799 exist, so snapshot columns 0 to 9 hold the fill colour and 10 to 19 lie
    // past the edge. With no buffer passed in, the driver returns one that the test has to
    // release.
    cIHBBuffer* snapshot = mDriver->CopyColorBuffer(790, 0, 20, 4, nullptr);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->Width(), 20u);
    EXPECT_EQ(snapshot->GetPixel(0, 0), 0xFF123456u);
    EXPECT_EQ(snapshot->GetPixel(9, 3), 0xFF123456u);
    EXPECT_EQ(snapshot->GetPixel(10, 0), 0xFF000000u);
    EXPECT_EQ(snapshot->GetPixel(19, 3), 0xFF000000u);
    snapshot->Release();
}

TEST_F(Frame, ASnapshotCopiesNoMoreThanTheGivenBufferHolds)
{
    cJXAutoRefCount<cHBBuffer> small(new cHBBuffer());
    ASSERT_TRUE(small->Init(10, 10, cHBBufferColorType(cHBBufferColorType::kColorType8888, 32)));
    auto* pixels = reinterpret_cast<uint32*>(BackBuffer().mPixels.data());
    // Row 9, column 9 is the last pixel a 10 x 10 buffer can hold; the 400 x 300 request has to be
    // cut down to that, and the same buffer is returned.
    pixels[9 * 800 + 9] = 0xFFABCDEF;
    EXPECT_EQ(mDriver->CopyColorBuffer(0, 0, 400, 300, small), small.operator->());
    EXPECT_EQ(small->GetPixel(9, 9), 0xFFABCDEFu);
}

TEST_F(Frame, SixteenBitSurfacesWidenEachChannel)
{
    // The mode is closed first so that the next SetMode makes its surfaces in the new format. The
    // back buffer must be fetched after that, not before.
    mDriver->SetVideoMode(-1, nullptr, false, false);
    // Five bits of red, six of green and five of blue, with no alpha mask: a full channel must
    // widen to 0xFF, so 0xF800 reads as 0xFFFF0000, and alpha is always opaque.
    mWorld.targetFormat = {sizeof(DDPIXELFORMAT), DDPF_RGB, 0, 16, 0xF800, 0x07E0, 0x001F, 0};
    SetMode();
    auto* pixels = reinterpret_cast<uint16*>(BackBuffer().mPixels.data());
    pixels[0] = 0xFFFF;
    pixels[1] = 0x0000;
    pixels[2] = 0xF800;
    cIHBBuffer* snapshot = mDriver->CopyColorBuffer(0, 0, 3, 1, nullptr);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->GetPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(snapshot->GetPixel(1, 0), 0xFF000000u);
    EXPECT_EQ(snapshot->GetPixel(2, 0), 0xFFFF0000u);
    snapshot->Release();
}
} // namespace
