#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

#include <atomic>

// Where the query tool's tip timer posts its tips from the timer thread. A
// post holds a reference to its target: this target counts its references
// atomically, so that the tool's own count stays with the main thread. On
// the main thread it hands each message to the tool, until the tool goes.
class cVQMQueryTipTarget : public cIHBMessageTarget2
{
public:
    explicit cVQMQueryTipTarget(cIHBMessageTarget2* tool) : mpTool(tool) {}
    cVQMQueryTipTarget(const cVQMQueryTipTarget&) = delete;
    cVQMQueryTipTarget& operator=(const cVQMQueryTipTarget&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoMessage(cIHBMessage2* message) override;

    // The tool is going: later messages reach nobody.
    void Detach() { mpTool = nullptr; }

private:
    ~cVQMQueryTipTarget() = default;

    std::atomic<uint32> mRefCount{0};
    // Not referenced: the tool owns this target.
    cIHBMessageTarget2* mpTool;
};
