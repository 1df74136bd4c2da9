/*
 * Runs the scripts' window commands: DoMessage matches a call's type against kCommands and calls
 * the handler of that row with the call's input and output parameter sets. Most handlers look up a
 * window by ID below the main window, act on it directly or through the window manager, and report
 * through the status parameter. Init fetches the manager, main window and canvas that the handlers
 * share, and Shutdown releases them; without a main window, lookups give null. Looked-up windows
 * are plain lent pointers, and no handler stores one beyond its own call.
 */
#include "VQMLib/Commands/cHBWinCommandSystemSupport.h"

#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinListBox.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Commands/cHBWinInputRelay.h"
#include "VQMLib/Windows/VQMGameWindows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kAnyParameter = cIHBCommandParameterSet::kAnyParameterID;
// How long a wait for a window sleeps between looks.
constexpr uint32 kWindowWaitMilliseconds = 100;

// Whether the window and every window above it up to the main window carry
// the flag: a shown child of a hidden panel is not seen, and a button of a
// disabled panel takes no click.
bool FlagUpToTheTop(cIHBWin* window, cIHBWin::tWinFlag flag)
{
    // Without this test a null window would skip the loop and come out as true.
    if (!window)
        return false;
    for (; window; window = window->GetParentWin())
        if (!window->GetFlag(flag))
            return false;
    return true;
}

// Declared ahead because it and ListShownBelow call each other to walk down the tree.
bool ListShownChild(cIHBWin*, uint32, void* child, void* shown);

// The shown windows below the window, through shown windows only, each
// before its own children.
void ListShownBelow(cIHBWin& window, std::vector<cIHBWin*>& shown)
{
    // The vector travels as an untyped pointer, so ListShownChild must cast it back to exactly
    // this type.
    window.EnumChildren(cIHBWin::kIID, ListShownChild, &shown);
}

bool ListShownChild(cIHBWin*, uint32, void* child, void* shown)
{
    // This cast relies on ListShownBelow asking for cIHBWin::kIID; enumerating another interface
    // would make it invalid.
    cIHBWin& window = *static_cast<cIHBWin*>(child);
    // A hidden window is left out together with everything below it. Adding the window before
    // descending puts parents first: a shown panel A holding B, followed by its sibling C, gives
    // A, B, C.
    if (window.IsVisible())
    {
        auto& list = *static_cast<std::vector<cIHBWin*>*>(shown);
        list.push_back(&window);
        ListShownBelow(window, list);
    }
    return true;
}

// The list holds no references, so use it before anything can destroy one of the windows.
std::vector<cIHBWin*> ShownBelow(cIHBWin& window)
{
    std::vector<cIHBWin*> shown;
    ListShownBelow(window, shown);
    return shown;
}

// "0x1A2B3C4D 0x..." of the windows' IDs, in their order.
cJXString IDsOf(const std::vector<cIHBWin*>& windows)
{
    std::string text;
    for (cIHBWin* window : windows)
    {
        char id[16];
        // The longest piece is a space, "0x", eight digits and the terminator, 12 bytes, which
        // fits the 16 of the buffer. Only the first ID goes without the leading space.
        std::snprintf(id, sizeof id, "%s0x%08X", text.empty() ? "" : " ", unsigned(window->GetID()));
        text += id;
    }
    return cJXString(text.c_str());
}

// Tests for an interface and fetches it in one condition. The result is the window itself, not the
// interface; the reference to the interface stays in out, which releases it when the caller's
// variable goes. A null window gives null, so callers can pass a lookup's result straight in.
template <class I> cIHBWin* LentAs(cIHBWin* window, cJXAutoRefCount<I>& out)
{
    return window && window->QueryInterface(I::kIID, out.AsPPVoidParam()) ? window : nullptr;
}
} // namespace

