#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Components/cVQMCountedComponentEffect.h"
#include "VQMEffects/Components/cVQMDummyOccupant.h"
#include "VQMEffects/Records/cVQMAttractorDescription.h"

class cIVQMAutomataController;
class cIVQMAutomataControllerManager;

// Draws automata to the effect while it runs: an invisible occupant at the
// effect's position carries the controllers of the description's template
// or group from start to stop.
class cVQMAttractorEffect : public cVQMCountedComponentEffect
{
public:
    explicit cVQMAttractorEffect(cVQMAttractorDescription& description);
    ~cVQMAttractorEffect() override;

    // Nothing without an occupant manager. A template name that makes no
    // controller leaves the effect not started and takes the occupant away
    // again.
    void Start(tTransitionType transition) override;
    void Stop(tTransitionType transition) override;
    bool IsStarted() const override { return mbStarted; }
    // The controllers follow the effect; the occupant manager hears only of
    // the first placement.
    void SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect) override;
    void ApplyEffect(float) override {}

private:
    static cIVQMAutomataControllerManager* ControllerManager();
    // False when a template name made no controller.
    bool AddControllers(cIVQMAutomataControllerManager* controllers);
    void RemoveControllers();
    void RemoveDummy();

    cJXAutoRefCount<cVQMAttractorDescription> mpDescription;
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    bool mbStarted = false;
    cJXAutoRefCount<cVQMDummyOccupant> mpDummyOccupant;
    cJXAutoRefCount<cIVQMAutomataController> mpController;
};
