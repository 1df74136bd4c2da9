#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

#include <map>

struct VQMPreferences;

// Keeps window locations in a map by window ID while the game runs; the
// preferences record holds them between runs in a table of 200 entries of
// 12 bytes (ID, x, y, little-endian), ascending by ID and ended by ID 0.
// Main thread only.
class cWLWinLocationSaver
    : public cJXCountedObject<cWLWinLocationSaver, eJXLastRelease::kDelete, cIWLWinLocationSaver>
{
public:
    static constexpr uint32 kTableEntries = 200;
    static constexpr uint32 kEntrySize = 12;
    // A restore that keeps the window visible leaves at least this much of it
    // inside the parent, or puts it this far from the parent's corner.
    static constexpr int32 kVisibleMargin = 8;
    // It answers its class ID too, as the saver.
    using tFaces = tJXFaces<cIWLWinLocationSaver, tJXFace<cIWLWinLocationSaver, kCLSID>>;

    struct WindowLocationData
    {
        int32 x = 0;
        int32 y = 0;
    };

    cWLWinLocationSaver() = default;
    cWLWinLocationSaver(const cWLWinLocationSaver&) = delete;
    cWLWinLocationSaver& operator=(const cWLWinLocationSaver&) = delete;

    bool Init() override;
    bool Shutdown() override;
    bool SaveWindowLocation(cIHBWin* window) override;
    bool SaveWindowLocation(uint32 id, int x, int y) override;
    bool GetWindowRestoreLocation(cIHBWin* window, int& x, int& y, bool keepVisible) override;
    bool GetWindowRestoreLocation(uint32 id, int& x, int& y, bool keepVisible) override;
    bool RestoreWindowLocation(cIHBWin* window, bool keepVisible) override;
    bool RestoreWindowLocation(uint32 id, bool keepVisible) override;

    const std::map<uint32, WindowLocationData>& GetLocations() const { return mLocations; }

protected:
    ~cWLWinLocationSaver() override = default;

    // The application's main window and preferences record.
    virtual cIHBWin* GetApplicationMainWindow();
    virtual VQMPreferences* GetApplicationPreferences();

private:
    void ReadTable(const VQMPreferences& preferences);
    void WriteTable(VQMPreferences& preferences) const;

    bool mbInitialized = false;
    cJXAutoRefCount<cIHBWin> mpMainWindow;
    std::map<uint32, WindowLocationData> mLocations;
};
