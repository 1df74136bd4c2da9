#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

class cIHBCursor;

// A cursor from the game's resources (or from a cursor file), loaded as soon
// as the holder is made.
class cWLCursor
{
public:
    static constexpr uint32 kResourceType = 0xAA5C3144;

    // A key type of 0 stands for the cursor resource type.
    explicit cWLCursor(const cHBPersistResourceKey& key);
    cWLCursor(uint32 group, uint32 instance);
    explicit cWLCursor(const cJXString& filePath);
    virtual ~cWLCursor();
    cWLCursor(const cWLCursor&) = delete;
    cWLCursor& operator=(const cWLCursor&) = delete;

    // True when a cursor is held afterwards; a held cursor is kept.
    bool Load();
    // No reference added; null when nothing could be loaded.
    cIHBCursor* GetCursor() const { return mpCursor; }

private:
    bool LoadFromResource();

    cJXAutoRefCount<cIHBCursor> mpCursor;
    cHBPersistResourceKey mKey;
    cJXString mFilePath;
};
