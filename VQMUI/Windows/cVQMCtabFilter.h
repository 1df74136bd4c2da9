#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIHBWin;

// Sits on a text input of a dialog and hands Return and Tab typed there to
// the dialog, which would otherwise never see them: the input keeps every
// other key.
class cVQMCtabFilter : public cIHBWinMessageFilter
{
public:
    explicit cVQMCtabFilter(cIHBWin* target);

    // Counts by hand: its QueryInterface refuses a null out-pointer.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Gone when the count is below 2.
    uint32 Release() override;

    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

private:
    ~cVQMCtabFilter();

    int32 mRefCount = 0;
    cJXAutoRefCount<cIHBWin> mpTarget;
};
