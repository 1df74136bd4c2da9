/*
 * Refines the solved pieces by comparing each with its neighbours. AdjustTileSubsets applies the
 * conflict rules in passes until nothing changes, a forbidden pair stops it or the patch budget
 * runs out. VerifyTileSubsets then drops pieces for which none of their patterns holds. Both work
 * on the solved list and on each cell's mSolvedCellIndex, which must stay in step; a dropped piece
 * goes back to mCellsToSolve through UnsolveCell.
 */
#include "VQMNetworks/Rules/cVQMTileInfo.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <utility>

// After the tile rules: neighbouring pieces the conflict rules replace or
// refuse, and pieces whose required neighbours the verifiers check.

namespace
{
// The budget is eight patches per solved cell but at least 100: 10 cells get 100, 20 cells get
// 160. It bounds rules that keep undoing each other.
constexpr size_t kLeastPatchBudget = 100;
constexpr size_t kPatchBudgetPerSolvedCell = 8;
constexpr int kPatchesPerVisit = 101;
// The low two bits count quarter turns and the top bit is the flip; masking with this also drops
// the carry when turns are added.
constexpr uint8 kRotationFlipBits = 0x83;
// Toggles the flip and turns half way: the mirror image across the line
// between the two cells.
constexpr uint8 kMirrorAcrossPair = 0x82;

// The index of the cell's entry among the solved cells; -1 for none.
int32 SolvedIndexOf(const cVQMNetworkCellInfo& cell, const std::vector<cVQMNetworkTool::tSolvedCell>& solved)
{
    const int32 index = cell.mSolvedCellIndex;
    // The key comparison catches an index left over from another list or another state of this
    // one.
    const bool valid = index >= 0 && size_t(index) < solved.size() &&
                       solved[size_t(index)].mCellKey == cVQMNetworkCellInfo::MakeKey(cell.mX, cell.mZ);
    return valid ? index : -1;
}

bool IsFlipped(uint8 rotationFlip)
{
    return rotationFlip & kRotationFlipBit;
}

// The byte in the frame where the neighbour lies across edge 2.
uint8 ToPairFrame(uint8 rotationFlip, int direction)
{
    rotationFlip &= kRotationFlipBits;
    // Direction 2 adds four quarter turns and changes nothing. For direction 3, an unflipped
    // rotation 1 becomes (1 + 3) & 0x83 = 0, and FromPairFrame turns it back with (0 + 5) & 0x83 =
    // 1. A flipped piece turns the other way, hence the swapped terms.
    const int turn = IsFlipped(rotationFlip) ? direction + 2 : 6 - direction;
    return uint8((rotationFlip + turn) & kRotationFlipBits);
}

uint8 FromPairFrame(uint8 rotationFlip, int direction)
{
    rotationFlip &= kRotationFlipBits;
    const int turn = IsFlipped(rotationFlip) ? 6 - direction : direction + 2;
    return uint8((rotationFlip + turn) & kRotationFlipBits);
}
} // namespace

bool cVQMNetworkTool::AdjustTileSubsets(std::vector<tSolvedCell>& solved, bool partial)
{
    if (cVQMNetworkTypeInfo::sTileConflictRules.empty() || solved.empty())
        return true;
    // Set once for the whole call, so passes and restarts share it.
    size_t budget = std::max(kLeastPatchBudget, kPatchBudgetPerSolvedCell * solved.size());
    for (;;)
    {
        bool changed = false;
        bool restart = false;
        // The size is read again each time because a patch can append a neighbour, which is then
        // visited in the same pass.
        for (size_t index = 0; index < solved.size() && !restart; ++index)
            switch (PatchSolvedCell(solved, index, budget, partial))
            {
            case kCellUnchanged:
                break;
            case kCellPatched:
                changed = true;
                break;
            case kCellUnsolved:
                if (solved.empty())
                    return true;
                // Removing an entry shifts the ones after it, so the pass starts over. This cannot
                // go on forever: entries are added only by patches, and those are budgeted.
                restart = true;
                break;
            case kPatchingFailed:
                return false;
            }
        if (!changed && !restart)
            return true;
    }
}

