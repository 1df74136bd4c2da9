#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cHBMessage.h"

#include <functional>

// A window that runs an action when it is sent its message: the way into a
// modal loop that is running.
class cActingWin : public cHBWin
{
public:
    static constexpr uint32 kAct = 0x7300;

    bool DoMessage(cHBMessage& message) override
    {
        if (message.mType == kAct && act)
            act();
        return cHBWin::DoMessage(message);
    }

    std::function<void()> act;

protected:
    ~cActingWin() override = default;
};
