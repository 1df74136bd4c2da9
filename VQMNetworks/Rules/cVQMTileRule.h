#pragma once
#include "VQMNetworks/Rules/cVQMTileInfo.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhoodCompact.h"
#include "VQMNetworks/Rules/tCompactNeighborInfo.h"

#include <vector>

class cVQMFileTokenizer;
class cVQMTileNeighborhood;

// A tile rule: for a cell whose edge word is exactly the centre, and whose
// surroundings meet every condition, place the solutions' pieces.
class cVQMTileRule
{
public:
    // Bit i allows transform i: mirror when bit value 4 of i is set, then
    // turn by (i AND 3) quarter turns.
    static constexpr uint32 kAllTransforms = 0xFF;
    static constexpr uint32 kRotationsOnly = 0x0F;
    static constexpr uint32 kNoTransform = 0x01;

    cVQMTileNeighborhoodCompact mCentre;
    std::vector<tCompactNeighborInfo> mConditions;
    std::vector<cVQMTileInfo> mSolutions;
    uint32 mTransformMask = kAllTransforms;

    // One rule from the tokens; false when the input holds no complete rule.
    bool Read(cVQMFileTokenizer& tokenizer);
    void AddCondition(const tCompactNeighborInfo& condition) { mConditions.push_back(condition); }
    void AddSolution(const cVQMTileInfo& solution) { mSolutions.push_back(solution); }

    void GetRotationalEquivalent(int quarterTurns, cVQMTileRule& out) const;
    void GetMirrorImageEquivalent(cVQMTileRule& out) const;
    void GetTransformEquivalent(int transform, cVQMTileRule& out) const;
    // Equal centres and the same conditions by position and value, in any
    // order; masks and solutions are not compared.
    bool IsEquivalentByCondition(const cVQMTileRule& other) const;

    // True with out at the solutions when every condition holds and every
    // solution position is valid in the neighbourhood.
    bool Match(cVQMTileNeighborhood& neighborhood, const std::vector<cVQMTileInfo>*& out) const;

private:
    bool ReadCentre(cVQMFileTokenizer& tokenizer);
    bool ReadCondition(cVQMFileTokenizer& tokenizer);
};
