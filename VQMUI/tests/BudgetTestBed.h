#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"
#include "VQMUI/tests/BudgetFakes.h"

// The window services, a city with a treasury, the simulation clock, the
// fire and residential simulators, and the dialogs' pictures: segments 600
// wide with rows 20 high, markers, buttons.
struct BudgetTestBed : ControlTestBed
{
    void SetUp() override
    {
        // The dialogs make their windows through the class registry.
        JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
        ControlTestBed::SetUp();
        city.mpBudget = &budget;
        WL::spCity = &city;
        WL::spSimulator = &simulator;
        WL::spFireProtectionSim = &fire;
        WL::spResidentialSim = &residents;
        WL::spRM = pictures;
        for (uint32 segment = 0; segment < 8; ++segment)
        {
            AddPicture(0x140155F0 + segment, 600, 40);
            AddPicture(0x140155D0 + segment, 600, 40);
        }
        for (uint32 instance : {0x2BFEB0CBu, 0x2BFEB0CCu, 0x2BFEB0CDu, 0x2BFEB0CEu, 0x2BFEB0CFu})
            AddPicture(instance, 620, 40);
        for (uint32 instance : {0x144161EBu, 0x140155CBu, 0x140155CCu, 0x144161E4u, 0x14416242u, 0x140155B4u,
                                0x140155B7u, 0x140155C8u})
            AddPicture(instance, 20, 14);
    }
    void TearDown() override
    {
        // Closed dialogs leave their parent; the others are taken down, and
        // all let go of the treasury's departments before it goes.
        Deliver();
        for (cJXAutoRefCount<cIHBWin>& window : dialogWindows)
        {
            if (cIHBWin* owner = window->GetParentWin())
                owner->ChildRemove(window);
            window->Shutdown();
        }
        WL::spCity = nullptr;
        WL::spSimulator = nullptr;
        WL::spFireProtectionSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spRM = nullptr;
        dialogWindows.clear();
        ControlTestBed::TearDown();
        JXGetCOMDllDirector()->RemoveDirector(GetHBWinCOMDllDirector());
    }
    void AddPicture(uint32 instance, uint32 width, uint32 height)
    {
        pictures->AddPicture(cHBPersistResourceKey{0x856DDBAC, 0x46A006B0, instance}, width, height);
    }

    // A dialog of the kind, built by joining the main window.
    cJXAutoRefCount<cVQMSubBudgetWindow> Open(uint32 kind, uint32 period = 0, uint32 departmentID = 0)
    {
        cJXAutoRefCount<cVQMSubBudgetWindow> dialog(new cVQMSubBudgetWindow);
        cIHBWin* window = nullptr;
        EXPECT_TRUE(dialog->CreateSubBudgetWindow(window, kind, period, departmentID));
        if (window)
        {
            dialogWindows.emplace_back(window);
            window->Release();
            main->ChildAdd(window);
        }
        return dialog;
    }
    cIHBWin* Window(int which = -1)
    {
        return dialogWindows.empty() ? nullptr
                                     : dialogWindows[dialogWindows.size() + size_t(which)].operator->();
    }
    std::string Caption(cIHBWin* root, uint32 id)
    {
        cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(id) : nullptr;
        return window ? window->GetCaption().ToChar() : "<none>";
    }
    bool Shown(cIHBWin* root, uint32 id)
    {
        cIHBWin* window = root ? root->GetChildWindowFromIDRecursive(id) : nullptr;
        return window && window->GetFlag(cIHBWin::Visible);
    }
    void Click(cVQMSubBudgetWindow& dialog, uint32 id)
    {
        dialog.DoWinMsg(Window(), cHBMessage::Command, cHBMessage::kStandardNotification, id, 0);
    }
    // The slider set to the value and let go.
    void Release(cVQMSubBudgetWindow& dialog, uint32 id, int value)
    {
        cIHBWinSlider* slider = nullptr;
        ASSERT_TRUE(
            Window()->GetChildAsRecursive(id, cIHBWinSlider::kIID, reinterpret_cast<void**>(&slider)));
        slider->SetValue(value);
        slider->Release();
        dialog.DoWinMsg(Window(), cHBMessage::Command, cVQMSubBudgetWindow::kSliderReleased, id, 0);
    }

    cFakeBudget budget;
    cBudgetPanelCity city;
    cFakeSimulator simulator;
    cFakeFireSim fire;
    cFakeResidentialSim residents;
    cJXAutoRefCount<cPictureManager> pictures{new cPictureManager};
    std::vector<cJXAutoRefCount<cIHBWin>> dialogWindows;
};
