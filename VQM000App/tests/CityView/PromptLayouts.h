#pragma once
#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinOptGrp.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/tests/FixedAdvanceFont.h"
#include "HBFrame/Halberd/cHBMessageServer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Terrain/cTRNChangeTerrainUI.h"
#include "VQM000App/Terrain/cTRNEdgeReconcileInformMismatch.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Windows/ModalWinMgr.h"

#include <deque>
#include <functional>
#include <set>
#include <vector>

// The layouts of the terrain's prompts as the UI script service builds
// them: a general window with the prompts' buttons, the mismatch prompt's
// check box and the change-terrain dialog's option group with options 1
// and 2. It keeps the layout instances asked for; a layout it is told to
// miss is not built.
class cPromptLayouts : public cNullUIScripts
{
public:
    static constexpr uint32 kLayoutGroup = 0x96A006B0;

    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        mAsked.push_back(key.instance);
        if (key.type != 0 || key.group != kLayoutGroup || mMissing.contains(key.instance))
            return false;
        cJXAutoRefCount<cHBWinGen> window(new cHBWinGen);
        window->SetID(id);
        window->SetArea(10, 20, 310, 220);
        parent->ChildAdd(window);
        window->Init();
        for (uint32 control :
             {cTRNEdgeReconcilePrompt::kAcceptButtonID, cTRNEdgeReconcilePrompt::kDeclineButtonID,
              cTRNEdgeReconcileInformMismatch::kDontAskCheckBoxID, cTRNChangeTerrainUI::kOKButtonID})
            AddButton(*window, control);
        cJXAutoRefCount<cHBWinOptGrp> group(new cHBWinOptGrp);
        group->SetID(cTRNChangeTerrainUI::kOptionGroupID);
        group->SetOptGrpFlag(cIHBWinOptGrp::OptGrpLabel, false);
        // Without the control manager's fonts a group starts with its own.
        group->SetLabelFont(mFont);
        group->SetBtnFont(mFont);
        window->ChildAdd(group);
        for (uint32 option : {1u, 2u})
            AddButton(*group, option);
        return window->QueryInterface(iid, out);
    }

    std::vector<uint32> mAsked;
    std::set<uint32> mMissing;

private:
    cJXAutoRefCount<cIHBFont> mFont{new cFixedAdvanceFont(8, 10)};

    static void AddButton(cIHBWin& parent, uint32 id)
    {
        cJXAutoRefCount<cHBWinBtn> button(new cHBWinBtn);
        button->SetID(id);
        parent.ChildAdd(button);
    }
};

// A main window under a window manager whose modal runs the player answers,
// and the layouts above:
// each run takes the next answer, which acts on the window (ticking the check
// box, choosing an option) and then clicks a control. Without an answer the
// run ends the way a window's close box ends it.
struct cPromptPlayer
{
    using tAnswer = std::function<void(cIHBWin&)>;

    // The services join the framework, which stops them when it goes.
    explicit cPromptPlayer(TestFramework& framework)
    {
        framework.Start(mMessages);
        framework.Start(mManager);
        framework.Start(mLayouts);
        mMain = mManager->GetMainWindow();
        mMain->SetArea(0, 0, 640, 480);
        WL::spWinVQMAppWin = mMain;
        mManager->mOnTurn = [this](cIHBWin& window, int turn)
        {
            if (turn != 0)
                return;
            mShownWindows.push_back(window.GetID());
            if (mAnswers.empty())
                return (void)VQMEndModalRun(&window, cIHBWinGen::kCloseButtonID);
            const tAnswer answer = mAnswers.front();
            mAnswers.pop_front();
            answer(window);
        };
    }
    ~cPromptPlayer() { WL::spWinVQMAppWin = nullptr; }
    cPromptPlayer(const cPromptPlayer&) = delete;
    cPromptPlayer& operator=(const cPromptPlayer&) = delete;

    // The command a button sends its window when the player clicks it.
    static void Click(cIHBWin& window, uint32 control)
    {
        cHBMessage command{cHBMessage::Command, cHBMessage::kStandardNotification, control, 1};
        window.DoMessage(command);
    }
    static tAnswer Clicking(uint32 control)
    {
        return [control](cIHBWin& window) { Click(window, control); };
    }
    // Sets a button or option of the window before the click.
    template <class tControl>
    static tAnswer Setting(uint32 id, const std::function<void(tControl&)>& change, uint32 control)
    {
        return [id, change, control](cIHBWin& window)
        {
            cJXAutoRefCount<tControl> found;
            if (window.GetChildAsRecursive(id, tControl::kIID, found.AsPPVoidParam()) && found)
                change(*found);
            Click(window, control);
        };
    }

    cJXAutoRefCount<cHBMessageServer> mMessages{new cHBMessageServer};
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cPromptLayouts> mLayouts{new cPromptLayouts};
    cIHBWin* mMain = nullptr;
    std::deque<tAnswer> mAnswers;
    std::vector<uint32> mShownWindows;
};
