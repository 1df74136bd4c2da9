#include "HBFrame/Graphic/HBDraw/JXBufferConversion.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Window/cHBWinCtrlMgr.h"
#include "HBFrame/HBWin/tests/FakeWinMgr.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/HBWin/tests/ManualTimers.h"
#include "HBFrame/HBWin/tests/RecordingSndSys.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "VQMUI/Callout/cVQMWinCalloutBox.h"
#include "VQMUI/Catalog/cVQMCatalogItem.h"
#include "VQMUI/Catalog/cVQMWinCatalogView.h"
#include "VQMUI/Catalog/cVQMWinTertiaryMenuFrame.h"
#include "VQMUI/tests/CanvasWin.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int32 kSide = 44;
constexpr int32 kSpacing = 5;
constexpr int32 kStep = kSide + kSpacing;
constexpr uint32 kItemType = 0x4A2B2467;

// A frame stand-in that keeps the arrows the catalog asked for.
class cArrowFrame : public cHBWin, public cIVQMWinTertiaryMenuFrame
{
public:
    explicit cArrowFrame(cIHBWinMgr* manager) : cHBWin(manager, nullptr) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMWinTertiaryMenuFrame::kIID)
            return cHBWin::QueryInterface(iid, out);
        *out = static_cast<cIVQMWinTertiaryMenuFrame*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cHBWin::AddRef(); }
    uint32 Release() override { return cHBWin::Release(); }
    cIHBWin* AsIHBWin() override { return this; }
    void SetBackgroundImage(cIHBBuffer*, int32, int32, int32, int32, int32, int32, int32) override {}
    void PositionFrame(int32, int32, int32, int32, int32, int32) override {}
    void GetContentRect(cJXRect&) override {}
    void EnableScrollArrow(bool up, bool down) override { mArrows = {up, down}; }
    std::pair<bool, bool> mArrows{true, true};
};

class CatalogView : public ::testing::Test
{
protected:
    CatalogView()
    {
        EXPECT_TRUE(mFramework.Start(mSounds));
        mParent = new cArrowFrame(&mManager);
        mManager.AddWindowToValidList(mParent);
        mParent->Init();
        mView = new cVQMWinCatalogView(&mManager, nullptr);
        mView->SetItemSize(kSide, kSide, kSpacing);
        mView->SetNotificationTarget(mParent);
    }
    ~CatalogView() override { mParent->ChildDeleteAll(); }

    // Items 1 to count, item 3 disabled; the view shows that many rows.
    void Fill(uint32 count, uint32 rows)
    {
        for (uint32 id = 1; id <= count; ++id)
        {
            cJXAutoRefCount<cVQMCatalogItem> item(new cVQMCatalogItem);
            item->mItemID = id;
            item->mItemType = kItemType;
            item->SetEnabled(id != 3);
            mView->AddItem(item);
        }
        const cJXPoint size = mView->CalcPreferredSize(rows);
        mView->SetArea(0, 0, size.x, size.y);
        mParent->ChildAdd(mView);
    }
    std::vector<uint32> Picks()
    {
        std::vector<uint32> picks;
        for (const FakeWinMgr::Posted& posted : mManager.mPosted)
            if (posted.message.mType == cHBMessage::Command)
            {
                EXPECT_EQ(posted.target, static_cast<cIHBWin*>(mParent));
                EXPECT_EQ(posted.message.mData1, cIVQMWinCatalogView::kPickCommand);
                EXPECT_EQ(posted.message.mData2, kItemType);
                picks.push_back(uint32(posted.message.mData3));
            }
        return picks;
    }

    ManualTimers mTimers;
    TestFramework mFramework;
    cJXAutoRefCount<cRecordingSndSys> mSounds{new cRecordingSndSys(1)};
    FakeWinMgr mManager;
    cJXAutoRefCount<cArrowFrame> mParent;
    cJXAutoRefCount<cVQMWinCatalogView> mView;
};
} // namespace

