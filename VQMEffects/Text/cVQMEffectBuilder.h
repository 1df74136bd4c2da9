#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMEffects/Records/cVQMEffectDescription.h"

class cIVQMEffectsCollection;

// The effect description an "effect" block of the effect text is building:
// its name, its record, and the select and particle-sequence groups open in
// it. Nothing reaches a collection before the block closes.
class cVQMEffectBuilder
{
public:
    using tRecord = cVQMEffectDescription::cDescriptionRec;

    bool IsOpen() const { return mEffectName.Strlen() > 0; }
    // Throws "Not in effects block" unless a block is open.
    void RequireOpen() const;
    // A new description of the name, from the defaults.
    void Open(const cJXString& name);
    void Rename(const cJXString& name) { mEffectName = name; }
    // Into the collection, when there is one; the block is closed either way.
    void Close(cIVQMEffectsCollection* collection);
    // Forgets the block, so that it never reaches a collection.
    void Abandon() { mEffectName = cJXString(); }

    cVQMEffectDescription& Effect() { return mEffect; }
    const cJXString& Name() const { return mEffectName; }

    // Appends the component to the open select group, if any.
    void AddComponent(tRecord record);

    bool InSelect() const { return mCurrentSelectGroup != 0; }
    void OpenSelect();
    // Completes the group's weights so that they add up to 65535; weights
    // given that add up to more than 65536 are left as they are.
    void CloseSelect();

    bool InParticleSequence() const { return mbParticleSequence; }
    void SetParticleSequence(bool inside) { mbParticleSequence = inside; }

private:
    cJXString mEffectName;
    cVQMEffectDescription mEffect;
    uint32 mCurrentSelectGroup = 0;
    uint32 mSelectCount = 0;
    size_t mSelectFirst = 0;
    bool mbParticleSequence = false;
};
