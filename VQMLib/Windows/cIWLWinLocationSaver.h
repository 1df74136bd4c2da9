#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBWin;

// Remembers where the player left each window, by window ID, and puts the
// window back there when it is shown again, also in later runs.
class cIWLWinLocationSaver : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xAA6016B1;
    static constexpr uint32 kCLSID = 0xAA601692;

    // Takes the stored locations from the preferences record.
    virtual bool Init() = 0;
    // Writes the locations back to the preferences record.
    virtual bool Shutdown() = 0;
    virtual bool SaveWindowLocation(cIHBWin* window) = 0;
    // ID 0 is never stored.
    virtual bool SaveWindowLocation(uint32 id, int x, int y) = 0;
    // The stored point, when there is one; x and y are untouched otherwise.
    virtual bool GetWindowRestoreLocation(cIHBWin* window, int& x, int& y, bool keepVisible) = 0;
    virtual bool GetWindowRestoreLocation(uint32 id, int& x, int& y, bool keepVisible) = 0;
    // Moves the window to its stored point; with keepVisible only where
    // enough of it stays inside its parent, else near the parent's corner.
    virtual bool RestoreWindowLocation(cIHBWin* window, bool keepVisible) = 0;
    // The window with the ID below the main window.
    virtual bool RestoreWindowLocation(uint32 id, bool keepVisible) = 0;
};
