/*
 * Parses, transforms and matches a single tile rule. In the text a rule is an optional keyword, a
 * centre line of type 1, then condition lines of type 2 and solution lines of type 3 in any order,
 * until a token that starts something else. The evaluator calls Read repeatedly on one tokenizer,
 * may expand the result with GetTransformEquivalent and IsEquivalentByCondition, and later calls
 * Match on rules whose centre already agrees. Match hands out a pointer to the rule's own
 * solutions.
 */
#include "VQMNetworks/Rules/cVQMTileRule.h"

#include "VQMNetworks/Rules/cVQMFileTokenizer.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kCentreLine = 1;
constexpr int kConditionLine = 2;
constexpr int kSolutionLine = 3;
constexpr uint8 kCheckedEdge = 0xFF;

// A decimal edge value: the last digit is the major type, the leading
// digits the minor type, taken modulo 256 as a byte.
uint8 EdgeByteFromValue(const char* token)
{
    // "12" gives 1 * 8 | 2 = 0x0A, a straight edge of minor type 1; "258" wraps to 2.
    const uint8 value = uint8(std::atoi(token));
    return uint8((value / 10) * 8 | (value % 10));
}

// Conditions as a sorted set of (position, value), for comparing rules
// whatever order their conditions came in.
std::vector<uint64> ConditionSet(const std::vector<tCompactNeighborInfo>& conditions)
{
    std::vector<uint64> set;
    set.reserve(conditions.size());
    for (const tCompactNeighborInfo& condition : conditions)
        set.push_back(uint64(condition.position) << 32 | condition.value.GetWord());
    std::sort(set.begin(), set.end());
    // Unique drops only adjacent repeats, so it has to follow the sort. A condition stated twice
    // then compares like one stated once.
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}
} // namespace

bool cVQMTileRule::Read(cVQMFileTokenizer& tokenizer)
{
    *this = cVQMTileRule();
    const char* token = tokenizer.GetToken();
    // A keyword applies to this rule alone, since the reset above restores the default mask for
    // each rule.
    if (token && std::strcmp(token, "noflip") == 0)
    {
        mTransformMask = kRotationsOnly;
        token = tokenizer.GetToken();
    }
    else if (token && std::strcmp(token, "notrans") == 0)
    {
        mTransformMask = kNoTransform;
        token = tokenizer.GetToken();
    }
    if (!token || std::atoi(token) != kCentreLine)
        return false;
    // A centre cut short means the input is over: the loop below then finds no token, and the rule
    // fails for want of a solution.
    ReadCentre(tokenizer);
    while ((token = tokenizer.GetToken()))
    {
        // The cast matters because isdigit is undefined for negative char values. A keyword gives
        // -1 and so ends the rule, as a new centre line does.
        const int lineType = std::isdigit(static_cast<unsigned char>(token[0])) ? std::atoi(token) : -1;
        if (lineType == kSolutionLine)
        {
            cVQMTileInfo solution;
            if (!solution.Read(tokenizer))
                return false;
            AddSolution(solution);
        }
        else if (lineType == kConditionLine)
        {
            if (!ReadCondition(tokenizer))
                return false;
        }
        else
        {
            // The start of the next rule.
            tokenizer.PushBack();
            // No solution is required on this path, so a rule followed by another may have none;
            // Match then succeeds with an empty list.
            return true;
        }
    }
    // A rule the input ends in needs a solution to count.
    return !mSolutions.empty();
}

bool cVQMTileRule::ReadCentre(cVQMFileTokenizer& tokenizer)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const char* token = tokenizer.GetToken();
        if (!token)
            return false;
        mCentre.SetEdgeCondition(edge, EdgeByteFromValue(token));
    }
    return true;
}

