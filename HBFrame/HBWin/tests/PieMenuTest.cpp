#include "HBFrame/HBWin/Controls/cHBWinPieMenu.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using tPie = cIHBWinPieMenu;
using tCommands = std::vector<std::vector<uint64>>;

// Ends modal loops with what was posted for them and reports a cursor the
// test places.
class cPieWinMgr : public cBedWinMgr
{
public:
    bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) override
    {
        if (type == cHBMessage::DlgEnd)
            mEnds.push_back({data1, data2});
        return true;
    }
    bool GetCursorScreenPosition(int32& x, int32& y) override
    {
        x = mCursorX;
        y = mCursorY;
        return true;
    }
    std::vector<std::vector<uint64>> mEnds;
    int32 mCursorX = 0;
    int32 mCursorY = 0;

protected:
    ~cPieWinMgr() override = default;
};

// Measures every label 20 x 10 and counts the objects alive.
class cFixedLabels : public cIHBWinPieMenuOwnerDraw
{
public:
    cFixedLabels() { ++sAlive; }
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override
    {
        if (--mRefCount != 0)
            return mRefCount;
        delete this;
        return 0;
    }
    bool MeasureItem(tPie*, int, const cIHBString&, cJXRect& extent) override
    {
        extent = {0, 0, 20, 10};
        return true;
    }
    bool MeasureTitle(tPie*, const cIHBString&, cJXRect&) override { return false; }
    bool DrawItem(tPie*, int, const cIHBString&, int, int, int, int, uint32, uint32) override
    {
        return false;
    }
    bool GetItemTextOffset(tPie*, int, const cIHBString&, int&, int&) override { return true; }
    bool PostDrawItem(tPie*, int, const cIHBString&, int, int, int, int, uint32, uint32) override
    {
        return true;
    }
    bool DrawTitle(tPie*, const cIHBString&, int, int, int, int, uint32, uint32) override { return false; }
    bool GetTitleTextOffset(tPie*, const cIHBString&, int&, int&) override { return true; }
    bool PostDrawTitle(tPie*, const cIHBString&, int, int, int, int, uint32, uint32) override { return true; }

    static inline int sAlive = 0;

private:
    ~cFixedLabels() { --sAlive; }
    uint32 mRefCount = 0;
};

// A pie menu in the noting parent, 400 x 300 at (100, 100) on screen.
struct PieMenuBed : ControlTestBed
{
    void SetUp() override
    {
        posts = new cPieWinMgr;
        windows = static_cast<cPieWinMgr*>(posts);
        ControlTestBed::SetUp();
        parent->SetArea(100, 100, 500, 400);
        menu = new cHBWinPieMenu;
        ASSERT_TRUE(parent->ChildAdd(menu->AsIHBWin()));
        parent->mMessages.clear();
    }
    void Items(int count)
    {
        const char* texts[] = {"one", "two", "six", "ten", "abc", "def", "ghi", "jkl", "mno", "pqr"};
        for (int index = 0; index < count; ++index)
            menu->InsertString(cJXString(texts[index]), nullptr);
    }
    // An item's top-left relative to the centre.
    cJXPoint FromCentre(int index)
    {
        cJXRect rect;
        menu->GetItemRect(index, rect);
        return {rect.left - menu->GetPopupCenterX(), rect.top - menu->GetPopupCenterY()};
    }
    void Send(uint32 type, int32 x, int32 y, uint32 modifiers = 0)
    {
        cHBMessage message = cHBMessage::Mouse(type, x, y, modifiers);
        menu->AsIHBWin()->DoMessage(message);
    }
    // Commands of one code the parent received, as (code, data).
    tCommands Commands(uint32 code)
    {
        tCommands seen;
        for (const auto& command : parent->Commands())
            if (command[0] == code)
                seen.push_back({command[0], command[1]});
        return seen;
    }
    uint64 MenuData() { return uint64(menu->AsIHBWin()); }

    cJXAutoRefCount<cPieWinMgr> posts;
    cHBWinPieMenu* menu = nullptr;
};
using PieMenu = PieMenuBed;

