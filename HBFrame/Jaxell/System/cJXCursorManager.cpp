/*
 * Keeps a numbered table of cursors, one current cursor and a stack of saved ones. Setting a
 * cursor both applies it and moves the current reference to it, while MakeCurrent alone only moves
 * the reference. The table, the current slot and the stack count their references separately, so a
 * cursor removed from the table lives on while it is current or saved. PushAutoCursor and
 * PopAutoCursor are meant to be paired, as each successful push leaves one entry for a pop.
 */
#include "HBFrame/Jaxell/System/cJXCursorManager.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/System/cJXSystemCursorW95.h"

namespace
{
// Handles are system cursor codes plus one.
constexpr uintptr_t kHandleArrow = 1;
constexpr uintptr_t kHandleIBeam = 5;
constexpr uintptr_t kHandleArrowAlternate = 8;
constexpr uintptr_t kHandleHand = 11;
} // namespace

cJXCursorManager::~cJXCursorManager()
{
    // ReleaseAll does not touch the saved stack, so its references are dropped here.
    ReleaseAll();
    for (cIHBCursor* saved : mSaved)
        saved->Release();
}

bool cJXCursorManager::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBCursorManager::kIID)
        return cJXUnknown::QueryInterface(iid, out);
    *out = static_cast<cIHBCursorManager*>(this);
    AddRef();
    return true;
}

bool cJXCursorManager::Init()
{
    if (mbInitialised)
        return true;
    mbInitialised = true;
    AddSystemCursor(1, kHandleArrow);
    // This records the arrow as current without calling its SetCursor, so Init itself applies no
    // cursor.
    MakeCurrent(GetCursor(1));
    AddSystemCursor(3, kHandleIBeam);
    AddSystemCursor(15, kHandleArrowAlternate);
    AddSystemCursor(16, kHandleArrow);
    AddSystemCursor(17, kHandleHand);
    return true;
}

void cJXCursorManager::AddSystemCursor(uint32 id, uintptr_t handle)
{
    cJXAutoRefCount<cJXSystemCursorW95> cursor(new cJXSystemCursorW95);
    // Since handles are never zero here, IsLoaded answers true for these cursors though they have
    // no image.
    cursor->SetCursorHandle(reinterpret_cast<void*>(handle));
    AddCursor(cursor, id);
}

bool cJXCursorManager::Shutdown()
{
    if (!mbInitialised)
        return true;
    ReleaseAll();
    mbInitialised = false;
    return true;
}

void cJXCursorManager::ReleaseAll()
{
    MakeCurrent(nullptr);
    for (auto& [id, cursor] : mCursors)
        cursor->Release();
    mCursors.clear();
}

bool cJXCursorManager::AddCursor(cIHBCursor* cursor, uint32 id)
{
    // The new reference comes before the old one is released, so adding a cursor again under its
    // own number cannot destroy it.
    if (cursor)
        cursor->AddRef();
    const auto found = mCursors.find(static_cast<int32>(id));
    if (found != mCursors.end())
    {
        found->second->Release();
        mCursors.erase(found);
    }
    // A null cursor just empties the slot, and the call still succeeds.
    if (cursor)
        mCursors.emplace(static_cast<int32>(id), cursor);
    return true;
}

bool cJXCursorManager::RemoveCursor(uint32 id)
{
    const auto found = mCursors.find(static_cast<int32>(id));
    if (found == mCursors.end())
        return false;
    found->second->Release();
    mCursors.erase(found);
    return true;
}

cIHBCursor* cJXCursorManager::GetCursor(uint32 id)
{
    // The key is the number cast to signed, as in AddCursor: 0xFFFFFFFF is looked up as -1. The
    // pointer returned carries no reference for the caller.
    const auto found = mCursors.find(static_cast<int32>(id));
    return found == mCursors.end() ? nullptr : found->second;
}

void cJXCursorManager::MakeCurrent(cIHBCursor* cursor)
{
    if (cursor == mpCurrent)
        return;
    if (cursor)
        cursor->AddRef();
    if (mpCurrent)
        mpCurrent->Release();
    mpCurrent = cursor;
}

bool cJXCursorManager::SetCursor(uint32 id)
{
    cIHBCursor* cursor = GetCursor(id);
    if (!cursor)
        return false;
    cursor->SetCursor(true);
    MakeCurrent(cursor);
    return true;
}

bool cJXCursorManager::SetCursor(cIHBCursor* cursor)
{
    MakeCurrent(cursor);
    if (cursor)
        cursor->SetCursor(true);
    return true;
}

bool cJXCursorManager::PushAutoCursor(uint32 id)
{
    cIHBCursor* saved = mpCurrent;
    if (!saved)
        return false;
    // SetCursor drops the manager's reference on the old current cursor, so the stack's own must
    // be taken first; it is given back if the number is unknown.
    saved->AddRef();
    if (!SetCursor(id))
    {
        saved->Release();
        return false;
    }
    mSaved.push_back(saved);
    return true;
}

bool cJXCursorManager::PopAutoCursor()
{
    if (mSaved.empty())
        return false;
    cIHBCursor* saved = mSaved.back();
    mSaved.pop_back();
    SetCursor(saved);
    // By now the current slot holds its own reference, so the stack's can go.
    saved->Release();
    return true;
}

bool cJXCursorManager::AddCursor(const cIHBString& path, uint32 id)
{
    cJXAutoRefCount<cJXCursor> cursor(new cJXCursor(path));
    return AddCursor(cursor, id);
}

bool cJXCursorManager::ShowCursor()
{
    if (const auto show = JXInputShell().showCursor)
        show();
    return true;
}

bool cJXCursorManager::HideCursor()
{
    if (const auto hide = JXInputShell().hideCursor)
        hide();
    return true;
}
