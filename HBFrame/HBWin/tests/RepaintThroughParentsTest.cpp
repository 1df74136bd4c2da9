#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"
#include "HBFrame/HBWin/TextEdit/cHBWinLineInput.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Windows made from a layout keep a private buffer, and a buffered window's
// image stays as it is until the window itself is invalidated: a control that
// changes what it shows must invalidate the windows it is drawn into, or the
// change never reaches the screen.
namespace
{
struct ControlCase
{
    std::string name;
    std::function<cIHBWin*()> make;
    std::function<void(cIHBWin*)> change;
};

cIHBWin* FileBrowserOnTheRoot()
{
    auto* browser = new cHBWinFileBrowser;
    browser->SetCurrentDirectoryLocation(cJXString("/"));
    return browser->AsIHBWin();
}

cHBWinFileBrowser* AsFileBrowser(cIHBWin* window)
{
    return dynamic_cast<cHBWinFileBrowser*>(window);
}

std::vector<ControlCase> ControlCases()
{
    return {
        {"typing into a line input", [] { return (new cHBWinLineInput(true))->AsIHBWin(); },
         [](cIHBWin* window) { static_cast<cHBWinLineInput*>(window)->HBOnCharacter('a'); }},
        {"a spinner's new value", [] { return (new cHBWinSpinner)->AsIHBWin(); },
         [](cIHBWin* window)
         {
             auto* spinner = static_cast<cHBWinSpinner*>(window);
             spinner->SetMinMax(0, 100);
             spinner->SetValue(42);
         }},
        {"a file browser's background colour", [] { return FileBrowserOnTheRoot(); },
         [](cIHBWin* window) { AsFileBrowser(window)->SetBackgroundColor(0x1234); }},
        {"a file browser's background image", [] { return FileBrowserOnTheRoot(); },
         [](cIHBWin* window) { AsFileBrowser(window)->SetBackgroundImage(nullptr); }},
        {"a file browser's transparent background", [] { return FileBrowserOnTheRoot(); },
         [](cIHBWin* window) { AsFileBrowser(window)->SetBackgroundTransparent(true); }},
    };
}
// A buffered window that counts how often it paints itself.
class cPaintCountingWin : public cHBWin
{
public:
    bool HBPaint() override
    {
        ++mPaints;
        return true;
    }
    int mPaints = 0;

protected:
    ~cPaintCountingWin() override = default;
};

struct RepaintThroughParents : ControlTestBed
{
};
} // namespace

TEST_F(RepaintThroughParents, ControlsChangingWhatTheyShowRepaintTheirBufferedParent)
{
    for (const ControlCase& control : ControlCases())
    {
        cJXAutoRefCount<cPaintCountingWin> buffered(new cPaintCountingWin);
        buffered->SetArea(100, 100, 300, 200);
        buffered->SetFlag(cIHBWin::PBuff, true);
        ASSERT_TRUE(main->ChildAdd(buffered));
        ASSERT_NE(buffered->GetPrivateBuffer(), nullptr);
        cIHBWin* window = control.make();
        window->SetArea(10, 10, 90, 40);
        ASSERT_TRUE(buffered->ChildAdd(window)) << control.name;
        ASSERT_TRUE(window->Init()) << control.name;
        // A control that lays itself out at its first paint takes a few.
        for (int plot = 0, before = -1; plot < 4 && buffered->mPaints != before; ++plot)
        {
            before = buffered->mPaints;
            main->Plot();
        }
        const int paintsAtFirst = buffered->mPaints;
        main->Plot();
        EXPECT_EQ(buffered->mPaints, paintsAtFirst) << control.name << ": nothing changed, nothing painted";

        control.change(window);
        main->Plot();
        EXPECT_EQ(buffered->mPaints, paintsAtFirst + 1)
            << control.name << ": the change never reaches the screen";
        main->ChildRemove(buffered);
    }
}
