/*
 * Keeps the working cell records and one saved copy of them: Push overwrites the copy and Pop
 * overwrites the working map. Clear empties both, so a Pop straight after it restores nothing.
 */
#include "VQMNetworks/Tool/cVQMNetworkWorldCache.h"

cVQMNetworkWorldCache::cVQMNetworkWorldCache()
{
    mCells.max_load_factor(1.0f);
    mSnapshot.max_load_factor(1.0f);
}

cVQMNetworkCellInfo* cVQMNetworkWorldCache::GetCell(uint32 key)
{
    auto found = mCells.find(key);
    return found == mCells.end() ? nullptr : &found->second;
}

cVQMNetworkCellInfo& cVQMNetworkWorldCache::CreateCell(uint32 key)
{
    return mCells[key];
}

void cVQMNetworkWorldCache::Clear()
{
    mCells.clear();
    mSnapshot.clear();
}

void cVQMNetworkWorldCache::Push()
{
    mSnapshot = mCells;
}

void cVQMNetworkWorldCache::Pop()
{
    // Replaces the map's contents, so pointers from GetCell and references from CreateCell must be
    // fetched again afterwards.
    mCells = mSnapshot;
}

void cVQMNetworkWorldCache::GetAllCells(std::vector<cVQMNetworkCellInfo>& out) const
{
    out.reserve(out.size() + mCells.size());
    for (const auto& [key, cell] : mCells)
        out.push_back(cell);
}

void cVQMNetworkWorldCache::ResetSolvedCellIDs()
{
    for (auto& [key, cell] : mCells)
        cell.mSolvedCellIndex = -1;
}
