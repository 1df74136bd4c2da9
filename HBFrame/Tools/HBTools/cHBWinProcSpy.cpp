/*
 * Runs the spy window as a message procedure: DoWinMsg receives the window's messages and hands
 * each to a private step. Set-up builds the tree, the three status lines and the button; after
 * that each first paint walks the windows again and compares the result with mNodes, the list that
 * ties tree rows to windows. Rebuilding, and jumping to a picked window, both rely on that list.
 * Tree notices open a viewer beside the spy, and the button runs a modal pick whose result is
 * selected in the tree. Detaching drops the controls, so later steps test their pointers before
 * use.
 */
#include "HBFrame/Tools/HBTools/cHBWinProcSpy.h"

#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TreeView/cHBWinTreeView.h"
#include "HBFrame/HBWin/TreeView/cIHBWinTreeView.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/HBWinSpyMake.h"
#include "HBFrame/Tools/HBTools/HBWinSpyText.h"
#include "HBFrame/Tools/HBTools/HBWinSpyViewer.h"
#include "HBFrame/Tools/HBTools/cHBWinProcShowProperties.h"
#include "HBFrame/Tools/HBTools/cHBWinProcSpyMessages.h"
#include "HBFrame/Tools/HBTools/cHBWinSpyFinder.h"

namespace
{
constexpr uint32 kTextOpaqueFlag = 4;
constexpr cJXRect kSpyArea{700, 100, 1024, 400};

bool CollectChild(cIHBWin*, uint32, void* child, void* data)
{
    static_cast<std::vector<cIHBWin*>*>(data)->push_back(static_cast<cIHBWin*>(child));
    return true;
}

// Collects the children into a list first, so that WalkChildren recurses over a finished copy and
// not from inside the enumeration callback.
std::vector<cIHBWin*> ChildrenOf(cIHBWin* window)
{
    std::vector<cIHBWin*> children;
    window->EnumChildren(cIHBWin::kIID, &CollectChild, &children);
    return children;
}

cJXAutoRefCount<cIHBWinText> MakeStatusText(cIHBWin* parent)
{
    cJXAutoRefCount<cIHBWinText> text = HBWinSpyMake<cIHBWinText>(cHBWinText::kCLSID);
    if (!text)
        return text;
    // The single space gives FitWindowToText something to measure. Layout later reads the
    // resulting height, and the real captions are set without fitting again.
    text->SetCaption(cJXString(" "));
    text->SetWinTextFlag(kTextOpaqueFlag, false);
    parent->ChildAdd(text->AsIHBWin());
    text->FitWindowToText(false, false);
    return text;
}

} // namespace

cHBWinProcSpy::cHBWinProcSpy(bool openedDuringModal) : mbOpenedDuringModal(openedDuringModal) {}

bool cHBWinProcSpy::QueryInterface(uint32 iid, void** out)
{
    return cJXCountedInterface<cIHBWinProc>::QueryInterface(iid, out);
}

// AddRef and Release both go to the counted base, so the object has one count whichever of its
// bases a caller holds.
uint32 cHBWinProcSpy::AddRef()
{
    return cJXCountedInterface<cIHBWinProc>::AddRef();
}

uint32 cHBWinProcSpy::Release()
{
    return cJXCountedInterface<cIHBWinProc>::Release();
}

bool cHBWinProcSpy::DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64)
{
    switch (type)
    {
    case cIHBWinProc::kInit:
        // A general window whose procedure refuses its set-up fails to start.
        OnInit(window);
        return true;
    case cIHBWinProc::kLayoutDone:
        OnLayout(reinterpret_cast<const cJXRect*>(param1), reinterpret_cast<const cJXRect*>(param2));
        return false;
    case cIHBWinProc::kPaintFirst:
        OnPaint();
        return false;
    case cIHBWinProc::kDetaching:
        OnDetach();
        return true;
    case kMsgBringToFront:
        if (mpWindow)
            mpWindow->PullToFront();
        return true;
    case cHBMessage::Command:
        return OnCommand(param1, param2);
    case cIHBWinTreeView::kTVNoticeActivated:
    case cIHBWinTreeView::kTVNoticeRightClick:
        OpenViewer(type);
        return true;
    default:
        return false;
    }
}

