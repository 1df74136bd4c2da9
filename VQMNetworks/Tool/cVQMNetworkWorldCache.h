#pragma once
#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"

#include <unordered_map>
#include <vector>

// A network tool's cell records by cell key, with one snapshot so that a
// failed try of a drag segment can be rolled back.
class cVQMNetworkWorldCache
{
public:
    using tCellMap = std::unordered_map<uint32, cVQMNetworkCellInfo>;

    cVQMNetworkWorldCache();

    // Null when the key has no record.
    cVQMNetworkCellInfo* GetCell(uint32 key);
    // The key's record, a default one inserted when it is missing.
    cVQMNetworkCellInfo& CreateCell(uint32 key);
    void Clear();
    // Takes the snapshot of the current records.
    void Push();
    // Restores the snapshot; it stays, so a second Pop restores it again.
    void Pop();
    // Appends a copy of every current record.
    void GetAllCells(std::vector<cVQMNetworkCellInfo>& out) const;
    void ResetSolvedCellIDs();

    size_t Size() const { return mCells.size(); }

private:
    tCellMap mCells;
    tCellMap mSnapshot;
};
