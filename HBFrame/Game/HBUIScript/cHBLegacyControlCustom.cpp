// The custom-window family: it takes only the keywords every window knows.
#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cHBWinCustom.h"
#include "HBFrame/Game/HBUIScript/cIHBWinCustom.h"

namespace
{
constexpr cHBLegacyControl::tWord kCustomWords[] = {
    {"HBWinCustom", cHBWinCustom::kCLSID},
    {"IHBWinCustom", cIHBWinCustom::kIID},
};
} // namespace

void cHBLegacyControl::ControlVocabularyHBWinCustom()
{
    RegisterFamily(cHBWinCustom::kCLSID, cIHBWinCustom::kIID, &InterpretPropertiesHBWinCustom, kCustomWords);
}

void cHBLegacyControl::InterpretPropertiesHBWinCustom(cIHBWin*, cHBScriptParameterList&, bool) {}
