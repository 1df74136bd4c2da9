#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

class cIVQMEffectsManager;
struct cQ3DVector3;

// The named effect, placed by an effect transform that only moves it to the
// point and started softly; null when the manager is missing or makes none.
cJXAutoRefCount<cIVQMVisualEffect> VQMStartEffectAt(cIVQMEffectsManager* manager, const char* name,
                                                    const cQ3DVector3& point);
