#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The window of an ID anywhere below a parent; null when there is no parent
// or no such window.
inline cIHBWin* VQMChildWindow(cIHBWin* parent, uint32 id)
{
    return parent ? parent->GetChildWindowFromIDRecursive(id) : nullptr;
}

// The same window through one of its interfaces; null when it lacks it.
template <class tInterface> cJXAutoRefCount<tInterface> VQMChildWindowAs(cIHBWin* parent, uint32 id)
{
    cJXAutoRefCount<tInterface> found;
    if (cIHBWin* window = VQMChildWindow(parent, id))
        window->QueryInterface(tInterface::kIID, found.AsPPVoidParam());
    return found;
}

// A window made apart from the parent (by `new` or a maker) belongs to the
// process-wide window manager, which may not be the parent's: it joins the
// parent's manager before it is added as a child.
inline void VQMJoinParentsManager(cIHBWin& parent, cIHBWin& window)
{
    cIHBWinMgr* manager = parent.GetWindowManager();
    if (!manager || manager->IsWindowValid(&window))
        return;
    window.SetWindowManager(manager);
    manager->AddWindowToValidList(&window);
}
