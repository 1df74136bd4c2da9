#include "VQMEffects/Text/cVQMEffectBuilder.h"

#include "VQMEffects/Records/cIVQMEffectsCollection.h"
#include "VQMRes/Parser/cParseError.h"

#include <utility>

namespace
{
constexpr uint32 kWholeWeight = 65535;
} // namespace

void cVQMEffectBuilder::RequireOpen() const
{
    if (!IsOpen())
        throw nKZRes::cParseError("Not in effects block");
}

void cVQMEffectBuilder::Open(const cJXString& name)
{
    mEffectName = name;
    mEffect = cVQMEffectDescription();
    mCurrentSelectGroup = 0;
    mSelectCount = 0;
    mSelectFirst = 0;
    mbParticleSequence = false;
}

void cVQMEffectBuilder::Close(cIVQMEffectsCollection* collection)
{
    if (collection && IsOpen())
        collection->AddEffectDescription(mEffectName.ToChar(), mEffect);
    Abandon();
}

void cVQMEffectBuilder::AddComponent(tRecord record)
{
    record.mSelectGroup = uint16(mCurrentSelectGroup);
    mEffect.mComponents.push_back(std::move(record));
}

void cVQMEffectBuilder::OpenSelect()
{
    ++mSelectCount;
    mCurrentSelectGroup = mSelectCount;
    mSelectFirst = mEffect.mComponents.size();
}

void cVQMEffectBuilder::CloseSelect()
{
    mCurrentSelectGroup = 0;
    std::vector<tRecord>& components = mEffect.mComponents;
    if (mSelectFirst >= components.size())
        return;
    uint64 given = 0;
    uint32 unweighted = 0;
    for (size_t i = mSelectFirst; i < components.size(); ++i)
    {
        given += components[i].mProbability;
        unweighted += components[i].mProbability == 0 ? 1 : 0;
    }
    // Shares are of 65536 (two halves round to 32768 each): weights given past
    // that would leave the others a negative share.
    if (given > kWholeWeight + 1)
        return;
    if (unweighted > 0)
    {
        const uint64 share = (kWholeWeight + 1 - given) / unweighted;
        for (size_t i = mSelectFirst; i < components.size(); ++i)
            if (components[i].mProbability == 0)
            {
                components[i].mProbability = uint16(share);
                given += share;
            }
    }
    // The shares may come to one past the whole or fall short by the
    // division's remainder: the last member takes up the difference.
    components.back().mProbability = uint16(components.back().mProbability + (kWholeWeight - given));
}
