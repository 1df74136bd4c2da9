/*
 * Checks the figures in the city view's status panel, then the loading of background pictures and
 * the render properties set from the ini file and command line. The first tests call plain
 * functions for rows, arrow steps, years and clock cells. The panel fixtures publish fakes through
 * the WL globals, hang windows with the expected IDs under mMain, send the view a message and read
 * back what those windows show. A fake's values are changed before the message goes out, because
 * the view fetches them while handling it. The last fixtures work on real files in a temporary
 * folder.
 */
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/tests/TestGraphicSystem.h"
#include "HBFrame/HBWin/Controls/cHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "VQM000App/City/cVQM24HourClock.h"
#include "VQM000App/CityView/Panel/VQMBackgroundPicture.h"
#include "VQM000App/CityView/Panel/VQMStatusFigures.h"
#include "VQM000App/CityView/Window/VQMRenderPropertyOverrides.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/CityView/View3DWinFixture.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMAuraSimulator.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"
#include "VQMSim/tests/Budget/FundsBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace
{
// Ratings run from -100 to 100 and map onto rows 0 to height - 1, so 0 over 128 rows gives row 64.
// Ratings outside the range end on the first or last row. An image with no rows, or a negative
// height, gives -1 rather than a row.
TEST(ViewStatusFigures, TheRatingPicksAGradientRowAndAnImageWithoutRowsNone)
{
    struct Case
    {
        int32 rating;
        int32 height;
        int32 row;
    };
    const Case cases[] = {
        {-100, 128, 0},   {100, 128, 127}, {0, 128, 64}, {-1000, 128, 0},
        {1000, 128, 127}, {100, 1, 0},     {0, 0, -1},   {100, -5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VQMRatingBarRow(c.rating, c.height), c.row) << c.rating << " over " << c.height;
}

// The first argument is the new row and the second the old one. The difference keeps its sign and
// is cut to three either way: 40 - 30 = 10 becomes 3, which is 3 * 7 = 21 pixels, and 30 - 40
// becomes -3.
TEST(ViewStatusFigures, ArrowsGrowSevenPixelsARowUpToThreeRows)
{
    EXPECT_EQ(kRatingArrowStepWidth * VQMRatingArrowSteps(40, 30), 21) << "a ten-row jump";
    EXPECT_EQ(VQMRatingArrowSteps(30, 40), -3);
    EXPECT_EQ(VQMRatingArrowSteps(32, 30), 2);
    EXPECT_EQ(VQMRatingArrowSteps(30, 30), 0);
}

// The count runs from 1 to 10000 and then begins again at 1. The differences 10001 and 20001 both
// show as 1, while 10000 is still shown in full.
TEST(ViewStatusFigures, TheDateCountsYearsSinceTheStartBelowTenThousandOne)
{
    EXPECT_EQ(VQMShownYears(12001, 2000), 1);
    EXPECT_EQ(VQMShownYears(12000, 2000), 10000);
    EXPECT_EQ(VQMShownYears(22001, 2000), 1);
    EXPECT_EQ(VQMShownYears(2005, 2000), 5);
}

TEST(ViewStatusFigures, TheClockFaceShowsTheHalfHourCutToItsImage)
{
    // Two cells an hour: 13 * 2 = 26, plus one from minute 30 on, gives 27. At 37 pixels a cell it
    // spans 27 * 37 = 999 to 1036.
    const int32 cell = VQMClockFaceCell(13, 30);
    EXPECT_EQ(cell, 27);
    EXPECT_EQ(VQMClockFaceArea(cell, 48 * 37, 37), (cJXRect{999, 0, 1036, 37}));
    EXPECT_EQ(VQMClockFaceCell(13, 29), 26);
    // Narrow or short images give what they hold and never more.
    EXPECT_EQ(VQMClockFaceArea(cell, 1010, 20), (cJXRect{999, 0, 1010, 20}));
    // Cell 47 would start at 47 * 37 = 1739, beyond an image 1000 wide, so nothing of it is left.
    EXPECT_TRUE(VQMClockFaceArea(VQMClockFaceCell(23, 59), 1000, 37).IsEmpty());
    EXPECT_TRUE(VQMClockFaceArea(0, 0, 0).IsEmpty());
}

// Funds below nothing show in dark red, the rest in the panel's colour.
class ViewStatusFunds : public View3DWin
{
protected:
    ViewStatusFunds()
    {
        // The budget and the text window are both in place before Init runs on the view.
        WL::spBudgetSim = &mBudget;
        mFunds = new cHBWinText;
        mFunds->SetWindowManager(&mManager);
        mManager.AddWindowToValidList(mFunds);
        mFunds->SetID(0x09E418FE);
        mMain->ChildAdd(mFunds);
        mView->Init();
    }
    ~ViewStatusFunds() override { WL::spBudgetSim = nullptr; }

    // Puts the amount in the budget and sends a message that carries no amount, so the view has to
    // ask the budget for it. The colour is then read back from the text window.
    cJXColor ColourFor(int64 funds)
    {
        mBudget.mFunds = funds;
        cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
        changed->SetType(0x0772FAD4);
        mView->DoMessage(changed);
        cJXColor colour;
        mFunds->GetTextColor(cIHBWinText::TextColor, colour);
        return colour;
    }

    cFundsBudget mBudget;
    cJXAutoRefCount<cHBWinText> mFunds;
};

TEST_F(ViewStatusFunds, OwedFundsShowInDarkRed)
{
    EXPECT_EQ(ColourFor(-1), cJXColor(0xFF770000));
    // Zero is not owed, so it belongs to the panel's own colour. Going to -1 again shows that the
    // colour switches both ways and is not set just once.
    EXPECT_EQ(ColourFor(0), cJXColor(0xFF445566));
    EXPECT_EQ(ColourFor(-1), cJXColor(0xFF770000)) << "and back";
}

// A simulator whose speed and pause are plain fields, so that a test can set any pairing of the
// two.
class cSpeedSimulator : public cFakeSimulator
{
public:
    bool IsPaused() override { return mbPaused; }
    int GetSimSpeed() override { return mSpeed; }
    bool mbPaused = false;
    int mSpeed = 0;
};

// Each speed button's image holds its running frames above its paused ones.
class ViewStatusSpeed : public View3DWin
{
protected:
    ViewStatusSpeed()
    {
        WL::spSimulator = &mSimulator;
        mImage = new cHBBuffer;
        // The image is 40 high and holds two rows of frames, each 20 high: the running ones from 0
        // and the paused ones from 20.
        mImage->Init(160, 40, {cHBBufferColorType::kColorType565, 16});
        // The order matters: a button's index in this list is the speed it stands for in the
        // tests.
        const uint32 ids[] = {0x6A4FBB31, 0x4A4FBB60, 0x8998BBDF};
        for (int index = 0; index < 3; ++index)
        {
            mButtons[index] = new cHBWinBtn;
            mButtons[index]->SetWindowManager(&mManager);
            mManager.AddWindowToValidList(mButtons[index]);
            mButtons[index]->SetID(ids[index]);
            mButtons[index]->SetStyle(cIHBWinBtn::BtnStyleToggle, mImage, nullptr);
            EXPECT_TRUE(mMain->ChildAdd(mButtons[index]));
        }
        mView->Init();
    }
    ~ViewStatusSpeed() override { WL::spSimulator = nullptr; }
    // Both values are stored before the message goes out, as the message itself holds nothing but
    // its type.
    void SpeedChanged(int speed, bool paused)
    {
        mSimulator.mSpeed = speed;
        mSimulator.mbPaused = paused;
        cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
        changed->SetType(0x4A7FB7E9);
        mView->DoMessage(changed);
    }
    // The top of the part of the image the button draws: 0 for a running frame, 20 for a paused
    // one.
    int32 ShownTop(int index)
    {
        cJXRect frame;
        mButtons[index]->GetImageArea(frame);
        return frame.top;
    }

    cSpeedSimulator mSimulator;
    cJXAutoRefCount<cHBBuffer> mImage;
    cJXAutoRefCount<cHBWinBtn> mButtons[3];
};

TEST_F(ViewStatusSpeed, PausedButtonsShowTheirLowerHalvesAndStillMarkTheSpeed)
{
    // Pausing moves all three buttons to the lower half but leaves the mark on speed 2. The second
    // call changes speed and pause together, so the mark moves to 1 and the frames return to the
    // top.
    SpeedChanged(2, true);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(mButtons[index]->GetBtnFlag(1), index == 2) << index;
        EXPECT_EQ(ShownTop(index), 20) << index;
    }
    SpeedChanged(1, false);
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(mButtons[index]->GetBtnFlag(1), index == 1) << index;
        EXPECT_EQ(ShownTop(index), 0) << index;
    }
}

