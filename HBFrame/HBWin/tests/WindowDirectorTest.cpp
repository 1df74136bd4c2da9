/*
 * Checks the director that makes window objects from a class ID and an interface ID. One test asks
 * for each listed class in turn, one shows that a second registration under a used ID has no
 * effect, and one starts the director on a bare framework to see what it adds there. The director
 * is reached through a global function and is shared by the tests, so what one test registers
 * could be seen by the next. The first two tests use the control bed, while the last builds its
 * own framework.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBMP.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/HBWin/Controls/cIHBWinFlatRect.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Controls/cIHBWinOptGrp.h"
#include "HBFrame/HBWin/Controls/cIHBWinOutline.h"
#include "HBFrame/HBWin/Controls/cIHBWinPieMenu.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar2.h"
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinTextTicker.h"
#include "HBFrame/HBWin/Controls/cIHBWinToolTipMgr.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinMsgBox.h"
#include "HBFrame/HBWin/Files/cIHBWinFolders.h"
#include "HBFrame/HBWin/Input/cIHBWinIMEProxy.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinLineInput.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinDragAndDropManager.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cZADID.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/cIHBPersistResourceFactory.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
using WindowDirector = ControlTestBed;

TEST_F(WindowDirector, EveryRegisteredClassIsMadeByItsID)
{
    // IDs written as numbers pin the value itself: if a class is registered under another number,
    // its row fails. Rows that use a named constant follow that constant, so they check only that
    // the class can be made.
    const struct
    {
        uint32 classID;
        uint32 iid;
    } classes[] = {
        {cIHBWinCtrlMgr::kServiceID, cIHBWinCtrlMgr::kIID},
        {0xAC0874D8, cIHBWinDragAndDropManager::kIID},
        {cIHBWinToolTipMgr::kCLSID, cIHBWinToolTipMgr::kIID},
        {cIHBWinGen::kCLSID, cIHBWinGen::kIID},
        {0xC2AFA76E, cIHBWinFlatRect::kIID},
        {0x592, cIHBWinText::kIID},
        {0x593, cIHBWinMsgBox::kIID},
        {0x598, cIHBWinListBox::kIID},
        {0x59B, cIHBWinCombo::kIID},
        {0x22ECFC47, cIHBWinBtn::kIID},
        {0x82FE68C4, cIHBWinBMP::kIID},
        {0x21325208, cIHBWinSlider::kIID},
        {0x61325A2E, cIHBWinScrollbar::kIID},
        {0x4B42DA5D, cIHBWinScrollbar2::kIID},
        {0x21335C5A, cIHBWinLineInput::kIID},
        {cIHBWinOptGrp::kCLSID, cIHBWinOptGrp::kIID},
        {0x612CE0C4, cIHBWinSpinner::kIID},
        {0x4303E5B6, cIHBWinOutline::kIID},
        {0x3AE8BAE1, cIHBWinTreeView::kIID},
        {0x078E8055, cIHBWinFolders::kIID},
        {0x86CB8B28, cIHBWinPieMenu::kIID},
        {0x2AC4516D, cIHBWinIMEProxy::kIID},
        {0x42E967BE, cIHBWinKeyAccelerator::kIID},
        {0x42E411C2, cIHBPersistResourceFactory::kIID},
        {0x231A1C58, cIHBWinTextEdit::kIID},
        {0xE32F0B31, cIHBWinTextTicker::kIID},
    };
    for (const auto& each : classes)
    {
        // Declared inside the loop, so each object is released before the next one is requested.
        cJXAutoRefCount<cIHBUnknown> made;
        // The failing class is printed in hexadecimal, so it can be matched with its row above.
        EXPECT_TRUE(GetHBWinCOMDllDirector()->GetClassObject(each.classID, each.iid, made.AsPPVoidParam()))
            << std::hex << each.classID;
    }
    EXPECT_EQ(GetHBWinCOMDllDirector()->GetDirectorID(), 0xA41740D1u);
}

cIHBUnknown* MakeDirectorTestStandIn()
{
    // The cast settles through which base the object becomes a cIHBUnknown. The type made differs
    // from cHBWin, so the test can tell by typeid which registration was used.
    return static_cast<cIHBWin*>(new cNotedWin);
}

TEST_F(WindowDirector, ThePlainWindowHasTheDefaultFlagsAndKeepsItsFirstRegistration)
{
    // The plain window is already registered under this ID. If this call replaced it, the object
    // made below would be a cNotedWin.
    GetHBWinCOMDllDirector()->AddCls(cHBWinCOMDirector::kPlainWindowCLSID, &MakeDirectorTestStandIn);
    cJXAutoRefCount<cIHBWin> window;
    ASSERT_TRUE(GetHBWinCOMDllDirector()->GetClassObject(cHBWinCOMDirector::kPlainWindowCLSID, cIHBWin::kIID,
                                                         window.AsPPVoidParam()));
    EXPECT_EQ(typeid(*window), typeid(cHBWin)) << "the second registration is ignored";
    // Tests all 32 bits, so a flag that is set by mistake fails just like one that is missing.
    // 0x8903 has bits 0, 1, 8, 11 and 15 set.
    for (uint32 bit = 0; bit < 32; ++bit)
        EXPECT_EQ(window->GetFlag(cIHBWin::tWinFlag(1u << bit)), ((0x8903u >> bit) & 1) != 0)
            << "bit " << bit;
}

// A class registry that makes objects through the window director alone.
class cWindowDirectorRegistry : public cZADID
{
public:
    // Keeps a plain pointer and does not own the framework, so the framework has to outlive the
    // registry.
    explicit cWindowDirectorRegistry(cIHBFrameWork* framework) : mpFramework(framework) {}
    bool GetClassObject(uint32 classID, uint32 iid, void** out) override
    {
        // A class unknown to the director fails here; there is no other place this registry looks.
        return GetHBWinCOMDllDirector()->GetClassObject(classID, iid, out);
    }
    cIHBFrameWork* FrameWork() override { return mpFramework; }

private:
    cIHBFrameWork* mpFramework;
};

// The application makes the window and control managers among its services;
// starting the director adds none of its own.
TEST(WindowDirectorStart, AddsItsHooksAndLeavesTheManagersToTheApplication)
{
    // Declared before the registry, so it is destroyed after it and the registry's pointer stays
    // valid throughout.
    TestFramework framework;
    cWindowDirectorRegistry registry(&*framework);
    EXPECT_TRUE(GetHBWinCOMDllDirector()->OnStart(&registry));
    cJXAutoRefCount<cIHBWinCtrlMgr> controls;
    // Looking up the control manager fails because starting the director did not make one,
    // although the director can make that class when asked for it.
    EXPECT_FALSE(framework->GetSystemService(cIHBWinCtrlMgr::kServiceID, cIHBWinCtrlMgr::kIID,
                                             controls.AsPPVoidParam()));
    // Adding the director again is refused, which shows that OnStart had already hooked it in.
    EXPECT_FALSE(framework->AddHook(GetHBWinCOMDllDirector())) << "already a hook";
}
} // namespace
