/*
 * Checks how a panel is moved so that a marker window inside it lands on a place in the main
 * window or on another window. The fixture builds real windows under a test window manager, and
 * the test reads back the marker's screen position.
 */
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"
#include "VQMUI/Windows/VQMWindowAlignment.h"

#include <gtest/gtest.h>

#include <utility>

// A 200 by 100 panel at (100, 100) of a 1000 by 800 main window, with a
// 20 by 20 marker at (20, 10) in it, and a target window elsewhere.
class WindowAlignment : public ::testing::Test
{
protected:
    static constexpr uint32 kPanel = 0x51;
    static constexpr uint32 kMarker = 0xAAAA;

    WindowAlignment()
    {
        mFramework.Start(mMessages);
        mFramework.Start(mManager);
        mMain = mManager->GetMainWindow();
        mMain->SetArea(0, 0, 1000, 800);
        // Child areas are relative to the parent, so the marker starts on screen at (100 + 20, 100
        // + 10) = (120, 110).
        mPanel = Add(*mMain, kPanel, {100, 100, 300, 200});
        mMarker = Add(*mPanel, kMarker, {20, 10, 40, 30});
        Add(*mMain, 0x7A, {600, 500, 700, 600});
    }

    // The returned raw pointer is usable only while the parent holds the child, as the local
    // reference ends here.
    cIHBWin* Add(cIHBWin& parent, uint32 id, const cJXRect& area)
    {
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(area);
        parent.ChildAdd(window);
        return window;
    }
    std::pair<int, int> MarkerOnScreen()
    {
        int32 x = 0;
        int32 y = 0;
        mMarker->WindowToScreenCoordinates(x, y);
        return {x, y};
    }

    TestFramework mFramework;
    cJXAutoRefCount<cHBMessageServer> mMessages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cIHBWin* mMain = nullptr;
    cIHBWin* mPanel = nullptr;
    cIHBWin* mMarker = nullptr;
};

TEST_F(WindowAlignment, TheMarkersCaptionPlacesItOnTheMainWindowOrOnTheWindowItNames)
{
    const struct
    {
        const char* caption;
        bool aligned;
        // Centring gives ((1000 - 20) / 2, (800 - 20) / 2) = (490, 390), and "-br" gives (980,
        // 780). Unknown letters such as "-xq" succeed without moving the panel, whereas "7B" names
        // no window and fails.
        std::pair<int, int> marker;
    } cases[] = {
        {"-mc", true, {490, 390}}, {"-tl", true, {0, 0}},    {"-br", true, {980, 780}},
        {"-xq", true, {120, 110}}, {"7A", true, {600, 500}}, {"7B", false, {120, 110}},
        {"", false, {120, 110}},
    };
    for (const auto& c : cases)
    {
        // The previous case may have moved the panel.
        mPanel->SetArea(100, 100, 300, 200);
        mMarker->SetCaption(cJXString(c.caption));
        EXPECT_EQ(nVQMUI::AlignWindowToWindow(kPanel, kMarker, 0, nullptr), c.aligned) << c.caption;
        EXPECT_EQ(MarkerOnScreen(), c.marker) << c.caption;
    }
    EXPECT_FALSE(nVQMUI::AlignWindowToWindow(kPanel, 0xBBBB, 0x7A, nullptr)) << "no such marker";
    // The last caption was empty, which fails by itself, so success here comes from the given ID.
    EXPECT_TRUE(nVQMUI::AlignWindowToWindow(kPanel, kMarker, 0x7A, mMain)) << "the target given outright";
}
