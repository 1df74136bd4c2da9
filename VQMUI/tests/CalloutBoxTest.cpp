#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "VQMUI/Callout/cVQMWinCalloutBox.h"

namespace
{
constexpr uint32 kFullRed = 0xFF0000;
constexpr uint32 kEmptyBlue = 0x0000FF;

// A box on the test bed's main window, constrained to (0, 0, 400, 300).
struct CalloutBox : ControlTestBed
{
    void SetUp() override
    {
        ControlTestBed::SetUp();
        box = new cVQMWinCalloutBox;
        box->SetConstraintRect({0, 0, 400, 300});
        ASSERT_TRUE(main->ChildAdd(box));
    }
    void TearDown() override
    {
        main->ChildDelete(box);
        box = nullptr;
        ControlTestBed::TearDown();
    }
    // Paints the box as the window tree would.
    void Paint()
    {
        graphics->mScreen->Fill(0, nullptr);
        main->Plot();
    }
    void PointAt(int32 x, int32 y)
    {
        box->SetPointOfInterest({x, y});
        Paint();
    }
    size_t TextsDrawn() const { return font->mDrawn.size(); }

    cJXAutoRefCount<cVQMWinCalloutBox> box;
};

// width x height pixels: the upper half red, the lower half blue.
cJXAutoRefCount<cIHBBuffer> MeterPicture(uint32 width, uint32 height)
{
    cJXAutoRefCount<cIHBBuffer> picture = CreateMemoryBuffer();
    picture->Init(width, height, {cHBBufferColorType::kColorType8888, 32});
    picture->Fill(0xFF000000u | kFullRed, 0, 0, int32(width), int32(height / 2), nullptr);
    picture->Fill(0xFF000000u | kEmptyBlue, 0, int32(height / 2), int32(width), int32(height), nullptr);
    return picture;
}
} // namespace

TEST_F(CalloutBox, StartsAsTheGameWantsIt)
{
    EXPECT_EQ(box->GetID(), cVQMWinCalloutBox::kWindowID);
    EXPECT_TRUE(box->GetFlag(cIHBWin::IgnoreMouse));
    EXPECT_FALSE(box->GetFlag(cIHBWin::PBuff));
    // A constraint set before the start is kept; the window covers the main
    // window all the same.
    EXPECT_EQ(box->GetConstraintRect(), (cJXRect{0, 0, 400, 300}));
    EXPECT_EQ(box->GetAreaAbsolute(), (cJXRect{0, 0, 640, 480}));
    cJXAutoRefCount<cVQMWinCalloutBox> fresh(new cVQMWinCalloutBox);
    ASSERT_TRUE(parent->ChildAdd(fresh));
    EXPECT_EQ(fresh->GetConstraintRect(), (cJXRect{16, 16, 624, 464}));
    EXPECT_EQ(fresh->GetAreaAbsolute(), (cJXRect{0, 0, 640, 480}));
    parent->ChildDelete(fresh);
}

TEST_F(CalloutBox, AnEmptyBoxIsItsMarginsBeforeTheSideMinimums)
{
    box->SetBackgroundImage(nullptr, -1, -1);
    PointAt(200, 150);
    EXPECT_EQ(box->GetBoxWidth(), 2 * cVQMWinCalloutBox::kDefaultMarginX);
    EXPECT_EQ(box->GetBoxHeight(), 2 * cVQMWinCalloutBox::kDefaultMarginY);
    // Above the point: at least 3 tiles wide and 1.5 tiles high.
    EXPECT_EQ(box->GetSide(), cVQMWinCalloutBox::kSideAbove);
    EXPECT_EQ(box->GetBoxRect(), (cJXRect{176, 98, 224, 122}));
    // Beside the point: at least 2 tiles high.
    PointAt(5, 150);
    EXPECT_EQ(box->GetSide(), cVQMWinCalloutBox::kSideRight);
    EXPECT_EQ(box->GetBoxRect(), (cJXRect{33, 134, 49, 166}));
}

TEST_F(CalloutBox, TheTextsSizeTheBox)
{
    box->SetTitle(cJXString("Title"));
    box->SetText(cJXString("Body text"));
    PointAt(200, 150);
    // Block: the wider of title + 4 and text, title, 4 between, text.
    EXPECT_EQ(box->GetBoxWidth(), 9 * 8 + 2 * 8);
    EXPECT_EQ(box->GetBoxHeight(), 10 + 4 + 10 + 2 * 3);
    ASSERT_EQ(TextsDrawn(), 2u);
    EXPECT_EQ(font->mDrawn[0].text, "Title");
    EXPECT_EQ(font->mDrawn[1].text, "Body text");
    EXPECT_EQ(font->mDrawn[1].area.top, 14);
}

