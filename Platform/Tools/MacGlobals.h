#pragma once

// The process-wide system lock: the main loop skips its idle work while it
// is held (the application in the background, an alert on screen). Main
// thread only.
namespace MacGlobals
{
void LockSystem();
void UnlockSystem();
bool IsSystemLocked();
} // namespace MacGlobals