cVQMNetworkTool::eCellPatchResult cVQMNetworkTool::PatchSolvedCell(std::vector<tSolvedCell>& solved,
                                                                   size_t index, size_t& budget, bool partial)
{
    eCellPatchResult result = kCellUnchanged;
    int patches = 0;
    for (int direction = 0; direction < 4; ++direction)
    {
        const ePatchResult patch = PatchWithNeighbor(solved, index, direction);
        if (patch == kForbiddenPair)
        {
            if (!partial)
                return kPatchingFailed;
            // In a partial solve only this cell is given up; a full solve fails as a whole.
            UnsolveCell(solved, index);
            return kCellUnsolved;
        }
        if (patch != kPatched)
            continue;
        // The pair has already been rewritten at this point. With a budget of 100, the 101st patch
        // ends the adjustment as failed.
        if (budget == 0)
            return kPatchingFailed;
        --budget;
        result = kCellPatched;
        if (++patches == kPatchesPerVisit)
            break;
        // The new piece has rules of its own: look round again.
        direction = -1;
    }
    return result;
}

cVQMNetworkTool::ePatchResult cVQMNetworkTool::PatchWithNeighbor(std::vector<tSolvedCell>& solved,
                                                                 size_t index, int direction)
{
    const cVQMNetworkCellInfo* own = GetCellInfo(solved[index].mCellKey);
    cVQMNetworkCellInfo* neighbor = own ? NeighborCellInfo(*own, direction) : nullptr;
    if (!neighbor)
        return kNoPatch;
    const int32 otherIndex = SolvedIndexOf(*neighbor, solved);
    const bool otherSolved = otherIndex >= 0;
    // An unsolved neighbour still takes part through the piece standing in it; with neither there
    // is nothing to compare.
    if (!otherSolved && !neighbor->mpOccupant)
        return kNoPatch;
    tSolvedCell other = PieceInCell(*neighbor, solved);
    // A piece that may not change meets the rules as piece 0 and keeps its
    // own piece whatever they say.
    const bool fixed = neighbor->mbImmovable || neighbor->mbConnectionNode;
    if (fixed)
        other.mPieceId = 0;

    const auto& rules = cVQMNetworkTypeInfo::sTileConflictRules;
    tSolvedCell& cell = solved[index];
    ePatchResult result = PatchTilePair(rules.equal_range(cell.mPieceId), cell, other, direction);
    // The rules are keyed by their first piece, so the pair is also tried from the other side. A
    // movable solved neighbour needs no second try, since it gets its own visit as the first
    // piece.
    if (result == kNoPatch && (fixed || !otherSolved))
        result = PatchTilePair(rules.equal_range(other.mPieceId), other, cell, (direction + 2) % 4);
    // The cell itself was patched in place through the reference; the fixed neighbour's
    // replacement is only in the local copy and is discarded.
    if (result != kPatched || fixed)
        return result;
    if (otherSolved)
        solved[size_t(otherIndex)] = other;
    else
        AppendSolvedCell(solved, other);
    return result;
}

cVQMNetworkTool::ePatchResult cVQMNetworkTool::PatchTilePair(tConflictRuleRange rules, tSolvedCell& a,
                                                             tSolvedCell& b, int direction)
{
    const uint8 framedA = ToPairFrame(a.mRotationFlip, direction);
    for (auto rule = rules.first; rule != rules.second; ++rule)
    {
        const cVQMNetworkTileConflictRule& pair = rule->second;
        if (pair.mPieceB != b.mPieceId)
            continue;
        // One rule also serves its mirror image. If the rule has 0 and the framed piece 0x82, the
        // flips differ, and 0x82 ^ 0x82 = 0 matches. The replacements get the same mirror before
        // they leave the pair frame.
        const uint8 mirror = IsFlipped(pair.mRotFlipA) != IsFlipped(framedA) ? kMirrorAcrossPair : 0;
        if (pair.mRotFlipA != (framedA ^ mirror) ||
            (b.mPieceId != 0 && (ToPairFrame(b.mRotationFlip, direction) ^ mirror) != pair.mRotFlipB))
            continue;
        // A zero first replacement marks a pair that may not stand side by side; neither piece is
        // changed.
        if (pair.mReplacementA == 0)
            return kForbiddenPair;
        a.mPieceId = pair.mReplacementA;
        a.mRotationFlip = FromPairFrame(pair.mReplacementRotFlipA ^ mirror, direction);
        b.mPieceId = pair.mReplacementB;
        b.mRotationFlip = FromPairFrame(pair.mReplacementRotFlipB ^ mirror, direction);
        return kPatched;
    }
    return kNoPatch;
}

