#pragma once

// Weak, so that a program without the platform's display module links: there
// these are null, the automatic video configuration keeps the stored screen
// size and a size from the command line is not checked against the display.
namespace MacDisplay
{
bool GetNthNativeResolution(int n, int& width, int& height) __attribute__((weak));
void GetCurrentMode(int& width, int& height, int& depth) __attribute__((weak));
void GetDisplaySize(int& width, int& height) __attribute__((weak));
} // namespace MacDisplay