// Stands in for the aura simulator with a mayor rating the test can set.
class cRatedAura : public cUncounted<cNullVQMAuraSimulator>
{
public:
    int32 GetMayorRating() override { return mRating; }
    int32 mRating = 0;
};

// The rating bar takes its colour from a gradient image two hundred rows
// tall, one row per rating point, and arrows show which way it moved.
class ViewStatusRating : public View3DWin
{
protected:
    ViewStatusRating()
    {
        // The graphic system, the resources and the gradient picture have to exist before the
        // view's Init below.
        WL::spAuraSim = &mAura;
        WL::spGS = mGraphics;
        WL::spRM = mPictures;
        cIHBBuffer* gradient =
            mPictures->AddPicture({cWLBuffer::kImageResourceType, 0x46A006B0, 0x14015549}, 4, 200);
        // Each row gets its own value in column 0, which is what lets BarRow turn a colour back
        // into a row.
        for (uint32 y = 0; y < 200; ++y)
            gradient->SetPixel(0, y, y);
        mGradient = gradient;
        cIHBWin* area = Add(new cHBWinGen(&mManager, nullptr), 0xE9889775, mMain, {0, 0, 300, 40});
        mBar = new cHBWinBMP(&mManager, nullptr);
        Add(mBar, 0x8A517556, area, {0, 0, 100, 10});
        // Both arrows start one pixel wide, and the tests compare later widths and positions with
        // these areas.
        mUp = Add(new cHBWinGen(&mManager, nullptr), 0x6A5A4156, area, {200, 20, 201, 30});
        mDown = Add(new cHBWinGen(&mManager, nullptr), 0xCA5A415E, area, {100, 20, 101, 30});
        mView->Init();
    }
    ~ViewStatusRating() override
    {
        WL::spRM = nullptr;
        WL::spGS = nullptr;
        WL::spAuraSim = nullptr;
    }
    // Gives the window its ID and area before hanging it in its parent, and returns it so that the
    // caller can keep the pointer.
    cIHBWin* Add(cIHBWin* window, uint32 id, cIHBWin* parent, const cJXRect& area)
    {
        window->SetID(id);
        window->SetArea(area);
        EXPECT_TRUE(parent->ChildAdd(window));
        return window;
    }
    // Sets the rating first and then announces a new month, upon which the view reads the rating
    // and compares it with the one it showed before.
    void NewMonthAt(int32 rating)
    {
        mAura.mRating = rating;
        cJXAutoRefCount<cJXMessage2Standard> month(new cJXMessage2Standard);
        month->SetType(0x66956816);
        mView->DoMessage(month);
    }
    // The bar's colour as the gradient's row showing it, or -1.
    int32 BarRow()
    {
        cJXAutoRefCount<cIHBBuffer> bar;
        // Without a picture in the bar there is no colour to look up, and -1 matches no expected
        // row.
        if (!mBar->GetBMP(cIHBBuffer::kIID, bar.AsPPVoidParam()) || !bar)
            return -1;
        uint8 red = 0, green = 0, blue = 0;
        // Colours are compared as red, green and blue, since the raw pixel values of two buffers
        // agree only if both use the same colour format.
        bar->ConvertNativeValueToRGB(bar->GetPixel(0, 150), red, green, blue);
        for (int32 row = 0; row < 200; ++row)
        {
            uint8 r = 0, g = 0, b = 0;
            mGradient->ConvertNativeValueToRGB(mGradient->GetPixel(0, uint32(row)), r, g, b);
            if (r == red && g == green && b == blue)
                return row;
        }
        return -1;
    }

