#pragma once

class cIHBLuaScriptServer;

// Pausing and resuming a script from the debugger windows.
namespace nHBLuaScriptPausing
{
// The script's pause count; 0 for an unknown script.
int PauseCount(cIHBLuaScriptServer& service, int id);
// Resumes until the count reaches 0, at most as many times as the count
// read: a resume that does not lower the count stops it, so a service that
// never lowers it cannot hold the game in this loop.
void ResumeFully(cIHBLuaScriptServer& service, int id, int count);
// Pauses a running script and resumes a paused one fully.
void TogglePause(cIHBLuaScriptServer& service, int id);
} // namespace nHBLuaScriptPausing
