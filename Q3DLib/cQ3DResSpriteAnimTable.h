#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "Q3DLib/cIQ3DResSpriteAnimTable.h"

#include <vector>

class cIHBPersistDBSerialRecord;

// A sprite animation table read from its record: the tag, then the table
// data filling the rest of the record.
class cQ3DResSpriteAnimTable : public cIQ3DResSpriteAnimTable, public cHBPersistResource
{
public:
    // Counts by hand: its identity and count build on its base cHBPersistResource.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }

    const uint8* Data() const override { return mData.empty() ? nullptr : mData.data(); }
    uint64 DataSize() const override { return mData.size(); }

    // False for a wrong tag, a size that disagrees with the entry count, or
    // a table its sprites could not look up safely; the data read stays.
    bool Read(cIHBPersistDBSerialRecord& record);

private:
    std::vector<uint8> mData;
};
