#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMEffectMaps;
class cIVQMVisualEffect;
class cJXString;

// The city's visual effects. Release never ends the manager; its owner ends
// it with FinalRelease.
class cIVQMEffectsManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC97CF5CD;

    // The owner's two phases, after creating and before ending it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Whether an effect of that name is known, at any priority.
    virtual bool HasVisualEffect(const char* name) const = 0;
    // A new instance of the named effect, or of the effect bound to a
    // resource group and instance, with one reference for the caller; false
    // when no such effect is known. A known effect without a description at
    // the current priority level is made empty.
    virtual bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) = 0;
    virtual bool CreateVisualEffect(uint32 group, uint32 instance, cIVQMVisualEffect** out) = 0;
    // One line of counts of the effects, decals and particle systems.
    virtual void GetStatsString(cJXString& stats) = 0;
    // No reference added; null while there are none.
    virtual cIVQMEffectMaps* GetEffectMaps() = 0;
    // The highest top of a building seen, in metres.
    virtual float GetTallestBuildingAltitude() const = 0;
    // Shuts the manager down and deletes it.
    virtual void FinalRelease() = 0;
};
