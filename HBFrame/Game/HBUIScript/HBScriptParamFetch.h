#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIHBWin;
struct cHBPersistResourceKey;

// Readers of the window parameters in which the layout reader left resource
// keys, fonts and images for the layout writer. Each answers false and
// leaves its outputs alone when there is nothing usable to write.

// The font every basic control starts with: not worth writing.
constexpr int32 kDefaultControlFontID = 0x68963C4C;

// A resource key stored as its 12 bytes (type, group, instance).
bool GetResourceKeyParam(cIHBWin* window, uint32 parameter, cHBPersistResourceKey& key);
// The font of slot n as the text to write: its mapped name, else a font ID
// in signed decimal, else the stored font name.
bool GetHBWinFont(cIHBWin* window, cIHBString& text, uint32 slot);
// A font ID a control reports itself: its mapped name, else "0x%08x"; the
// default font without a mapping gives false.
bool GetHBWinFont(int32 fontID, cIHBString& text);
// Group and instance from an array parameter holding at least two 32-bit
// numbers.
bool GetGroupInstanceParam(cIHBWin* window, uint32 parameter, uint32& group, uint32& instance);
// True only when the parameter holds a bool that is true.
bool GetBoolParam(cIHBWin* window, uint32 parameter);
// The group and instance of image slot n.
bool GetHBWinImage(cIHBWin* window, uint32& group, uint32& instance, uint32 slot);
