#pragma once
#include "HBFrame/Jaxell/JXWindowsTypes.h"

struct SDL_Window;

// The display the game runs on: its modes, the main window and its size.
namespace MacDisplay
{
constexpr int kNoUsableMode = -4960;

// 0 on success, else an error code (kNoUsableMode when no mode fits).
int Initialize();
bool IsWindowMode();
// Factors from window pixels to game pixels.
void GetDisplayScale(float* x, float* y);
// point carries x in its upper 16 bits and y in its lower 16 bits.
bool PtInDisplay(uint32 point);
bool GetNthNativeResolution(int n, int& width, int& height);
// The display's current mode; depth 0 when it cannot be told.
void GetCurrentMode(int& width, int& height, int& depth);
// The display's client rectangle (the window's size in window mode).
void GetClientRect(HWND window, tagRECT* rectangle);
SDL_Window* GetMainWindow();
} // namespace MacDisplay

// Records the largest window size (right - left by bottom - top).
void QRT_SetWindowBorderSizes(int left, int top, int right, int bottom);
// The largest window size; 9999 wide when there is no limit.
void QRT_GetWindowMaxSizes(int& width, int& height);
