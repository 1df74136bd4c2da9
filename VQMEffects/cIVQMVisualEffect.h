#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMOccupant;
struct cQ3DTransform;
struct cQ3DVector3;

// One running instance of a visual effect, placed in the world.
class cIVQMVisualEffect : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A4D37C3;

    enum tTransitionType : uint32
    {
        kTransitionSoft = 0,
        kTransitionHard = 1,
    };
    // Numbered parameters an effect's description reads.
    using tParamType = uint32;

    virtual bool Start(tTransitionType transition) = 0;
    virtual bool Stop(tTransitionType transition) = 0;
    virtual bool IsStarted() const = 0;
    // True when every bit of flag is among the effect description's flags.
    virtual bool CheckEffectFlag(uint32 flag) const = 0;
    // Where the whole effect stands (rotation, scale, translation).
    virtual void SetEffectTransform(const cQ3DTransform& transform) = 0;
    // Where the effect's source stands within it.
    virtual void SetSourceTransform(const cQ3DTransform& transform) = 0;
    // Where the source stands now: a thrown object's landing point is where
    // its source ended.
    virtual void GetSourceTransform(cQ3DTransform& transform) const = 0;
    // Shapes the effect after the occupant's model; false when it cannot.
    virtual bool SetModelFromOccupant(cIVQMOccupant* occupant) = 0;
    virtual void SetVectorParams(tParamType type, const cQ3DVector3* values, int count) = 0;
    virtual void SetFloatParams(tParamType type, const float* values, int count) = 0;
    // Objects the effect takes over or draws with (a model, another effect
    // and its placement), as the parameter's description expects them.
    virtual void SetVoidParams(tParamType type, void* const* values, int count) = 0;
    // The message the effect posts on message server 2 once it has finished.
    virtual void SetFinishNotifyMessage(uint32 type, uint32 data) = 0;
};