TEST_F(CatalogView, TheRowUnderTheMouseIsHighlightedWholeWidthAndOnlyOverItems)
{
    Fill(4, 3);
    mView->SetScrollPosition(1);
    const struct
    {
        int32 x, y, index;
    } cases[] = {
        {0, 0, 1},           {30, kSide, 1},        {0, kStep + 1, 1},      {0, kStep + 2, 2},
        {900, kStep * 2, 2}, {0, kStep * 2 + 3, 3}, {0, kStep * 3 + 3, -1}, {0, -kStep - 10, -1},
    };
    for (const auto& entry : cases)
    {
        mView->HBOnMouseMove(entry.x, entry.y, 0);
        EXPECT_EQ(mView->GetHighlightedIndex(), entry.index) << entry.x << ", " << entry.y;
    }
}

TEST_F(CatalogView, ReleasingOverAnEnabledItemPicksItOtherwiseItIsRefused)
{
    Fill(4, 4);
    const auto release = [&](int32 y)
    {
        mView->HBOnMouseMove(5, y, 0);
        mView->HBOnMouseUpL(5, y, 0);
    };
    release(kStep + 10);
    EXPECT_EQ(Picks(), (std::vector<uint32>{2}));
    EXPECT_EQ(mView->GetSelectedItemID(), 2u);
    release(kStep * 2 + 10);
    release(kStep * 7);
    EXPECT_EQ(Picks(), (std::vector<uint32>{2})) << "a disabled item and no item pick nothing";
    EXPECT_EQ(mView->GetSelectedItemID(), 2u);
    EXPECT_EQ(mSounds->mPosted.size(), 0u);
    EXPECT_EQ(mSounds->mPlayed,
              (std::vector<uint32>{cVQMWinCatalogView::kPickSound, cVQMWinCatalogView::kRefusalSound,
                                   cVQMWinCatalogView::kRefusalSound}));
    mView->SetSelectedItemByID(99);
    EXPECT_EQ(mView->GetSelectedItem(), nullptr);
    EXPECT_EQ(mView->GetSelectedItemID(), 0u);
}

TEST_F(CatalogView, ScrollingStaysWithinTheItemsAndSetsTheFramesArrows)
{
    Fill(10, 4);
    const struct
    {
        int32 asked, position;
        std::pair<bool, bool> arrows;
    } cases[] = {{3, 3, {true, true}}, {9, 6, {true, false}}, {-2, 0, {false, true}}};
    for (const auto& entry : cases)
    {
        mView->SetScrollPosition(entry.asked);
        EXPECT_EQ(mView->GetScrollPosition(), entry.position) << entry.asked;
        EXPECT_EQ(mParent->mArrows, entry.arrows) << entry.asked;
    }
    mView->HBOnMouseWheel(5, 5, 0, -600);
    EXPECT_EQ(mView->GetScrollPosition(), 2) << "a wheel step down is a row down";
    EXPECT_EQ(mView->GetHighlightedIndex(), 2) << "and the item under the mouse is highlighted";
    mView->HBOnMouseWheel(5, 5, 0, 299);
    mView->HBOnMouseWheel(5, 5, 0, -299);
    EXPECT_EQ(mView->GetScrollPosition(), 2) << "less than a wheel step scrolls nothing";
    cHBMessage up{cIVQMWinTertiaryMenuFrame::kScrollRequest, uint64(int64(-1)), 0, 0};
    mView->DoMessage(up);
    EXPECT_EQ(mView->GetScrollPosition(), 1) << "the frame's up arrow";
    EXPECT_TRUE(mView->MakeItemVisible(9));
    EXPECT_EQ(mView->GetScrollPosition(), 5) << "an item below comes into the bottom row";
    EXPECT_FALSE(mView->MakeItemVisible(99));
}

TEST_F(CatalogView, AViewWithFewerItemsThanRowsNeverScrolls)
{
    Fill(2, 4);
    mView->SetScrollPosition(1);
    EXPECT_EQ(mView->GetScrollPosition(), 0);
    EXPECT_EQ(mParent->mArrows, std::make_pair(false, false));
}

