#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/tests/TestCounted.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <functional>
#include <vector>

// A city view that keeps a tool stack and persistent controls and drives
// them as the real view does: it sets up, offers events in its order and
// takes tools down again. It notes the scroll requests it is given.
class cToolStackView : public cTestCounted<cNullView3DWin>
{
public:
    struct sScroll
    {
        bool on;
        float angle;
        float speed;
    };
    using tHandler = std::function<bool(cIVQMViewInputControl&)>;

    ~cToolStackView() override { Clear(); }

    cIHBWin* AsIHBWin() override { return mpWindow; }
    cIVQMViewInputControl* GetCurrentViewInputControl() override
    {
        return mStack.empty() ? nullptr : static_cast<cIVQMViewInputControl*>(mStack.back());
    }
    // Pushes only; the tests need no replacement.
    bool SetCurrentViewInputControl(cIVQMViewInputControl* control, int) override
    {
        control->SetWindow(mpWindow);
        if (cIVQMViewInputControl* top = GetCurrentViewInputControl())
        {
            top->OnMouseExit();
            top->Deactivate();
        }
        if (!control->Init())
            return false;
        mStack.emplace_back(control);
        control->Activate();
        return true;
    }
    bool RemoveCurrentViewInputControl(bool) override
    {
        if (mStack.empty())
            return false;
        if (cIHBWinMgr* manager = JX::WM())
            manager->HBReleaseCapture(mpWindow);
        cJXAutoRefCount<cIVQMViewInputControl> top = mStack.back();
        mStack.pop_back();
        TakeDown(*top);
        ++mRemovals;
        return true;
    }
    bool AddPersistentViewInputControl(cIVQMViewInputControl* control) override
    {
        if (!control->Init())
            return false;
        control->SetWindow(mpWindow);
        mPersistent.emplace_back(control);
        control->Activate();
        return true;
    }
    void SetScrolling(bool on, float angle, float speed) override { mScrolls.push_back({on, angle, speed}); }
    bool ScrollStop() override
    {
        ++mScrollStops;
        return true;
    }

    // Presses and releases: persistent controls, last added first, then the
    // stack from the top, until one handles the event.
    bool Press(const tHandler& handler)
    {
        return Offer(Persistent(), handler, true) || Offer(Stack(), handler, true);
    }
    // Moves reach every persistent control, then the stack until handled.
    bool Move(const tHandler& handler)
    {
        const bool persistent = Offer(Persistent(), handler, false);
        return Offer(Stack(), handler, true) || persistent;
    }
    // Keys: the stack until handled, then every persistent control.
    bool Key(const tHandler& handler)
    {
        const bool stack = Offer(Stack(), handler, true);
        return Offer(Persistent(), handler, false) || stack;
    }

    void Clear()
    {
        while (RemoveCurrentViewInputControl(true))
            ;
        for (auto& control : Persistent())
            TakeDown(*control);
        mPersistent.clear();
    }

    cIHBWin* mpWindow = nullptr;
    std::vector<sScroll> mScrolls;
    int mScrollStops = 0;
    int mRemovals = 0;

private:
    using tControls = std::vector<cJXAutoRefCount<cIVQMViewInputControl>>;

    static void TakeDown(cIVQMViewInputControl& control)
    {
        control.Deactivate();
        control.Shutdown();
    }
    // Copies that hold a reference each, as a handler may remove its tool.
    tControls Stack() const { return {mStack.rbegin(), mStack.rend()}; }
    tControls Persistent() const { return {mPersistent.rbegin(), mPersistent.rend()}; }
    static bool Offer(const tControls& controls, const tHandler& handler, bool stopWhenHandled)
    {
        bool handled = false;
        for (const auto& control : controls)
        {
            handled = handler(*control) || handled;
            if (handled && stopWhenHandled)
                return true;
        }
        return handled;
    }

    tControls mStack;
    tControls mPersistent;
};
