// The "aura" node of the game-data registry and the strike-busting it
// offers.
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

namespace
{
using AuraRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

// The way back from a registry callback to the simulator: the datum leads to its entry, and the
// entry to the context given in AddRegistryEntries. The cast holds only because that context is a
// cVQMAuraSimulator pointer.
cVQMAuraSimulator* AuraOfEntry(void* datum, cIVQMGameDataRegistry* registry)
{
    return registry ? static_cast<cVQMAuraSimulator*>(registry->GetEntryContext(registry->GetEntryID(datum)))
                    : nullptr;
}

// The parameters read as the type; false when any is missing or is not one.
template <class T, size_t N> bool AuraParameters(cIHBCommandParameterSet* in, T (&values)[N])
{
    // More parameters than asked for are accepted and the rest ignored; fewer are refused before
    // any is read.
    if (!in || in->GetParameterCount() < N)
        return false;
    for (size_t i = 0; i < N; ++i)
    {
        cIHBVariant* parameter = in->GetParameter(uint32(i));
        if (!parameter)
            return false;
        bool read = false;
        // The choice is made at compile time: floats have their own getter, and every other T must
        // suit GetValUint32. A failure partway leaves the earlier values filled in, so they count
        // only after true.
        if constexpr (std::is_same_v<T, float>)
            read = parameter->GetValFloat32(values[i]);
        else
            read = parameter->GetValUint32(values[i]);
        if (!read)
            return false;
    }
    return true;
}

bool AuraBustsStrike(cIVQMAuraSimulator::eStrikeBuster asked, cIVQMAuraSimulator::eStrikeBuster kind)
{
    return asked == cIVQMAuraSimulator::kBustAllStrikes || asked == kind;
}
} // namespace

// Hangs the "aura" node under the root and the two calls under that node. Each entry carries this
// simulator as its context, which AuraOfEntry relies on. Without a registry or a node nothing more
// is added.
void cVQMAuraSimulator::AddRegistryEntries()
{
    AuraRegistryPtr registry;
    if (!registry)
        return;
    const auto node = registry->AddChildEntry(static_cast<cIVQMAuraSimulator*>(this), "aura",
                                              registry->GetRootNodeEntry(), 0, this);
    if (!node)
        return;
    registry->AddChildEntry(nullptr, "add_transient_effect", &CallAddTransientEffect, node, 0, this);
    registry->AddChildEntry(nullptr, "end_strike", &CallEndStrike, node, 0, this);
}

void cVQMAuraSimulator::RemoveRegistryEntries()
{
    // The node is found by the pointer it was added with, so the cast must match the one in
    // AddRegistryEntries; another base of the same object may have a different address.
    if (AuraRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIVQMAuraSimulator*>(this));
}

// Returns true even when there is no simulator or the parameters do not fit; the call then simply
// has no effect.
bool cVQMAuraSimulator::CallAddTransientEffect(void* datum, cIHBCommandParameterSet* in,
                                               cIHBCommandParameterSet*, cIVQMGameDataRegistry* registry)
{
    // Non-finite values are refused where the effect is added.
    float values[4] = {};
    if (cVQMAuraSimulator* aura = AuraOfEntry(datum, registry); aura && AuraParameters(in, values))
        aura->AddTransientEffect(values[0], values[1], values[2], values[3]);
    return true;
}

bool cVQMAuraSimulator::CallEndStrike(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet*,
                                      cIVQMGameDataRegistry* registry)
{
    uint32 kind[1] = {};
    // The number is not checked against the enum: one that names no kind matches nothing in
    // BustStrike and ends no strike.
    if (cVQMAuraSimulator* aura = AuraOfEntry(datum, registry); aura && AuraParameters(in, kind))
        aura->BustStrike(eStrikeBuster(kind[0]));
    return true;
}

// The four tests are independent, so kBustAllStrikes passes each of them, while a single kind
// reaches only its own. A simulator that is not there is skipped without stopping the others.
void cVQMAuraSimulator::BustStrike(eStrikeBuster kind)
{
    if (cIVQMPoliceSimulator* police = WL::spPoliceSim; police && AuraBustsStrike(kind, kBustPoliceStrike))
        police->EndStrike();
    if (cIVQMFireProtectionSimulator* fire = WL::spFireProtectionSim;
        fire && AuraBustsStrike(kind, kBustFireStrike))
        fire->EndStrike();
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    if (residents && AuraBustsStrike(kind, kBustHealthStrike))
        residents->EndHealthStrike();
    // Health and school strikes both belong to the residential simulator but are ended separately.
    if (residents && AuraBustsStrike(kind, kBustSchoolStrike))
        residents->EndSchoolStrike();
}
