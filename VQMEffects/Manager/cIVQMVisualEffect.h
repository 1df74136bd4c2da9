#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMComponentEffect;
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
        // A soft stop lets the components run out.
        kTransitionSoft = 0,
        kTransitionHard = 1,
        // At once, without the effect's shakes, flashes, tints and chain.
        kTransitionSilent = 2,
    };
    // Numbered parameters handed to the components.
    using tParamType = uint32;

    // The effect's option bits, by number, for CheckEffectFlag.
    enum tEffectFlagBit : uint32
    {
        kFlagBitViewRelative = 0,
        kFlagBitNoAutoStop = 1,
        kFlagBitHardStop = 2,
        kFlagBitRigid = 3,
        kFlagBitNoPropagate = 4,
        kFlagBitApplyCursor = 5,
        kFlagBitIgnoreOrientation = 6,
        kFlagBitNoLODStop = 7,
        kFlagBitManualRestart = 8,
    };

    virtual void Start(tTransitionType transition) = 0;
    virtual void Stop(tTransitionType transition) = 0;
    virtual bool IsStarted() const = 0;
    // A soft stop is running: the effect stays started until its
    // components have finished.
    virtual bool IsStopping() const = 0;
    // Where the whole effect stands (rotation, scale, translation).
    virtual void SetEffectTransform(const cQ3DTransform& transform) = 0;
    // Where the effect's source stands within it.
    virtual void SetSourceTransform(const cQ3DTransform& transform) = 0;
    // Places the effect on the occupant's first model; false when it has none.
    virtual bool SetModelFromOccupant(cIVQMOccupant* occupant) = 0;
    // The message the effect posts on message server 2 once it has finished.
    virtual void SetFinishNotifyMessage(uint32 type, uint32 data) = 0;
    // Each answers whether a component took the parameter.
    virtual bool SetVectorParams(tParamType type, const cQ3DVector3* values, int count) = 0;
    virtual bool SetFloatParams(tParamType type, const float* values, int count) = 0;
    // Objects the components take (a model, the effect's owner); not kept
    // for components made later.
    virtual bool SetVoidParams(tParamType type, void* const* values, int count) = 0;
    virtual void GetEffectTransform(cQ3DTransform& transform) const = 0;
    // Where the source stands now: a thrown object's landing point is where
    // its source ended.
    virtual void GetSourceTransform(cQ3DTransform& transform) const = 0;
    // Adds a component placed by the transform (identity when null), not
    // started; it stays through every rebuild of the effect.
    virtual bool AddComponentEffect(cIVQMComponentEffect* component, cQ3DTransform* transform) = 0;
    // Whether the option bit of that number is set; false for numbers
    // past the last bit.
    virtual bool CheckEffectFlag(uint32 bit) const = 0;
};