    cRatedAura mAura;
    cJXAutoRefCount<cTestGraphicSystem> mGraphics{new cTestGraphicSystem};
    cJXAutoRefCount<cPictureManager> mPictures{new cPictureManager};
    cIHBBuffer* mGradient = nullptr;
    cJXAutoRefCount<cHBWinBMP> mBar;
    cIHBWin* mUp = nullptr;
    cIHBWin* mDown = nullptr;
};

TEST_F(ViewStatusRating, TheBarFollowsTheRatingAndTheArrowsItsMoves)
{
    // The first month has no earlier rating to compare with, so it sets the bar and shows neither
    // arrow.
    NewMonthAt(-100);
    EXPECT_EQ(BarRow(), 0);
    EXPECT_FALSE(mUp->IsVisible());
    EXPECT_FALSE(mDown->IsVisible());

    // From row 0 to row 10 is ten rows, cut to three steps of 7 pixels, which gives a width of 21.
    NewMonthAt(-90);
    EXPECT_EQ(BarRow(), 10);
    EXPECT_TRUE(mUp->IsVisible());
    EXPECT_EQ(mUp->GetW(), 21) << "a ten-row rise shows the widest arrow";

    // One row down is a single step, so the down arrow is 121 - 114 = 7 wide. The up arrow is
    // hidden and shrinks back to one pixel.
    NewMonthAt(-91);
    EXPECT_FALSE(mUp->IsVisible());
    EXPECT_EQ(mUp->GetW(), 1);
    EXPECT_TRUE(mDown->IsVisible());
    EXPECT_EQ(mDown->GetArea(), (cJXRect{114, 20, 121, 30})) << "its right edge stays put";

    // A hidden arrow returns to its first area, so the next fall is laid out from the same place
    // as this one.
    NewMonthAt(100);
    EXPECT_EQ(BarRow(), 199);
    EXPECT_FALSE(mDown->IsVisible());
    EXPECT_EQ(mDown->GetArea(), (cJXRect{100, 20, 101, 30}));
}

