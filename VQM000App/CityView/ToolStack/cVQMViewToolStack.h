#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"

#include <vector>

class cIVQMViewHost;

// The city view's tools: the stack whose top tool the player works with,
// and the persistent controls beside it that see every event.
class cVQMViewToolStack
{
public:
    using tControlList = std::vector<cJXAutoRefCount<cIVQMViewInputControl>>;

    explicit cVQMViewToolStack(cIVQMViewHost& host) : mHost(host) {}

    cIVQMViewInputControl* Current() const;
    bool IsEmpty() const { return mToolStack.empty(); }
    // Operation is one of cIVQMView3DWin's stack operations.
    bool SetCurrent(cIVQMViewInputControl* control, int operation);
    bool RemoveCurrent(bool quiet);
    bool RemoveAll(bool quiet);
    bool AddPersistent(cIVQMViewInputControl* control);
    bool RemovePersistent(cIVQMViewInputControl* control);
    bool RemoveAllPersistent();
    // The stack keeps the only lasting reference.
    void Install(cIVQMViewInputControl* tool, int operation);
    static bool SendChangeMessage(cIVQMViewInputControl* oldControl, cIVQMViewInputControl* newControl);
    static constexpr uint32 kChangeInputControlMessage = 0x09C8B8EA;

    // Walks over copies of the lists, each control held for its call: a tool
    // may end itself or others while it handles an event. Each returns
    // whether a control consumed the event.
    template <class Handler> bool OfferPersistentUntilConsumed(Handler handler)
    {
        return OfferUntilConsumed(mPersistentControls, handler);
    }
    template <class Handler> bool OfferPersistentToAll(Handler handler)
    {
        const tControlList controls = mPersistentControls;
        bool consumed = false;
        for (auto control = controls.rbegin(); control != controls.rend(); ++control)
            consumed = handler(static_cast<cIVQMViewInputControl*>(*control)) || consumed;
        return consumed;
    }
    template <class Handler> bool OfferStackUntilConsumed(Handler handler)
    {
        return OfferUntilConsumed(mToolStack, handler);
    }
    template <class Handler> bool OfferPersistentThenStack(Handler handler)
    {
        return OfferPersistentUntilConsumed(handler) || OfferStackUntilConsumed(handler);
    }
    template <class Handler> bool OfferStackThenAllPersistent(Handler handler)
    {
        const bool byStack = OfferStackUntilConsumed(handler);
        return OfferPersistentToAll(handler) || byStack;
    }

private:
    // Last added first; the list is a copy.
    template <class Handler> static bool OfferUntilConsumed(const tControlList controls, Handler handler)
    {
        for (auto control = controls.rbegin(); control != controls.rend(); ++control)
            if (handler(static_cast<cIVQMViewInputControl*>(*control)))
                return true;
        return false;
    }

    cIVQMViewHost& mHost;
    tControlList mToolStack;
    tControlList mPersistentControls;
};
