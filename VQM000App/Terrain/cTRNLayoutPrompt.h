#pragma once
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"

class cIHBWin;

// A small modal window of the terrain built from a layout resource (type 0,
// group 0x96A006B0) under the application's main window. While it runs it
// filters its window's messages: the controls that close it end the modal
// run with their own ID. Counted from 0; created on the heap.
class cTRNLayoutPrompt : public cIHBWinMessageFilter
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    // Takes the control commands addressed to the prompt's window from the
    // controls it owns; the others go on to the window.
    bool DoMessage(cIHBWin* window, cHBMessage& message) override;

    cTRNLayoutPrompt(const cTRNLayoutPrompt&) = delete;
    cTRNLayoutPrompt& operator=(const cTRNLayoutPrompt&) = delete;

protected:
    cTRNLayoutPrompt(uint32 layoutInstance, uint32 windowID);
    ~cTRNLayoutPrompt() override = default;

    // Builds the window, runs it modally where the player last left it and
    // destroys it again, giving the focus back. False, with result
    // untouched, when there is no main window or the layout cannot be built.
    bool RunModal(uint64& result);

    virtual bool ClosesWith(uint32 control) const = 0;
    // Whether the prompt answers the control's commands; all of them unless
    // a prompt says otherwise.
    virtual bool OwnsControl(uint32) const { return true; }
    // With the window built, before it runs.
    virtual void BeforeRun(cIHBWin&) {}
    // With the window still there, after it ran.
    virtual void AfterRun(cIHBWin&, uint64) {}

private:
    uint32 mLayoutInstance;
    uint32 mWindowID;
    uint32 mRefCount = 0;
};
