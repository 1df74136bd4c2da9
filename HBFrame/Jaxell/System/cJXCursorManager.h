#pragma once
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"

#include <deque>
#include <map>

// The cursors by number, the current cursor and the cursors saved by
// PushAutoCursor. Every slot holds one reference on its cursor.
class cJXCursorManager : public cIHBCursorManager, public cJXUnknown
{
public:
    cJXCursorManager() = default;
    ~cJXCursorManager() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool AddCursor(cIHBCursor* cursor, uint32 id) override;
    bool RemoveCursor(uint32 id) override;
    cIHBCursor* GetCursor(uint32 id) override;
    cIHBCursor* GetCursor() override { return mpCurrent; }
    bool SetCursor(uint32 id) override;
    bool SetCursor(cIHBCursor* cursor) override;
    bool PushAutoCursor(uint32 id) override;
    bool PopAutoCursor() override;
    // Adds the cursor made from the file, whatever its loading gave.
    bool AddCursor(const cIHBString& path, uint32 id) override;
    bool ShowCursor() override;
    bool HideCursor() override;

private:
    void AddSystemCursor(uint32 id, uintptr_t handle);
    void MakeCurrent(cIHBCursor* cursor);
    void ReleaseAll();

    bool mbInitialised = false;
    // Numbers are ordered as signed values.
    std::map<int32, cIHBCursor*> mCursors;
    std::deque<cIHBCursor*> mSaved;
    cIHBCursor* mpCurrent = nullptr;
};