void cHBWinProcSpy::OnInit(cIHBWin* window)
{
    // Kept as a plain pointer without a reference; code that must keep the window alive, such as
    // DoFind, takes its own.
    mpWindow = window;
    cIHBWinMgr* windows = JX::WM();
    const bool modal = windows && windows->IsModal();
    window->SetCaption(cJXString(modal ? "HBSpy++ [interrupt]" : "HBSpy++"));
    HBWinSpyViewer::PaintFrameAndSize(window);
    CreateChildren();
    window->SetArea(kSpyArea);
    // Until this flag is set, OnLayout only stores the areas it is given. The explicit Layout
    // below then places all controls once, from the latest stored area.
    mbLayoutReady = true;
    Layout();
    window->PrivateBuffer(true);
}

void cHBWinProcSpy::CreateChildren()
{
    mpTree = HBWinSpyMake<cIHBWinTreeView>(cHBWinTreeView::kCLSID);
    if (mpTree)
    {
        mpWindow->ChildAdd(mpTree->AsIHBWin());
        // Makes the tree's activation and right-click notices arrive at the spy window, and so in
        // DoWinMsg, which opens the viewers.
        mpTree->AsIHBWin()->SetNotificationTarget(mpWindow);
        mpTree->SetLineProperties(int32(mpWindow->ConvertPackedRGBToNative(0)), 1);
    }
    mpMouseText = MakeStatusText(mpWindow);
    mpKeyboardText = MakeStatusText(mpWindow);
    mpCaptureText = MakeStatusText(mpWindow);
    mpFindButton = HBWinSpyMake<cIHBWinBtn>(cHBWinBtn::kCLSID);
    if (mpFindButton)
    {
        cIHBWin* button = mpFindButton->AsIHBWin();
        button->SetCaption(cJXString("Find"));
        button->SetID(kFindButtonID);
        mpWindow->ChildAdd(button);
        button->SetNotificationTarget(mpWindow);
        mpFindButton->FitSizeToContent();
    }
}

void cHBWinProcSpy::OnLayout(const cJXRect* userArea, const cJXRect* windowArea)
{
    // Either pointer may be null; the area stored earlier then stays in force.
    if (userArea)
        mUserArea = *userArea;
    if (windowArea)
        mWindowArea = *windowArea;
    if (mbLayoutReady)
        Layout();
}

// Stacks the button and the status lines at the bottom and gives the tree what is left above. With
// a user area from 0 to 300 and four rows of 20, below is 80, the tree takes 0 to 220 and the rows
// start at 220, 240, 260 and 280. A control that could not be made counts as height 0 and leaves
// no gap.
void cHBWinProcSpy::Layout()
{
    cIHBWin* rows[] = {
        mpFindButton ? mpFindButton->AsIHBWin() : nullptr,
        mpMouseText ? mpMouseText->AsIHBWin() : nullptr,
        mpKeyboardText ? mpKeyboardText->AsIHBWin() : nullptr,
        mpCaptureText ? mpCaptureText->AsIHBWin() : nullptr,
    };
    int32 below = 0;
    for (cIHBWin* row : rows)
        below += row ? row->GetH() : 0;
    int32 y = mUserArea.bottom - below;
    if (mpTree)
        mpTree->AsIHBWin()->SetArea(mUserArea.left, mUserArea.top, mUserArea.right, y);
    for (cIHBWin* row : rows)
        if (row)
        {
            const int32 height = row->GetH();
            row->SetArea(mUserArea.left, y, mUserArea.right, y + height);
            y += height;
        }
}

