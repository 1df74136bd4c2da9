#pragma once
#include "HBFrame/Halberd/cHBMessage.h"

class cIHBWin;

// What a spy message filter hands each message of its window to.
class cIHBWinSpyTarget
{
public:
    virtual void CapturedMessage(cIHBWin* window, cHBMessage& message) = 0;

protected:
    ~cIHBWinSpyTarget() = default;
};