TEST_F(PieMenu, LabelsLieAroundTheCentreAndStackBeyondEight)
{
    menu->SetOwnerDraw(new cFixedLabels);
    Items(10);
    ASSERT_TRUE(menu->Layout());
    const struct
    {
        int index;
        cJXPoint at;
    } cases[] = {
        {0, {-10, -50}}, {1, {20, -30}}, {2, {40, -5}},   {3, {20, 20}},   {4, {-10, 40}},
        {5, {-40, 20}},  {6, {-60, -5}}, {7, {-40, -30}}, {8, {-10, -60}}, {9, {-10, 50}},
    };
    for (const auto& entry : cases)
    {
        const cJXPoint at = FromCentre(entry.index);
        EXPECT_EQ(at.x, entry.at.x) << entry.index;
        EXPECT_EQ(at.y, entry.at.y) << entry.index;
    }
    EXPECT_EQ(menu->GetInactiveRadius(), 8) << "no background image";
}

TEST_F(PieMenu, TheDeadZoneComesFromTheBackgroundImage)
{
    cJXAutoRefCount<cIHBBuffer> image(new cHBBuffer);
    image->Init(40, 24, graphics->GetScreenColorType());
    menu->SetPopupBackgroundBuffer(image);
    menu->Layout();
    EXPECT_EQ(menu->GetInactiveRadius(), 20);
}

TEST_F(PieMenu, PointingChoosesBySectorOutsideTheDeadZone)
{
    Items(4);
    menu->ReLayout();
    const int32 cx = menu->GetPopupCenterX(), cy = menu->GetPopupCenterY();
    const struct
    {
        int32 dx, dy;
        int item;
        float direction;
    } cases[] = {
        {30, 0, 1, 3.1415927f / 2},   {5, 0, -1, 0}, {0, -30, 0, 0}, {0, 30, 2, 3.1415927f},
        {-30, 0, 3, -3.1415927f / 2},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(menu->CalcItem(cx + entry.dx, cy + entry.dy), entry.item) << entry.dx << "," << entry.dy;
        EXPECT_NEAR(std::fabs(menu->GetDirection()), std::fabs(entry.direction), 1e-4) << entry.dx;
    }
    menu->EnableItem(1, false);
    EXPECT_EQ(menu->CalcItem(cx + 30, cy), -1) << "a disabled sector";
    // A label wins even inside the dead zone's reach of the sector rule.
    menu->SetMaxRadius(20);
    cJXRect label;
    menu->GetItemRect(0, label);
    EXPECT_EQ(menu->CalcItem(label.left + 1, label.top + 1), 0);
    EXPECT_EQ(menu->CalcItem(cx, cy + 30), -1) << "beyond the maximum radius";
}

// Before the first layout the menu has no sectors; far points are measured
// without overflowing.
TEST_F(PieMenu, ChoosesNothingBeforeTheLayoutAndMeasuresFarPoints)
{
    Items(4);
    EXPECT_EQ(menu->CalcItem(300, 0), -1);
    menu->ReLayout();
    const int item = menu->CalcItem(INT32_MIN, INT32_MAX);
    EXPECT_TRUE(item == 2 || item == 3) << item;
    EXPECT_GT(menu->GetDistance(), 3e9f);
}

TEST_F(PieMenu, AnEmptyMenuChoosesNothing)
{
    menu->Layout();
    EXPECT_EQ(menu->CalcItem(0, 0), -1);
    EXPECT_EQ(menu->GetCurItemCenterX(), 0);
    menu->SetSelection(5, false);
    EXPECT_EQ(menu->GetCurrentItem(), -1);
}

