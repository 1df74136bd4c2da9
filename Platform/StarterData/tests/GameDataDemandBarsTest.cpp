// The control panel's demand block as the game builds it: the layout made by
// the layout interpreter with the game's own window classes, configured by
// the view's own code.
#include "Platform/StarterData/Interface/GameDataDemandBars.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Platform/StarterData/Interface/GameDataPanelLayouts.h"
#include "Platform/StarterData/tests/WrittenLayouts.h"
#include "VQM000App/CityView/Panel/VQMIndicatorBars.h"
#include "VQM000App/Indicators/cIVQMWinRCI.h"
#include "VQM000App/Indicators/cVQMWinTrendBar.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <gtest/gtest.h>

namespace
{
struct sDemandLayouts
{
    static constexpr const char* kSuffix = "-demand";
    static constexpr const char* kPackages[] = {"UserInterface.dat"};
};

class GameDataDemandBars : public tWrittenGameLayouts<sDemandLayouts>
{
protected:
    static constexpr uint32 kControlPanel = 0x0987B48F;
    static constexpr uint32 kHistoryRecorded = 0x89EFA536;

    void SetUp() override
    {
        ASSERT_TRUE(mResources->RegisterObjectFactory(GameDataFolder::cPackageWriter::kExemplarFactoryClass,
                                                      cIKZResExemplar::kType, mExemplars));
        // The game's window classes, the bars among them.
        tWrittenGameLayouts::SetUp();
        WL::spRM = mResources;
        ASSERT_TRUE(VQMCreateWindowFromScript(GameDataFolder::kControlPanelLayoutInstance, mMain,
                                              kControlPanel, cIHBWin::kIID, mPanel.AsPPVoidParam()) &&
                    mPanel);
    }
    void TearDown() override
    {
        if (mPanel)
            mManager->DestroyWindow(mPanel);
        mPanel = nullptr;
        WL::spRM = nullptr;
        tWrittenGameLayouts::TearDown();
    }

    static bool Overlap(const cJXRect& a, const cJXRect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }

    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cIHBWin> mPanel;
};

// Each bar stands in the block, clear of every other control of the panel,
// and a pointer over it reaches the bar itself, not the ground or the
// letter under it, so that its click opens the graph; configured, it
// reports to the panel.
TEST_F(GameDataDemandBars, EachBarStandsClearOfThePanelsControlsAndTakesThePointer)
{
    VQMConfigureDemandBars(mPanel, mPanel);
    const cJXRect block = GameDataFolder::DemandBlockArea();
    const cJXRect panelArea = mPanel->GetAreaAbsolute();
    for (size_t index = 0; index < GameDataFolder::DemandBars().size(); ++index)
    {
        const GameDataFolder::sDemandBar& row = GameDataFolder::DemandBars()[index];
        cJXAutoRefCount<cIVQMWinRCI> bar;
        ASSERT_TRUE(mPanel->GetChildAsRecursive(row.window, cIVQMWinRCI::kIID, bar.AsPPVoidParam()) && bar)
            << std::hex << row.window;
        const cJXRect area = bar->AsIHBWin()->GetArea();
        EXPECT_EQ(area, GameDataFolder::DemandBarArea(index));
        EXPECT_TRUE(area.left >= block.left && area.right <= block.right && area.top >= block.top &&
                    area.bottom <= block.bottom);
        const cJXRect screen = bar->AsIHBWin()->GetAreaAbsolute();
        EXPECT_EQ(mPanel->GetChildWindowFromCursorPoint((screen.left + screen.right) / 2,
                                                        (screen.top + screen.bottom) / 2),
                  bar->AsIHBWin())
            << row.letter;
        EXPECT_EQ(bar->AsIHBWin()->GetNotificationTarget(), mPanel.operator cIHBWin*());
    }
    EXPECT_FALSE(Overlap(block, GameDataFolder::PlayerMessageLineArea()));
    for (const auto& buttons : {GameDataFolder::ControlPanelTabs(), GameDataFolder::ControlPanelTools()})
        for (const GameDataFolder::sPanelButton& button : buttons)
        {
            cIHBWin* found = mPanel->GetChildWindowFromIDRecursive(button.id);
            ASSERT_NE(found, nullptr) << button.caption;
            EXPECT_FALSE(Overlap(block, found->GetArea())) << button.caption;
        }
    for (const uint32 status : GameDataFolder::kStatusTextIDs)
        EXPECT_FALSE(Overlap(block, mPanel->GetChildWindowFromIDRecursive(status)->GetArea())) << status;
    EXPECT_LE(block.right, panelArea.Width());
}

// Each trend bar follows its series through its tuning: a value recorded
// for its series at the tuning's full mark takes it to the top of its ramp,
// one of another series leaves it alone.
TEST_F(GameDataDemandBars, EachTrendFollowsItsSeriesThroughItsTuning)
{
    VQMConfigureTrendBars(mPanel);
    for (const GameDataFolder::sDemandBar& row : GameDataFolder::DemandBars())
    {
        cJXAutoRefCount<cIVQMWinTrendBar> found;
        ASSERT_TRUE(
            mPanel->GetChildAsRecursive(row.trendWindow, cIVQMWinTrendBar::kIID, found.AsPPVoidParam()) &&
            found)
            << std::hex << row.trendWindow;
        auto* bar = dynamic_cast<cVQMWinTrendBar*>(found.operator cIVQMWinTrendBar*());
        ASSERT_NE(bar, nullptr);
        const auto record = [bar](uint32 series, int32 value)
        {
            cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
            message->SetType(kHistoryRecorded);
            message->SetData1(series);
            message->SetData2(uint64(uint32(value)));
            bar->DoMessage(message);
        };
        record(row.trendSource + 1, int32(row.trendFull));
        EXPECT_FLOAT_EQ(bar->GetTarget(), 0.0f) << row.letter;
        record(row.trendSource, int32(row.trendFull));
        EXPECT_FLOAT_EQ(bar->GetTarget(), 1.0f) << row.letter;
        EXPECT_GT(bar->GetDelta(), 0.0f) << row.letter;
        record(row.trendSource, int32(row.trendFull / 2));
        EXPECT_NEAR(bar->GetTarget(), 0.5f, 1e-3f) << row.letter;
    }
    // Both pictures the trend bars draw with are there.
    for (const uint32 picture : {0x14015580u, 0x14015584u})
        EXPECT_GT(mPackages.front()->GetRecordSizeRaw(
                      {GameDataFolder::kImageType, GameDataFolder::kInterfaceImageGroup, picture}),
                  0u)
            << std::hex << picture;
}
} // namespace