TEST_F(CalloutBox, OnlyWhatChangedIsDoneAgain)
{
    box->SetTitle(cJXString("Title"));
    PointAt(200, 150);
    const size_t drawn = TextsDrawn();
    // The same title measures nothing again; nor does a paint with nothing
    // changed.
    box->SetTitle(cJXString("Title"));
    EXPECT_EQ(box->GetDirtyBits(), 0u);
    Paint();
    EXPECT_EQ(TextsDrawn(), drawn);
    // A font style measures afresh, even the style in use.
    box->SetTitleFontStyle(cVQMWinCalloutBox::kDefaultFontStyle);
    EXPECT_EQ(box->GetDirtyBits(), uint32(cVQMWinCalloutBox::kDirtyLayout));
    Paint();
    EXPECT_EQ(TextsDrawn(), drawn + 1);
    // A new point only places the box again.
    box->SetPointOfInterest({210, 150});
    EXPECT_EQ(box->GetDirtyBits(), uint32(cVQMWinCalloutBox::kDirtyPlacement));
    Paint();
    EXPECT_EQ(TextsDrawn(), drawn + 1);
    EXPECT_EQ(box->GetDirtyBits(), 0u);
}

TEST_F(CalloutBox, TheSideKeepsTheBoxInsideAndClearOfThePoint)
{
    box->SetBackgroundImage(nullptr, -1, -1);
    box->SetText(cJXString("A line of text"));
    const struct
    {
        cJXPoint point;
        uint8 side;
    } cases[] = {
        // Less than a tile from the left with room above and below: right.
        {{10, 150}, cVQMWinCalloutBox::kSideRight},
        // Less than a tile from the right: left.
        {{395, 150}, cVQMWinCalloutBox::kSideLeft},
        // Room above: above.
        {{200, 150}, cVQMWinCalloutBox::kSideAbove},
        // No room above, room below: below.
        {{200, 20}, cVQMWinCalloutBox::kSideBelow},
        {{200, 5}, cVQMWinCalloutBox::kSideBelow},
    };
    for (const auto& entry : cases)
    {
        PointAt(entry.point.x, entry.point.y);
        EXPECT_EQ(box->GetSide(), entry.side) << entry.point.x << ", " << entry.point.y;
    }
    // Nowhere fits: above.
    box->SetConstraintRect({0, 0, 60, 40});
    PointAt(30, 20);
    EXPECT_EQ(box->GetSide(), cVQMWinCalloutBox::kSideAbove);
}

TEST_F(CalloutBox, TheArrowStaysATileAndAHalfFromTheBoxEnds)
{
    box->SetBackgroundImage(nullptr, -1, -1);
    // In the corner: the box goes below and starts at the constraint's left;
    // the arrow cannot follow the point further.
    PointAt(5, 5);
    ASSERT_EQ(box->GetSide(), cVQMWinCalloutBox::kSideBelow);
    EXPECT_EQ(box->GetBoxRect().left, 0);
    EXPECT_EQ(box->GetArrowRect(), (cJXRect{16, 9, 32, 41}));
    EXPECT_EQ(box->GetFrameRect(), (cJXRect{0, 9, 48, 57}));
}

TEST_F(CalloutBox, TheMeterFractionIsClampedAndFillsFromTheLeft)
{
    const cJXAutoRefCount<cIHBBuffer> picture = MeterPicture(10, 8);
    box->SetIconMeter(picture, 4, -0.5f);
    EXPECT_EQ(box->GetMeterFraction(), 0.0f);
    box->SetIconMeter(picture, 4, 1.7f);
    EXPECT_EQ(box->GetMeterFraction(), 1.0f);
    box->SetIconMeter(picture, 4, 0.5f);
    PointAt(200, 150);
    const cJXRect meter = box->GetMeterRect();
    ASSERT_EQ(meter.Width(), 40);
    ASSERT_EQ(meter.Height(), 4);
    const int32 x = box->GetBoxRect().left + cVQMWinCalloutBox::kDefaultMarginX + meter.left;
    const int32 y = box->GetBoxRect().top + cVQMWinCalloutBox::kDefaultMarginX + meter.top + 1;
    for (int32 column = 0; column < 40; ++column)
        EXPECT_EQ(graphics->ScreenRGB(uint32(x + column), uint32(y)), column < 20 ? kFullRed : kEmptyBlue)
            << column;
}

TEST_F(CalloutBox, ABackgroundTooSmallToCutIsNone)
{
    const cJXAutoRefCount<cIHBBuffer> tiny = MeterPicture(4, 4);
    box->SetBackgroundImage(tiny, 2, 2);
    box->SetText(cJXString("Text"));
    PointAt(200, 150);
    // Placed with 16-pixel tiles and no frame drawn: only the text block.
    EXPECT_EQ(box->GetBoxRect().Width(), 48);
    EXPECT_EQ(TextsDrawn(), 1u);
}
