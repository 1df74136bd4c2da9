#pragma once
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Persist/cHBPersistResource.h"
#include "Q3DLib/cIQ3DResSpriteAnimTable.h"

#include <vector>

class cIHBPersistDBSerialRecord;

// A sprite animation table read from its record: the tag, then the table
// data filling the rest of the record.
class cQ3DResSpriteAnimTable
    : public cJXAddedFaces<cQ3DResSpriteAnimTable, cHBPersistResource, cIQ3DResSpriteAnimTable>
{
public:
    const uint8* Data() const override { return mData.empty() ? nullptr : mData.data(); }
    uint64 DataSize() const override { return mData.size(); }

    // False for a wrong tag, a size that disagrees with the entry count, or
    // a table its sprites could not look up safely; the data read stays.
    bool Read(cIHBPersistDBSerialRecord& record);

private:
    std::vector<uint8> mData;
};