// Gives the fixed date 9 May 2003. The last two outputs are left unwritten.
class cDatedSimulator : public cFakeSimulator
{
public:
    void GetSimDate(int* year, int* month, int* day, int*, int*) override
    {
        *year = 2003;
        *month = 5;
        *day = 9;
    }
};

class cPeopledCity : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    uint32 GetPopulation() override { return 47; }
};

// A city that opens paused gets no new day to show its date and population
// by: the view shows them as it comes up.
class ViewStatusOnOpening : public View3DWin
{
protected:
    // This is SetUp and not a constructor because ASSERT_TRUE returns from the function on
    // failure, which a constructor cannot do. The simulators and text windows come before
    // StartLiveView, so the view finds them when it starts.
    void SetUp() override
    {
        ASSERT_TRUE(mFramework.Start(mLanguages));
        WL::spSimulator = &mSimulator;
        WL::spResidentialSim = &mResidents;
        mDate = AddText(1);
        mPopulation = AddText(0xC9E41918);
        StartLiveView();
    }
    // The order counts: the view gives up the simulator, then shuts down, and then the globals are
    // cleared. The simulators are members of this class and are destroyed before the inherited
    // view.
    void TearDown() override
    {
        // Closing the city lets go of its simulator.
        cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
        closing->SetType(0x26D31EC2);
        mView->DoMessage(closing);
        mView->Shutdown();
        WL::spResidentialSim = nullptr;
        WL::spSimulator = nullptr;
    }
    // Makes a text window with the given ID under mMain and hands back a counted reference,
    // through which the test reads the caption.
    cJXAutoRefCount<cHBWinText> AddText(uint32 id)
    {
        cJXAutoRefCount<cHBWinText> text(new cHBWinText);
        text->SetWindowManager(&mManager);
        mManager.AddWindowToValidList(text);
        text->SetID(id);
        mMain->ChildAdd(text);
        return text;
    }

    TestFramework mFramework;
    cJXAutoRefCount<cJXLanguageManager> mLanguages{new cJXLanguageManager};
    cDatedSimulator mSimulator;
    cPeopledCity mResidents;
    cJXAutoRefCount<cHBWinText> mDate;
    cJXAutoRefCount<cHBWinText> mPopulation;
};

TEST_F(ViewStatusOnOpening, TheDateAndPopulationShowOnceTheCityIsUp)
{
    // No new day is announced here, so what the two fields show has to come from the city's set-up
    // itself. The date is checked just for not being blank.
    ASSERT_TRUE(mView->City().DoPostCityInit());
    EXPECT_EQ(std::string(mPopulation->GetCaption().ToChar()), "47");
    EXPECT_NE(mDate->GetCaption().Strlen(), 0u) << "the date is blank";
}

