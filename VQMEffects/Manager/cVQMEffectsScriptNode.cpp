/*
 * Publishes a script call in the game-data registry that makes a visual effect by name at a point.
 * Add hangs a node for the manager under the registry's root and a call entry under that node,
 * with the manager as the context of both. CreateEffect is static, so it looks that manager up
 * again from the datum it is called with, then reads the inputs, makes the effect and reports the
 * outcome.
 */
#include "VQMEffects/Manager/cVQMEffectsScriptNode.h"

#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

#include <cmath>

namespace
{
using tRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

// The name and a finite point from the call's four inputs.
bool ReadCall(cIHBCommandParameterSet* in, cJXString& name, cQ3DVector3& point)
{
    if (!in || in->GetParameterCount() < 4)
        return false;
    float xyz[3];
    for (uint32 i = 0; i < 3; ++i)
    {
        // Parameter 0 is the name, so coordinate i sits at i + 1: z, with i = 2, is parameter 3.
        const cIHBVariant* value = in->GetParameter(i + 1);
        if (!value || !value->GetValFloat32(xyz[i]) || !std::isfinite(xyz[i]))
            return false;
    }
    const cIHBVariant* text = in->GetParameter(0);
    if (!text || !text->GetValString(name))
        return false;
    point = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool MakeAt(cIVQMEffectsManager* manager, const cJXString& name, const cQ3DVector3& point)
{
    cIVQMVisualEffect* made = nullptr;
    if (!manager || !manager->CreateVisualEffect(name.ToChar(), &made) || !made)
        return false;
    cQ3DTransform placement;
    placement.translation = point;
    placement.partMask = cQ3DTransform::kTranslation;
    // Placed before it starts, so that it does not begin at the identity transform.
    made->SetSourceTransform(placement);
    made->Start(cIVQMVisualEffect::kTransitionSoft);
    made->Release();
    return true;
}
} // namespace

void cVQMEffectsScriptNode::Add(cIVQMEffectsManager* manager)
{
    tRegistryPtr registry;
    if (!registry || !manager)
        return;
    const cIVQMGameDataRegistry::tEntryID node =
        registry->AddChildEntry(manager, kNodeName, registry->GetRootNodeEntry(), 0, manager);
    if (!node)
        return;
    // Set only once the node exists, so after a failed first Add, Remove has nothing to take out.
    mpManager = manager;
    registry->AddChildEntry(static_cast<void*>(this), kCreateEffectName, &CreateEffect, node,
                            cIVQMGameDataRegistry::kEntryFlagCall, manager);
}

void cVQMEffectsScriptNode::Remove()
{
    tRegistryPtr registry;
    if (registry && mpManager)
        registry->RemoveChildEntry(static_cast<cIHBUnknown*>(mpManager));
    mpManager = nullptr;
}

bool cVQMEffectsScriptNode::CreateEffect(void* datum, cIHBCommandParameterSet* in,
                                         cIHBCommandParameterSet* out, cIVQMGameDataRegistry* registry)
{
    auto* manager =
        registry ? static_cast<cIVQMEffectsManager*>(registry->GetEntryContext(registry->GetEntryID(datum)))
                 : nullptr;
    cJXString name;
    cQ3DVector3 point;
    const bool made = ReadCall(in, name, point) && MakeAt(manager, name, point);
    if (out)
        out->SetParameter(kResultParameter, cJXVariant(made));
    // True even when nothing was made: a bad input or a missing manager shows only in the output
    // parameter.
    return true;
}
