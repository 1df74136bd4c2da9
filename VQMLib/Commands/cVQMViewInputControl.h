#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"

class cIHBWinMgr;
class cIVQMView3DWin;

// The base of every city view tool: reference counting, the cursor, the
// window it works in, and handlers that let every event pass. A derived tool
// sets its tool ID and cursor ID before the base Init runs. Init and
// Shutdown are idempotent, so the Shutdown that FinalRelease runs after the
// view's own is harmless.
class cVQMViewInputControl : public cIVQMViewInputControl
{
public:
    cVQMViewInputControl();
    cVQMViewInputControl(const cVQMViewInputControl&) = delete;
    cVQMViewInputControl& operator=(const cVQMViewInputControl&) = delete;

    // Counts by hand: the last release goes through FinalRelease instead of deleting.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Destroys the tool through FinalRelease when the count is below 2.
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    uint32 GetID() override { return mToolID; }
    void SetID(uint32 id) override { mToolID = id; }
    cIHBCursor* GetCursor() override { return mpCursor; }
    bool SetCursor(cIHBCursor* cursor) override;
    bool SetCursor(uint32 cursorID) override;
    void SetWindow(cIHBWin* window) override { mpWindow = window; }
    bool IsSelfScrollingView() override { return false; }
    bool ShouldStack() override { return true; }
    bool OnCharacter(char) override { return false; }
    bool OnKeyDown(uint32, uint32) override { return false; }
    bool OnKeyUp(uint32, uint32) override { return false; }
    bool OnMouseDownL(int32, int32, uint32) override { return false; }
    bool OnMouseDownR(int32, int32, uint32) override { return false; }
    bool OnMouseUpL(int32, int32, uint32) override { return false; }
    bool OnMouseUpR(int32, int32, uint32) override { return false; }
    bool OnMouseMove(int32, int32, uint32) override { return false; }
    bool OnMouseWheel(int32, int32, uint32, int32) override { return false; }
    bool OnMouseExit() override { return false; }
    void Activate() override {}
    void Deactivate() override {}
    bool AmCapturing() override;

    // Removes the city view's current tool; a tool calls it while on top.
    virtual void EndInput();
    // Event 1 with the ID; nothing for ID 0 or without a sound system.
    virtual void PlayResultSound(int32 soundID);

    bool SetCapture();
    bool ReleaseCapture();
    // Whether the city view's current tool is this one; only while initialised.
    bool IsOnTop();
    // Tools whose OnKeyDown lets keys through answer its negation.
    bool IsKeyToBePassed(uint32 key, uint32 modifiers) const;

    bool IsInitialized() const { return mbInitialized; }
    uint32 GetCursorID() const { return mCursorID; }
    // The window manager while initialised, else the framework's.
    cIHBWinMgr* WindowManager();

protected:
    ~cVQMViewInputControl() override;
    virtual void FinalRelease();

    void SetCursorID(uint32 cursorID) { mCursorID = cursorID; }
    cIHBWin* GetWindow() const { return mpWindow; }
    cIVQMView3DWin* GetView() const { return mpView3D; }

private:
    void ShowCursorOnWindow();
    void LoadCursor();

    bool mbInitialized = false;
    uint32 mRefCount = 0;
    uint32 mToolID = 0;
    uint32 mCursorID = 0;
    cJXAutoRefCount<cIHBCursor> mpCursor;
    cIHBWin* mpWindow = nullptr;
    cJXAutoRefCount<cIVQMView3DWin> mpView3D;
    cJXAutoRefCount<cIHBWinMgr> mpWinMgr;
};
