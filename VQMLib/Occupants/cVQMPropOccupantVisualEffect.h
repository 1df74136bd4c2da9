#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"

class cIVQMVisualEffect;

// A prop that runs a visual effect of the effects manager at its place. Its
// exemplar may name one effect per state (by name or by ID), so that the
// prop's timers switch effects as they switch states.
class cVQMPropOccupantVisualEffect : public cIVQMPropOccupantVisualEffect, public cVQMPropOccupant
{
public:
    static constexpr uint32 kCLSID = 0x2977AA49;
    static constexpr uint16 kRecordVersion = 3;
    // Occupant size x, y, z in metres; taken only with exactly three values.
    static constexpr uint32 kSizeProperty = 0x27812810;
    // Effect name and effect ID of state n are these plus n.
    static constexpr uint32 kFirstStateEffectNameProperty = 0xC98204B8;
    static constexpr uint32 kFirstStateEffectIDProperty = 0x2A6DEF88;
    static constexpr uint32 kMostStateEffects = 16;
    // The group of effects made from a bare ID.
    static constexpr uint32 kEffectIDGroup = 0xAA6DEC65;
    static constexpr float kDefaultSize = 16.0f;

    cVQMPropOccupantVisualEffect();

    // Counts by hand: its identity and count build on its base cVQMPropOccupant.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMOccupant* AsOccupant() override;
    cIVQMPropOccupant* AsPropOccupant() override;
    void SetEffectType(const char* name) override;
    void SetEffectType(uint32 id) override;
    bool StartEffect(bool soft) override;
    bool StopEffect(bool soft) override;

    bool Init() override;
    bool Shutdown() override;
    // Version 3: the prop record, then whether the effect runs and, unless
    // the exemplar names the effects, its name and ID.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    void SetPosition(const float pos[3]) override;
    bool SetOrientation(int orientation) override;
    void SetAllFlags(uint32 flags) override;
    void SetState(uint32 state) override;

    // How many consecutive states the exemplar names effects for.
    uint32 GetEffectNameCount() const { return mNameCount; }
    uint32 GetEffectIDCount() const { return mIDCount; }
    // The running instance, or null; no reference added.
    cIVQMVisualEffect* GetEffect() const { return mpEffect; }

protected:
    ~cVQMPropOccupantVisualEffect() override = default;

private:
    void ReadSize();
    void ReadStateEffects();
    void RestartEffect();
    // False when the state has no effect to make.
    bool CreateStateEffect();
    bool CreateEffect(const char* name);
    bool CreateEffect(uint32 id);
    void UpdateTransform();
    bool EffectsFromExemplar() const;

    cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
    cJXString mEffectName;
    uint32 mEffectID = 0;
    uint32 mNameCount = 0;
    uint32 mIDCount = 0;
    uint8 mbRunning = 0;
    uint8 mbFirstShow = 1;
};

cIHBUnknown* ZADID_CreatecVQMPropOccupantVisualEffect();
