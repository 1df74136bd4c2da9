#pragma once
#include "HBFrame/Jaxell/Types/JXWindowsTypes.h"

struct SDL_Window;
struct OpaqueContextRef;

// The display the game runs on: its modes, the main window, the OpenGL
// context and the presentation of frames. Main thread only.
namespace MacDisplay
{
constexpr int kNoUsableMode = -4960;
constexpr int kNotInitialized = -50;
constexpr int kNoDisplay = -4961;
// The smallest size the game offers as a mode of its own.
constexpr int kSmallestOfferedWidth = 640;
constexpr int kSmallestOfferedHeight = 480;

// Chooses the display and builds the mode lists: 0, kNoUsableMode when the
// display reports no modes, or kNoDisplay when SDL's video shows nothing.
int Initialize();
// Creates the main window for a mode: 0, or kNotInitialized.
int SetupDisplay(bool windowMode, int width, int height);
void ReleaseDisplay();
SDL_Window* GetMainWindow();
uint32 GetDisplayID();
bool IsWindowMode();
// A point in window pixels as a point in game pixels, wherever the frame is
// in the window now (a window resized by its manager, full screen with bars).
void WindowToGame(int32& x, int32& y);
// point carries x in its upper 16 bits and y in its lower 16 bits, in game
// pixels; the far edges count as inside.
bool PtInDisplay(uint32 point);
// The chosen display's own size.
void GetDisplaySize(int& width, int& height);
// The display's current mode; depth 0 when it cannot be told.
void GetCurrentMode(int& width, int& height, int& depth);
void SetMode(int width, int height, int depth);
int GetNumModes();
void GetNthMode(int n, int& width, int& height, int& depth);
// Adds a size the game wants to the modes, for a window or for full screen
// with bars: false when it is smaller than 640 x 480 or larger than the
// display.
bool OfferResolution(int width, int height);
// False when n lies outside the native list (at most 4 entries).
bool GetNthNativeResolution(int n, int& width, int& height);
// null when SDL cannot make the context; *flag is always set false.
OpaqueContextRef* CreateScreenContext(void* ignored, bool* flag);
void ReleaseContext(OpaqueContextRef*& context);
void SetCurrentContext(OpaqueContextRef* context);
void SwapContext(OpaqueContextRef* context);
// How many frames were shown so far; the main loop rests while it stays.
uint32 GetPresentedFrameCount();
// In megabytes.
void GetVideoMemoryInfo(uint32& total, uint32& available);
// The display's client rectangle (the window's size in window mode).
void GetClientRect(HWND window, tagRECT* rectangle);
} // namespace MacDisplay

// Records the largest window size (right - left by bottom - top).
void QRT_SetWindowBorderSizes(int left, int top, int right, int bottom);
// The largest window size recorded.
void QRT_GetWindowMaxSizes(int& width, int& height);
