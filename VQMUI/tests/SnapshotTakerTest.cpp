/*
 * Checks the snapshot frame at three levels. The static helpers for sizes, capture area and opaque
 * pixels are called without any window; the frame itself is created over a view that records its
 * messages and is driven by key and mouse calls; and the city's information text is followed into
 * the album and read back. The frame is owned by its view, so the tests look it up there by ID and
 * hold only a plain pointer.
 */
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeService.h"
#include "VQMUI/Snapshots/cVQMWinSnapshotTaker.h"
#include "VQMUI/tests/SnapshotAlbumFixture.h"

namespace snapshot_taker_test
{
using t = cVQMWinSnapshotTaker;

TEST(SnapshotTakerSizes, StopAtTheFirstSizeTheParentIsNotWiderThanAndEndWithTheParent)
{
    // The fixed sizes run up to the last one narrower than the parent, here 800 by 600, and the
    // parent's own size closes the list.
    EXPECT_EQ(
        t::SizesForParent(1024, 768),
        (std::vector<t::tSize>{{160, 120}, {320, 240}, {480, 360}, {640, 480}, {800, 600}, {1024, 768}}));
    const auto wide = t::SizesForParent(1920, 1080);
    ASSERT_GE(wide.size(), 2u);
    // Width alone decides: 1800 by 1350 is listed because 1800 is less than 1920, although it is
    // taller than the parent's 1080.
    EXPECT_EQ(wide[wide.size() - 2], (t::tSize{1800, 1350}));
    EXPECT_EQ(wide.back(), (t::tSize{1920, 1080}));
    // 160, 320 and 480 wide, then the parent itself. The fixed size of 640 by 480 equals the
    // parent and is not listed twice.
    EXPECT_EQ(t::SizesForParent(640, 480).size(), 4u);
}

TEST(SnapshotTakerSizes, AFullSizeFrameNearTheCornerCapturesTheWholeParent)
{
    // A frame as large as the parent snaps to it when it is 3 or fewer pixels off in these two
    // cases; at 6 off it is kept where it stands. The last case is just as near the corner but
    // smaller than the parent, so it does not snap.
    EXPECT_EQ(t::CaptureArea({3, 3, 1027, 771}, 1024, 768), (cJXRect{0, 0, 1024, 768}));
    EXPECT_EQ(t::CaptureArea({-3, 2, 1021, 770}, 1024, 768), (cJXRect{0, 0, 1024, 768}));
    EXPECT_EQ(t::CaptureArea({6, 6, 1030, 774}, 1024, 768), (cJXRect{6, 6, 1030, 774}));
    EXPECT_EQ(t::CaptureArea({3, 3, 323, 243}, 1024, 768), (cJXRect{3, 3, 323, 243}));
}

TEST(SnapshotTakerCapture, MakesEveryPixelOpaqueByColourType)
{
    // Opaque means all alpha bits set and colour bits untouched: the top eight bits for 8888, the
    // top bit for 1555 (0x1234 becomes 0x9234) and the top four for 4444 (0x0234 becomes 0xF234).
    // 565 has no alpha, so its pixel stays the same.
    for (auto [type, bits, pixel, opaque] :
         {std::tuple{cHBBufferColorType::kColorType8888, 32u, 0x00123456u, 0xFF123456u},
          std::tuple{cHBBufferColorType::kColorType1555, 16u, 0x1234u, 0x9234u},
          std::tuple{cHBBufferColorType::kColorType4444, 16u, 0x0234u, 0xF234u},
          std::tuple{cHBBufferColorType::kColorType565, 16u, 0x1234u, 0x1234u}})
    {
        cJXAutoRefCount<cIHBBuffer> buffer(new cHBBuffer);
        buffer->Init(3, 2, {type, bits});
        buffer->Fill(pixel, nullptr);
        t::MakeOpaque(buffer);
        // The last and the first pixel of the 3 by 2 buffer, so that a loop stopping a row or
        // column short is noticed.
        EXPECT_EQ(buffer->GetPixel(2, 1), opaque) << type;
        EXPECT_EQ(buffer->GetPixel(0, 0), opaque) << type;
    }
}

// The frame over a 640 x 480 view at the test bed's main window.
struct SnapshotFrame : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        // This view keeps the messages it receives, which lets a test look for the one that
        // announces the frame.
        view = new cNotedWin;
        view->SetArea(0, 0, 640, 480);
        main->ChildAdd(view);
        ASSERT_TRUE(t::CreateWinSnapshotTaker(view, 0));
        frame = static_cast<t*>(view->GetChildWindowFromIDRecursive(t::kWindowID));
        ASSERT_NE(frame, nullptr);
    }
    cJXAutoRefCount<cNotedWin> view;
    // Borrowed from the view's children; it must not be used once the frame has been removed.
    t* frame = nullptr;
};