void cHBWinProcSpy::OnPaint()
{
    // The walk runs at every first paint, but the tree control is refilled only when the set,
    // order or nesting of windows differs.
    std::vector<cWinNode> walked = WalkTree();
    if (TreeChanged(walked))
        RebuildTree(std::move(walked));
    UpdateStatusTexts();
    // Posted and not called directly, so the change of window order happens when the message is
    // handled and not in the middle of this paint.
    if (cIHBWinMgr* windows = JX::WM(); windows && mpWindow)
        windows->PostMessageToTarget(mpWindow, kMsgBringToFront, 0, 0, 0);
}

std::vector<cHBWinProcSpy::cWinNode> cHBWinProcSpy::WalkTree()
{
    std::vector<cWinNode> nodes;
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    // If the main window is the spy itself, is marked, or does not exist, the list is empty and
    // the tree shows nothing.
    if (main && main != mpWindow && !HBWinSpyText::IsMarked(main))
    {
        nodes.push_back({-1, main, 0});
        WalkChildren(main, 0, nodes);
    }
    return nodes;
}

// Appends each child directly before its own descendants. For a main window with children A and B,
// where A has a child C, the order is main, A, C, B and the parent places are -1, 0, 1, 0.
void cHBWinProcSpy::WalkChildren(cIHBWin* window, int32 parent, std::vector<cWinNode>& nodes)
{
    for (cIHBWin* child : ChildrenOf(window))
    {
        // Skipping a window here also skips everything below it, because the recursion never
        // enters it.
        if (child == mpWindow || HBWinSpyText::IsMarked(child))
            continue;
        nodes.push_back({parent, child, 0});
        // The parent is passed on as an index, not as a pointer, because the list may move in
        // memory as it grows.
        WalkChildren(child, int32(nodes.size() - 1), nodes);
    }
}

// Compares windows and parent places only. The treeNode of a fresh walk is still 0, so comparing
// it would report a change each time; a changed caption alone does not count as one either.
bool cHBWinProcSpy::TreeChanged(const std::vector<cWinNode>& walked) const
{
    if (walked.size() != mNodes.size())
        return true;
    for (size_t i = 0; i < walked.size(); ++i)
        if (walked[i].window != mNodes[i].window || walked[i].parent != mNodes[i].parent)
            return true;
    return false;
}

void cHBWinProcSpy::RebuildTree(std::vector<cWinNode> walked)
{
    mNodes = std::move(walked);
    if (!mpTree)
        return;
    mpTree->RemoveAllNodes();
    for (cWinNode& node : mNodes)
    {
        // Depth-first order puts a parent before its children, so the parent's treeNode has
        // already been filled in by an earlier turn of this loop.
        const int parentNode =
            node.parent < 0 ? cIHBWinTreeView::kTVRootID : mNodes[size_t(node.parent)].treeNode;
        node.treeNode = mpTree->InsertNode(parentNode, cIHBWinTreeView::kTVInsertLast,
                                           HBWinSpyText::TreeRow(node.window), node.window);
    }
}

void cHBWinProcSpy::UpdateStatusTexts()
{
    cIHBWinMgr* windows = JX::WM();
    if (!windows)
        return;
    cIHBWin* main = windows->GetMainWindow();
    cIHBWin* underMouse = nullptr;
    int32 x = 0;
    int32 y = 0;
    if (main && windows->GetCursorScreenPosition(x, y))
        underMouse = main->GetChildWindowFromCursorPoint(x, y);
    // Falls back to the main window when the cursor position cannot be read or no child lies under
    // it.
    if (!underMouse)
        underMouse = main;
    if (mpMouseText)
        mpMouseText->SetCaption(HBWinSpyText::StatusLine("Mouse", underMouse));
    if (mpKeyboardText)
        mpKeyboardText->SetCaption(HBWinSpyText::StatusLine("Keyboard", windows->HBGetFocus()));
    if (mpCaptureText)
        mpCaptureText->SetCaption(HBWinSpyText::StatusLine("Capture", windows->HBGetCapture()));
}

