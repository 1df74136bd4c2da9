/*
 * Lets a test see which control received a call and in what order, because several controls can
 * append to one log. Input events are logged first and then answered from mConsumes, while Init,
 * Shutdown, Activate and Deactivate are logged with no such lookup. Plain queries and setters
 * leave no entry.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"

#include <set>
#include <string>
#include <vector>

// A tool or persistent control that writes every call into a shared log as
// "name call" and consumes the events named in mConsumes.
class cRecordingViewControl : public cJXUnknown, public cIVQMViewInputControl
{
public:
    // The log is held by reference and must outlive the control, whose Shutdown and Deactivate
    // also write to it.
    cRecordingViewControl(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log)
    {
    }

    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMViewInputControl::kIID)
            return cJXUnknown::QueryInterface(iid, out);
        *out = static_cast<cIVQMViewInputControl*>(this);
        // The caller receives a reference of its own and has to release it.
        AddRef();
        return true;
    }
    // Both base classes declare the reference calls; these two overrides send them to the single
    // count in cJXUnknown.
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    // Recording comes first in the expression, so an Init that is set to fail still appears in the
    // log.
    bool Init() override { return Record("Init") && mbInitSucceeds; }
    bool Shutdown() override { return Record("Shutdown"); }
    uint32 GetID() override { return 0; }
    void SetID(uint32) override {}
    cIHBCursor* GetCursor() override { return nullptr; }
    bool SetCursor(cIHBCursor*) override { return false; }
    bool SetCursor(uint32) override { return false; }
    // Keeps the bare pointer without taking a reference.
    void SetWindow(cIHBWin* window) override { mpWindow = window; }
    bool IsSelfScrollingView() override { return false; }
    bool ShouldStack() override { return mbStacks; }
    bool OnCharacter(char) override { return Event("OnCharacter"); }
    bool OnKeyDown(uint32, uint32 modifiers) override
    {
        mLastModifiers = modifiers;
        return Event("OnKeyDown");
    }
    bool OnKeyUp(uint32, uint32) override { return Event("OnKeyUp"); }
    bool OnMouseDownL(int32 x, int32 z, uint32) override
    {
        mLastX = x;
        mLastZ = z;
        return Event("OnMouseDownL");
    }
    bool OnMouseDownR(int32, int32, uint32) override { return Event("OnMouseDownR"); }
    bool OnMouseUpL(int32, int32, uint32) override { return Event("OnMouseUpL"); }
    bool OnMouseUpR(int32, int32, uint32) override { return Event("OnMouseUpR"); }
    bool OnMouseMove(int32, int32, uint32) override { return Event("OnMouseMove"); }
    bool OnMouseWheel(int32, int32, uint32, int32) override { return Event("OnMouseWheel"); }
    bool OnMouseExit() override { return Event("OnMouseExit"); }
    void Activate() override { Record("Activate"); }
    void Deactivate() override { Record("Deactivate"); }
    bool AmCapturing() override { return false; }

    std::set<std::string> mConsumes;
    bool mbInitSucceeds = true;
    bool mbStacks = true;
    cIHBWin* mpWindow = nullptr;
    uint32 mLastModifiers = 0;
    int32 mLastX = 0;
    int32 mLastZ = 0;

private:
    bool Record(const char* call)
    {
        mLog.push_back(mName + " " + call);
        return true;
    }
    // The set holds the bare call, not the log line: a control named "a" logs "a OnKeyDown" but
    // consumes it when mConsumes contains "OnKeyDown".
    bool Event(const char* call)
    {
        Record(call);
        return mConsumes.contains(call);
    }

    std::string mName;
    std::vector<std::string>& mLog;
};
