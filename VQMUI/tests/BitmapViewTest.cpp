/*
 * Checks the bitmap view and the cubic resampler that goes with it. The view tests build pictures
 * of one colour, show them in a window of known size and compare image rectangle, zoom, scroll
 * origin and written files with worked-out numbers. Some pictures go through the disk, for which
 * the fixture supplies the image codecs and a temporary folder. The resampler tests call it
 * directly on pixel arrays, looking at its integer weights and at pictures whose result is known
 * exactly.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQMUI/Snapshots/VQMCubicResampler.h"
#include "VQMUI/Snapshots/cWinBMPViewGVExtra.h"

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace bitmap_view_test
{
cJXAutoRefCount<cIHBBuffer> ARGBPicture(uint32 width, uint32 height, uint32 color)
{
    cJXAutoRefCount<cIHBBuffer> picture(new cHBBuffer);
    picture->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    picture->Fill(color, nullptr);
    return picture;
}

// Views on the test bed's parent window, with the image codecs in the class
// registry and a folder for picture files.
struct BitmapView : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-bmpview-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
    }
    void TearDown() override
    {
        view = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ControlTestBed::TearDown();
    }
    // The fixture's reference is taken before the view joins the parent. It remembers one view, so
    // a second call lets go of the first, and a test that makes several has to take each out of
    // the parent itself. The type must derive from cWinBMPView to fit that reference.
    template <class tView = cWinBMPView> tView* MakeView(int32 width, int32 height)
    {
        tView* made = new tView;
        view = made;
        made->SetArea(0, 0, width, height);
        parent->ChildAdd(made);
        return made;
    }
    // A PNG picture of the size in the folder; its path.
    std::string WritePicture(uint32 width, uint32 height, uint32 color = 0xFF336699)
    {
        cJXString path((folder + std::to_string(width) + "x" + std::to_string(height) + ".png").c_str());
        EXPECT_TRUE(
            cWinBMPView::WriteBMPToFile(ARGBPicture(width, height, color), cWinBMPView::kFormatPNG, path));
        // WriteBMPToFile can change the path it is given, so the path is read back after the call.
        return path.ToChar();
    }

    const cScopedImageCodecs codecs;
    std::string folder;
    cJXAutoRefCount<cWinBMPView> view;
};

TEST_F(BitmapView, FitsLargePicturesToTheWindowAxisByAxisAndCentresSmallOnes)
{
    struct Case
    {
        uint32 width, height;
        int32 windowWidth, windowHeight;
        cJXRect shown;
    };
    // The first picture is larger both ways and fills the window. The second fits and is centred:
    // (292 - 200) / 2 = 46 and (218 - 150) / 2 = 34. The third is too wide but just high enough,
    // so the width alone shrinks from 1200 to 300 and the proportions are not kept.
    for (const Case& c :
         {Case{1600, 1200, 292, 218, {0, 0, 292, 218}}, Case{200, 150, 292, 218, {46, 34, 246, 184}},
          Case{1200, 300, 300, 300, {0, 0, 300, 300}}})
    {
        const std::string path = WritePicture(c.width, c.height);
        cWinBMPView* bmp = MakeView(c.windowWidth, c.windowHeight);
        bmp->SetAlignment(cIWinBMPView::kCentered);
        // Alignment and fitting are set before the picture is loaded, so the placement checked
        // below comes from the load itself.
        bmp->SetShouldFitImageInView(true);
        ASSERT_TRUE(bmp->SetBMPFromFile(cJXString(path.c_str())));
        EXPECT_EQ(bmp->GetImageRect(), c.shown) << c.width << " x " << c.height;
        // The width reported is that of the fitted picture, 292 for the first case, not the 1600
        // of the file.
        EXPECT_EQ(bmp->GetImageWidth(), uint32(c.shown.Width()));
        // The resampled picture keeps the colour.
        EXPECT_EQ(bmp->GetBMP(nullptr)->GetPixel(5, 5) & 0xFFFFFF, 0x336699u);
        parent->ChildDelete(bmp);
    }
}

TEST_F(BitmapView, AMissingFileEmptiesTheView)
{
    cWinBMPView* bmp = MakeView(100, 100);
    // A picture is put in first, so that the null below shows it being dropped and not a view that
    // was empty anyway.
    bmp->SetBMP(ARGBPicture(10, 10, 0));
    EXPECT_FALSE(bmp->SetBMPFromFile(cJXString((folder + "absent.png").c_str())));
    EXPECT_EQ(bmp->GetBMP(nullptr), nullptr);
}

TEST_F(BitmapView, ZoomRangeIsHeldWithinItsLimits)
{
    cWinBMPView* bmp = MakeView(100, 100);
    // A minimum of 0.125 is raised to 0.25, while 4 is within the limits and stays. Below, a
    // maximum of 1000 is lowered to 256.
    bmp->SetZoomRangeMinMax(0.125f, 4.0f);
    EXPECT_FLOAT_EQ(bmp->GetMinimumZoom(), 0.25f);
    EXPECT_FLOAT_EQ(bmp->GetMaximumZoom(), 4.0f);
    bmp->SetZoomRangeMinMax(1.0f, 1000.0f);
    EXPECT_FLOAT_EQ(bmp->GetMaximumZoom(), 256.0f);
    bmp->SetBMP(ARGBPicture(400, 400, 0));
    // The second range starts at 1, so a zoom of 0.01 ends there and not at the general limit of
    // 0.25.
    bmp->SetZoom(0.01f);
    EXPECT_FLOAT_EQ(bmp->GetZoom(), 1.0f);
}

TEST_F(BitmapView, ScrollStepsAreAThirtySecondOfThePictureOrPixels)
{
    cWinBMPView* bmp = MakeView(100, 100);
    bmp->SetBMP(ARGBPicture(640, 100, 0));
    // A step of 1 or -1 means a thirty-second of the picture, 640 / 32 = 20, and the 5 below
    // counts as pixels. The origin goes 0, 20, 25 and back to 5.
    bmp->Scroll(1, 0);
    EXPECT_EQ(bmp->GetOriginX(), 20);
    bmp->Scroll(5, 0);
    EXPECT_EQ(bmp->GetOriginX(), 25);
    bmp->Scroll(-1, 0);
    EXPECT_EQ(bmp->GetOriginX(), 5);
    // The placement keeps the picture under the window.
    bmp->Scroll(-100, 0);
    EXPECT_EQ(bmp->GetOriginX(), 0);
    bmp->Scroll(10000, 0);
    // The right end is the picture's width less the window's: 640 - 100 = 540.
    EXPECT_EQ(bmp->GetOriginX(), 540);
    // Arrow keys scroll only while scrolling is on.
    bmp->HBOnKeyDown(37, 0);
    // Key 37 is the left arrow and moves by one step, from 540 to 520. With scrolling off the same
    // key leaves the origin alone.
    EXPECT_EQ(bmp->GetOriginX(), 520);
    bmp->EnableScrolling(false);
    bmp->HBOnKeyDown(37, 0);
    EXPECT_EQ(bmp->GetOriginX(), 520);
}

TEST_F(BitmapView, WritesTheFormatsExtensionAndDropsTheFileAtTheGivenPath)
{
    const auto picture = ARGBPicture(8, 8, 0xFF102030);
    cJXString png((folder + "x.png").c_str());
    ASSERT_TRUE(cWinBMPView::WriteBMPToFile(picture, cWinBMPView::kFormatPNG, png));
    EXPECT_EQ(std::string(png.ToChar()), folder + "x.png");
    // A copy is passed on because the call writes the final path back into its argument.
    cJXString jpeg = png;
    // The format decides the extension, which is added and does not replace the old one: x.png
    // becomes x.png.jpg. The PNG written before under the given name is removed. The default
    // format gives jpg, as y.jpg below shows.
    ASSERT_TRUE(cWinBMPView::WriteBMPToFile(picture, cWinBMPView::kFormatJPEG, jpeg));
    EXPECT_EQ(std::string(jpeg.ToChar()), folder + "x.png.jpg");
    EXPECT_FALSE(std::filesystem::exists(folder + "x.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "x.png.jpg"));
    cJXString other((folder + "y").c_str());
    ASSERT_TRUE(cWinBMPView::WriteBMPToFile(picture, cWinBMPView::kFormatDefault, other));
    EXPECT_EQ(std::string(other.ToChar()), folder + "y.jpg");
}

TEST_F(BitmapView, TwoQuickClicksSwitchTheAlbumViewsStateAndTellTheTarget)
{
    auto* bmp = MakeView<cWinBMPViewGVExtra>(10, 10);
    bmp->SetID(0x77);
    bmp->SetNotificationTarget(parent);
    bmp->SetSmallArea({1, 2, 101, 82});
    bmp->SetLargeArea({0, 0, 180, 100});
    ASSERT_TRUE(bmp->IsSmall());
    // One click alone changes nothing. The second follows at once, well within any double-click
    // time, and switches to the large area.
    bmp->HBOnMouseDownL(5, 5, 0);
    EXPECT_TRUE(bmp->IsSmall());
    bmp->HBOnMouseDownL(5, 5, 0);
    EXPECT_FALSE(bmp->IsSmall());
    EXPECT_EQ(bmp->GetArea(), (cJXRect{0, 0, 180, 100}));
    bmp->SetSizeInOut(true);
    EXPECT_EQ(bmp->GetArea(), (cJXRect{1, 2, 101, 82}));
    std::vector<std::tuple<uint64, uint64>> notes;
    for (const cHBMessage& message : parent->mMessages)
        if (message.mType == cWinBMPViewGVExtra::kStateChangedMessage)
            notes.emplace_back(message.mData1, message.mData2);
    // Each note carries the view's ID and then 1 for small or 0 for large. The click gives the 0
    // and SetSizeInOut(true) the 1, so both ways of switching tell the target.
    EXPECT_EQ(notes, (std::vector<std::tuple<uint64, uint64>>{{0x77, 0}, {0x77, 1}}));
}

TEST(CubicResampler, EveryPhasesWeightsSumToOne)
{
    // Two strong reductions, one equal size and one tiny picture. If the weights of a phase did
    // not add up to exactly kWeightOne, an area of one colour would come out slightly lighter or
    // darker at that phase.
    for (auto [from, to] : {std::pair{1600, 292}, std::pair{100, 100}, std::pair{7, 3}, std::pair{1200, 218}})
    {
        const auto filter = VQMCubicResampler::cAxisFilter::Make(from, to);
        EXPECT_EQ(filter.taps % 2, 0);
        for (int32 phase = 0; phase < VQMCubicResampler::kPhases; ++phase)
        {
            // The weights lie in one array, phase after phase, with taps entries each.
            const int32* row = &filter.weights[size_t(phase * filter.taps)];
            EXPECT_EQ(std::accumulate(row, row + filter.taps, 0), VQMCubicResampler::kWeightOne)
                << from << " to " << to << " phase " << phase;
        }
    }
    EXPECT_EQ(VQMCubicResampler::cAxisFilter::Make(100, 100).taps, 4);
    // The filter reaches two source pixels to each side, widened by the reduction: 1600 / 292 is
    // about 5.48, twice that is 10.96, rounded up to 11 a side, so 22 in all. At equal size it
    // stays at 2 a side.
    EXPECT_EQ(VQMCubicResampler::cAxisFilter::Make(1600, 292).taps, 22);
}

TEST(CubicResampler, KeepsConstantPicturesAndCopiesAtTheSameSize)
{
    // The sizes cover a reduction, an enlargement from fewer pixels than the filter has taps, a
    // single pixel, and one axis shrinking while the other grows. The four bytes of the colour
    // differ, so swapped channels would show, and alpha has to survive as well.
    for (auto [w, h, tw, th] : {std::tuple{1600, 1200, 292, 218}, std::tuple{3, 2, 17, 9},
                                std::tuple{1, 1, 5, 4}, std::tuple{64, 1, 1, 64}})
    {
        std::vector<uint32> source(size_t(w * h), 0xC0804020), target(size_t(tw * th), 0);
        ASSERT_TRUE(VQMCubicResampler::Resample(source.data(), w, h, w, target.data(), tw, th, tw));
        EXPECT_EQ(target, std::vector<uint32>(size_t(tw * th), 0xC0804020)) << w << " x " << h;
    }
    // At equal size the result must match to the bit. Each colour channel follows a different
    // course, so a shifted pixel or a mixed-up channel cannot go unnoticed.
    std::vector<uint32> ramp(64);
    for (uint32 i = 0; i < ramp.size(); ++i)
        ramp[i] = 0xFF000000 | (i * 3) << 16 | (255 - i) << 8 | (i * i) % 256;
    std::vector<uint32> copy(64);
    ASSERT_TRUE(VQMCubicResampler::Resample(ramp.data(), 8, 8, 8, copy.data(), 8, 8, 8));
    EXPECT_EQ(copy, ramp);
}

TEST(CubicResampler, SharpEdgesOvershootOnlyWithinTheChannelRange)
{
    // Catmull-Rom rings at a hard edge; the ring is cut at 0 and 255.
    std::vector<uint32> edge(16);
    // Eight opaque black pixels, then eight white ones, enlarged three times to 48.
    for (uint32 i = 0; i < 16; ++i)
        edge[i] = i < 8 ? 0xFF000000 : 0xFFFFFFFF;
    std::vector<uint32> wide(48);
    ASSERT_TRUE(VQMCubicResampler::Resample(edge.data(), 16, 1, 16, wide.data(), 48, 1, 48));
    EXPECT_EQ(wide.front(), 0xFF000000u);
    EXPECT_EQ(wide.back(), 0xFFFFFFFFu);
    // With the ring cut off, the row rises from 0 to 255 without a step back. An overshoot to 260
    // kept as a byte would turn into 4 and break that order.
    for (uint32 i = 1; i < 48; ++i)
        EXPECT_GE(wide[i] & 0xFF, wide[i - 1] & 0xFF) << i;
}
} // namespace bitmap_view_test
