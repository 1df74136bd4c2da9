#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"

// Paints the performance meters of a query dialog: a bitmap control that
// holds a meter fraction is drawn as a meter instead of its own image. The
// windows it is attached to hold it counted.
class cVQMQueryMessageFilter : public cIHBWinMessageFilter
{
public:
    cVQMQueryMessageFilter() = default;
    cVQMQueryMessageFilter(const cVQMQueryMessageFilter&) = delete;
    cVQMQueryMessageFilter& operator=(const cVQMQueryMessageFilter&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;

    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

private:
    ~cVQMQueryMessageFilter() = default;

    uint32 mRefCount = 0;
};