bool cVQMTileRule::ReadCondition(cVQMFileTokenizer& tokenizer)
{
    const char* token = tokenizer.GetToken();
    if (!token)
        return false;
    const int position = std::atoi(token);
    // The int is tested before it is narrowed to a byte, so 256 cannot pass as 0.
    if (!cVQMTileInfo::IsValidMetaPosition(position))
        return false;
    tCompactNeighborInfo condition;
    condition.position = uint8(position);
    for (int edge = 0; edge < 4; ++edge)
    {
        token = tokenizer.GetToken();
        if (!token)
            return false;
        // A '?' leaves the edge out of the mask. Any other token marks the whole byte as checked,
        // minor type included, so a plain 0 is a condition and not a wildcard.
        if (token[0] == '?')
            continue;
        condition.value.SetEdgeCondition(edge, EdgeByteFromValue(token));
        condition.mask.SetEdgeCondition(edge, kCheckedEdge);
    }
    AddCondition(condition);
    return true;
}

void cVQMTileRule::GetRotationalEquivalent(int quarterTurns, cVQMTileRule& out) const
{
    out.mCentre = mCentre.GetRotationalEquivalent(quarterTurns);
    out.mTransformMask = mTransformMask;
    // Resizing first fits out to this rule, so entries from an earlier use do not linger. Centre,
    // conditions and solutions must all turn by the same amount, or the rule would place its
    // pieces in the wrong cells.
    out.mConditions.resize(mConditions.size());
    for (size_t i = 0; i < mConditions.size(); ++i)
        mConditions[i].GetRotationalEquivalent(quarterTurns, out.mConditions[i]);
    out.mSolutions.resize(mSolutions.size());
    for (size_t i = 0; i < mSolutions.size(); ++i)
        mSolutions[i].GetRotationalEquivalent(quarterTurns, out.mSolutions[i]);
}

void cVQMTileRule::GetMirrorImageEquivalent(cVQMTileRule& out) const
{
    mCentre.GetMirrorImageEquivalent(out.mCentre);
    // The transform mask is copied unchanged; the evaluator replaces it when it stores a variant.
    out.mTransformMask = mTransformMask;
    out.mConditions.resize(mConditions.size());
    for (size_t i = 0; i < mConditions.size(); ++i)
        mConditions[i].GetMirrorImageEquivalent(out.mConditions[i]);
    out.mSolutions.resize(mSolutions.size());
    for (size_t i = 0; i < mSolutions.size(); ++i)
        mSolutions[i].GetMirrorImageEquivalent(out.mSolutions[i]);
}

void cVQMTileRule::GetTransformEquivalent(int transform, cVQMTileRule& out) const
{
    // Transforms 0 to 3 are plain turns, 4 to 7 the mirror image followed by the turn. The order
    // matters: under transform 5 edge 0 is mirrored to edge 2 and turned to edge 3, while turning
    // first would leave it on edge 1.
    if (transform & 4)
    {
        cVQMTileRule mirrored;
        GetMirrorImageEquivalent(mirrored);
        mirrored.GetRotationalEquivalent(transform & 3, out);
    }
    else
        GetRotationalEquivalent(transform & 3, out);
}

bool cVQMTileRule::IsEquivalentByCondition(const cVQMTileRule& other) const
{
    // Solutions are left out, so two rules that apply in the same situation count as equal even if
    // they place different pieces.
    return mCentre == other.mCentre && ConditionSet(mConditions) == ConditionSet(other.mConditions);
}

bool cVQMTileRule::Match(cVQMTileNeighborhood& neighborhood, const std::vector<cVQMTileInfo>*& out) const
{
    // Every condition must hold, and the first failure stops before further cells are computed. A
    // rule without conditions matches on its centre, which Lookup has already compared.
    for (const tCompactNeighborInfo& condition : mConditions)
    {
        cVQMTileNeighborhoodCompact word;
        neighborhood.GetCompactRepresentation(condition.position, word);
        if (!condition.Holds(word))
            return false;
    }
    // One blocked cell rejects the whole rule, not just that solution, and Lookup moves on to the
    // next rule.
    for (const cVQMTileInfo& solution : mSolutions)
        if (!neighborhood.IsValidSolutionPos(solution.mPosition))
            return false;
    // Set only on success; a failed match leaves the caller's pointer alone.
    out = &mSolutions;
    return true;
}