// The clock face shows the half hour's cell of a strip of 48 cells.
class ViewStatusClock : public View3DWin
{
protected:
    ViewStatusClock()
    {
        WL::sp24HourClock = mClock;
        WL::spGS = mGraphics;
        WL::spRM = mPictures;
        // The clock is started and set to 13:30 before the view's Init. FaceOver sends the same
        // time in its message.
        mClock->Init();
        mClock->SetHour(13);
        mClock->SetMinute(30);
        mFace = new cHBWinBMP(&mManager, nullptr);
        mFace->SetID(0x6A64E353);
        mMain->ChildAdd(mFace);
        mView->Init();
    }
    ~ViewStatusClock() override
    {
        mClock->Shutdown();
        WL::spRM = nullptr;
        WL::spGS = nullptr;
        WL::sp24HourClock = nullptr;
    }
    // The face after the clock's message, over a strip of that width whose
    // columns differ in colour.
    cJXAutoRefCount<cIHBBuffer> FaceOver(uint32 stripWidth)
    {
        mStrip =
            mPictures->AddPicture({cWLBuffer::kImageResourceType, 0x46A006B0, 0x13D14CA3}, stripWidth, 37);
        // The top row alone is painted, each pixel with its column number, and ShowsColumn
        // compares nothing but that row.
        for (uint32 x = 0; x < stripWidth; ++x)
            mStrip->SetPixel(x, 0, x);
        cJXAutoRefCount<cJXMessage2Standard> tick(new cJXMessage2Standard);
        tick->SetType(0x44778231);
        // The message carries the hour in its second value and the minute in its third.
        tick->SetData2(13);
        tick->SetData3(30);
        mView->DoMessage(tick);
        cJXAutoRefCount<cIHBBuffer> face;
        mFace->GetBMP(cIHBBuffer::kIID, face.AsPPVoidParam());
        return face;
    }
    // Whether the face's top-left pixel is the strip's column.
    bool ShowsColumn(cIHBBuffer& face, uint32 x, uint32 column)
    {
        // Here x is a pixel of the face's top row and column one of the strip's. Both are turned
        // into red, green and blue first, so the two buffers need not share a colour format.
        uint8 shown[3] = {}, strip[3] = {};
        face.ConvertNativeValueToRGB(face.GetPixel(x, 0), shown[0], shown[1], shown[2]);
        mStrip->ConvertNativeValueToRGB(mStrip->GetPixel(column, 0), strip[0], strip[1], strip[2]);
        return std::equal(std::begin(shown), std::end(shown), std::begin(strip));
    }

    cJXAutoRefCount<cVQM24HourClock> mClock{new cVQM24HourClock};
    cJXAutoRefCount<cTestGraphicSystem> mGraphics{new cTestGraphicSystem};
    cJXAutoRefCount<cPictureManager> mPictures{new cPictureManager};
    cIHBBuffer* mStrip = nullptr;
    cJXAutoRefCount<cHBWinBMP> mFace;
};

TEST_F(ViewStatusClock, HalfPastOneInTheAfternoonShowsCellTwentySeven)
{
    // Cell 27 covers the strip's columns 999 to 1035, so the face's first pixel is column 999 and
    // its last, 36, is column 1035.
    cJXAutoRefCount<cIHBBuffer> face = FaceOver(48 * 37);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Width(), 37u);
    EXPECT_TRUE(ShowsColumn(*face, 0, 999));
    EXPECT_TRUE(ShowsColumn(*face, 36, 1035));
}

TEST_F(ViewStatusClock, AStripTooNarrowForTheCellShowsOnlyWhatItHolds)
{
    // The strip ends 1010 - 999 = 11 columns into the cell. The face is therefore 11 wide and not
    // padded to 37, and its last pixel, 10, is column 1009.
    cJXAutoRefCount<cIHBBuffer> face = FaceOver(1010);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Width(), 11u);
    EXPECT_TRUE(ShowsColumn(*face, 10, 1009));
}

