/*
 * Loads a sprite table's bytes whole and accepts them if the size is exact and a layout can be
 * derived from them.
 */
#include "Q3DLib/cQ3DResSpriteAnimTable.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Persist/HBRecordBytes.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "Q3DLib/cQ3DSpriteTableLayout.h"

namespace
{
bool SizeMatchesEntryCount(const std::vector<uint8>& data)
{
    cJXMemIStream in(data.data(), data.size());
    uint32 count = 0;
    // The product is 64-bit, so a large count cannot wrap: 10 entries need exactly 32 + 8 * 10 =
    // 112 bytes.
    return in.SetPosition(cQ3DSpriteTableLayout::kEntryCountOffset) && in.GetUint32(count) &&
           cQ3DSpriteTableLayout::kHeaderSize + cQ3DSpriteTableLayout::kEntrySize * count == data.size();
}
} // namespace

bool cQ3DResSpriteAnimTable::Read(cIHBPersistDBSerialRecord& record)
{
    uint32 tag = 0;
    if (!record.GetFieldUint32(tag) || tag != kType)
        return false;
    if (!ReadRecordBytes(record, RecordBytesLeft(record), mData) || !SizeMatchesEntryCount(mData))
        return false;
    // The layout serves as a test here and is discarded.
    cQ3DSpriteTableLayout layout;
    return layout.Derive(mData.data(), mData.size());
}