TEST_F(CatalogView, AnEmptyViewDisablesBothArrowsAndRefusesARelease)
{
    Fill(0, 4);
    EXPECT_EQ(mParent->mArrows, std::make_pair(false, false));
    mView->HBOnMouseMove(5, 5, 0);
    mView->HBOnMouseUpL(5, 5, 0);
    EXPECT_EQ(Picks(), std::vector<uint32>{});
    EXPECT_EQ(mSounds->mPlayed, std::vector<uint32>{cVQMWinCatalogView::kRefusalSound});
}

TEST_F(CatalogView, ItemsWithoutASizeAreNeitherHitNorPainted)
{
    mView->SetItemSize(0, 0, 0);
    Fill(3, 0);
    mView->SetArea(0, 0, 44, 100);
    mView->HBOnMouseMove(5, 5, 0);
    EXPECT_EQ(mView->GetHighlightedIndex(), -1);
    EXPECT_TRUE(mView->HBPaint());
    EXPECT_EQ(mView->CalcPreferredSize(3), cJXPoint(0, 0));
}

TEST_F(CatalogView, AnIndexLeftOverAfterClearingNamesNoItem)
{
    Fill(4, 4);
    mView->HBOnMouseMove(5, kStep + 10, 0);
    mView->HBOnMouseUpL(5, kStep + 10, 0);
    mView->Clear();
    EXPECT_EQ(mView->GetHighlightedItem(), nullptr);
    EXPECT_EQ(mView->GetSelectedItem(), nullptr);
    EXPECT_EQ(mView->GetSelectedItemID(), 0u);
    mView->HBOnMouseUpL(5, kStep + 10, 0);
    EXPECT_EQ(Picks(), std::vector<uint32>{2}) << "only the pick before the list was emptied";
    EXPECT_EQ(mSounds->mPlayed.back(), cVQMWinCatalogView::kRefusalSound);
    EXPECT_TRUE(mView->HBPaint());
}

TEST_F(CatalogView, AFlashTicksOnTheMainThreadUntilItsCountRunsOut)
{
    Fill(4, 4);
    EXPECT_FALSE(mView->FlashItemByID(99, 3, 200));
    EXPECT_EQ(mTimers.Last()->IsRunning(), false) << "no item, no flash";
    ASSERT_TRUE(mView->FlashItemByID(2, 3, 200));
    cManualTimer* timer = mTimers.Last();
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->mPeriod, 200u);
    int ticks = 0;
    while (timer->Fire())
    {
        // The timer thread only posts; the view counts when the tick arrives.
        ASSERT_EQ(mManager.mPosted.size(), 1u);
        EXPECT_EQ(mManager.mPosted[0].target, static_cast<cIHBWin*>(mView));
        cHBMessage tick = mManager.mPosted[0].message;
        EXPECT_EQ(tick.mType, 0xAA5187A4u);
        mManager.mPosted.clear();
        mView->DoMessage(tick);
        ASSERT_LT(++ticks, 10);
    }
    EXPECT_EQ(ticks, 3);
    ASSERT_TRUE(mView->FlashItemByID(4, 0x7FFFFFFF, 200));
    EXPECT_FALSE(mView->FlashItemByID(0xFFFFFFFF, 0, 0)) << "all ones ends a flash";
    EXPECT_FALSE(timer->IsRunning());
}

namespace
{
constexpr uint32 kTipFontStyle = 0x68963C4C;

// The catalog with the game's own call-out box, a font for its cost and the
// language's money form.
class CatalogViewTip : public CatalogView
{
protected:
    CatalogViewTip()
    {
        EXPECT_TRUE(mFramework.Start(mControls));
        EXPECT_TRUE(mFramework.Start(mLanguages));
        mControls->SetSystemFont(int(kTipFontStyle), mFont);
        mBox = new cVQMWinCalloutBox(&mManager, nullptr);
        mBox->SetConstraintRect({0, 0, 800, 600});
        mView->SetCalloutBox(mBox);
    }

    cJXAutoRefCount<cHBWinCtrlMgr> mControls{new cHBWinCtrlMgr};
    cJXAutoRefCount<cJXLanguageManager> mLanguages{new cJXLanguageManager};
    cJXAutoRefCount<cFixedAdvanceFont> mFont{new cFixedAdvanceFont(7, 12)};
    cJXAutoRefCount<cVQMWinCalloutBox> mBox;
};
} // namespace

