/*
 * Each helper looks a window up by ID and reads or changes one property of it, keeping no state
 * between calls. Plain window properties go through FindWindow, while the button, edit and spinner
 * helpers go through FindWindowAs, whose reference is dropped when the helper returns. A null root
 * counts as a window that was not found.
 */
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

namespace
{
cIHBWin* FindWindow(cIHBWin* root, uint32 id)
{
    return root ? root->GetChildWindowFromIDRecursive(id) : nullptr;
}

// The descendant with the ID as the interface, with a reference of its own.
template <class T> cJXAutoRefCount<T> FindWindowAs(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<T> found;
    // A null root leaves the holder empty, which callers read as not found. The interface ID comes
    // from T, so the pointer stored matches the holder's type.
    if (root)
        root->GetChildAsRecursive(id, T::kIID, found.AsPPVoidParam());
    return found;
}

// Retargets one child, then calls back into SetWindowNotificationTargetRecursive for that child's
// own children, which carries the target down the whole tree. The cast from void* holds because
// the enumeration asks for cIHBWin::kIID.
bool SetTargetOfChild(cIHBWin*, uint32, void* child, void* target)
{
    auto* window = static_cast<cIHBWin*>(child);
    window->SetNotificationTarget(static_cast<cIHBWin*>(target));
    nsHBWinUtils::SetWindowNotificationTargetRecursive(window, static_cast<cIHBWin*>(target));
    return true;
}
} // namespace

namespace nsHBWinUtils
{
bool FindSiblingAs(cIHBWin* window, uint32 id, uint32 iid, void** out)
{
    // Without a window or a parent the answer is false and `out` is not written.
    cIHBWin* parent = window ? window->GetParentWin() : nullptr;
    return parent && parent->GetChildAs(id, iid, out);
}

bool SetWindowVisible(cIHBWin* root, uint32 id, bool visible, bool invalidate)
{
    cIHBWin* window = FindWindow(root, id);
    if (!window)
        return false;
    // Repainting is asked for only on a real change; a window already in the wanted state still
    // answers true.
    if (window->GetFlag(cIHBWin::Visible) != visible)
    {
        window->SetFlag(cIHBWin::Visible, visible);
        if (invalidate)
            window->InvalidateSelfAndParents();
    }
    return true;
}

// False means either hidden or not found. Only the window's own flag is read, so a visible window
// inside a hidden parent still answers true.
bool GetWindowVisible(cIHBWin* root, uint32 id)
{
    cIHBWin* window = FindWindow(root, id);
    return window && window->GetFlag(cIHBWin::Visible);
}

bool SetWindowEnabled(cIHBWin* root, uint32 id, bool enabled)
{
    cIHBWin* window = FindWindow(root, id);
    if (window)
        window->SetFlag(cIHBWin::Enabled, enabled);
    return window != nullptr;
}

bool SetWindowCaption(cIHBWin* root, uint32 id, const cIHBString& text)
{
    cIHBWin* window = FindWindow(root, id);
    if (window)
        window->SetCaption(text);
    return window != nullptr;
}

bool SetWindowNotificationTarget(cIHBWin* root, uint32 id, cIHBWin* target)
{
    cIHBWin* window = FindWindow(root, id);
    if (window)
        window->SetNotificationTarget(target);
    return window != nullptr;
}

bool SetWindowNotificationTargetRecursive(cIHBWin* root, cIHBWin* target)
{
    if (root)
        root->EnumChildren(cIHBWin::kIID, SetTargetOfChild, target);
    return root != nullptr;
}

// The window with the ID keeps its own target; only its descendants change.
bool SetWindowNotificationTargetRecursive(cIHBWin* root, uint32 id, cIHBWin* target)
{
    cIHBWin* window = FindWindow(root, id);
    return window && SetWindowNotificationTargetRecursive(window, target);
}

bool SetButtonToggleState(cIHBWin* root, uint32 id, bool on)
{
    cJXAutoRefCount<cIHBWinBtn> button = FindWindowAs<cIHBWinBtn>(root, id);
    if (!button)
        return false;
    if (on)
        button->ToggleOn();
    else
        button->ToggleOff();
    return true;
}

// False means either switched off or no such button.
bool GetButtonToggleState(cIHBWin* root, uint32 id)
{
    cJXAutoRefCount<cIHBWinBtn> button = FindWindowAs<cIHBWinBtn>(root, id);
    return button && button->IsOn();
}

void ExcludeButtonByRange(cIHBWin* root, uint32 first, uint32 count, uint32 selected)
{
    // The sum is taken in 64 bits because `first + count` in the loop would wrap in 32. First
    // 0xFFFFFFF0 with count 0x10 gives 0x100000000 and is refused; count 0x0F gives 0xFFFFFFFF and
    // runs up to ID 0xFFFFFFFE.
    if (uint64(first) + count > 0xFFFFFFFFull)
        return;
    // With first 100, count 3 and selected 101, button 101 goes on and 100 and 102 go off. IDs
    // without a button are passed over, and a selected ID outside the range switches every button
    // in it off.
    for (uint32 id = first; id < first + count; ++id)
        SetButtonToggleState(root, id, id == selected);
}

bool SetEditText(cIHBWin* root, uint32 id, const cIHBString& text)
{
    cJXAutoRefCount<cIHBWinTextEdit> edit = FindWindowAs<cIHBWinTextEdit>(root, id);
    if (edit)
        edit->SetText(text, false);
    return edit != nullptr;
}

bool SetSpinnerValue(cIHBWin* root, uint32 id, int value)
{
    cJXAutoRefCount<cIHBWinSpinner> spinner = FindWindowAs<cIHBWinSpinner>(root, id);
    if (spinner)
        spinner->SetValue(value);
    return spinner != nullptr;
}
} // namespace nsHBWinUtils