void cHBWinProcSpy::OnDetach()
{
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* container = mpWindow ? mpWindow->GetParentWin() : nullptr;
    // Only a spy opened during a modal run ends one here, and only if its parent carries the Modal
    // flag. The message names that parent as the dialog to end.
    if (mbOpenedDuringModal && windows && container && container->GetFlag(cIHBWin::Modal))
        windows->HBWinMsgPost(cHBMessage::DlgEnd, uint64(reinterpret_cast<uintptr_t>(container)), 0);
    mpTree = nullptr;
    mpMouseText = nullptr;
    mpKeyboardText = nullptr;
    mpCaptureText = nullptr;
    mpFindButton = nullptr;
}

bool cHBWinProcSpy::OnCommand(uint64 code, uint64 id)
{
    // Both the notification code and the button's id must match; any other command is reported as
    // not handled.
    if (code != cHBMessage::kStandardNotification || id != kFindButtonID)
        return false;
    DoFind();
    return true;
}

void cHBWinProcSpy::OpenViewer(uint32 notice)
{
    if (!mpTree || !mpWindow)
        return;
    const int selected = mpTree->GetSelection();
    // The root and anything below its id stand for no window row, so there is nothing to inspect.
    if (selected <= cIHBWinTreeView::kTVRootID)
        return;
    auto* inspected = static_cast<cIHBWin*>(mpTree->GetNodeUserData(selected));
    cIHBWin* parent = mpWindow->GetParentWin();
    if (!inspected || !parent)
        return;
    cJXAutoRefCount<cIHBWinProc> procedure;
    if (notice == cIHBWinTreeView::kTVNoticeActivated)
        procedure = new cHBWinProcSpyMessages(inspected);
    else
        procedure = new cHBWinProcShowProperties(inspected, this);
    cJXAutoRefCount<cIHBWinGen> viewer = HBWinSpyMake<cIHBWinGen>(cIHBWinGen::kCLSID);
    if (!viewer)
        return;
    // The procedure is set before the window joins its parent, so it is in place for the window's
    // first messages. The viewer becomes a sibling of the spy, not its child.
    viewer->SetWinProc(procedure);
    parent->ChildAdd(viewer->AsIHBWin());
    viewer->AsIHBWin()->PullToFront();
}

void cHBWinProcSpy::DoFind()
{
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    if (!main || !mpWindow)
        return;
    // The modal run below handles other messages too, and one of them may close the spy; this
    // reference keeps the window object alive until the method ends.
    cJXAutoRefCount<cIHBWin> keep(mpWindow);
    // During another modal run the spy sits inside a container, so the container is hidden as a
    // whole to uncover the windows behind it.
    cIHBWin* shown = mbOpenedDuringModal && mpWindow->GetParentWin() ? mpWindow->GetParentWin() : mpWindow;
    cJXAutoRefCount<cHBWinSpyFinder> finder(new cHBWinSpyFinder);
    shown->HideWindow();
    main->ChildAdd(finder);
    windows->DoModalWin(finder);
    // Takes its own reference to the pick before the finder is removed. It is null if the mouse
    // never moved, which JumpToWindow ignores.
    cJXAutoRefCount<cIHBWin> picked(finder->GetCurrentWindow());
    main->ChildDelete(finder);
    shown->ShowWindow();
    JumpToWindow(picked);
}

void cHBWinProcSpy::JumpToWindow(cIHBWin* window)
{
    if (!mpTree || !window)
        return;
    // Searches the list of the last rebuild, so a window that is not in it leaves the selection as
    // it was.
    for (const cWinNode& node : mNodes)
        if (node.window == window)
        {
            mpTree->SetNodeVisible(node.treeNode);
            mpTree->AddSelection(node.treeNode, true);
            return;
        }
}