TEST_F(CatalogViewTip, TheItemUnderTheMouseIsDescribedRightOfTheColumn)
{
    Fill(4, 4);
    mParent->SetArea(100, 50, 300, 400);
    auto* second = static_cast<cVQMCatalogItem*>(mView->GetItem(1));
    second->mName = "Road";
    second->mDescription = "Two lanes";
    second->mCost = 2500;
    static_cast<cVQMCatalogItem*>(mView->GetItem(0))->mName = "Street";
    const struct
    {
        int32 row;
        const char* title;
    } cases[] = {{0, "Street"},
                 {1, "Road - \xC2\xA7"
                     "2,500"}};
    for (const auto& entry : cases)
    {
        mView->HBOnMouseMove(5, entry.row * kStep + 10, 0);
        EXPECT_STREQ(mBox->GetTitle().ToChar(), entry.title);
        int32 x = kSide + 16, y = entry.row * kStep + kSide / 2;
        mView->WindowToScreenCoordinates(x, y);
        EXPECT_EQ(mBox->GetPointOfInterest(), cJXPoint(x, y)) << entry.title;
        EXPECT_EQ(mBox->GetConstraintRect(), cJXRect(x, 0, 800, 600)) << "only right of the column";
        EXPECT_EQ(mBox->GetAvoidanceRect(), cJXRect(0, 0, 0, 0));
        EXPECT_TRUE(mBox->AsIHBWin()->IsVisible());
    }
    EXPECT_STREQ(mBox->GetText().ToChar(), "Two lanes");
    mView->HBOnMouseExit(nullptr);
    EXPECT_FALSE(mBox->AsIHBWin()->IsVisible());
}

namespace
{
class MenuFrame : public ::testing::Test
{
protected:
    MenuFrame()
    {
        mParent = new cCanvasWin(&mManager);
        mManager.AddWindowToValidList(mParent);
        mParent->Init();
        mFrame = new cVQMWinTertiaryMenuFrame(&mManager, nullptr);
        mParent->ChildAdd(mFrame);
        mFrame->SetNotificationTarget(mParent);
        // An atlas 292 wide and 80 high, cut as the city view cuts it.
        mImage = CreateMemoryBuffer();
        mImage->Init(80 + 4 * 53, 80, {cHBBufferColorType::kColorType8888, 32});
        mFrame->SetBackgroundImage(mImage, 53, 25, 80, 53, 4, 27, 29);
    }
    ~MenuFrame() override { mParent->ChildDeleteAll(); }

    std::vector<int64> ScrollRequests()
    {
        std::vector<int64> requests;
        for (size_t index = 0; index < mManager.mPosted.size(); ++index)
        {
            cHBMessage message = mManager.mPosted[index].message;
            if (message.mType == cIVQMWinTertiaryMenuFrame::kScrollRequest)
                requests.push_back(int64(message.mData1));
            else if (mManager.mPosted[index].target == static_cast<cIHBWin*>(mFrame))
                mFrame->DoMessage(message);
        }
        mManager.mPosted.clear();
        return requests;
    }

    ManualTimers mTimers;
    FakeWinMgr mManager;
    cJXAutoRefCount<cCanvasWin> mParent;
    cJXAutoRefCount<cVQMWinTertiaryMenuFrame> mFrame;
    cJXAutoRefCount<cIHBBuffer> mImage;
};
} // namespace

TEST_F(MenuFrame, TheFrameSitsBesideItsAnchorWithinTheLimitsAndCentresItsContent)
{
    const struct
    {
        int32 contentHeight, anchorY, bottom;
        cJXRect area, content;
    } cases[] = {
        // The pointer's height is the least content: 53 + 2 x 25.
        {100, 300, 700, {173, 222, 302, 372}, {80, 25, 124, 125}},
        {40, 300, 700, {173, 246, 302, 349}, {80, 31, 124, 71}},
        // Near the bottom limit the frame moves up to end there...
        {100, 540, 600, {173, 450, 302, 600}, {80, 25, 124, 125}},
        // ...but never so far that the pointer leaves the band between the caps.
        {300, 560, 600, {173, 259, 302, 609}, {80, 25, 124, 325}},
    };
    for (const auto& entry : cases)
    {
        mFrame->PositionFrame(44, entry.contentHeight, 200, entry.anchorY, 10, entry.bottom);
        cJXRect content;
        mFrame->GetContentRect(content);
        EXPECT_EQ(mFrame->GetArea(), entry.area) << entry.contentHeight << " at " << entry.anchorY;
        EXPECT_EQ(content, entry.content) << entry.contentHeight << " at " << entry.anchorY;
    }
    EXPECT_FALSE(mFrame->IsPointInWindowWindowCoordinates(20, 100)) << "the pointer is not the frame's";
    EXPECT_TRUE(mFrame->IsPointInWindowWindowCoordinates(100, 100));
}

