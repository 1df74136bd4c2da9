/*
 * Runs a reward advice's script condition and turns the answer into the status that the civic
 * building simulator stores for the building. The trigger test copies the stored status, lets the
 * answer change the copy and writes it back, so the announced bit carries over from one test to
 * the next. Only a test that finds the condition met with that bit still clear fills the event
 * subject and can return true.
 */
#include "VQMAdvisors/Advice/cVQMRewardAdvice.h"

#include "KZLua/cIKZLua.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Advice/cVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"

#include <cmath>

bool cVQMRewardAdvice::Init(int32 tableIndex)
{
    const bool loaded = cVQMAdvice::Init(tableIndex);
    mFlags |= kAdviceFlagReward;
    return loaded;
}

void cVQMRewardAdvice::announce() const
{
    cJXAutoRefCount<cVQMAdviceSubject> subject(new cVQMAdviceSubject);
    cIVQMBuildingDevelopmentSimulator* buildings = WL::spBuildingDevelopmentSim;
    const cIVQMBuildingOccupant::BuildingProfile* profile =
        buildings ? buildings->GetBuildingProfilePtr(uint32(mGUID)) : nullptr;
    // Without a simulator or a profile the subject still gets both figures, as 0.
    subject->SetData1(profile ? uint32(profile->mExemplarValue64) : 0);
    subject->SetData2(profile ? uint32(profile->mMonthlyBudgetTotal) : 0);
    const_cast<cVQMRewardAdvice*>(this)->SetEventSubject(subject);
}

bool cVQMRewardAdvice::apply_condition(uint8& state, cJXString& reason) const
{
    cIKZLua* lua = Lua();
    // A number also reads as text: only a real string is a reason.
    if (lua->Type(-1) == cIHBLua5Thread::kTypeString)
    {
        cADVString text;
        text.FromScriptText(lua->ToString(-1));
        if (text.Load(true, true))
        {
            text.ConvertTokens(nullptr, true);
            reason = text;
        }
        else
            reason.FromChar(lua->ToString(-1));
        // Announced survives a textual reason: 0x6 becomes 0x4, so a later answer of 1 makes the
        // building available without announcing it again.
        state &= uint8(~(kStatusLocked | kStatusAvailable));
        return false;
    }
    if (lua->Type(-1) != cIHBLua5Thread::kTypeNumber)
        return false;
    // The fraction is cut off toward zero, so 1.9 counts as 1 and 0.5 as 0. Any other number, such
    // as 2, leaves the state alone.
    const double value = std::trunc(lua->ToNumber(-1));
    if (value == 1.0)
    {
        // Must be read before the state is overwritten below. From 0x1 the state becomes 0x6 and
        // the result is true; from 0x6 it stays 0x6 and the result is false.
        const bool first = (state & kStatusAnnounced) == 0;
        if (first)
            announce();
        state = kStatusAvailable | kStatusAnnounced;
        return first;
    }
    if (value == 0.0)
        state = uint8((state & ~(kStatusLocked | kStatusAvailable)) | kStatusLocked);
    return false;
}

bool cVQMRewardAdvice::GetTrigger() const
{
    cIKZLua* lua = Lua();
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    if (!lua || !system)
        return false;
    // From here on each return has to pop the context advice again.
    system->PushContextAdvice(const_cast<cVQMRewardAdvice*>(this));
    cIVQMCivicBuildingSimulator::ConditionalBuildingStatus status;
    // A building with no stored status starts as locked and not announced.
    status.state = kStatusLocked;
    if (const auto* stored = civic ? civic->GetConditionalBuildingStatus(uint32(mGUID)) : nullptr)
        status = *stored;
    bool result = false;
    {
        nsIHBLua5::cStackPosSaver saved(lua);
        lua->GetGlobal(nsAdvisorScript::kAdvicesTable);
        if (lua->IsTable(-1))
        {
            lua->PushNumber(mTableIndex);
            lua->GetTable(-2);
        }
        // Catches a missing advices table as well as a missing entry, since in the first case the
        // non-table global is still on top. The stored status is left as it was.
        if (!lua->IsTable(-1))
        {
            system->PopContextAdvice();
            return false;
        }
        lua->PushString("condition");
        lua->GetTable(-2);
        // A missing or failing condition changes nothing in the copy, which is still written back
        // below.
        if (lua->IsFunction(-1) && lua->CallProtected(0, 1) == 0)
            result = apply_condition(status.state, status.text);
    }
    if (civic)
        civic->UpdateConditionalBuildingStatus(uint32(mGUID), &status);
    system->PopContextAdvice();
    // The flag is tested last, so an advice it holds back has its status updated all the same.
    return result && !CheckFlags(kAdviceFlagNoText);
}

uint32 cVQMRewardAdvice::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMRewardAdvice()
{
    return static_cast<cIVQMAdvice*>(new cVQMRewardAdvice);
}

uint32 ZADID_cVQMRewardAdviceCLSID()
{
    return cVQMRewardAdvice::kCLSID;
}
