#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBWin;
class cJXString;
struct cHBPersistResourceKey;

// How the game's windows and tools deal with the player safely: whether a
// popup may appear now, discarding queued input, modal waits, windows from
// layout resources and the popup list menu.

// False while a mouse button is held, a modal window runs, there is no
// city or the city's user interface is locked.
bool VQMGetPopupModalDialogsSafe();
// The application's switch; false, or no effect, without an application.
bool VQMGetPopupModalDialogsEnabled();
void VQMSetPopupModalDialogsEnabled(bool enabled);

// Discards all queued mouse and key input; nothing without a window manager.
void VQMFlushInputMessageQueue();

// Waits modally for value milliseconds (ending on the first repaint after
// that) or for value repaints; 1 repaint ends at once, and so does 0.
void VQMGameDelay(uint32 value, bool milliseconds);

// Ends the window's modal run with the result, through its window manager.
bool VQMEndModalRun(cIHBWin* window, uint64 result);
// Runs the dialog modally where the player last left it and keeps where it
// was when the run ends; the run's result, 0 without a window manager.
uint64 VQMDoModalAtSavedLocation(cIHBWin* dialog);

// Layout resources of type 0 and group 0x96A006B0 built under the parent by
// the UI script service. The first form gives the window with one reference
// for the caller (null without the service or the layout); the others answer
// whether the window was built and gave the interface through out.
cIHBWin* VQMCreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id);
bool VQMCreateWindowFromScript(uint32 instance, cIHBWin* parent, uint32 id, uint32 iid, void** out);
// Whether the game's data holds the layout of that instance.
bool VQMLayoutExists(uint32 instance);
bool VQMCreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                               void** out);

// A modal list of the items at x, y within parent (the main window when
// null). The chosen row, or -1 when the player dismissed the list or none
// could be shown; chosen, when given, receives the row's text or is emptied.
int VQMDoPopupStringListMenu(cIHBWin* parent, int x, int y, const std::vector<cJXString>& items,
                             cJXString* chosen, uint32 id);
