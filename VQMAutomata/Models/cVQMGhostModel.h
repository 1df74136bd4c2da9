#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "Q3DLib/cQ3DVector3.h"

// A translucent green copy of one of an automaton's models, drawn nearer
// the camera than the model itself, so that the player sees what stands
// beside the driven automaton through the buildings in front of it.
class cVQMGhostModel
{
public:
    static constexpr cQ3DVector3 kColor{0.6f, 1.0f, 0.6f};
    static constexpr float kAlpha = 0.5f;

    cVQMGhostModel() = default;
    cVQMGhostModel(const cVQMGhostModel&) = delete;
    cVQMGhostModel& operator=(const cVQMGhostModel&) = delete;

    // Takes the copy made of the source's model: the ghost's look, the
    // source's place when there is a source, into the renderer and lit from
    // now on. A previous ghost goes first.
    void Show(cIQ3DModelInstanceAnimated* copy, cIQ3DModelInstanceAnimated* source);
    // Out of the renderer and let go.
    void Remove();
    // The source's place moved towards the camera by the factor times the
    // source's height; the renderer hears of it and the ghost is lit again.
    void Follow(cIQ3DModelInstanceAnimated& source, float heightsBack);
    // Null while there is no ghost.
    cIQ3DModelInstanceAnimated* GetModel() const { return mpModel; }

private:
    cJXAutoRefCount<cIQ3DModelInstanceAnimated> mpModel;
    bool mbInRenderer = false;
    cQ3DModelProcessor mProcessor;
};
