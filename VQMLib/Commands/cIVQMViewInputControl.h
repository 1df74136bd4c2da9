#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBCursor;
class cIHBWin;

// A tool of the city view: the view keeps it on its tool stack or among its
// persistent controls and offers it the view's mouse and key events. Each
// handler returns true when it handled the event, which stops the event going
// on to the next control. Mouse positions are pixels of the view's window,
// x to the right and z downwards.
class cIVQMViewInputControl : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC6BB8345;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual uint32 GetID() = 0;
    virtual void SetID(uint32 id) = 0;
    // No reference added.
    virtual cIHBCursor* GetCursor() = 0;
    virtual bool SetCursor(cIHBCursor* cursor) = 0;
    // False, keeping the cursor held, when the cursor manager has no such cursor.
    virtual bool SetCursor(uint32 cursorID) = 0;
    // The window the tool works in; no reference is kept.
    virtual void SetWindow(cIHBWin* window) = 0;
    // True for a tool that scrolls the view itself: the view then does no edge
    // scrolling while it is current.
    virtual bool IsSelfScrollingView() = 0;
    virtual bool ShouldStack() = 0;
    virtual bool OnCharacter(char character) = 0;
    virtual bool OnKeyDown(uint32 key, uint32 modifiers) = 0;
    virtual bool OnKeyUp(uint32 key, uint32 modifiers) = 0;
    virtual bool OnMouseDownL(int32 x, int32 z, uint32 modifiers) = 0;
    virtual bool OnMouseDownR(int32 x, int32 z, uint32 modifiers) = 0;
    virtual bool OnMouseUpL(int32 x, int32 z, uint32 modifiers) = 0;
    virtual bool OnMouseUpR(int32 x, int32 z, uint32 modifiers) = 0;
    virtual bool OnMouseMove(int32 x, int32 z, uint32 modifiers) = 0;
    virtual bool OnMouseWheel(int32 x, int32 z, uint32 modifiers, int32 delta) = 0;
    virtual bool OnMouseExit() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // Whether the window manager's capture window is the tool's window.
    virtual bool AmCapturing() = 0;
};