TEST_F(MenuFrame, AHeldArrowScrollsAtOnceThenRepeatsUntilReleased)
{
    mFrame->PositionFrame(44, 100, 200, 300, 10, 700);
    mFrame->HBOnMouseMove(100, 60, 0);
    mFrame->HBOnMouseDownL(100, 60, 0);
    EXPECT_EQ(ScrollRequests(), std::vector<int64>{}) << "the strip between the arrows does nothing";
    EXPECT_EQ(mManager.mpCapture, nullptr);

    mFrame->HBOnMouseMove(100, 5, 0);
    mFrame->HBOnMouseDownL(100, 5, 0);
    EXPECT_EQ(ScrollRequests(), std::vector<int64>{-1});
    cManualTimer* timer = mTimers.Last();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->mPeriod, cVQMWinTertiaryMenuFrame::kInitialScrollRepeatPeriodMS);
    EXPECT_EQ(mManager.mpCapture, static_cast<cIHBWin*>(mFrame));
    timer->Fire();
    mFrame->HBOnMouseExit(nullptr);
    timer->Fire();
    EXPECT_EQ(ScrollRequests(), (std::vector<int64>{-1, -1})) << "moving off the arrow keeps repeating";
    EXPECT_EQ(timer->mPeriod, cVQMWinTertiaryMenuFrame::kScrollRepeatPeriodMS);
    mFrame->HBOnMouseUpL(100, 5, 0);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(mManager.mpCapture, nullptr);

    mFrame->HBOnMouseMove(100, 140, 0);
    mFrame->HBOnMouseDownL(100, 140, 0);
    EXPECT_EQ(ScrollRequests(), std::vector<int64>{1});
}

TEST_F(MenuFrame, AnAtlasTooSmallForItsCutComposesNothing)
{
    mParent->SetArea(0, 0, 400, 700);
    cJXAutoRefCount<cIHBBuffer> screen = CreateMemoryBuffer();
    ASSERT_TRUE(screen->Init(400, 700, {cHBBufferColorType::kColorType8888, 32}));
    mParent->mpCanvas = screen;
    const struct
    {
        uint32 width, height;
        bool drawn;
    } cases[] = {
        {80 + 4 * 53, 80, true},
        {80 + 4 * 53, 50, false}, // no middle row between the caps
        {80 + 4 * 53 - 1, 80, false},
        {0, 0, false}, // no image at all
    };
    for (const auto& entry : cases)
    {
        cJXAutoRefCount<cIHBBuffer> atlas;
        if (entry.width > 0)
        {
            atlas = CreateMemoryBuffer();
            ASSERT_TRUE(atlas->Init(entry.width, entry.height, {cHBBufferColorType::kColorType8888, 32}));
            atlas->Fill(atlas->ConvertRGBAValueToNative(0, 200, 0, 255), nullptr);
        }
        mFrame->SetBackgroundImage(atlas, 53, 25, 80, 53, 4, 27, 29);
        mFrame->PositionFrame(44, 100, 200, 300, 10, 700);
        mFrame->SetBufferToDrawTo();
        screen->Fill(0, nullptr);
        EXPECT_TRUE(mFrame->HBPaint());
        const cJXRect area = mFrame->GetArea();
        EXPECT_EQ(screen->GetPixel(uint32(area.right - 10), uint32(area.top + 60)) != 0, entry.drawn)
            << entry.width << " x " << entry.height;
    }
}
