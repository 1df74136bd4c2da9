/*
 * Has the manager make a named effect, places it at the given point and starts it softly, handing
 * the caller a counted reference or an empty pointer.
 */
#include "VQMEffects/Manager/VQMStartedEffect.h"

#include "Q3DLib/cQ3DTransform.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"

cJXAutoRefCount<cIVQMVisualEffect> VQMStartEffectAt(cIVQMEffectsManager* manager, const char* name,
                                                    const cQ3DVector3& point)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    cIVQMVisualEffect* made = nullptr;
    if (!manager || !manager->CreateVisualEffect(name, &made) || !made)
        return effect;
    effect = made;
    // The smart pointer has taken its own reference, so the one handed over at creation is given
    // up.
    made->Release();
    cQ3DTransform placement;
    placement.translation = point;
    placement.partMask = cQ3DTransform::kTranslation;
    effect->SetEffectTransform(placement);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    return effect;
}
