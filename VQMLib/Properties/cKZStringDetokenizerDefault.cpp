/*
 * Supplies the city, mayor, year, population and region tokens from the running game. Init
 * registers one static function for all the names with this object as context, and that function
 * passes each token on to the member that compares it with the names and asks the matching game
 * object. When that object is not there the answer is false, and the token is treated as one
 * without a replacement. Create makes a detokenizer and calls Init, without which none of these
 * tokens would be registered.
 */
#include "VQMLib/Properties/cKZStringDetokenizerDefault.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMNation.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace
{
// In the current language's number form; plain digits without a language.
void WriteNumber(int64 value, cIHBString& out)
{
    // The number is formatted by the language utility if there is one; if it is missing or fails,
    // 1234 is written as "1234".
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    if (!language || !language->MakeNumberString(value, out))
        out.Sprintf("%lld", static_cast<long long>(value));
}

bool SimulationYear(cIHBString& out)
{
    if (!WL::spSimulator)
        return false;
    // The call fills in the whole date, though only the year is used.
    int year = 0, month = 0, dayOfMonth = 0, dayOfYear = 0, weekDay = 0;
    WL::spSimulator->GetSimDate(&year, &month, &dayOfMonth, &dayOfYear, &weekDay);
    WriteNumber(year, out);
    return true;
}

bool Population(cIHBString& out)
{
    if (!WL::spResidentialSim)
        return false;
    WriteNumber(WL::spResidentialSim->GetPopulation(), out);
    return true;
}

bool RegionName(cIHBString& out)
{
    cIVQMNation* nation = WL::spVQM ? WL::spVQM->GetNation() : nullptr;
    cIVQMRegion* region = nation ? nation->GetActiveRegion() : nullptr;
    if (!region)
        return false;
    out = region->GetName();
    return true;
}
} // namespace

// The names are looked up by index in DefaultReplacementFunction, so their order must match those
// index constants.
cKZStringDetokenizerDefault::cKZStringDetokenizerDefault()
    : mTokenNames{cJXString("City"), cJXString("Mayor"), cJXString("Year"), cJXString("Population"),
                  cJXString("Region")}
{
}

cJXAutoRefCount<cIKZStringDetokenizer> cKZStringDetokenizerDefault::Create()
{
    cJXAutoRefCount<cIKZStringDetokenizer> detokenizer;
    cIHBCOM* registry = ZADID();
    // A class registered under this ID takes precedence; the built-in one is made only without a
    // registry or when the registry gives no object.
    if (!registry ||
        !registry->GetClassObject(kClassID, cIKZStringDetokenizer::kIID, detokenizer.AsPPVoidParam()))
        detokenizer = new cKZStringDetokenizerDefault;
    detokenizer->Init();
    return detokenizer;
}

bool cKZStringDetokenizerDefault::Init()
{
    // The context is a plain pointer to this object, so the registration is good only as long as
    // the object lives.
    for (const cJXString& name : mTokenNames)
        SetTokenReplacementMethod(name, &DefaultReplacementFunctionStatic, this);
    return true;
}

bool cKZStringDetokenizerDefault::DefaultReplacementFunctionStatic(const cIHBString& token, cIHBString& out,
                                                                   void* context)
{
    // The context must be the object that Init registered, as the cast does not check it.
    return static_cast<cKZStringDetokenizerDefault*>(context)->DefaultReplacementFunction(token, out);
}

bool cKZStringDetokenizerDefault::DefaultReplacementFunction(const cIHBString& token, cIHBString& out)
{
    if (token.IsEqual(mTokenNames[kCity], false))
        return WL::spCity && WL::spCity->GetCityName(out);
    if (token.IsEqual(mTokenNames[kMayor], false))
        return WL::spCity && WL::spCity->GetMayorName(out);
    if (token.IsEqual(mTokenNames[kYear], false))
        return SimulationYear(out);
    if (token.IsEqual(mTokenNames[kPopulation], false))
        return Population(out);
    if (token.IsEqual(mTokenNames[kRegion], false))
        return RegionName(out);
    return false;
}