// Ties each command's ID and name to its handler. The constructor registers the ID and name and
// DoMessage searches by ID, so a new command needs just a row here besides its handler. The first
// row with a matching ID wins, so IDs must stay distinct.
const cHBWinCommandSystemSupport::cCommand cHBWinCommandSystemSupport::kCommands[] = {
    {0x0BA11EF8, "HBWinMoveCursorToPosition", &cHBWinCommandSystemSupport::MoveCursorToPositionCommand},
    {0x4BA12CE5, "HBWinMoveCursorToWindow", &cHBWinCommandSystemSupport::MoveCursorToWindowCommand},
    {0xABA12CE8, "HBWinIsWindowPresent", &cHBWinCommandSystemSupport::IsWindowPresentCommand},
    {0x4BA6C540, "HBWinWaitForWindow", &cHBWinCommandSystemSupport::WaitForWindowCommand},
    {0xABB17C0E, "HBWinCreateWindow", &cHBWinCommandSystemSupport::CreateWindowCommand},
    {0x4BB151B8, "HBWinMoveWindow", &cHBWinCommandSystemSupport::MoveWindowCommand},
    {0xABB151C8, "HBWinShowWindow", &cHBWinCommandSystemSupport::ShowWindowCommand},
    {0xEBB151D7, "HBWinDestroyWindow", &cHBWinCommandSystemSupport::DestroyWindowCommand},
    {0x4BA12CEE, "HBWinEnableUserInput", &cHBWinCommandSystemSupport::EnableUserInputCommand},
    {0x8BA12CF2, "HBWinGenerateInputEvent", &cHBWinCommandSystemSupport::GenerateInputEventCommand},
    {0xCBA12CFA, "HBWinClickButton", &cHBWinCommandSystemSupport::ClickButtonCommand},
    {0xEBA12CFD, "HBWinSetWindowText", &cHBWinCommandSystemSupport::SetWindowTextCommand},
    {0x2BA12DA6, "HBWinSelectListboxItem", &cHBWinCommandSystemSupport::SelectListboxItemCommand},
    {0x8BA12D0F, "HBWinMessageBox", &cHBWinCommandSystemSupport::MessageBoxCommand},
    {0x4BA12D40, "HBWinGetWindowState", &cHBWinCommandSystemSupport::GetWindowStateCommand},
    {0x6BA12D44, "HBWinCountShownWindows", &cHBWinCommandSystemSupport::CountShownWindowsCommand},
    {0x6BA12D46, "HBWinListShownWindows", &cHBWinCommandSystemSupport::ListShownWindowsCommand},
};

cHBWinCommandSystemSupport::cHBWinCommandSystemSupport()
{
    for (const cCommand& command : kCommands)
        AddCommand(command.mID, command.mName);
}

cHBWinCommandSystemSupport::~cHBWinCommandSystemSupport() = default;

bool cHBWinCommandSystemSupport::Init()
{
    if (mbInitialized)
        return true;
    cJXSysServPtr<cIHBWinMgr, cIHBWinMgr::kIID, cIHBWinMgr::kServiceID> manager;
    cJXSysServPtr<cIHBCanvas, cIHBCanvas::kIID, cIHBCanvas::kServiceID> canvas;
    mpWinMgr = manager;
    // With no window manager both pointers stay null and Init still succeeds; commands that need a
    // window then report failure one by one.
    mpMainWindow = mpWinMgr ? mpWinMgr->GetMainWindow() : nullptr;
    mpCanvas = canvas;
    if (!mpInputTarget)
        mpInputTarget = new cHBWinInputRelay(cHBWinInputRelay::FindInputServer(mpCanvas));
    // Comes after the pointers are set, because the handlers rely on them.
    StartCommands();
    mbInitialized = true;
    return true;
}

bool cHBWinCommandSystemSupport::Shutdown()
{
    if (!mbInitialized)
        return true;
    // From here on FindWindow gives null, so a handler reports failure rather than touching a
    // released window.
    mpMainWindow = nullptr;
    mpWinMgr = nullptr;
    mpCanvas = nullptr;
    StopCommands();
    mbInitialized = false;
    return true;
}

