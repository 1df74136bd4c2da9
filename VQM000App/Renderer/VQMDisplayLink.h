#pragma once

// The display module comes with the graphics system; until it is linked in,
// these are null: the automatic video configuration keeps the stored screen
// size and a size from the command line is not checked against the display.
namespace MacDisplay
{
bool GetNthNativeResolution(int n, int& width, int& height) __attribute__((weak));
void GetCurrentMode(int& width, int& height, int& depth) __attribute__((weak));
} // namespace MacDisplay
