/*
 * Holds a sprite table and finds entries in it; lookups need an Init that succeeded.
 */
#include "Q3DLib/cAnimatedSpriteTableData.h"

bool cAnimatedSpriteTableData::Init(cIQ3DResSpriteAnimTable* table)
{
    Clear();
    if (!table || !mLayout.Derive(table->Data(), table->DataSize()))
        return false;
    mpTable = table;
    // Points into the table's own data, so it is usable only while mpTable holds that table.
    mpEntries = table->Data() + cQ3DSpriteTableLayout::kHeaderSize;
    return true;
}

void cAnimatedSpriteTableData::Clear()
{
    mpTable = nullptr;
    mpEntries = nullptr;
    mLayout = cQ3DSpriteTableLayout();
}

const uint8* cAnimatedSpriteTableData::GetEntry(float pitch, float heading, int rotation) const
{
    if (!mpTable)
        return nullptr;
    return mpEntries + cQ3DSpriteTableLayout::kEntrySize * mLayout.EntryIndex(pitch, heading, rotation);
}