void cHBWinCommandSystemSupport::SetInputTarget(cIHBMessageTarget2* target)
{
    mpInputTarget = target;
}

bool cHBWinCommandSystemSupport::DoMessage(cIHBMessage2* message)
{
    cIHBCommandParameterSet* in = nullptr;
    cIHBCommandParameterSet* out = nullptr;
    if (!GetCommandCall(message, in, out))
        return false;
    // Held across the command: a modal window or a wait may outlast the call.
    cJXAutoRefCount<cHBWinCommandSystemSupport> self(this);
    for (const cCommand& command : kCommands)
    {
        // For example, a message of type 0x4BB151B8 stops at the "HBWinMoveWindow" row and runs
        // MoveWindowCommand.
        if (command.mID != message->GetType())
            continue;
        (this->*command.mHandler)(*in, *out);
        // True means only that the command was recognised; whether it worked is told by the status
        // in the output parameters.
        return true;
    }
    return false;
}

cIHBWin* cHBWinCommandSystemSupport::FindAncestor(tParameters& in, uint32 parameter) const
{
    cIHBWin* ancestor = mpMainWindow;
    const uint32 ancestorID = in[parameter].GetValUint32();
    // The caller chooses which parameter names the ancestor: FindWindow passes 1, the commands
    // about shown windows pass 0.
    if (ancestor && ancestorID != 0)
        ancestor = ancestor->GetChildWindowFromIDRecursive(ancestorID);
    return ancestor;
}

cIHBWin* cHBWinCommandSystemSupport::FindWindow(tParameters& in) const
{
    // Narrows the search in two steps: with 0x10 in parameter 0 and 0x20 in parameter 1, it finds
    // 0x20 below the main window and then 0x10 below that. This tells apart windows that share an
    // ID in different panels. Nothing is cached, so repeated calls notice windows that have come
    // or gone.
    cIHBWin* ancestor = FindAncestor(in, 1);
    return ancestor ? ancestor->GetChildWindowFromIDRecursive(in[0].GetValUint32()) : nullptr;
}

bool cHBWinCommandSystemSupport::CanKeepWaiting() const
{
    // Without a main window nothing can appear, and a quitting game never
    // shows another window.
    const cIHBFrameWork* framework = JXGetFramework();
    // A missing framework counts as not quitting, so it alone does not end a wait.
    return mpMainWindow && !(framework && framework->IsQuitting());
}

void cHBWinCommandSystemSupport::MoveCursorToPositionCommand(tParameters& in, tParameters& out)
{
    MoveCursorToPosition(in[0].GetValSint32(), in[1].GetValSint32(), in[2].GetValFloat32(),
                         in[3].GetValBool(), out);
}

void cHBWinCommandSystemSupport::MoveCursorToWindowCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    if (!window)
        return out.SetStatusParameterValue(kStatusFailed);
    // Takes the middle in the window's own coordinates, then converts it in place to the screen
    // coordinates the cursor uses. An 80 by 30 window with its corner at 100, 200 gives 40, 15 and
    // then 140, 215.
    const cJXRect area = window->GetArea();
    int32 x = area.Width() / 2;
    int32 y = area.Height() / 2;
    window->WindowToScreenCoordinates(x, y);
    MoveCursorToPosition(x, y, in[2].GetValFloat32(), in[3].GetValBool(), out);
    // A cursor that could not be moved stays a failure.
    cIHBVariant* status = out.GetParameter(cIHBCommandParameterSet::kStatusParameterID);
    if (!status || status->GetValSint32() != kStatusFailed)
        out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::IsWindowPresentCommand(tParameters& in, tParameters& out)
{
    out.SetStatusParameterValue(FindWindow(in) ? kStatusDone : kStatusFailed);
}

