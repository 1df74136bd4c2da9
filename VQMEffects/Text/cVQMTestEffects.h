#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <vector>

// The effects a parse made to be looked at: started together once the whole
// parse is done, stopped hard when the next parse begins.
class cVQMTestEffects
{
public:
    void Add(cIVQMVisualEffect* effect, cIVQMVisualEffect::tTransitionType transition);
    void StartAll();
    // Stops each hard and lets it go.
    void StopAll();
    size_t Count() const { return mEffects.size(); }

private:
    std::vector<cJXAutoRefCount<cIVQMVisualEffect>> mEffects;
    std::vector<cIVQMVisualEffect::tTransitionType> mTransitions;
};