TEST_F(SnapshotFrame, OpensAtTheLargestSizeInsideTheParentAndStepsThroughTheSizes)
{
    EXPECT_EQ(frame->GetArea(), (cJXRect{0, 0, 640, 480}));
    // A parent of 640 by 480 has four sizes, indices 0 to 3, and the last is the parent's own.
    EXPECT_EQ(frame->GetSizeIndex(), 3u);
    // Space steps to the next size; from the last index, 3, it wraps to 0.
    frame->HBOnKeyDown(32, 0);
    EXPECT_EQ(frame->GetSizeIndex(), 0u);
    EXPECT_EQ(frame->GetW(), 160);
    // An index past the end is held to the last one instead of wrapping.
    frame->GoToSizeIndex(99);
    EXPECT_EQ(frame->GetSizeIndex(), 3u);
    frame->GoToSizeIndex(0);
    // Moved with the pointer, kept inside the parent.
    frame->HBOnMouseMove(1000, 1000, 0);
    // The 160 by 120 frame stops at the lower right corner: 640 - 160 = 480 and 480 - 120 = 360.
    EXPECT_EQ(frame->GetArea(), (cJXRect{480, 360, 640, 480}));
    frame->HBOnMouseMove(-1000, -1000, 0);
    EXPECT_EQ(frame->GetArea(), (cJXRect{0, 0, 160, 120}));
    // The view hears of the frame as of a modal dialog; a second request shows the same frame.
    EXPECT_TRUE(std::any_of(view->mMessages.begin(), view->mMessages.end(),
                            [](const cHBMessage& m) { return m.mType == cHBMessage::ModalBegin; }));
    ASSERT_TRUE(t::CreateWinSnapshotTaker(view, 1));
    EXPECT_EQ(view->GetChildWindowFromIDRecursive(t::kWindowID), frame);
}

TEST_F(SnapshotFrame, TheRegionOpensItAtTheSmallestSizeAndEscapeRemovesIt)
{
    // SetUp's view already has a frame, and a second request on it would only show that one again.
    // A new view is needed to see the opening size that the argument 1 gives.
    main->ChildRemove(view);
    view = new cNotedWin;
    view->SetArea(0, 0, 800, 600);
    main->ChildAdd(view);
    ASSERT_TRUE(t::CreateWinSnapshotTaker(view, 1));
    frame = static_cast<t*>(view->GetChildWindowFromIDRecursive(t::kWindowID));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetW(), 160);
    frame->HBOnKeyDown(27, 0);
    // Looked up afresh, because after Escape the frame pointer may no longer point to a live
    // window.
    EXPECT_EQ(view->GetChildWindowFromIDRecursive(t::kWindowID), nullptr);
}

TEST_F(SnapshotFrame, ReturnHidesTheFrameAndPlaysTheShutter)
{
    cJXAutoRefCount<cFakeSndSys> sounds(new cFakeSndSys);
    // The global sound system points to this test's object only for the key press and is cleared
    // straight after, so later code does not reach an object that has gone.
    WL::spSS = sounds;
    frame->HBOnKeyDown(13, 0);
    WL::spSS = nullptr;
    EXPECT_FALSE(frame->IsVisible());
    EXPECT_EQ(sounds->mPosted, (std::vector<std::array<uint32, 5>>{{1, 0xAA8B82A9, 0, 0, 0}}));
}

struct SnapshotInformation : ControlTestBed, cSnapshotAlbumFolder
{
};

TEST_F(SnapshotInformation, TheCitysInformationIsReadBackBehindTheMarker)
{
    std::string text;
    // Without an open city the call fails and leaves the text empty.
    EXPECT_FALSE(t::GetGraphicInfoForCurrentCity(text));
    EXPECT_EQ(text, "");
    OpenCity();
    ASSERT_TRUE(t::GetGraphicInfoForCurrentCity(text));
    // The marker is the whole first line; the text as a whole has ten line ends.
    EXPECT_EQ(text.substr(0, text.find('\n')), cVQMWinSnapshotAlbum::kSanityCheckString);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10);
    // Set after the first reading, so the line expected below, with the mayor's name in place of
    // %s, shows that the text is composed anew when the picture is added.
    SetText(cVQMWinSnapshotAlbum::kMayorFormatText, "Mayor: %s");
    ASSERT_TRUE(t::AddNewGraphicForCurrentCity(album, WriteSource("shot.png"), true));
    std::string shown;
    ASSERT_TRUE(cVQMWinSnapshotAlbum::GetInformationOfStandardFile(album->GetCurrentGraphicPath(), shown));
    EXPECT_NE(shown.find("Eastvale\nMayor: Ada\n"), std::string::npos) << shown;
    // Adding the picture also created the city's album directory, which this test did not write
    // itself.
    EXPECT_EQ(album->GetAlbumDirectories(), std::vector<std::string>{"Eastvale--7/"});
}
} // namespace snapshot_taker_test
