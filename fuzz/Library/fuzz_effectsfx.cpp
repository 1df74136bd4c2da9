// Arbitrary text parsed as "main.fx" by the effects parser through the file
// driver, over a manager double. Inputs holding a path separator are passed
// over, so includes reach only the input itself or missing files. Whatever
// parsed stays consistent: every stored index lies inside its table or is
// unresolved, and a select group's weights add up to the whole unless the
// weights given exceed it.
#include "VQMEffects/tests/EffectsParserBed.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzInsideFolder.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace fuzz_effectsfx
{
namespace
{
using tRecord = cVQMEffectDescription::cDescriptionRec;
using tEvent = cVQMEffectDescription::cEventRec;

// A file that reaches the bounds only makes an input slow.
constexpr nKZRes::cCommandParser::cParseLimits kLimits{20000, 4 * 1024 * 1024};

int32 TableSize(const cVQMEffectsCollection& collection, int32 kind)
{
    switch (kind)
    {
    case kVQMComponentParticles:
        return collection.Particles().Size();
    case kVQMComponentDecal:
        return collection.Decals().Size();
    case kVQMComponentDynamicParticles:
        return collection.DynamicParticles().Size();
    case kVQMComponentVisualEffect:
        // Nested effects are found by name; their index is 0.
        return 1;
    default:
        return IsDescribedComponentKind(kind) ? collection.ComponentDescriptions(kind).Size() : 0;
    }
}

void CheckIndices(const cVQMEffectsCollection& collection, const cVQMEffectDescription& effect)
{
    for (const tRecord& record : effect.mComponents)
        FuzzRequire(record.mIndex == -1 ||
                    (record.mIndex >= 0 && record.mIndex < TableSize(collection, record.mType)));
    for (const tEvent& event : effect.mEvents)
    {
        const int32 size =
            (event.mFlags & tEvent::kShake) ? collection.Shakes().Size() : collection.Lights().Size();
        FuzzRequire(event.mIndex == -1 || (event.mIndex >= 0 && event.mIndex < size));
    }
}

// A select inside a select leaves the outer group's first members as given,
// so the weights are checked only where the text has one select.
void CheckWeights(const cVQMEffectDescription& effect)
{
    std::map<uint16, uint64> sums;
    for (const tRecord& record : effect.mComponents)
        if (record.mSelectGroup != 0)
            sums[record.mSelectGroup] += record.mProbability;
    for (const auto& [group, sum] : sums)
        FuzzRequire(sum == 65535 || sum > 65536);
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (std::memchr(data, '/', size) || std::memchr(data, '\\', size))
        return 0;
    cEffectsParserBed bed;
    const cFuzzInsideFolder inside(bed.mFolder);
    bed.mParser->SetParseLimits(kLimits);
    const std::string text(reinterpret_cast<const char*>(data), size);
    bed.Parse(text);
    const cVQMEffectsCollection& collection = bed.mManager.mCollection;
    const bool oneSelect = text.find("select") == text.rfind("select");
    for (int32 i = 0; i < collection.Effects().Size(); ++i)
    {
        CheckIndices(collection, collection.Effects().At(i));
        if (oneSelect)
            CheckWeights(collection.Effects().At(i));
    }
    return 0;
}
} // namespace fuzz_effectsfx

QM_FUZZ_ENTRY(effectsfx)
