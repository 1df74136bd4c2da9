/*
 * Works out which table each of the five zooms draws and at what scale, and makes animated sprite
 * instances from the result. Read turns the stored values into table instances, and
 * ShareTablesDownward then sets the scales from zoom 4 to 0. If zoom 4 is still on the record's
 * own instance, ShareTablesUpward replaces such tables with one from a less detailed zoom; it
 * overwrites scales, so it must run second.
 */
#include "Q3DLib/cQ3DResSpriteAnim.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistDBRecord.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "Q3DLib/cQ3DModelInstanceAnimatedSprite.h"

namespace
{
constexpr int kZooms = cQ3DSpriteAnimData::kZoomCount;

float WidthRatio(int zoom, int from)
{
    return cQ3DResSpriteAnim::kVQMViewportCellPixelWidth[zoom] /
           cQ3DResSpriteAnim::kVQMViewportCellPixelWidth[from];
}
} // namespace

bool cQ3DResSpriteAnim::GetModelInstance(cIQ3DModelInstanceAnimated** out)
{
    if (!out)
        return false;
    *out = nullptr;
    cJXAutoRefCount<cQ3DModelInstanceAnimatedSprite> sprite(new cQ3DModelInstanceAnimatedSprite);
    if (!sprite->LoadSpriteResource(this))
        return false;
    *out = sprite;
    // The local reference ends on return, so the caller needs one of its own.
    sprite->AddRef();
    return true;
}

bool cQ3DResSpriteAnim::Read(cIHBPersistDBSerialRecord& record)
{
    uint32 tag = 0;
    if (!record.GetFieldUint32(tag) || tag != kType)
        return false;
    uint32 words[5];
    uint32 tables[kZooms];
    if (!record.GetFieldUint32(words, 5) || !record.GetFieldUint32(tables, kZooms))
        return false;
    mData.mSheetType = words[0];
    mData.mSheetGroup = words[1];
    mData.mSheetInstance = words[2];
    mData.mTableType = words[3];
    mData.mTableGroup = words[4];
    cIHBPersistDBRecord* plain = record.AsIHBPersistDBRecord();
    const uint32 own = plain ? plain->GetKey().instance : 0;
    // The two farthest zooms never have tables of their own.
    tables[0] = tables[1] = 0;
    // With own 100, a stored 5 becomes 105 and a 0 becomes 100, while a stored 250 is taken as a
    // full instance.
    for (int zoom = 0; zoom < kZooms; ++zoom)
        mData.mTableInstances[zoom] = tables[zoom] < own ? tables[zoom] + own : tables[zoom];
    if (!record.GetFieldUint32(mData.mFrameCount) || !ShareTablesDownward())
        return false;
    if (mData.mTableInstances[kZooms - 1] == own)
        ShareTablesUpward(own);
    return true;
}

bool cQ3DResSpriteAnim::ShareTablesDownward()
{
    uint32 current = 0;
    int from = kZooms - 1;
    for (int zoom = kZooms - 1; zoom >= 0; --zoom)
    {
        const uint32 table = mData.mTableInstances[zoom];
        // A run of equal tables is scaled from its most detailed zoom: if zooms 4 and 3 share one,
        // they get 1 and 73 / 146 = 0.5.
        if (table != current)
        {
            mData.mScales[zoom] = 1.0f;
            current = table;
            from = zoom;
        }
        else if (current != 0)
            mData.mScales[zoom] = WidthRatio(zoom, from);
    }
    return current != 0;
}

void cQ3DResSpriteAnim::ShareTablesUpward(uint32 own)
{
    // With own 100 and tables 100, 100, 105, 100, 100, zooms 3 and 4 take 105 at 73 / 32 and 146 /
    // 32. Zooms 0 and 1 come before any table to borrow and stay as they are.
    uint32 current = 0;
    int from = 0;
    for (int zoom = 0; zoom < kZooms; ++zoom)
    {
        uint32& table = mData.mTableInstances[zoom];
        if (table != own)
        {
            current = table;
            from = zoom;
        }
        else if (current != 0)
        {
            table = current;
            mData.mScales[zoom] = WidthRatio(zoom, from);
        }
    }
}
