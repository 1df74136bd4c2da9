#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DResSpriteAnimTable.h"
#include "Q3DLib/cQ3DSpriteTableLayout.h"

// One zoom's table as a sprite instance uses it: the table, held, and the
// steps its header describes.
class cAnimatedSpriteTableData
{
public:
    // Lets go of the previous table and takes this one; false, holding none,
    // for a null table or one whose entries could not be looked up safely.
    bool Init(cIQ3DResSpriteAnimTable* table);
    void Clear();
    bool HasTable() const { return mpTable != nullptr; }

    // The eight bytes of the entry for a pitch and a heading at a view
    // rotation; null without a table.
    const uint8* GetEntry(float pitch, float heading, int rotation) const;

private:
    cJXAutoRefCount<cIQ3DResSpriteAnimTable> mpTable;
    const uint8* mpEntries = nullptr;
    cQ3DSpriteTableLayout mLayout;
};
