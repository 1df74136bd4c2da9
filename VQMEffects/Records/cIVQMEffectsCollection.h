#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMComponentDescription;
class cVQMDynamicParticleDescription;
class cVQMEffectDescription;
class cVQMParticlesDescription;
struct cVQMCameraParams;
struct cVQMDecalDescription;
struct cVQMLightDescription;
struct cVQMMessageTriggerDescription;
struct cVQMShakeDescription;

// Everything the effect descriptions define, each kind in a table by name
// (names match without regard to case), with the bindings of effect names
// to resource keys, the message triggers and the camera parameters. Its
// owner answers for its identity and count.
class cIVQMEffectsCollection : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC97CF5CE;

    // A (re)load starts: the triggers, bindings and camera parameters are
    // made anew, the description tables are kept.
    virtual void BeginCollection() = 0;
    virtual void EndCollection() = 0;
    // One name may hold one description per priority; another description
    // of a name and priority replaces the first.
    virtual void AddEffectDescription(const char* name, const cVQMEffectDescription& description) = 0;
    virtual bool GetEffectDescription(const char* name, cVQMEffectDescription* out) = 0;
    // These add a description or overwrite the one of that name in place.
    virtual void AddParticleDescription(const char* name, const cVQMParticlesDescription& description) = 0;
    virtual bool GetParticleDescription(const char* name, cVQMParticlesDescription* out) = 0;
    virtual void AddDynamicParticleDescription(const char* name,
                                               const cVQMDynamicParticleDescription& description) = 0;
    virtual bool GetDynamicParticleDescription(const char* name, cVQMDynamicParticleDescription* out) = 0;
    virtual void AddDecalDescription(const char* name, const cVQMDecalDescription& description) = 0;
    virtual bool GetDecalDescription(const char* name, cVQMDecalDescription* out) = 0;
    virtual void AddShakeDescription(const char* name, const cVQMShakeDescription& description) = 0;
    virtual bool GetShakeDescription(const char* name, cVQMShakeDescription* out) = 0;
    virtual void AddLightDescription(const char* name, const cVQMLightDescription& description) = 0;
    virtual bool GetLightDescription(const char* name, cVQMLightDescription* out) = 0;
    // Into the table of the description's kind (3 to 15); a null name keeps
    // it anonymous. Answers its index.
    virtual uint32 AddComponentDescription(const char* name, cIVQMComponentDescription* description) = 0;
    // out gets a reference for the caller.
    virtual bool GetComponentDescription(const char* name, uint32 kind, cIVQMComponentDescription** out) = 0;
    virtual void SetCameraParams(const cVQMCameraParams& params) = 0;
    virtual void AddEffectBinding(const char* name, uint32 group, uint32 instance) = 0;
    virtual void AddMessageTrigger(const cVQMMessageTriggerDescription& trigger) = 0;
    // Gives the name's earliest description the priority and, under the new
    // name when one is given, an entry for it; false when the name is unknown
    // or the key already leads to another description of that priority.
    virtual bool UpdateEffectPriority(const char* name, uint32 priority, const char* newName) = 0;
};
