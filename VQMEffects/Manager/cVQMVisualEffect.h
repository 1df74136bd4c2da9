#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Components/cIVQMComponentEffect.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMEffects/Records/cVQMEffectsCollection.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class cIVQMVisualEffectOwner;

// One running effect: the components made from its description, placed by
// an effect transform E and a source transform S, started and stopped
// together. Its owner (the effects manager's pool) makes it and fills its
// components; the effect forwards transitions, time and parameters to them
// and tells its owner when the description's events are due.
class cVQMVisualEffect : public cIVQMVisualEffect, public cIVQMComponentEffect
{
public:
    using tTransitionType = cIVQMVisualEffect::tTransitionType;
    using tParamType = cIVQMVisualEffect::tParamType;

    // One component with its placement within the effect.
    struct cComponentRec
    {
        // The record does not wait for this component to finish.
        static constexpr uint32 kIgnoreLength = 0x4;

        cQ3DTransform mTransform;
        cJXAutoRefCount<cIVQMComponentEffect> mpEffect;
        // The description record it was made from; -1 when added by hand.
        int32 mRecordIndex = -1;
        uint32 mFlags = 0;
    };
    // Where a float parameter type's values sit among the stored values.
    struct cParamRec
    {
        uint16 mOffset = 0;
        uint16 mCount = 0;
    };
    // Float parameter types 0 to this one are stored.
    static constexpr tParamType kLastStoredParam = 18;
    static constexpr int32 kNoDescription = -1;

    explicit cVQMVisualEffect(cIVQMVisualEffectOwner* owner);
    cVQMVisualEffect(const cVQMVisualEffect&) = delete;
    cVQMVisualEffect& operator=(const cVQMVisualEffect&) = delete;

    // cIHBUnknown, for both faces
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMVisualEffect and cIVQMComponentEffect
    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    bool IsStopping() const override { return mbStopping; }
    void SetEffectTransform(const cQ3DTransform& transform) override;
    void SetSourceTransform(const cQ3DTransform& transform) override;
    bool SetModelFromOccupant(cIVQMOccupant* occupant) override;
    void SetFinishNotifyMessage(uint32 type, uint32 data) override;
    bool SetVectorParams(tParamType type, const cQ3DVector3* values, int count) override;
    bool SetFloatParams(tParamType type, const float* values, int count) override;
    bool SetVoidParams(tParamType type, void* const* values, int count) override;
    void GetEffectTransform(cQ3DTransform& transform) const override;
    void GetSourceTransform(cQ3DTransform& transform) const override;
    bool AddComponentEffect(cIVQMComponentEffect* component, cQ3DTransform* transform) override;
    bool CheckEffectFlag(uint32 bit) const override;
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float seconds) override;

    // Takes the description's options and start message; forgets the
    // transforms and stored parameters.
    void SetDescription(const cVQMEffectDescription& description);
    // True once the effect has finished or was never started; a finished
    // effect is stopped hard and posts its finish message.
    bool CheckIfStopped();
    // Hands every component the stored float parameters again.
    void ApplyParams();
    // Stops the effect and lets its owner go: it does nothing more.
    void Shutdown();

    // What the owner sets when it hands the effect out.
    // Keeps the name's storage, so that a recycled effect takes a new name
    // without allocating.
    void SetName(std::string_view name) { mName.assign(name); }
    const std::string& Name() const { return mName; }
    void SetKey(const cVQMEffectsCollection::cEffectKey& key) { mKey = key; }
    const cVQMEffectsCollection::cEffectKey& Key() const { return mKey; }
    void SetDescriptionIndex(int32 index) { mDescriptionIndex = index; }
    int32 DescriptionIndex() const { return mDescriptionIndex; }
    // A component made from a description record; started with the effect.
    void AddComponent(cIVQMComponentEffect* component, const cQ3DTransform& placement, int32 recordIndex,
                      uint32 flags);
    const std::vector<cComponentRec>& Components() const { return mComponents; }
    // Stops hard, lets go of and forgets, in order, the components for which
    // drop(record) is true.
    template <class tDrop> void DropComponents(tDrop drop)
    {
        std::erase_if(mComponents,
                      [&](cComponentRec& record)
                      {
                          if (!drop(const_cast<const cComponentRec&>(record)))
                              return false;
                          record.mpEffect->Stop(kTransitionHard);
                          return true;
                      });
    }
    // Back to a blank effect for the pool: no components, name, key or
    // description.
    void Recycle();
    uint32 RefCount() const { return mRefCount; }
    uint32 ShakeID() const { return mShakeID; }
    void SetShakeID(uint32 id) { mShakeID = id; }

protected:
    virtual ~cVQMVisualEffect();

private:
    bool HasFlag(uint32 flag) const { return (mFlags & flag) != 0; }
    void UpdateComponentTransforms();
    void PlaceComponent(const cComponentRec& record) const;
    void TurnWithTheView();
    bool StoreFloatParams(tParamType type, const float* values, int count);
    bool ForwardFloatParams(tParamType type, const float* values, int count);
    bool AnyComponentRunning() const;
    void PostFinishMessage() const;

    uint32 mRefCount = 0;
    std::string mName;
    cVQMEffectsCollection::cEffectKey mKey;
    int32 mDescriptionIndex = kNoDescription;
    bool mbStarted = false;
    bool mbStopping = false;
    uint32 mFlags = 0;
    uint32 mFinishMessageType = 0;
    uint32 mFinishMessageData = 0;
    cQ3DTransform mEffectTransform;
    cQ3DTransform mSourceTransform;
    cQ3DTransform mComponentEffectTransform;
    cQ3DTransform mComponentSourceTransform;
    std::vector<cComponentRec> mComponents;
    std::array<uint32, 3> mStartMessage{};
    std::vector<cParamRec> mParamSlots;
    std::vector<float> mParamValues;
    uint32 mShakeID = 0;
    cIVQMVisualEffectOwner* mpOwner;
};
