/*
 * Pushes a numbered cursor on construction and pops it on destruction, remembering whether the
 * push succeeded so that a refused one pops nothing.
 */
#include "HBFrame/Jaxell/System/cJXAutoCursor.h"

#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"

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
    // Looked up anew, so a manager gone since the push is simply skipped.
    if (cIHBCursorManager* cursors = WindowCursors())
        cursors->PopAutoCursor();
}
