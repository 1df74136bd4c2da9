/*
 * Draws one coloured quad through the real driver window and reads the frame back before Flush
 * presents it. The quad spans x 200 to 600 and y 150 to 450, so the sampled pixels show both its
 * colour and its edges.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestVertex.h"

#include <cstring>

namespace
{
// A vertex colour is the bytes red, green, blue and alpha in memory; the
// snapshot reads pixels as 0xAARRGGBB.
constexpr uint8 kQuadBytes[4] = {0x20, 0x60, 0xA0, 0xFF};
constexpr uint32 kQuadColour = 0xFF2060A0;
constexpr uint32 kClearColour = 0xFF0000FF;

TEST_F(OnTheDisplay, AColouredQuadShowsInTheSnapshotOnTheClearColour)
{
    cIHBGDriver* driver = OpenDriverWindow();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetViewport(), (cJXRect{0, 0, 800, 600}));

    driver->ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    driver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
    // Copying the bytes keeps their order in memory the same whatever the byte order of the
    // processor; a written-out integer would not.
    uint32 colourInMemory = 0;
    std::memcpy(&colourInMemory, kQuadBytes, sizeof colourInMemory);
    const TestVertex quad[4] = {{200, 150, 0, colourInMemory},
                                {600, 150, 0, colourInMemory},
                                {600, 450, 0, colourInMemory},
                                {200, 450, 0, colourInMemory}};
    driver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, quad);
    driver->DrawArrays(kGDPrimQuads, 0, 4);

    const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*driver, 800, 600);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetPixel(400, 300), kQuadColour);
    // This point and the next lie 10 pixels inside opposite corners; (400, 140) further down lies
    // 10 pixels above the top edge.
    EXPECT_EQ(snapshot->GetPixel(210, 160), kQuadColour);
    EXPECT_EQ(snapshot->GetPixel(590, 440), kQuadColour);
    EXPECT_EQ(snapshot->GetPixel(100, 100), kClearColour);
    EXPECT_EQ(snapshot->GetPixel(700, 500), kClearColour);
    EXPECT_EQ(snapshot->GetPixel(400, 140), kClearColour);

    driver->Flush();
    EXPECT_EQ(driver->GetError(), 0u);
    driver->SetVideoMode(-1, nullptr, false, false);
}
} // namespace
