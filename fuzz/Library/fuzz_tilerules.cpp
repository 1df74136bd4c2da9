// A tile-rule resource: the bytes read as rule text, then looked up. Every
// rule names positions inside the 5 x 5 block, expanded rules carry no
// further transforms, and a neighbourhood built to meet a rule's conditions
// finds a rule of its centre.
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Rules/cVQMTileNeighborhood.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>

namespace fuzz_tilerules
{
namespace
{
constexpr size_t kRulesLookedUp = 64;

class cConditionNeighborhood : public cVQMTileNeighborhood
{
public:
    explicit cConditionNeighborhood(const cVQMTileRule& rule)
    {
        SetCentre(rule.mCentre);
        for (const tCompactNeighborInfo& condition : rule.mConditions)
            mWords[condition.position] = condition.value.GetWord();
    }
    bool IsValidSolutionPos(uint8 position) override { return position % 7 != 6; }
    void ComputeCompactRepresentation(uint8 position, cVQMTileNeighborhoodCompact& out) override
    {
        FuzzRequire(cVQMTileInfo::IsValidMetaPosition(position));
        out = cVQMTileNeighborhoodCompact(mWords.count(position) ? mWords[position] : 0);
    }

private:
    std::map<uint8, uint32> mWords;
};

void CheckRule(const cVQMTileRule& rule, bool expanded)
{
    FuzzRequire(!expanded || rule.mTransformMask == cVQMTileRule::kNoTransform);
    for (const tCompactNeighborInfo& condition : rule.mConditions)
        FuzzRequire(cVQMTileInfo::IsValidMetaPosition(condition.position));
    for (const cVQMTileInfo& solution : rule.mSolutions)
        FuzzRequire(cVQMTileInfo::IsValidMetaPosition(solution.mPosition));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFile file;
    cJXAutoRefCount<cIHBFile> rules(new cJXFile(cJXString(file.Write(data, size).c_str())));
    cVQMTileEvaluator evaluator;
    const bool added = evaluator.AddRulesFromFile(rules);
    FuzzRequire(added || evaluator.GetRules().empty());
    // Only a header the input starts with; one after blank or comment lines
    // goes unchecked.
    const bool expanded = size >= 13 && std::memcmp(data, "#Transmogrify", 13) == 0 &&
                          (size == 13 || data[13] == ',' || data[13] == '\r' || data[13] == '\n');

    size_t looked = 0;
    for (const auto& [centre, rule] : evaluator.GetRules())
    {
        FuzzRequire(centre == rule.mCentre.GetWord());
        CheckRule(rule, expanded);
        if (looked++ >= kRulesLookedUp)
            continue;
        cConditionNeighborhood neighborhood(rule);
        const std::vector<cVQMTileInfo>* solutions = nullptr;
        const bool found = evaluator.Lookup(neighborhood, solutions);
        FuzzRequire(found == (solutions != nullptr));
        cConditionNeighborhood again(rule);
        const std::vector<cVQMTileInfo>* own = nullptr;
        if (rule.Match(again, own))
            FuzzRequire(found);
    }
    return 0;
}
} // namespace fuzz_tilerules

QM_FUZZ_ENTRY(tilerules)