// The clock's hover label shows only while the pointer is over the clock.
TEST_F(ViewStatusClock, TheHoverLabelFollowsThePointerOverTheClock)
{
    cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
    button->SetWindowManager(&mManager);
    mManager.AddWindowToValidList(button);
    button->SetID(0xAA75CA06);
    ASSERT_TRUE(mMain->ChildAdd(button));
    cJXAutoRefCount<cHBWinGen> label(new cHBWinGen(&mManager, nullptr));
    label->SetID(0xAA771FD7);
    ASSERT_TRUE(mMain->ChildAdd(label));
    // Hidden to begin with, so that seeing it after the first tick proves the view showed it.
    label->HideWindow();
    const auto tick = [this]
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(0x44778231);
        message->SetData2(13);
        mView->DoMessage(message);
    };
    // Flag 0x2000 on the button plays the pointer being over the clock. The label changes at the
    // tick that follows, not when the flag does.
    button->SetBtnFlag(0x2000, true);
    tick();
    EXPECT_TRUE(label->IsVisible());
    EXPECT_FALSE(label->GetFlag(cIHBWin::Raisable)) << "raised once, not for good";
    button->SetBtnFlag(0x2000, false);
    tick();
    EXPECT_FALSE(label->IsVisible());
}

// A run-length grey picture: any size costs two bytes per 128 pixels, so
// even a huge one is a small file.
std::string GreyTarga(uint16 width, uint16 height)
{
    // A Targa header is 18 bytes. Type 11 is run-length grey, bytes 12 to 15 hold width and height
    // with the low byte first, and byte 16 gives 8 bits a pixel.
    std::string bytes(18, '\0');
    bytes[2] = 11;
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = 8;
    // Widened before the multiplication, because the product of two 16-bit sizes can overflow an
    // int.
    const uint64 pixels = uint64(width) * height;
    // Each packet is a count byte and a grey value. The high bit marks a run and the low seven
    // bits hold its length less one, so a full run of 128 is 0xFF, and the last run covers what is
    // left. A 256 x 256 picture takes 512 packets, 1024 bytes after the header.
    for (uint64 done = 0; done < pixels; done += 128)
        bytes += {char(0x80 | (std::min<uint64>(128, pixels - done) - 1)), char(0x40)};
    return bytes;
}

class ViewBackgroundPicture : public TempFolder
{
protected:
    // The base makes the temporary folder first, and TearDown undoes both steps in the opposite
    // order.
    void SetUp() override
    {
        TempFolder::SetUp();
        WL::spGF = mFactory;
    }
    void TearDown() override
    {
        WL::spGF = nullptr;
        TempFolder::TearDown();
    }
    // Writes a picture of that size over the one before and loads it. A null result means the size
    // was turned down.
    cJXAutoRefCount<cIHBBuffer> Load(uint16 width, uint16 height)
    {
        WriteBytes("picture.tga", GreyTarga(width, height));
        return VQMLoadBackgroundPicture(JXPath("picture.tga"));
    }

    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
};

TEST_F(ViewBackgroundPicture, OnlySquarePowersOfTwoUpTo4096Pass)
{
    struct Case
    {
        uint16 width;
        uint16 height;
        bool taken;
    };
    // Each refused size breaks one rule: 256 x 128 is not square, 8192 is over the limit, and 100
    // is not a power of two.
    const Case cases[] = {
        {256, 256, true}, {256, 128, false}, {4096, 4096, true}, {8192, 8192, false}, {100, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.width, c.height) != nullptr, c.taken) << c.width << " x " << c.height;
}

TEST_F(ViewBackgroundPicture, TheSearchGoesOnPastAPictureThatFails)
{
    // The bmp is there but cannot be read as a picture. A search that gave up on it would return
    // null instead of the 256 wide tga. A name with no file at all does give null.
    WriteBytes("Background2D.bmp", "not a picture");
    WriteBytes("Background2D.tga", GreyTarga(256, 256));
    const cJXAutoRefCount<cIHBBuffer> picture = VQMFindBackgroundPicture(JXPath(""), "Background2D");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 256u);
    EXPECT_EQ(VQMFindBackgroundPicture(JXPath(""), "Background3D0"), nullptr);
}

// Render properties named in the ini file and on the command line.
class ViewRenderPropertyOverrides : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        WL::spRenderProperties = mProperties;
        // The names are asked of the properties themselves, so the switches and ini lines below
        // use the spelling the lookup expects.
        mShadows = mProperties->NameFromBoolPropertyID(cIVQMRenderProperties::kRenderShadows);
        mQuality = mProperties->NameFromIntPropertyID(cIVQMRenderProperties::kShadowQuality);
        Reset();
    }
    // Puts both properties at values that the accepted entries change, so a value left over from
    // one case cannot pass for a result of the next.
    void Reset()
    {
        mProperties->SetBoolValue(cIVQMRenderProperties::kRenderShadows, false);
        mProperties->SetIntValue(cIVQMRenderProperties::kShadowQuality, 0);
    }
    void TearDown() override
    {
        WL::spRenderProperties = nullptr;
        TempFolder::TearDown();
    }
    bool Shadows() const { return mProperties->BoolValue(cIVQMRenderProperties::kRenderShadows); }
    int Quality() const { return mProperties->IntValue(cIVQMRenderProperties::kShadowQuality); }

    cJXAutoRefCount<cVQMRenderProperties> mProperties{new cVQMRenderProperties};
    std::string mShadows;
    std::string mQuality;
};

