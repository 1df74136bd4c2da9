/*
 * Checks how RenderBufferToScreen turns a memory buffer into driver calls, textures and vertices.
 * The fixture starts the graphics system and only then switches the driver's logging on, so
 * start-up calls stay out of the log. Tests draw an image and compare the text lines in mCalls and
 * the corners in mDrawnVertices. Both lists keep growing, so a test that draws twice and looks at
 * the second draw clears them in between.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/KorGL/tests/GraphicsTest.h"

#include <algorithm>

namespace
{
// A memory buffer that reports another colour type than its pixels have.
class cRetypedBuffer : public cHBBuffer
{
public:
    explicit cRetypedBuffer(cHBBufferColorType::eColorType type) : mReported(type) {}
    // Only the reported type is replaced; the pixels keep the layout given to Init.
    cHBBufferColorType GetColorType() const override { return {mReported, 16}; }

    cHBBufferColorType::eColorType mReported;
};

// The graphics system on the fake driver, logging what it asks of the
// driver once started.
class Presentation : public GraphicsTest
{
protected:
    Presentation()
    {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(StartGraphics(mGraphicSystem));
        mDriver = CurrentDriver(*mGraphicSystem);
        mDriver->mbLogging = true;
    }

    cJXAutoRefCount<cHBBuffer> MakeImage(int32 width, int32 height, cHBBufferColorType::eColorType type)
    {
        cJXAutoRefCount<cHBBuffer> image(new cHBBuffer);
        // Type values from 8 up get 32 bits per pixel and lower ones 16, so this helper makes no
        // 24-bit images.
        EXPECT_TRUE(image->Init(uint32(width), uint32(height), {type, type >= 8 ? 32u : 16u}));
        return image;
    }

    bool Logged(const std::string& call)
    {
        // The whole line has to match, arguments included; a prefix is not enough.
        return std::find(mDriver->mCalls.begin(), mDriver->mCalls.end(), call) != mDriver->mCalls.end();
    }

    cJXAutoRefCount<cHBGraphicSystem> mGraphicSystem{new cHBGraphicSystem};
    cFakeGDriver* mDriver = nullptr;
};

TEST_F(Presentation, ColourTypesWithoutATextureFormatAreRefused)
{
    for (auto type : {cHBBufferColorType::kColorType565, cHBBufferColorType::kColorTypeScreen16,
                      cHBBufferColorType::kColorTypeScreen})
    {
        cJXAutoRefCount<cRetypedBuffer> image(new cRetypedBuffer(type));
        // The pixels are valid 4444 data, so the refusal comes from the reported type and not from
        // an empty buffer.
        image->Init(8, 8, {cHBBufferColorType::kColorType4444, 16});
        EXPECT_FALSE(mGraphicSystem->RenderBufferToScreen(image, {0, 0, 8, 8}, {0, 0, 8, 8})) << type;
    }
    // The refusal has to come before the driver is touched: no logged call and no texture.
    EXPECT_TRUE(mDriver->mCalls.empty());
    EXPECT_EQ(mDriver->mTexturesCreated, 0u);
}

struct PlacementCase
{
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    cJXRect destination;
    // The expected last argument of both TexParameter calls: "0" at the original size, "1" when
    // scaled.
    const char* filter;
    // The first corner (top left) and the third (bottom right).
    sFakeVertex topLeft, bottomRight;
};

class QuadPlacement : public Presentation, public ::testing::WithParamInterface<PlacementCase>
{
};

// A 64 x 32 image is one tile of that size; its part 8, 4 to 40, 20 is drawn.
TEST_P(QuadPlacement, PlacesTheSourcePartOnTheScreenWithTheFilterItsScaleNeeds)
{
    const PlacementCase& c = GetParam();
    cJXAutoRefCount<cHBBuffer> image = MakeImage(64, 32, cHBBufferColorType::kColorType8888);
    // The source part is 32 x 16. The first case draws it at 32 x 16, the second at 64 x 32, twice
    // the size.
    ASSERT_TRUE(mGraphicSystem->RenderBufferToScreen(image, {8, 4, 40, 20}, c.destination));
    EXPECT_TRUE(Logged(std::string("TexParameter 0 ") + c.filter));
    EXPECT_TRUE(Logged(std::string("TexParameter 1 ") + c.filter));
    EXPECT_TRUE(Logged("InterleavedArrays 10 24"));
    EXPECT_TRUE(Logged("DrawElements 0 6 3"));
    // Two triangles of three vertices make the quad; index 0 is its top left corner and index 2
    // its bottom right.
    ASSERT_EQ(mDriver->mDrawnVertices.size(), 6u);
    const sFakeVertex& first = mDriver->mDrawnVertices[0];
    const sFakeVertex& third = mDriver->mDrawnVertices[2];
    for (const auto& [got, want] : {std::pair{first, c.topLeft}, std::pair{third, c.bottomRight}})
    {
        EXPECT_FLOAT_EQ(got.x, want.x);
        EXPECT_FLOAT_EQ(got.y, want.y);
        EXPECT_FLOAT_EQ(got.u, want.u);
        EXPECT_FLOAT_EQ(got.v, want.v);
        EXPECT_EQ(got.z, 0.0f);
        // The bitwise AND is 255 only if all four channels are, so an unshaded image is drawn in
        // opaque white.
        EXPECT_EQ(got.red & got.green & got.blue & got.alpha, 255);
    }
}

// Unscaled, the left edge is u = 8 / 64 = 0.125 and the right edge 40 / 64 = 0.625. Scaled, each
// edge moves half a texel inwards, to 8.5 / 64 and 39.5 / 64, so that filtering does not mix in
// texels from outside the part. The zeros for depth and colour in these vertices are not compared.
INSTANTIATE_TEST_SUITE_P(Cases, QuadPlacement,
                         ::testing::Values(PlacementCase{"SameSizeExactTexels",
                                                         {100, 200, 132, 216},
                                                         "0",
                                                         {100, 200, 0, 0, 0, 0, 0, 8 / 64.0f, 4 / 32.0f},
                                                         {132, 216, 0, 0, 0, 0, 0, 40 / 64.0f, 20 / 32.0f}},
                                           PlacementCase{
                                               "ScaledWithHalfTexelInset",
                                               {100, 200, 164, 232},
                                               "1",
                                               {100, 200, 0, 0, 0, 0, 0, 8.5f / 64.0f, 4.5f / 32.0f},
                                               {164, 232, 0, 0, 0, 0, 0, 39.5f / 64.0f, 19.5f / 32.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Presentation, ImagesWithoutAlphaAreDrawnOpaqueEvenWithTranslucency)
{
    struct Case
    {
        cHBBufferColorType::eColorType type;
        bool forceOpaque;
        std::vector<std::string> blending;
    };
    // State 0 goes with AlphaFunc and state 4 with BlendFunc. Types without alpha turn both off,
    // 8888 turns both on, and forcing opaque keeps the alpha test but drops blending. The
    // reference 0.25 is used whether or not opaque is forced.
    const Case cases[] = {
        {cHBBufferColorType::kColorType888, false, {"Disable 0", "Disable 4"}},
        {cHBBufferColorType::kColorType555, false, {"Disable 0", "Disable 4"}},
        {cHBBufferColorType::kColorType8888,
         false,
         {"Enable 0", "AlphaFunc 4 0.25", "Enable 4", "BlendFunc 4 5"}},
        {cHBBufferColorType::kColorType4444, true, {"Enable 0", "AlphaFunc 4 0.25", "Disable 4"}},
    };
    for (const Case& c : cases)
    {
        mGraphicSystem->SetForceNoTranslucency(c.forceOpaque, 0.25f);
        cJXAutoRefCount<cHBBuffer> image = MakeImage(16, 16, c.type);
        // Drops the previous case's calls, since the searches below take the first match.
        mDriver->mCalls.clear();
        ASSERT_TRUE(mGraphicSystem->RenderBufferToScreen(image, {0, 0, 16, 16}, {0, 0, 16, 16}));
        // The blending state is set between the depth function and the filters.
        const auto begin = std::find(mDriver->mCalls.begin(), mDriver->mCalls.end(), "TexEnv 0") + 1;
        // The range leaves out both marker calls. The filter for parameter 1 directly follows the
        // blending calls, so it ends them.
        const auto end = std::find(begin, mDriver->mCalls.end(), "TexParameter 1 0");
        EXPECT_EQ(std::vector<std::string>(begin, end), c.blending) << c.type;
        // Whatever the case, state 0 is off again when the draw is done.
        EXPECT_EQ(mDriver->mCalls.back(), "Disable 0");
    }
}

TEST_F(Presentation, AShadedImageIsModulatedWithItsShadeColour)
{
    cJXAutoRefCount<cHBBuffer> image = MakeImage(16, 16, cHBBufferColorType::kColorType8888);
    image->SetShadeColor(10, 20, 30, 40);
    ASSERT_TRUE(mGraphicSystem->RenderBufferToScreen(image, {0, 0, 16, 16}, {0, 0, 16, 16}));
    EXPECT_TRUE(Logged("TexEnv 1"));
    // Modulation is on only for the draw; the last call puts the texture environment back to 0 for
    // whatever is drawn next.
    EXPECT_EQ(mDriver->mCalls.back(), "TexEnv 0");
    ASSERT_FALSE(mDriver->mDrawnVertices.empty());
    const sFakeVertex& corner = mDriver->mDrawnVertices[0];
    // The shade travels in the vertex colours, in the order red, green, blue, alpha.
    EXPECT_EQ((std::vector<int>{corner.red, corner.green, corner.blue, corner.alpha}),
              (std::vector<int>{10, 20, 30, 40}));
}

TEST_F(Presentation, OneDrawPerTileAndFragmentsOnlyTouchingTheSourceAreSkipped)
{
    // Two full 256 x 256 tiles side by side.
    cJXAutoRefCount<cHBBuffer> image = MakeImage(512, 256, cHBBufferColorType::kColorType8888);
    ASSERT_TRUE(mGraphicSystem->RenderBufferToScreen(image, {0, 0, 512, 256}, {0, 0, 512, 256}));
    EXPECT_EQ(std::count(mDriver->mCalls.begin(), mDriver->mCalls.end(), "DrawElements 0 6 3"), 2);
    mDriver->mCalls.clear();
    mDriver->mDrawnVertices.clear();
    // The source begins at x = 256, exactly where the left tile ends. That tile shares an edge but
    // no pixel with the source, so it must not cost a draw.
    ASSERT_TRUE(mGraphicSystem->RenderBufferToScreen(image, {256, 0, 300, 10}, {0, 0, 44, 10}));
    EXPECT_EQ(std::count(mDriver->mCalls.begin(), mDriver->mCalls.end(), "DrawElements 0 6 3"), 1);
    ASSERT_EQ(mDriver->mDrawnVertices.size(), 6u);
    EXPECT_FLOAT_EQ(mDriver->mDrawnVertices[0].x, 0.0f);
    // Texture coordinates count from the tile's own corner: 256 - 256 = 0. The size is unchanged,
    // so there is no half-texel inset.
    EXPECT_FLOAT_EQ(mDriver->mDrawnVertices[0].u, 0.0f);
}

TEST_F(Presentation, TheUIProjectionFollowsTheViewportSize)
{
    mGraphicSystem->SetUIRenderingMode();
    ASSERT_EQ(mDriver->mProjection.size(), 16u);
    // With the offsets -1 and 1 checked below, x from 0 to 800 maps to -1 to 1, and y from 0 to
    // 600 maps to 1 down to -1, so y grows downwards on the screen.
    EXPECT_FLOAT_EQ(mDriver->mProjection[0], 2.0f / 800);
    EXPECT_FLOAT_EQ(mDriver->mProjection[5], -2.0f / 600);
    EXPECT_EQ(std::vector<float>(mDriver->mProjection.begin() + 12, mDriver->mProjection.end()),
              (std::vector<float>{-1, 1, 0.5f, 1}));
    EXPECT_TRUE(Logged("Disable 2"));
    EXPECT_TRUE(Logged("Disable 6"));
    // Only the driver's screen changes, and the system is not told. The next call has to ask for
    // the size again instead of keeping the 800 x 600 scale.
    mDriver->mScreen = {0, 0, 1024, 768};
    mGraphicSystem->SetUIRenderingMode();
    EXPECT_FLOAT_EQ(mDriver->mProjection[0], 2.0f / 1024);
    EXPECT_FLOAT_EQ(mDriver->mProjection[5], -2.0f / 768);
}
} // namespace
