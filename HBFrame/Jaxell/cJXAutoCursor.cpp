/*
 * Shows a cursor for the lifetime of a scope: the constructor pushes it and the destructor
 * restores the previous one, but only if the push succeeded.
 */
#include "HBFrame/Jaxell/cJXAutoCursor.h"

#include "HBFrame/HBWin/cIHBWinMgr.h"
#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Jaxell/cIHBCursorManager.h"

namespace
{
cIHBCursorManager* WindowCursors()
{
    cIHBWinMgr* windows = JX::WM();
    return windows ? windows->GetCursorManager() : nullptr;
}
} // namespace

cJXAutoCursor::cJXAutoCursor(uint32 id)
{
    cIHBCursorManager* cursors = WindowCursors();
    mbPushed = cursors && cursors->PushAutoCursor(id);
}

cJXAutoCursor::~cJXAutoCursor()
{
    if (!mbPushed)
        return;
    // Looked up afresh, as the manager may be gone by now.
    if (cIHBCursorManager* cursors = WindowCursors())
        cursors->PopAutoCursor();
}
