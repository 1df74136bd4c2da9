/*
 * Lets cheat codes and the game data registry change the city's money. RegisterCheatCodes
 * announces the cheats and subscribes the simulator, and DoCheatCode then turns a cheat ID into a
 * change of funds; the risky cheat also counts its uses, and that count sets the odds of an
 * earthquake. AddRegistryEntries publishes a "budget" node whose two static callbacks get back to
 * their simulator through the context kept with the entry. Both registrations hand out this
 * object's pointer, so each has to be undone while the object still exists.
 */
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

#include <charconv>
#include <cstring>

namespace
{
using BudgetRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

constexpr int64 kRiskyMoneyDeposit = 10000;
constexpr int64 kWeaknessPaysDeposit = 1000;

// A whole signed decimal number and nothing else; false for anything that
// is not one or does not fit 64 bits.
bool ParseAmount(const char* text, int64& amount)
{
    if (!text || !*text)
        return false;
    const char* end = text + std::strlen(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+500"
    // gives 500.
    const char* first = *text == '+' ? text + 1 : text;
    const auto [stop, error] = std::from_chars(first, end, amount);
    // Stopping before the end means trailing characters. "12x" stops at the x and answers false
    // although amount already holds 12, so callers may use amount only after true.
    return error == std::errc() && stop == end;
}

cVQMBudgetSimulator* BudgetOfEntry(void* datum, cIVQMGameDataRegistry* registry)
{
    // The cast goes straight to this class, so the context given at registration has to be a
    // cVQMBudgetSimulator pointer and not one to a base.
    return registry
               ? static_cast<cVQMBudgetSimulator*>(registry->GetEntryContext(registry->GetEntryID(datum)))
               : nullptr;
}
} // namespace

void cVQMBudgetSimulator::RegisterCheatCodes(bool add)
{
    cIHBCheatCodeManager* cheats = WL::spCCM;
    if (!cheats)
        return;
    if (add)
    {
        cheats->RegisterCheatCode(kCheatRiskyMoney, cJXString("RiskyMoney"));
        cheats->AddNotification2(this, kCheatRiskyMoney);
        cheats->RegisterCheatCode(kCheatWeaknessPays, cJXString("WeaknessPays"));
        cheats->AddNotification2(this, kCheatWeaknessPays);
        if (WL::spVQM && WL::spVQM->GetDebugFunctionalityEnabled())
        {
            cheats->RegisterCheatCode(kCheatMoolah, cJXString("Moolah"));
            cheats->AddNotification2(this, kCheatMoolah);
        }
        return;
    }
    // Removal does not ask for the debug setting, so Moolah is withdrawn even if that setting was
    // switched off after registration.
    for (uint32 id : {kCheatRiskyMoney, kCheatWeaknessPays, kCheatMoolah})
    {
        cheats->RemoveNotification2(this, id);
        cheats->UnregisterCheatCode(id);
    }
}

bool cVQMBudgetSimulator::DoCheatCode(uint32 cheatID, const cIHBString* typed)
{
    switch (cheatID)
    {
    case kCheatRiskyMoney:
        // Without an established city the cheat pays nothing and adds nothing to the count, yet
        // still answers true.
        if (mpCity && mpCity->GetEstablished())
            DoRiskyMoney();
        return true;
    case kCheatWeaknessPays:
        SetTotalFunds(VQMAddMoney(mnTotalFunds, kWeaknessPaysDeposit));
        return true;
    case kCheatMoolah:
    {
        // An amount that is missing or no number leaves the funds alone.
        const cJXCmdLine words(typed ? cJXString(*typed).ToChar() : "");
        int64 amount = 0;
        // Word 0 is the cheat's name and word 1 the amount, hence at least two words. "Moolah
        // 5000" makes the funds 5000 whatever they were before; it does not add.
        if (words.argc() < 2 || !ParseAmount(words.argv(1), amount))
            return false;
        SetTotalFunds(amount);
        return true;
    }
    default:
        return true;
    }
}

void cVQMBudgetSimulator::DoRiskyMoney()
{
    DepositFunds(kRiskyMoneyDeposit);
    // Counted before the roll, so the first use already carries a risk: with a count of 1 the
    // chance is 1 - 1/1.2, about 17%; with 5 it is 50%. It nears 1 but never reaches it.
    ++mnRiskyMoneyCount;
    MaybeStartEarthquake();
}

void cVQMBudgetSimulator::MaybeStartEarthquake()
{
    // The more often the cheat is used, the likelier an earthquake.
    const double chance = 1.0 - 1.0 / (0.2 * mnRiskyMoneyCount + 1.0);
    if (!(chance > mRandom.RandomDoubleUniform()) || !mpCity)
        return;
    cIVQMDisasterLayer* disasters = mpCity->GetDisasterLayer();
    cIVQMDisasterManager* earthquake =
        disasters ? disasters->GetDisasterManager(kEarthquakeDisasterID) : nullptr;
    if (!earthquake)
        return;
    // A point in the middle quarter of the city on each axis.
    const float sizeX = mpCity->SizeX(), sizeZ = mpCity->SizeZ();
    // For a size of 1024 and a draw from 0 to 1, the point falls between 384 and 640.
    const auto x = int32(0.375 * sizeX + mRandom.RandomDoubleUniform() * 0.25 * sizeX);
    const auto z = int32(0.375 * sizeZ + mRandom.RandomDoubleUniform() * 0.25 * sizeZ);
    // The count starts over only when the disaster really began; after a failed attempt the odds
    // keep growing with the next use.
    if (earthquake->AttemptDisasterStart(x, z))
        mnRiskyMoneyCount = 0;
}

void cVQMBudgetSimulator::AddRegistryEntries()
{
    BudgetRegistryPtr registry;
    if (!registry)
        return;
    // The interface pointer identifies the node, and RemoveRegistryEntries passes the same cast. A
    // plain this could be a different address under multiple inheritance.
    const auto node = registry->AddChildEntry(static_cast<cIVQMBudgetSimulator*>(this), "budget",
                                              registry->GetRootNodeEntry(), 0, this);
    if (!node)
        return;
    registry->AddChildEntry(nullptr, "total_funds", &ExchangeTotalFunds, node, 0, this);
    registry->AddChildEntry(nullptr, "deposit_funds", &CallDepositFunds, node, 0, this);
}

void cVQMBudgetSimulator::RemoveRegistryEntries()
{
    if (BudgetRegistryPtr registry; registry)
        registry->RemoveChildEntry(static_cast<cIVQMBudgetSimulator*>(this));
}

// With set false the funds are copied into value; with set true they are replaced by it. A value
// that yields no 64-bit integer answers false and leaves the funds alone.
bool cVQMBudgetSimulator::ExchangeTotalFunds(void* datum, cIHBVariant& value, bool set,
                                             cIVQMGameDataRegistry* registry)
{
    cVQMBudgetSimulator* budget = BudgetOfEntry(datum, registry);
    if (!budget)
        return false;
    if (!set)
    {
        value.SetValSint64(budget->GetTotalFunds());
        return true;
    }
    int64 funds = 0;
    if (!value.GetValSint64(funds))
        return false;
    budget->SetTotalFunds(funds);
    return true;
}

bool cVQMBudgetSimulator::CallDepositFunds(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet*,
                                           cIVQMGameDataRegistry* registry)
{
    cVQMBudgetSimulator* budget = BudgetOfEntry(datum, registry);
    int64 amount = 0;
    // The tests run left to right, so the parameter is fetched only once the list is known to hold
    // one. If any test fails nothing is deposited, and the answer is true all the same.
    if (budget && in && in->GetParameterCount() >= 1 && in->GetParameter(0) &&
        in->GetParameter(0)->GetValSint64(amount))
        budget->DepositFunds(amount);
    return true;
}
