#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMNetworks/Rules/cVQMTileRule.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class cIHBFile;
class cVQMFileTokenizer;
class cVQMTileNeighborhood;
struct cHBPersistResourceKey;

// A rule set: tile rules keyed by their centre word, rules of one centre
// tried in the order they were added.
class cVQMTileEvaluator
{
public:
    // Tile-rule resources: this type and group, one instance per rule set.
    static constexpr uint32 kResourceType = 0x0A5BCF4B;
    static constexpr uint32 kResourceGroup = 0xAA5BCF57;

    using tRuleSet = std::multimap<uint32, cVQMTileRule>;

    cVQMTileEvaluator() = default;
    virtual ~cVQMTileEvaluator() = default;
    cVQMTileEvaluator(const cVQMTileEvaluator& other);
    cVQMTileEvaluator& operator=(const cVQMTileEvaluator& other);
    cVQMTileEvaluator(cVQMTileEvaluator&&) = default;
    cVQMTileEvaluator& operator=(cVQMTileEvaluator&&) = default;

    // Adds the rules of a resource after those already held. True when it
    // opened and began with a '#' header, even if it held no rule.
    bool AddRulesFromResource(const cHBPersistResourceKey& key);
    // The same from a file object.
    bool AddRulesFromFile(cIHBFile* file);

    // The solutions of the first rule for the neighbourhood's centre whose
    // conditions hold; false and null when none does.
    bool Lookup(cVQMTileNeighborhood& neighborhood, const std::vector<cVQMTileInfo>*& out) const;

    // Every rule's allowed turns and mirror images, each image once per rule.
    static void TransmogrifyRuleSet(tRuleSet& out, const tRuleSet& in);

    const tRuleSet& GetRules() const { return mRules; }
    // After the rules already held for its centre.
    void AddRule(const cVQMTileRule& rule);

private:
    bool AddRules(cVQMFileTokenizer& tokenizer);
    // Rules of one input rule, in the order of their centre words.
    static void AppendVariants(tRuleSet& out, const cVQMTileRule& rule);

    void IndexCentre(uint32 centre);
    void IndexAllCentres();

    tRuleSet mRules;
    // Each centre's first rule and rule count: a lookup hashes its centre
    // instead of descending the tree. Node iterators survive a move of the
    // set; a copy indexes its own.
    std::unordered_map<uint32, std::pair<tRuleSet::const_iterator, size_t>> mRulesByCentre;
};
