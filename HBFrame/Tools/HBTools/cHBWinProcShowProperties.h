#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"

class cIHBString;
class cIHBWinGrid;
class cIHBWinProcSpy;

// A properties sheet: a window's place, size, notification target and
// flags as they stood when the sheet opened.
class cHBWinProcShowProperties : public cJXCountedInterface<cIHBWinProc>
{
public:
    static constexpr uint32 kBreakButtonID = 0xCB43AA36;
    static constexpr uint32 kFindButtonID = 0x4BCDEEBD;

    cHBWinProcShowProperties(cIHBWin* inspected, cIHBWinProcSpy* spy);

    bool DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64 param3) override;

    cIHBWinGrid* GetGrid() const { return mpGrid; }
    // Writes the name and value into the next free row.
    void addItem(const char* name, const cIHBString& value);

protected:
    ~cHBWinProcShowProperties() override = default;

private:
    void OnInit(cIHBWin* window);
    void AddBreakRow();
    void AddPlaceRows();
    void AddNotificationTargetRows();
    void AddFlagRows();
    // A button in the value column of the next free row.
    void AddButtonRow(const char* caption, uint32 id);
    bool OnCommand(uint64 code, uint64 id);

    cIHBWin* mpWindow = nullptr;
    cIHBWin* mpInspected;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    cJXAutoRefCount<cIHBWinProcSpy> mpSpy;
    uint32 mNextRow = 0;
};