TEST_F(ViewRenderPropertyOverrides, ASwitchNamesAPropertyAndItsValueByCommaOrBlank)
{
    struct Case
    {
        std::string line;
        bool shadows;
        int quality;
    };
    // A switch needs exactly one name and one value, so a third part or a missing value leaves the
    // property alone. In the last case -RenderProps is a different switch: the quality stays 0,
    // while the proper switch after it still works.
    const Case cases[] = {
        {"-RenderProp:" + mShadows + ",1", true, 0},
        {"-RenderProp:\"" + mShadows + " 1\"", true, 0},
        {"-RenderProp:" + mShadows + ",1 -RenderProp:" + mQuality + ",3", true, 3},
        {"-RenderProp:" + mShadows + ",1,2", false, 0},
        {"-RenderProp:" + mShadows, false, 0},
        {"-RenderProps:" + mQuality + ",3 -RenderProp:" + mShadows + ",1", true, 0},
    };
    for (const Case& c : cases)
    {
        Reset();
        const cJXCmdLine line(c.line.c_str());
        VQMApplyRenderPropSwitches(line);
        EXPECT_EQ(Shadows(), c.shadows) << c.line;
        EXPECT_EQ(Quality(), c.quality) << c.line;
        // Counts the arguments against a freshly parsed copy, which shows that applying the
        // switches takes none of them off the line.
        EXPECT_EQ(line.argc(), cJXCmdLine(c.line.c_str()).argc()) << "the line itself stays";
    }
}

TEST_F(ViewRenderPropertyOverrides, TheIniSectionSetsEachEntry)
{
    // The same quality name stands under [Other] with 2 and in the right section with 3, so a
    // result of 3 shows which section was read. The unknown name at the end must not disturb the
    // two real entries.
    WriteBytes("app.ini", "[Other]\n" + mQuality + " = 2\n[Render Properties]\n" + mShadows + " = 1\n" +
                              mQuality + " = 3\nno such property = 1\n");
    cJXIniFile ini(JXPath("app.ini"));
    VQMApplyIniRenderProperties(ini);
    EXPECT_TRUE(Shadows());
    EXPECT_EQ(Quality(), 3);
}
} // namespace

// A paused game shows its pause button pressed and flashing.
TEST_F(ViewStatusSpeed, ThePauseButtonIsPressedAndFlashesWhilePaused)
{
    cJXAutoRefCount<cHBWinBtn> pause(new cHBWinBtn);
    pause->SetWindowManager(&mManager);
    mManager.AddWindowToValidList(pause);
    pause->SetID(0xC998BB81);
    ASSERT_TRUE(mMain->ChildAdd(pause));
    // The pause button is in the window tree before this call, which sets up the view for the city
    // while the simulator global is still set.
    ASSERT_TRUE(mView->City().DoPostCityInit());
    // Changes the simulator's state before sending the message, since the message does not say
    // whether the game is paused.
    const auto pauseChanged = [&](bool paused)
    {
        mSimulator.mbPaused = paused;
        cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
        changed->SetType(0xAA7FB7E0);
        mView->DoMessage(changed);
    };
    pauseChanged(true);
    EXPECT_TRUE(pause->GetBtnFlag(1));
    EXPECT_TRUE(pause->IsFlashing());
    pauseChanged(false);
    EXPECT_FALSE(pause->GetBtnFlag(1));
    mMain->ChildRemove(pause);
    // The city goes, and the view lets go of its clock.
    cJXAutoRefCount<cJXMessage2Standard> closing(new cJXMessage2Standard);
    // Closed here because this fixture's destructor merely clears the global, and mSimulator is
    // destroyed before the inherited view that would still hold it.
    closing->SetType(0x26D31EC2);
    mView->DoMessage(closing);
}
