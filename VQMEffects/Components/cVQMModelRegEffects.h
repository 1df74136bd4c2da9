#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DRegPoints.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <map>
#include <string>
#include <vector>

// The visual effects attached to the registration points of one model
// instance: every point named "fx_..." names an effect, which the registry
// makes through the city's effects manager, moves with the model and its
// animation, and lets its owner start, stop, toggle and make anew by name.
class cVQMModelRegEffects
{
public:
    using tTransitionType = cIVQMVisualEffect::tTransitionType;
    using tTransforms = std::vector<cQ3DRegPoints::cTransform>;

    // The start of the names of the points that carry effects.
    static constexpr const char* kRegEffectPrefix = "fx_";

    // One registration point's effect.
    struct tRegEffect
    {
        // Null when its re-creation failed.
        cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
        // The point's placements, one per animation frame, owned by the
        // model resource; null when the model has no such point.
        const std::vector<cQ3DRegPoints::cTransform>* mpTransforms = nullptr;
        // The name the effect was made by.
        cJXString mEffectName;
    };
    // A running effect with its point's placement in model space.
    struct CurrentEffectItem
    {
        cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
        cQ3DTransform mTransform;
    };
    // By registration-point name.
    using tRegEffects = std::map<std::string, tRegEffect>;

    cVQMModelRegEffects() = default;
    cVQMModelRegEffects(const cVQMModelRegEffects&) = delete;
    cVQMModelRegEffects& operator=(const cVQMModelRegEffects&) = delete;
    virtual ~cVQMModelRegEffects() { cVQMModelRegEffects::Shutdown(); }

    // Makes the effects the model's registration points name, none started;
    // those made before are stopped hard and made anew.
    virtual bool Init();
    // Stops the effects softly, releases them and lets the model go.
    virtual bool Shutdown();
    // Another model shuts the registry down first; the owner calls Init.
    virtual void SetModel(cIQ3DModelInstance* model);
    // No reference added.
    virtual cIQ3DModelInstance* GetModel() const { return mpModel; }
    // Places the started effects at the model's registration points, by the
    // placement of the model's animation frame.
    virtual bool Update();
    // As Update, and hands each started effect the direction times the
    // speed as the velocity of what it emits.
    virtual bool Update(const cQ3DVector3& position, const cQ3DVector3& direction, float speed);
    // Starts every registered effect not started yet.
    virtual void StartAllEffects(tTransitionType transition);
    virtual void StopAllEffects(tTransitionType transition);
    // A new effect of the name at the model's point of that name, not
    // started; null when none could be made. No reference added.
    virtual cIVQMVisualEffect* AddRegEffect(const cJXString& point, const cJXString& effectName);
    // The point's effect, no reference added; null when none.
    virtual cIVQMVisualEffect* FindRegEffect(const cJXString& point);
    virtual void RemoveRegEffect(const cJXString& point);
    // By effect name, in any case; true when one started. Missing effects
    // are added at a point of their name, at the model's origin, when asked.
    virtual bool StartNamedEffects(const cJXString& name, tTransitionType transition, bool addIfMissing);
    virtual void StopNamedEffects(const cJXString& name, tTransitionType transition);
    virtual void ToggleNamedEffects(const cJXString& name, tTransitionType transition, bool addIfMissing);
    // Lets the effects of the name go unstopped and makes and starts new ones.
    virtual void RecreateNamedEffects(const cJXString& name, tTransitionType transition, bool addIfMissing);
    virtual void InitEffectsList();
    // As the other AddRegEffect, at the given placements (null: none).
    virtual cIVQMVisualEffect* AddRegEffect(const cJXString& point, const cJXString& effectName,
                                            const tTransforms* placements);
    // Stops every effect softly and empties the list.
    void ClearEffectsList();
    // The running effects with their placements in model space; false when
    // there is no model or no entry.
    virtual bool GetCurrentEffects(std::vector<CurrentEffectItem>& items);
    // The registered effects, for owners that decide which of them run.
    virtual const tRegEffects& GetRegEffects() const { return mRegEffects; }

private:
    int32 CurrentFrame() const;
    // The point's placement at the frame, in model space; identity without
    // placements.
    static cQ3DTransform Placement(const tRegEffect& entry, int32 frame);
    // Calls place(effect, placement) for every started effect.
    template <class tPlace> bool ForEachStarted(tPlace place);
    // Calls act(entry) for every entry with an effect of the name; false
    // when there was none.
    template <class tAct> bool ForEachNamed(const cJXString& name, tAct act);
    // False when no effect of the name could be made.
    bool AddAndStart(const cJXString& name, tTransitionType transition);
    // Velocity, when given, goes to each placed effect as what it emits with.
    void PlaceEffects(const cQ3DVector3* velocity);

    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    tRegEffects mRegEffects;
};
