/*
 * Maps ids to cursors, tracks the current one and keeps a stack of those to return to. The map,
 * mpCurrent and each stack entry hold their own reference, so a cursor removed from the map stays
 * alive while it is current or saved. Changes of the current cursor go through MakeCurrent, which
 * keeps those counts balanced.
 */
#include "HBFrame/Jaxell/cJXCursorManager.h"

#include "HBFrame/Jaxell/cIHBCursor.h"

cJXCursorManager::~cJXCursorManager()
{
    ReleaseAll();
    // ReleaseAll leaves the stack alone, so its references are dropped here.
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
    mbInitialised = true;
    return true;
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
    // Taken before the old entry is released, so adding the same cursor again under its id cannot
    // destroy it. A null cursor just clears the id.
    if (cursor)
        cursor->AddRef();
    const auto found = mCursors.find(static_cast<int32>(id));
    if (found != mCursors.end())
    {
        found->second->Release();
        mCursors.erase(found);
    }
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
    const auto found = mCursors.find(static_cast<int32>(id));
    // Lends the pointer without adding a reference.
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
    // An unknown id leaves the current cursor as it was.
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
    // With no current cursor there is nothing to return to, so the push is refused.
    if (!saved)
        return false;
    // Must precede SetCursor, which drops mpCurrent's reference to this cursor.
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
    // Gives up the stack's reference only after SetCursor has made mpCurrent hold its own.
    saved->Release();
    return true;
}

bool cJXCursorManager::AddCursor(const cIHBString&, uint32)
{
    // Loading by name always reports failure and adds nothing.
    return false;
}

bool cJXCursorManager::ShowCursor()
{
    return false;
}

bool cJXCursorManager::HideCursor()
{
    return false;
}
