#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Tools/HBTools/cIHBWinSpyTarget.h"

class cHBWinSpyMessageFilter;
class cIHBWinGrid;

// A message log: lists every message a watched window receives, one row
// each, until the window goes; the rows stay after that.
class cHBWinProcSpyMessages : public cJXCountedInterface<cIHBWinProc>, public cIHBWinSpyTarget
{
public:
    explicit cHBWinProcSpyMessages(cIHBWin* watched);

    bool DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64 param2, uint64 param3) override;
    void CapturedMessage(cIHBWin* window, cHBMessage& message) override;

    cIHBWinGrid* GetGrid() const { return mpGrid; }
    uint32 GetLoggedCount() const { return mLogged; }

protected:
    ~cHBWinProcSpyMessages() override;

private:
    void OnInit(cIHBWin* window);
    // Stops logging once the watched window is gone.
    void CheckWatched();
    void StopWatching();

    cIHBWin* mpWindow = nullptr;
    cIHBWin* mpWatched;
    cJXAutoRefCount<cHBWinSpyMessageFilter> mpFilter;
    cJXAutoRefCount<cIHBWinGrid> mpGrid;
    uint32 mLogged = 0;
};
