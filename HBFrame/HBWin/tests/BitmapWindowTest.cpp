/*
 * Tests the bitmap window's mouse reports, image placement, shading, nine-part frame and hit
 * testing inside a small window tree. The fixture puts a 30 by 30 window under a parent that
 * records messages, then turns the screen white so that untouched pixels stand out. Most drawing
 * tests use an image whose colours encode its own coordinates, plot from the main window and read
 * the screen back in window coordinates. Tests that switch to a draw context must hand out the
 * buffers again before plotting.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kBmpTestID = 77;
constexpr uint32 kBmpWhite = 0xFFFFFF;

// An image of w x h pixels, each 0xFF000000 | (x << 8) | y, so every pixel
// tells where in the image it came from.
cJXAutoRefCount<cIHBBuffer> MakeCoordinateImage(uint32 width, uint32 height)
{
    // x lands in the green byte and y in the blue one, so both must stay below 256 to be told
    // apart.
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    image->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            image->SetPixel(x, y, 0xFF000000 | (x << 8) | y);
    return image;
}

// The colour expected on screen for an image pixel, without the alpha byte: (9, 7) gives 0x0907.
uint32 FromImage(uint32 x, uint32 y)
{
    return (x << 8) | y;
}

// A bitmap window with ID 77 at (20, 30, 50, 60) in the noting parent, its
// screen place (120, 130); the parent is its notification target.
struct BitmapWindow : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        bmp = new cHBWinBMP;
        bmp->SetID(kBmpTestID);
        bmp->SetArea(20, 30, 50, 60);
        bmp->SetNotificationTarget(parent);
        ASSERT_TRUE(parent->ChildAdd(bmp));
        graphics->mScreen->Fill(0xFFFFFFFF, nullptr);
    }
    uint32 At(uint32 x, uint32 y) { return graphics->ScreenRGB(120 + x, 130 + y); }

    // A plain pointer: the fixture holds no reference of its own to the window.
    cHBWinBMP* bmp = nullptr;
};
} // namespace

TEST_F(BitmapWindow, PressesAreReportedAndPassedOnOnlyWhenAsked)
{
    cHBMessage press = cHBMessage::Mouse(cHBMessage::MouseDownL, 4, 6, 0);
    EXPECT_FALSE(bmp->DoMessage(press));
    ASSERT_EQ(parent->mMessages.size(), 1u);
    // The report carries the window's own coordinates and its ID, which lets one target serve
    // several windows.
    EXPECT_EQ(parent->mMessages[0], (cHBMessage{cIHBWinBMP::BMPMouseDownL, 4, 6, kBmpTestID}));

    parent->mMessages.clear();
    bmp->SetWinBMPFlag(cIHBWinBMP::BMPPassToParent, true);
    cHBMessage move = cHBMessage::Mouse(cHBMessage::MouseMove, 4, 6, 0);
    bmp->DoMessage(move);
    // The report comes first, then the mouse message itself, moved into the parent's coordinates:
    // 4 + 20 = 24 and 6 + 30 = 36.
    ASSERT_EQ(parent->mMessages.size(), 2u);
    EXPECT_EQ(parent->mMessages[0].mType, uint32(cIHBWinBMP::BMPMouseMove));
    EXPECT_EQ(parent->mMessages[1].mType, uint32(cHBMessage::MouseMove));
    EXPECT_EQ(parent->mMessages[1].MouseX(), 24);
    EXPECT_EQ(parent->mMessages[1].MouseY(), 36);
}

TEST_F(BitmapWindow, ASmallerImageIsCopiedWholeToTheTopLeft)
{
    cJXRect area;
    EXPECT_FALSE(bmp->GetBMP(cIHBBuffer::kIID, nullptr));
    // The caller's reference ends with this statement, so the window has to keep the image alive
    // itself.
    bmp->SetBMP(MakeCoordinateImage(10, 8));
    bmp->GetImageArea(area);
    EXPECT_EQ(area, (cJXRect{0, 0, 10, 8}));
    for (const bool throughContext : {false, true})
    {
        if (throughContext)
        {
            graphics->DrawThroughContext();
            // The windows take up the new drawing target here; the refill below removes the first
            // round's pixels, which would otherwise satisfy the checks.
            main->SetBufferToDrawToRecursive();
            graphics->mScreen->Fill(0xFFFFFFFF, nullptr);
        }
        main->Plot();
        EXPECT_EQ(At(0, 0), FromImage(0, 0)) << throughContext;
        EXPECT_EQ(At(9, 7), FromImage(9, 7)) << throughContext;
        // Column 10 is the first one right of the image, whose right edge is exclusive.
        EXPECT_EQ(At(10, 7), kBmpWhite) << "not filled by default " << throughContext;
    }

    // Clearing the flag turns filling on, so the area beside the image takes the fill colour.
    bmp->SetWinBMPFlag(cIHBWinBMP::BMPNoFill, false);
    bmp->cHBWin::SetFillColorRGB(0x3366CC);
    main->Plot();
    EXPECT_EQ(At(10, 7), 0x3366CCu);
}

// A window that fades its image sets the image's shade colour: drawn
// through the draw context of an alpha-blended window the image is
// modulated by it, blended with what lies under it, and an image without a
// shade colour stays as it is.
TEST_F(BitmapWindow, AnImagesShadeColourModulatesItThroughADrawContext)
{
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    image->Init(10, 8, {cHBBufferColorType::kColorType8888, 32});
    image->Fill(0xFFFF0000, nullptr);
    bmp->SetBMP(image);
    bmp->SetFlag(cIHBWin::AlphaBlend, true);
    graphics->DrawThroughContext();
    main->SetBufferToDrawToRecursive();
    const struct
    {
        // under and shown are plain RGB; the alpha byte is added when the screen is filled. At
        // alpha 128 red over white keeps red at 255, while green and blue become 255 * (1 - 128 /
        // 255) = 127, or 0x7F.
        uint8 alpha;
        uint32 under, shown;
    } cases[] = {{255, 0xFFFFFF, 0xFF0000}, {0, 0xFFFFFF, 0xFFFFFF}, {128, 0xFFFFFF, 0xFF7F7F}};
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cIHBBufferShader> shader;
        ASSERT_TRUE(image->QueryInterface(cIHBBufferShader::kIID, shader.AsPPVoidParam()));
        shader->SetShadeColor(255, 255, 255, c.alpha);
        // Each round starts from a fresh background, since blending over the previous result would
        // add up.
        graphics->mScreen->Fill(0xFF000000 | c.under, nullptr);
        bmp->InvalidateSelfAndParents();
        main->Plot();
        const uint32 shown = At(4, 4);
        // Channels are compared one by one, because a rounding step of 1 in red would be a
        // difference of 65536 in the packed value.
        for (const int shift : {0, 8, 16})
            EXPECT_NEAR(double(shown >> shift & 0xFF), double(c.shown >> shift & 0xFF), 2.0)
                << "alpha " << int(c.alpha) << ": " << std::hex << shown;
    }
}

TEST_F(BitmapWindow, ImageAreaIsClampedAndCanBeDrawnInPlace)
{
    bmp->SetBMP(MakeCoordinateImage(10, 8));
    cJXRect wanted{-3, 2, 40, 6};
    bmp->SetImageArea(wanted);
    cJXRect area;
    bmp->GetImageArea(area);
    // Each edge is held to the 10 by 8 image: left -3 becomes 0 and right 40 becomes 10, while 2
    // and 6 already fit.
    EXPECT_EQ(area, (cJXRect{0, 2, 10, 6}));

    cJXRect inner{4, 2, 6, 5};
    bmp->SetImageArea(inner);
    bmp->SetWinBMPFlag(cIHBWinBMP::BMPUseImageAreaInPlace, true);
    main->Plot();
    // In place, the part keeps its image position instead of moving to the top left. (5, 4) is its
    // last pixel, as right 6 and bottom 5 are exclusive.
    EXPECT_EQ(At(4, 2), FromImage(4, 2));
    EXPECT_EQ(At(5, 4), FromImage(5, 4));
    EXPECT_EQ(At(0, 0), kBmpWhite);
}

TEST_F(BitmapWindow, NinePartFrameKeepsCornersAndTilesTheRest)
{
    // Nine by nine splits into cells of 3 by 3, so the middle cell holds columns 3 to 5.
    bmp->SetBMP(MakeCoordinateImage(9, 9));
    bmp->SetWinBMPFlag(cIHBWinBMP::BMPNineFrame, true);
    main->Plot();
    EXPECT_EQ(At(0, 0), FromImage(0, 0));
    EXPECT_EQ(At(29, 29), FromImage(8, 8)) << "bottom-right corner unscaled";
    EXPECT_EQ(At(29, 0), FromImage(8, 0));
    // Shifting out the y byte leaves the source column; red is zero in this image.
    const uint32 centre = At(15, 15);
    EXPECT_GE(centre >> 8, 3u);
    EXPECT_LT(centre >> 8, 6u) << "the centre comes from the middle cell";
}

TEST_F(BitmapWindow, MouseTransparencyLetsHitTestsThrough)
{
    // The point is (5, 5) inside the window, so only the flag can make the parent the answer.
    EXPECT_EQ(main->GetChildWindowFromPoint(125, 135), bmp);
    bmp->SetWinBMPFlag(cIHBWinBMP::BMPMouseTransparent, true);
    EXPECT_EQ(main->GetChildWindowFromPoint(125, 135), parent);
}
