#include "HBFrame/Graphic/KorGLDriverDX7/tests/OnTheDisplay.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestVertex.h"

namespace
{
// Green: the emulation feeds a vertex colour's bytes in memory order as red,
// green, blue and alpha, so only a colour with equal red and blue reads the
// same either way.
constexpr uint32 kQuadColour = 0xFF00FF00;
constexpr uint32 kClearColour = 0xFF0000FF;

TEST_F(OnTheDisplay, AColouredQuadShowsInTheSnapshotOnTheClearColour)
{
    cIHBGDriver* driver = OpenDriverWindow();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->GetViewport(), (cJXRect{0, 0, 800, 600}));

    driver->ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    driver->Clear(cIHBGDriver::kClearColor | cIHBGDriver::kClearDepth);
    const TestVertex quad[4] = {{200, 150, 0, kQuadColour},
                                {600, 150, 0, kQuadColour},
                                {600, 450, 0, kQuadColour},
                                {200, 450, 0, kQuadColour}};
    driver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, quad);
    driver->DrawArrays(kGDPrimQuads, 0, 4);

    const cJXAutoRefCount<cHBBuffer> snapshot = Snapshot(*driver, 800, 600);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetPixel(400, 300), kQuadColour);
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