void cHBWinCommandSystemSupport::WaitForWindowCommand(tParameters& in, tParameters& out)
{
    // Without the wait flag this looks once and reports "not yet" for a missing window, so that
    // the script can ask again. A window that is found leaves the status as it was.
    if (!in[2].GetValBool())
    {
        if (!FindWindow(in))
            out.SetStatusParameterValue(kStatusNotYet);
        return;
    }
    while (!FindWindow(in))
    {
        // Asked again after each failed look, so a game that starts to quit during the wait ends
        // the loop.
        if (!CanKeepWaiting())
            return out.SetStatusParameterValue(kStatusFailed);
        VQMGameDelay(kWindowWaitMilliseconds, true);
    }
}

void cHBWinCommandSystemSupport::CreateWindowCommand(tParameters& in, tParameters& out)
{
    const uint32 parentID = in[1].GetValUint32();
    // Only the parent is looked up, since parameter 0 is here the ID that goes to the creation
    // call.
    cIHBWin* parent = mpMainWindow;
    if (parent && parentID != 0)
        parent = parent->GetChildWindowFromIDRecursive(parentID);
    cJXAutoRefCount<cIHBWin> window;
    // The order matters: without a parent the layout is not run at all, and a creation that
    // reports success but delivers no window still counts as failed.
    if (!parent ||
        !VQMCreateWindowFromScript(in[2].GetValUint32(), parent, in[0].GetValUint32(), cIHBWin::kIID,
                                   window.AsPPVoidParam()) ||
        !window)
        return out.SetStatusParameterValue(kStatusFailed);
    uint32 result = 0;
    // Only a modal window yields a result; otherwise output 0 stays 0.
    if (in.CompareParameterString(kAnyParameter, "Modal", false) && mpWinMgr)
    {
        result = uint32(mpWinMgr->DoModalWin(window));
        // The result is already taken, so the window can go. "NoDestroy" leaves it standing for
        // later commands.
        if (!in.CompareParameterString(kAnyParameter, "NoDestroy", false))
            mpWinMgr->DestroyWindow(window);
    }
    out.SetParameter(0, cJXVariant(result));
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::MoveWindowCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    if (!window)
        return out.SetStatusParameterValue(kStatusFailed);
    window->HBWinMoveTo(in[2].GetValSint32(), in[3].GetValSint32());
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::ShowWindowCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    if (!window)
        return out.SetStatusParameterValue(kStatusFailed);
    if (in[2].GetValBool())
        window->ShowWindow();
    else
        window->HideWindow();
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::DestroyWindowCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    if (!window || !mpWinMgr)
        return out.SetStatusParameterValue(kStatusFailed);
    mpWinMgr->DestroyWindow(window);
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::ClickButtonCommand(tParameters& in, tParameters& out)
{
    cJXAutoRefCount<cIHBWinBtn> button;
    // A window with the right ID that is not a button ends up null here, so it fails just as a
    // missing one does.
    cIHBWin* window = LentAs(FindWindow(in), button);
    if (!window || !mpWinMgr)
        return out.SetStatusParameterValue(kStatusFailed);
    // Stays in the window's own coordinates because the messages go straight to the window, not
    // through the screen: an 80 by 24 button is clicked at 40, 12.
    const cJXRect area = window->GetArea();
    const int32 x = area.Width() / 2;
    const int32 y = area.Height() / 2;
    // The press must be posted before the release to form a click. Both go through the window
    // manager, not mpInputTarget, so this works without the script having taken over user input.
    // Success means the messages were posted, not that the button has reacted.
    mpWinMgr->PostMessageToTarget(window, cHBMessage::Mouse(cHBMessage::MouseDownL, x, y, 0));
    mpWinMgr->PostMessageToTarget(window, cHBMessage::Mouse(cHBMessage::MouseUpL, x, y, 0));
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::SetWindowTextCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    if (!window)
        return out.SetStatusParameterValue(kStatusFailed);
    window->SetCaption(ParameterText(in, 2));
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::SelectListboxItemCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    const int32 index = in[2].GetValSint32();
    cJXAutoRefCount<cIHBWinListBox> list;
    cJXAutoRefCount<cIHBWinGrid> grid;
    // The list box is tried first, so a window offering both interfaces is treated as a list. A
    // list uses only parameter 2; a grid also takes parameter 3, passed as the first argument.
    // LentAs covers a missing window, which ends in the failure branch.
    if (LentAs(window, list))
        list->SetSelection(index, true);
    else if (LentAs(window, grid))
        grid->SetSelection(in[3].GetValSint32(), index);
    else
        return out.SetStatusParameterValue(kStatusFailed);
    out.SetStatusParameterValue(kStatusDone);
}

void cHBWinCommandSystemSupport::MessageBoxCommand(tParameters& in, tParameters&)
{
    // Sets no status, whether or not a box was shown.
    if (mpWinMgr)
        mpWinMgr->HBMsgBox(ParameterText(in, 0), ParameterText(in, 1), in[2].GetValUint32(),
                           in[3].GetValBool(), 0);
}

// Outputs 0 to 2: whether the window exists, is shown and is enabled, each
// 1 or 0; 3 to 6 its left, top, right and bottom on the screen; 7 whether it
// is a button toggled on. Status 2 when it does not exist.
void cHBWinCommandSystemSupport::GetWindowStateCommand(tParameters& in, tParameters& out)
{
    cIHBWin* window = FindWindow(in);
    out.SetParameter(0, cJXVariant(uint32(window ? 1 : 0)));
    // A missing window reads as 0 here, because FlagUpToTheTop answers false for null.
    out.SetParameter(1, cJXVariant(uint32(FlagUpToTheTop(window, cIHBWin::Visible) ? 1 : 0)));
    out.SetParameter(2, cJXVariant(uint32(FlagUpToTheTop(window, cIHBWin::Enabled) ? 1 : 0)));
    int32 left = 0, top = 0, right = 0, bottom = 0;
    if (window)
    {
        // Width and height are the far corner in the window's own coordinates, so converting both
        // corners gives the screen rectangle. An 80 by 30 window at 100, 200 reports 100, 200,
        // 180, 230.
        right = window->GetW();
        bottom = window->GetH();
        window->WindowToScreenCoordinates(left, top);
        window->WindowToScreenCoordinates(right, bottom);
    }
    // Written even for a missing window, as zeros, so a script should check output 0 or the status
    // before using them.
    out.SetParameter(3, cJXVariant(left));
    out.SetParameter(4, cJXVariant(top));
    out.SetParameter(5, cJXVariant(right));
    out.SetParameter(6, cJXVariant(bottom));
    cJXAutoRefCount<cIHBWinBtn> button;
    const bool on =
        window && window->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam()) && button->IsOn();
    out.SetParameter(7, cJXVariant(uint32(on ? 1 : 0)));
    if (!window)
        out.SetStatusParameterValue(kStatusFailed);
}

// Output 0: the windows shown below the window of parameter 0 (0 for the
// main window); status 2 when it does not exist.
void cHBWinCommandSystemSupport::CountShownWindowsCommand(tParameters& in, tParameters& out)
{
    cIHBWin* ancestor = FindAncestor(in, 0);
    // The ancestor itself is not counted, and its own visibility is not checked: a hidden panel
    // still reports children that carry the visible flag.
    out.SetParameter(0, cJXVariant(ancestor ? uint32(ShownBelow(*ancestor).size()) : uint32(0)));
    if (!ancestor)
        out.SetStatusParameterValue(kStatusFailed);
}

// Output 0: the IDs of the windows shown below the window of parameter 0 (0
// for the main window), each before its children, as one text; status 2
// when it does not exist.
void cHBWinCommandSystemSupport::ListShownWindowsCommand(tParameters& in, tParameters& out)
{
    cIHBWin* ancestor = FindAncestor(in, 0);
    // An empty text can mean a window with nothing shown below it or no such window; the failed
    // status tells the two apart.
    out.SetParameter(0, cJXVariant(ancestor ? IDsOf(ShownBelow(*ancestor)) : cJXString()));
    if (!ancestor)
        out.SetStatusParameterValue(kStatusFailed);
}