bool cVQMNetworkTool::VerifyTileSubsets(std::vector<tSolvedCell>& solved)
{
    const auto& verifiers = cVQMNetworkTypeInfo::sTilePatternVerifyRules;
    if (verifiers.empty())
        return true;
    bool allVerified = true;
    for (size_t index = 0; index < solved.size();)
    {
        const auto patterns = verifiers.equal_range(solved[index].mPieceId);
        // A piece without patterns passes; otherwise one matching pattern is enough.
        const bool verified =
            patterns.first == patterns.second ||
            std::any_of(patterns.first, patterns.second,
                        [&](const auto& pattern)
                        { return DoesVerifierPatternHold(pattern.second, solved[index], solved); });
        if (verified)
        {
            ++index;
            continue;
        }
        // The next entry moves into this index, so the index is not advanced.
        UnsolveCell(solved, index);
        allVerified = false;
    }
    return allVerified;
}

bool cVQMNetworkTool::DoesVerifierPatternHold(const std::vector<cVQMNetworkTileVerificationEntry>& pattern,
                                              const tSolvedCell& cell, const std::vector<tSolvedCell>& solved)
{
    const uint8 rotationFlip = cell.mRotationFlip;
    for (const cVQMNetworkTileVerificationEntry& entry : pattern)
    {
        int dx = 0, dz = 0;
        cVQMTileInfo::ConvertMetaToRelativePos(entry.mPosition, dx, dz);
        // The pattern's offset is turned first and mirrored last, as the piece is. For rotation 3,
        // (1, 0) becomes (0, 1) after the quarter turn and (0, -1) after the half turn.
        if (rotationFlip & 1)
            dx = -std::exchange(dz, dx);
        if (rotationFlip & 2)
        {
            dx = -dx;
            dz = -dz;
        }
        if (IsFlipped(rotationFlip))
            dx = -dx;
        const cVQMNetworkCellInfo* neighbor =
            CellInfoAt(int64(cVQMNetworkCellInfo::KeyX(cell.mCellKey)) + dx,
                       int64(cVQMNetworkCellInfo::KeyZ(cell.mCellKey)) + dz);
        if (!neighbor)
            return false;
        const tSolvedCell found = PieceInCell(*neighbor, solved);
        // Gives the neighbour's rotation relative to this piece. With own rotation 1 and found 3,
        // both unflipped, 3 + 7 = 10 masks to 2. If only one is flipped the turns add up instead:
        // 1 and 0x82 give 0x83.
        const uint8 relative = IsFlipped(found.mRotationFlip) != IsFlipped(rotationFlip)
                                   ? rotationFlip
                                   : uint8(8 - rotationFlip);
        if (found.mPieceId != entry.mPieceID ||
            uint8((found.mRotationFlip + relative) & kRotationFlipBits) != entry.mRotFlip)
            return false;
    }
    return true;
}

cVQMNetworkTool::tSolvedCell cVQMNetworkTool::PieceInCell(const cVQMNetworkCellInfo& cell,
                                                          const std::vector<tSolvedCell>& solved) const
{
    const uint32 key = cVQMNetworkCellInfo::MakeKey(cell.mX, cell.mZ);
    // A piece chosen in this solve takes precedence over the one standing in the cell; piece 0
    // stands for an empty cell.
    if (const int32 index = SolvedIndexOf(cell, solved); index >= 0)
        return solved[size_t(index)];
    if (!cell.mpOccupant)
        return {0, 0, key};
    return {cell.mpOccupant->PieceId(), cell.mpOccupant->GetRotationAndFlip(), key};
}

void cVQMNetworkTool::UnsolveCell(std::vector<tSolvedCell>& solved, size_t index)
{
    const uint32 key = solved[index].mCellKey;
    mCellsToSolve.insert(key);
    if (cVQMNetworkCellInfo* cell = GetCellInfo(key))
        cell->mSolvedCellIndex = -1;
    solved.erase(solved.begin() + std::ptrdiff_t(index));
    // Entries behind the gap moved down by one: after removing index 2, the old 3 becomes 2.
    // Without this update SolvedIndexOf would no longer find them.
    for (size_t later = index; later < solved.size(); ++later)
        if (cVQMNetworkCellInfo* cell = GetCellInfo(solved[later].mCellKey))
            cell->mSolvedCellIndex = int32(later);
}
