/*
 * Carries a deal type through script loading, cloning and saving, and fills in the text tokens
 * that describe the deal. The token function receives the advisor system as its context, asks it
 * for the context advice and reads the deal from that advice's event subject. The advice must
 * therefore be the context, with its subject set, before its text is resolved.
 */
#include "VQMAdvisors/Departments/cVQMAdviceNeghborDeal.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cTablePropertyReader.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

#include <cctype>
#include <string>

namespace
{
// The deal the context advice speaks of, with a reference; empty when the
// advice is no deal advice or has no deal.
cJXAutoRefCount<cIVQMNeighborDeal> ContextDeal(void* context)
{
    cJXAutoRefCount<cIVQMNeighborDeal> deal;
    auto* system = static_cast<cIVQMAdvisorSystem*>(context);
    cIVQMAdvice* advice = system ? system->GetContextAdvice() : nullptr;
    cJXAutoRefCount<cIVQMAdvice> dealAdvice;
    // The query serves as a type test only: dealAdvice is not used further, it just holds the
    // reference until the function returns.
    if (!advice || !advice->QueryInterface(cVQMAdviceNeghborDeal::kIID, dealAdvice.AsPPVoidParam()))
        return deal;
    cIVQMAdviceSubject* subject = advice->GetEventSubject();
    cIHBUnknown* object = subject ? subject->GetObjectA() : nullptr;
    if (object)
        object->QueryInterface(cIVQMNeighborDeal::kIID, deal.AsPPVoidParam());
    return deal;
}

std::string Lowered(const cIHBString& token)
{
    // A null text becomes an empty string, because std::string must not be built from a null
    // pointer.
    std::string text = token.ToChar() ? token.ToChar() : "";
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool NumberText(int64 value, cIHBString& out)
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    return utility && utility->MakeNumberString(value, out);
}
} // namespace

bool cVQMAdviceNeghborDeal::QueryInterface(uint32 iid, void** out)
{
    // The pointer given for this ID is the cIVQMAdvice part of the object, so a caller must treat
    // it as that type. It comes with a reference the caller has to release.
    if (iid != kIID)
        return cVQMAdvice::QueryInterface(iid, out);
    *out = static_cast<cIVQMAdvice*>(this);
    AddRef();
    return true;
}

bool cVQMAdviceNeghborDeal::Init(int32 tableIndex)
{
    const bool loaded = cVQMAdvice::Init(tableIndex);
    cTablePropertyReader entry(Lua(), nsAdvisorScript::kAdvicesTable, tableIndex);
    if (!Lua() || !entry.Exists())
        return false;
    mDealType = entry.GetNumber("nd_type");
    return loaded;
}

bool cVQMAdviceNeghborDeal::Shutdown()
{
    return cVQMAdvice::Shutdown();
}

bool cVQMAdviceNeghborDeal::Clone(cIVQMAdvice** out)
{
    if (!cVQMAdvice::Clone(out))
        return false;
    // The base class makes the copy, and the deal type is passed on only if that copy is a deal
    // advice too. The clone counts as made either way.
    if (auto* copy = dynamic_cast<cVQMAdviceNeghborDeal*>(*out))
        copy->SetDealType(mDealType);
    return true;
}

int32 cVQMAdviceNeghborDeal::GetDealType()
{
    return mDealType;
}

void cVQMAdviceNeghborDeal::SetDealType(int32 type)
{
    mDealType = type;
}

bool cVQMAdviceNeghborDeal::Write(cIHBOStream& stream) const
{
    // Read expects this same order: version, base record, deal type.
    stream.SetUint16(kDealRecordVersion);
    if (!cVQMAdvice::Write(stream))
        return false;
    stream.SetSint32(mDealType);
    return !stream.GetError();
}

bool cVQMAdviceNeghborDeal::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kDealRecordVersion || !cVQMAdvice::Read(stream))
        return false;
    // Read into a local first, so a failed read does not touch mDealType.
    int32 type = 0;
    if (!stream.GetSint32(type))
        return false;
    mDealType = type;
    return true;
}

uint32 cVQMAdviceNeghborDeal::GetHBCLSID() const
{
    return kCLSID;
}

bool gNeighborDealAdviceDetokenizerFunction(const cIHBString& token, cIHBString& out, void* context)
{
    static const std::string kCity = "nd_city", kAmount = "nd_amount", kCost = "nd_cost";
    const std::string name = Lowered(token);
    // Foreign tokens are turned away before the context is looked at.
    if (name != kCity && name != kAmount && name != kCost)
        return false;
    const cJXAutoRefCount<cIVQMNeighborDeal> deal = ContextDeal(context);
    if (!deal)
        return false;
    if (name == kAmount)
        return NumberText(deal->GetAmount(), out);
    if (name == kCost)
    {
        VQMMakeMoneyString(deal->GetCost(), out);
        return true;
    }
    // Only the city token gets this far. Without a partner city the token is refused and the
    // output is not written.
    cIVQMRegionalCity* partner = deal->GetCityOnOtherSideOfConnection();
    if (!partner)
        return false;
    partner->GetCityName(out);
    return true;
}

cIHBUnknown* ZADID_CreatecVQMAdviceNeghborDeal()
{
    return static_cast<cIVQMAdvice*>(new cVQMAdviceNeghborDeal);
}
