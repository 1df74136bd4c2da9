#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct SDL_Window;

namespace MacTools
{
constexpr uint32 kMessageBoxTextSize = 512; // UTF-8 with the terminator

// No disc drive is ever found.
int FindCDROM(const char* name);
// Whole seconds plus the remaining milliseconds; 0 still yields.
void Sleep(unsigned int milliseconds);
// Drops the mouse, key and activation messages (SDL delivers those itself)
// and posts every other one as a private event.
int PostWindowsEvent(uint32 message, uint64 wparam, int64 lparam);
// Pushes an SDL user event: code = message, data1 = wparam, data2 = lparam.
// Any thread.
int PostPrivateEvent(uint32 message, uint64 wparam, int64 lparam);
// The private event type; 0 until the first post.
uint32 PrivateEventType();
// A simple box on the main thread (nothing elsewhere), with the error icon
// when error is set; the text is cut to 511 bytes on a character boundary.
// Without a display the text goes to the console.
void MessageBoxA(const char* text, bool error);
// The fixed-point digits of a value's magnitude rounded to digits places
// after the point, without point or sign, in a buffer that the next call
// overwrites. decimalPoint receives the point's position relative to the
// first digit (0 or below for values under 1), sign 1 for values below 0.
char* fcvt(double value, int digits, int* decimalPoint, int* sign);
} // namespace MacTools

// The English name of the user's first preferred language that the game
// has, else "English".
const char* QRT_GetActiveLanguage();
void CenterWindow(SDL_Window* window);
// There is no global menu bar here: nothing to show or hide.
void SetMenuBarVisible(bool visible);
