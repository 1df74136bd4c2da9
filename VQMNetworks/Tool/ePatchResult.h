#pragma once

// What the rule solver's conflict patching did: to one pair of neighbouring
// solved cells (ePatchResult), and to one solved cell against all its
// neighbours (eCellPatchResult).
enum ePatchResult
{
    kNoPatch = 0,
    kPatched = 1,
    kForbiddenPair = 2,
};

enum eCellPatchResult
{
    kCellUnchanged,
    kCellPatched,
    kCellUnsolved,
    kPatchingFailed,
};