TEST_F(PieMenu, PressDragReleaseChoosesTheItemThere)
{
    Items(4);
    posts->mCursorX = 100 + 200;
    posts->mCursorY = 100 + 150;
    windows->modalLoop = [this](cIHBWin*)
    {
        const int32 x = menu->GetPopupCenterX() + 40, y = menu->GetPopupCenterY();
        Send(cHBMessage::MouseMove, x, y, 0x10);
        Send(cHBMessage::MouseUpL, x, y);
        return posts->mEnds.empty() ? uint64(-1) : posts->mEnds.back()[1];
    };
    EXPECT_EQ(menu->Popup(200, 150, 0, 1), 1);
    EXPECT_EQ(Commands(tPie::kPieNoticeChosen), (tCommands{{tPie::kPieNoticeChosen, MenuData()}}));
    EXPECT_EQ(posts->mEnds, (std::vector<std::vector<uint64>>{{MenuData(), 1}}));
    EXPECT_FALSE(Commands(tPie::kPieNoticeMoved).empty());
    windows->modalLoop = nullptr;
}

TEST_F(PieMenu, AMenuMovedToFitNeverChoosesAtTheFirstRelease)
{
    Items(4);
    windows->modalLoop = [this](cIHBWin*)
    {
        // The opening point moved with the window.
        const int32 downX = menu->GetPopupDownX(), downY = menu->GetPopupDownY();
        posts->mCursorX = 100 + downX + 30;
        posts->mCursorY = 100 + downY;
        Send(cHBMessage::MouseUpL, 0, 0);
        EXPECT_TRUE(posts->mEnds.empty()) << "the first release";
        const int32 x = menu->GetPopupCenterX() + 30, y = menu->GetPopupCenterY();
        Send(cHBMessage::MouseDownL, x, y);
        return posts->mEnds.empty() ? uint64(-1) : posts->mEnds.back()[1];
    };
    EXPECT_EQ(menu->Popup(395, 150, 0, 1), 1);
    EXPECT_EQ(menu->GetPopupX() + menu->AsIHBWin()->GetW(), 400);
    EXPECT_EQ(menu->GetPopupDownX(), menu->GetPopupX() + menu->GetPopupCenterX());
    windows->modalLoop = nullptr;
}

TEST_F(PieMenu, KeysAndEndModeZero)
{
    Items(4);
    windows->modalLoop = [this](cIHBWin*)
    {
        // End mode 0: a choice is reported and the menu stays open.
        menu->SetSelection(2, true);
        EXPECT_TRUE(posts->mEnds.empty());
        EXPECT_TRUE(menu->GetPoppedUp());
        cHBMessage escape{cHBMessage::KeyDown, 27, 0, 0};
        menu->AsIHBWin()->DoMessage(escape);
        cHBMessage other{cHBMessage::KeyDown, 65, 0, 0};
        menu->AsIHBWin()->DoMessage(other);
        return posts->mEnds.empty() ? uint64(-2) : posts->mEnds.back()[1];
    };
    EXPECT_EQ(menu->Popup(200, 150, 1, 0), -1);
    EXPECT_EQ(Commands(tPie::kPieNoticeCancelled), (tCommands{{tPie::kPieNoticeCancelled, 27}}));
    EXPECT_EQ(Commands(tPie::kPieNoticeChosen), (tCommands{{tPie::kPieNoticeChosen, MenuData()}}));
    EXPECT_EQ(Commands(tPie::kPieNoticeKey), (tCommands{{tPie::kPieNoticeKey, 65}}));
    windows->modalLoop = nullptr;

    // A committed cancel sends the same code with the menu as data.
    parent->mMessages.clear();
    menu->SetSelection(-1, true);
    EXPECT_EQ(Commands(tPie::kPieNoticeCancelled), (tCommands{{tPie::kPieNoticeCancelled, MenuData()}}));
}

TEST_F(PieMenu, AReplacedOwnerDrawObjectIsReleased)
{
    const int before = cFixedLabels::sAlive;
    menu->SetOwnerDraw(new cFixedLabels);
    menu->SetOwnerDraw(new cFixedLabels);
    EXPECT_EQ(cFixedLabels::sAlive, before + 1);
    menu->SetOwnerDraw(nullptr);
    EXPECT_EQ(cFixedLabels::sAlive, before);
}
} // namespace
