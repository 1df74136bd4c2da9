/*
 * Loads tile rules from text, optionally expands them into their turned and mirrored forms, and
 * finds the first rule that fits a neighbourhood. Rules live in a multimap keyed by centre word,
 * and a hash index holds iterators into it. Any change to the multimap must therefore be followed
 * by reindexing, for one centre after an insertion or for all after a copy or swap. Lookup relies
 * on that index alone to find its candidates.
 */
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"

#include "VQMNetworks/Rules/cVQMFileTokenizer.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kExpandHeader = "#Transmogrify";
constexpr int kTransformCount = 8;
} // namespace

cVQMTileEvaluator::cVQMTileEvaluator(const cVQMTileEvaluator& other) : mRules(other.mRules)
{
    // The other set's index holds iterators into its own nodes, so it cannot be copied along with
    // the rules.
    IndexAllCentres();
}

cVQMTileEvaluator& cVQMTileEvaluator::operator=(const cVQMTileEvaluator& other)
{
    if (this != &other)
    {
        mRules = other.mRules;
        IndexAllCentres();
    }
    return *this;
}

bool cVQMTileEvaluator::AddRulesFromResource(const cHBPersistResourceKey& key)
{
    cVQMFileTokenizer tokenizer;
    return tokenizer.Init(key) && AddRules(tokenizer);
}

bool cVQMTileEvaluator::AddRulesFromFile(cIHBFile* file)
{
    cVQMFileTokenizer tokenizer;
    return tokenizer.Init(file) && AddRules(tokenizer);
}

bool cVQMTileEvaluator::AddRules(cVQMFileTokenizer& tokenizer)
{
    const char* header = tokenizer.GetToken();
    if (!header || header[0] != '#')
        return false;
    const bool expand = std::strcmp(header, kExpandHeader) == 0;
    // A malformed rule ends the reading; the rules before it stay.
    for (cVQMTileRule rule; rule.Read(tokenizer);)
        AddRule(rule);
    if (expand)
    {
        tRuleSet expanded;
        // Expansion covers the whole set, including rules held before this call, not just those
        // read now.
        TransmogrifyRuleSet(expanded, mRules);
        mRules.swap(expanded);
        // The old index points at nodes that now belong to expanded and die with it.
        IndexAllCentres();
    }
    return true;
}

void cVQMTileEvaluator::AddRule(const cVQMTileRule& rule)
{
    // Emplace puts an equal key after those already there, which keeps the order of addition
    // within a centre.
    mRules.emplace(rule.mCentre.GetWord(), rule);
    IndexCentre(rule.mCentre.GetWord());
}

void cVQMTileEvaluator::IndexCentre(uint32 centre)
{
    const auto first = mRules.lower_bound(centre);
    mRulesByCentre[centre] = {first, mRules.count(centre)};
}

void cVQMTileEvaluator::IndexAllCentres()
{
    mRulesByCentre.clear();
    for (auto it = mRules.begin(); it != mRules.end(); it = mRules.upper_bound(it->first))
        IndexCentre(it->first);
}

bool cVQMTileEvaluator::Lookup(cVQMTileNeighborhood& neighborhood,
                               const std::vector<cVQMTileInfo>*& out) const
{
    out = nullptr;
    const auto found = mRulesByCentre.find(neighborhood.GetCentre().GetWord());
    if (found == mRulesByCentre.end())
        return false;
    auto rule = found->second.first;
    // The stored count bounds the walk, so rules of the next centre are not reached. On a match,
    // out points into the stored rule and lasts only as long as that rule does.
    for (size_t left = found->second.second; left > 0; --left, ++rule)
        if (rule->second.Match(neighborhood, out))
            return true;
    return false;
}

void cVQMTileEvaluator::TransmogrifyRuleSet(tRuleSet& out, const tRuleSet& in)
{
    // Input runs by ascending centre word, so where variants of two rules share a centre, those
    // from the lower original centre are tried first.
    for (const auto& [centre, rule] : in)
        AppendVariants(out, rule);
}

void cVQMTileEvaluator::AppendVariants(tRuleSet& out, const cVQMTileRule& rule)
{
    std::vector<cVQMTileRule> variants;
    variants.reserve(kTransformCount);
    tRuleSet byCentre;
    for (int transform = 0; transform < kTransformCount; ++transform)
    {
        if (!(rule.mTransformMask & (1u << transform)))
            continue;
        cVQMTileRule variant;
        rule.GetTransformEquivalent(transform, variant);
        // Symmetric rules repeat themselves: centre 0x02020202 without conditions is the same
        // under all eight transforms, and only the first is kept. Solutions are not compared, so
        // the lowest-numbered allowed transform supplies them.
        if (std::any_of(variants.begin(), variants.end(),
                        [&](const cVQMTileRule& kept) { return kept.IsEquivalentByCondition(variant); }))
            continue;
        variant.mTransformMask = cVQMTileRule::kNoTransform;
        variants.push_back(variant);
        byCentre.emplace(variant.mCentre.GetWord(), variant);
    }
    for (const auto& [centre, variant] : byCentre)
        out.emplace(centre, variant);
}
