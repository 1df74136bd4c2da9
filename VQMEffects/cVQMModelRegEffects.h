#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DRegPoints.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/cIVQMVisualEffect.h"

#include <map>
#include <string>
#include <vector>

// The visual effects attached to the registration points of one model
// instance. The registry holds its model, collects no effect and so has
// nothing to start, move or stop; its owners already call it as they will
// once it does.
// Waits for: the component effects, the camera's among them (`cVQMCameraEffect`)
class cVQMModelRegEffects
{
public:
    using tTransitionType = cIVQMVisualEffect::tTransitionType;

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

    // Collects the effects named by the model's registration points.
    virtual bool Init() { return true; }
    // Stops and releases the effects and lets the model go.
    virtual bool Shutdown()
    {
        mpModel = nullptr;
        return true;
    }
    // Another model shuts the registry down first; the owner calls Init.
    virtual void SetModel(cIQ3DModelInstance* model)
    {
        if (model == mpModel)
            return;
        Shutdown();
        mpModel = model;
    }
    // No reference added.
    virtual cIQ3DModelInstance* GetModel() const { return mpModel; }
    // Places the started effects at the model's registration points.
    virtual bool Update() { return true; }
    // As Update, and hands each started effect the direction times the
    // speed as the velocity of what it emits.
    virtual bool Update(const cQ3DVector3&, const cQ3DVector3&, float) { return true; }
    // Starts every registered effect not started yet.
    virtual void StartAllEffects(tTransitionType) {}
    virtual void StopAllEffects(tTransitionType) {}
    // A new effect of the name at the point, not started; null when none
    // could be made. No reference added.
    virtual cIVQMVisualEffect* AddRegEffect(const cJXString&, const cJXString&) { return nullptr; }
    // The point's effect, no reference added; null when none.
    virtual cIVQMVisualEffect* FindRegEffect(const cJXString&) { return nullptr; }
    virtual void RemoveRegEffect(const cJXString&) {}
    // By effect name; true when one started. Missing effects are added at
    // a point of their name when asked to.
    virtual bool StartNamedEffects(const cJXString&, tTransitionType, bool) { return false; }
    virtual void StopNamedEffects(const cJXString&, tTransitionType) {}
    virtual void ToggleNamedEffects(const cJXString&, tTransitionType, bool) {}
    virtual void RecreateNamedEffects(const cJXString&, tTransitionType, bool) {}
    // The running effects with their placements; false when none run.
    virtual bool GetCurrentEffects(std::vector<CurrentEffectItem>& items)
    {
        items.clear();
        return false;
    }
    // The registered effects, for owners that decide which of them run.
    virtual const tRegEffects& GetRegEffects() const { return mRegEffects; }

private:
    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    tRegEffects mRegEffects;
};
