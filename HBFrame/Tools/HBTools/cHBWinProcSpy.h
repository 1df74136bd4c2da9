#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "HBFrame/Tools/HBTools/cIHBWinProcSpy.h"

#include <vector>

class cIHBWinBtn;
class cIHBWinText;
class cIHBWinTreeView;

// The spy window's behaviour: a live tree of every window under the main
// window, lines naming the windows under the mouse, with the focus and with
// the capture, and from the tree a message log or a properties sheet of any
// window. It never changes the windows it shows.
class cHBWinProcSpy : public cJXCountedInterface<cIHBWinProc>, public cIHBWinProcSpy
{
public:
    static constexpr uint32 kSpyWindowID = 0x89668381;
    static constexpr uint32 kFindButtonID = 0x6B3BE3E1;
    // Posted to itself at each paint: the spy stays above later windows.
    static constexpr uint32 kMsgBringToFront = 0x4BFD62AB;

    // One window of the tree, in depth-first order.
    struct cWinNode
    {
        int32 parent; // the parent's place in the node list; -1 for the top window
        cIHBWin* window;
        int treeNode;
    };

    explicit cHBWinProcSpy(bool openedDuringModal);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64 param3) override;
    void JumpToWindow(cIHBWin* window) override;

    const std::vector<cWinNode>& GetNodes() const { return mNodes; }

protected:
    ~cHBWinProcSpy() override = default;

private:
    void OnInit(cIHBWin* window);
    void CreateChildren();
    void OnLayout(const cJXRect* userArea, const cJXRect* windowArea);
    void Layout();
    void OnPaint();
    void OnDetach();
    bool OnCommand(uint64 code, uint64 id);
    void OpenViewer(uint32 notice);
    void DoFind();

    // The windows to show, depth first, with their parents' places.
    std::vector<cWinNode> WalkTree();
    void WalkChildren(cIHBWin* window, int32 parent, std::vector<cWinNode>& nodes);
    bool TreeChanged(const std::vector<cWinNode>& walked) const;
    void RebuildTree(std::vector<cWinNode> walked);
    void UpdateStatusTexts();

    cIHBWin* mpWindow = nullptr;
    std::vector<cWinNode> mNodes;
    cJXAutoRefCount<cIHBWinTreeView> mpTree;
    cJXAutoRefCount<cIHBWinText> mpMouseText;
    cJXAutoRefCount<cIHBWinText> mpKeyboardText;
    cJXAutoRefCount<cIHBWinText> mpCaptureText;
    cJXAutoRefCount<cIHBWinBtn> mpFindButton;
    bool mbOpenedDuringModal;
    bool mbLayoutReady = false;
    cJXRect mUserArea;
    cJXRect mWindowArea;
};
