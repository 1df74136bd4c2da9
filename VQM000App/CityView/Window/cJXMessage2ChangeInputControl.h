#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cIVQMViewInputControl;

// The city view's tool change: the old tool is the first pointer and the
// object, the new one the second pointer. The message holds both, so a
// tool released meanwhile is still there when the posted message arrives.
class cJXMessage2ChangeInputControl : public cJXMessage2Standard
{
public:
    static constexpr uint32 kType = 0x09C8B8EA;

    cJXMessage2ChangeInputControl(cIVQMViewInputControl* oldControl, cIVQMViewInputControl* newControl);

private:
    ~cJXMessage2ChangeInputControl() override = default;

    cJXAutoRefCount<cIVQMViewInputControl> mpNewControl;
};
