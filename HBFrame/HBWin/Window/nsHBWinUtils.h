#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIHBWin;

// Free functions that find a window by ID anywhere below a root window and
// act on it. Those answering bool answer false when no such window exists.
namespace nsHBWinUtils
{
bool FindSiblingAs(cIHBWin* window, uint32 id, uint32 iid, void** out);
bool SetWindowVisible(cIHBWin* root, uint32 id, bool visible, bool invalidate);
bool GetWindowVisible(cIHBWin* root, uint32 id);
bool SetWindowEnabled(cIHBWin* root, uint32 id, bool enabled);
bool SetWindowCaption(cIHBWin* root, uint32 id, const cIHBString& text);
bool SetWindowNotificationTarget(cIHBWin* root, uint32 id, cIHBWin* target);
// Every descendant, not the root itself.
bool SetWindowNotificationTargetRecursive(cIHBWin* root, cIHBWin* target);
bool SetWindowNotificationTargetRecursive(cIHBWin* root, uint32 id, cIHBWin* target);
bool SetButtonToggleState(cIHBWin* root, uint32 id, bool on);
bool GetButtonToggleState(cIHBWin* root, uint32 id);
// Switches on the button `selected` and off the others of the range.
void ExcludeButtonByRange(cIHBWin* root, uint32 first, uint32 count, uint32 selected);
bool SetEditText(cIHBWin* root, uint32 id, const cIHBString& text);
bool SetSpinnerValue(cIHBWin* root, uint32 id, int value);
} // namespace nsHBWinUtils
