#pragma once

// Hands the foundation's cursor and keyboard objects this platform's named
// and standard cursors, the pointer's visibility and the live key state.
void InstallPlatformInputShell();
