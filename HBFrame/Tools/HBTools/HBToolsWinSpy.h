#pragma once

// Registers the window spy's hot key with the window manager, which keeps it
// for the rest of the run.
void HBToolsInstallWinSpyHotKey();
