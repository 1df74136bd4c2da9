#pragma once
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/cWLWinLocationSaver.h"

#include <cstddef>

// The saver over a main window and preferences record of the caller's, in
// place of the application's.
class cStandInLocationSaver : public cWLWinLocationSaver
{
public:
    cStandInLocationSaver(cIHBWin* mainWindow, VQMPreferences* preferences)
        : mpMainWindowToTake(mainWindow), mpPreferencesToRead(preferences)
    {
    }

    // Entry i of a preferences record's location table.
    static void PutEntry(VQMPreferences& preferences, size_t i, uint32 id, int32 x, int32 y)
    {
        uint8* entry = preferences.mApp.mReserved + i * kEntrySize;
        for (uint32 value : {id, uint32(x), uint32(y)})
        {
            for (int shift = 0; shift < 32; shift += 8)
                *entry++ = uint8(value >> shift);
        }
    }

    // The application's main window from now on.
    void GiveMainWindow(cIHBWin* mainWindow) { mpMainWindowToTake = mainWindow; }

protected:
    ~cStandInLocationSaver() override = default;

    cIHBWin* GetApplicationMainWindow() override { return mpMainWindowToTake; }
    VQMPreferences* GetApplicationPreferences() override { return mpPreferencesToRead; }

private:
    cIHBWin* mpMainWindowToTake;
    VQMPreferences* mpPreferencesToRead;
};
