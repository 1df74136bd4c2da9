#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQMEffects/cIVQMVisualEffect.h"

// The visual effects attached to the registration points of one model
// instance. The effects themselves are not built yet: the registry holds its
// model, collects no effect and so has nothing to start, move or stop.
class cVQMModelRegEffects
{
public:
    using tTransitionType = cIVQMVisualEffect::tTransitionType;

    cVQMModelRegEffects() = default;
    cVQMModelRegEffects(const cVQMModelRegEffects&) = delete;
    cVQMModelRegEffects& operator=(const cVQMModelRegEffects&) = delete;
    ~cVQMModelRegEffects() { Shutdown(); }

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
    // Starts every registered effect not started yet.
    virtual void StartAllEffects(tTransitionType) {}
    virtual void StopAllEffects(tTransitionType) {}

private:
    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
};
