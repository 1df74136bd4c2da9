/*
 * Turns the tokens in advice texts into what the player reads, and holds the text helpers the
 * scripts share. gAdviceDetokenizerFunction trims a token and offers it to the advice tokens, then
 * to the situation tokens, and last runs it as Lua in the advisor system's scripting context. The
 * first two groups answer whether the token is theirs and report separately whether it could be
 * filled in, so a known token that lacks its data ends as the unknown-token text. Numbers from Lua
 * pass through WriteFormatted, which prefers the language utility and falls back to fixed formats.
 */
#include "VQMAdvisors/Scripting/AdviceText.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXCharMeasure.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "KZLua/cIKZLua.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <strings.h>

// Token names are compared without regard to case, so a text may write "ADVISOR" as well as
// "advisor".
const char* const kLinkIdToken = "link_id";
const char* const kSituationLinkIdToken = "sit_link_id";
const char* const kAdvisorNameToken = "advisor";
const char* const kRewardBuildingPlopCost = "building_initial_cost";
const char* const kRewardBuildingBudgetCost = "building_monthly_cost";
const char* const kSituationTargetNameToken = "mission_target";
const char* const kSituationNumTargetsToken = "num_targets";
const char* const kSituationTargetIndexToken = "cur_target_index";
const char* const kSituationTargetsRemainingToken = "num_targets_remaining";
const char* const kSituationMayorRatingToken = "mission_mayor_rating";
const char* const kSituationMayorRatingFailureToken = "mission_failure_mayor_rating";
const char* const kSituationMoneyToken = "mission_money";
const char* const kSituationMoneyFailureToken = "mission_failure_money";
// Both numbers are padded to eight hexadecimal digits, so the two halves can be split by position:
// advisor 0x12 and session 0x5 end the link with 0000001200000005.
const char* const kAdvisorLinkPrefixFormat = "vqm://advice/%08x%08x";

namespace
{
constexpr int kSystemFontID = 0x68963C4C;
constexpr int kEllipsisTextID = 0x5377BE31;
constexpr int kAdvisorNameWidth = 200;
constexpr int64 kSecondsPerDay = 86400;

enum class eFormat
{
    kNumber,
    kMoney,
    kPercentage,
    kInteger,
    kTime,
    kDate,
};

bool Is(const cJXString& token, const char* name)
{
    return strcasecmp(token.ToChar(), name) == 0;
}

bool Unknown(const cJXString& token, cIHBString& out)
{
    // The doubled percent signs print as single ones. The constant false lets a caller write the
    // text and report failure in one return statement.
    out.Sprintf("%%UNKNOWN TOKEN --%s--%%", token.ToChar());
    return false;
}

cIVQMAdvisor* AdvisorOf(cIVQMAdvisorSystem* system, cIVQMAdvice* advice)
{
    return advice ? system->GetAdvisor(advice->GetAdvisorID()) : nullptr;
}

} // namespace

void gFitTextToNameBox(cIHBString& name)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    cIHBFont* font = controls ? controls->SystemFont(kSystemFontID) : nullptr;
    const cIHBString* ellipsis = controls ? controls->DefaultText(kEllipsisTextID) : nullptr;
    // Without a font there is nothing to measure with, so the name stays at its full length. A
    // missing ellipsis text alone does not stop the fitting, since three dots stand in for it.
    if (!font)
        return;
    const cJXString dots(ellipsis ? ellipsis->ToChar() : "...");
    font->FormatForEllipsis(name, dots, cJXRect{0, 0, kAdvisorNameWidth, font->GetLineHeight()}, false);
}

namespace
{

// The tokens that name the advice at work or its advisor; false when the
// token is none of them.
bool ReplaceAdviceToken(const cJXString& token, cIHBString& out, cIVQMAdvisorSystem* system, bool& replaced)
{
    // May be null when no advice is at work. The tokens below are still claimed then, by returning
    // true, so that they are not tried as Lua expressions.
    cIVQMAdvice* advice = system->GetContextAdvice();
    if (Is(token, kLinkIdToken) || Is(token, kSituationLinkIdToken))
    {
        // With no advice the link is still written, with both halves 0, and counts as replaced.
        out.Sprintf(kAdvisorLinkPrefixFormat, advice ? uint32(advice->GetAdvisorID()) : 0u,
                    advice ? uint32(advice->GetSessionID()) : 0u);
        replaced = true;
        return true;
    }
    if (Is(token, kAdvisorNameToken))
    {
        cIVQMAdvisor* advisor = AdvisorOf(system, advice);
        replaced = advisor != nullptr;
        if (advisor)
        {
            // The fitting works on a local copy, so the advisor's own name is not shortened.
            cJXString name(advisor->GetPersonalName());
            gFitTextToNameBox(name);
            out = name;
        }
        return true;
    }
    if (Is(token, kRewardBuildingPlopCost) || Is(token, kRewardBuildingBudgetCost))
    {
        // The event subject carries both costs: its first data value is the one-time cost and its
        // second the monthly one.
        cIVQMAdviceSubject* subject = advice ? advice->GetEventSubject() : nullptr;
        replaced = subject != nullptr;
        if (subject)
            VQMMakeMoneyString(
                int64(Is(token, kRewardBuildingPlopCost) ? subject->GetData1() : subject->GetData2()), out);
        return true;
    }
    return false;
}

cIVQMCitySituationManager* CitySituations()
{
    cIVQMCity* city = WL::spCity;
    return city ? city->GetCitySituationManager() : nullptr;
}

// What the running situation's tokens need, and the text each gives.
void ReplaceSituationFigure(const cJXString& token, cIHBString& out, cIVQMCitySituationManager& situations,
                            bool& replaced)
{
    // Only the two failure tokens read this. When it is null their branches are skipped and the
    // chain ends in the last else, which reports them as not replaced.
    cIVQMCitySituationAdvice* active = situations.GetActiveSituation();
    float radius = 0.0f;
    float magnitude = 0.0f;
    int64 amount = 0;
    // Set ahead of the chain, so only the final else has to take it back.
    replaced = true;
    if (Is(token, kSituationTargetNameToken))
        situations.GetCurrentTargetName(out);
    else if (Is(token, kSituationNumTargetsToken))
        out.Sprintf("%d", int32(situations.GetNumTargets()));
    else if (Is(token, kSituationTargetIndexToken))
        out.Sprintf("%d", int32(situations.GetCurrentTargetIndex() + 1));
    else if (Is(token, kSituationTargetsRemainingToken))
        out.Sprintf("%d", int32(situations.GetNumTargetsRemaining()));
    else if (Is(token, kSituationMayorRatingToken))
    {
        // The call fills in both values, but only the magnitude is shown. The format keeps the
        // sign and drops the decimals: 5 gives "+5" and -3 gives "-3".
        situations.GetSituationAura(radius, magnitude);
        out.Sprintf("%+.0f", double(magnitude));
    }
    else if (Is(token, kSituationMoneyToken))
    {
        situations.GetSituationMoney(amount);
        out.Sprintf("%+lld", static_cast<long long>(amount));
    }
    else if (Is(token, kSituationMayorRatingFailureToken) && active)
    {
        active->GetFailureAura(radius, magnitude);
        out.Sprintf("%+.0f", double(magnitude));
    }
    else if (Is(token, kSituationMoneyFailureToken) && active)
    {
        active->GetFailureMoney(amount);
        out.Sprintf("%+lld", static_cast<long long>(amount));
    }
    else
        replaced = false;
}

// The tokens of the running city situation; false when the token is none
// of them, replaced false when what it needs is missing.
bool ReplaceSituationToken(const cJXString& token, cIHBString& out, bool& replaced)
{
    // The name is checked before the manager is looked for, so a situation token is still
    // recognised with no city loaded and does not go on to run as Lua. A new situation token must
    // be added to this list as well as to ReplaceSituationFigure.
    bool situationToken = false;
    for (const char* name :
         {kSituationTargetNameToken, kSituationNumTargetsToken, kSituationTargetIndexToken,
          kSituationTargetsRemainingToken, kSituationMayorRatingToken, kSituationMayorRatingFailureToken,
          kSituationMoneyToken, kSituationMoneyFailureToken})
        situationToken = situationToken || Is(token, name);
    if (!situationToken)
        return false;
    replaced = false;
    if (cIVQMCitySituationManager* situations = CitySituations())
        ReplaceSituationFigure(token, out, *situations, replaced);
    return true;
}

eFormat FormatOf(char letter)
{
    // The cast is needed because tolower is undefined for negative char values, which bytes above
    // 127 can be. Letters without a case of their own fall back to the plain number format.
    switch (std::tolower(static_cast<unsigned char>(letter)))
    {
    case 'm':
        return eFormat::kMoney;
    case 'p':
        return eFormat::kPercentage;
    case 's':
        return eFormat::kInteger;
    case 't':
        return eFormat::kTime;
    case 'd':
        return eFormat::kDate;
    default:
        return eFormat::kNumber;
    }
}

void WriteNumber(int64 value, cIHBString& out)
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    // Without a language utility, or when it declines, the number is written as bare digits.
    if (!language || !language->MakeNumberString(value, out))
        out.Sprintf("%lld", static_cast<long long>(value));
}

void WriteFormatted(int64 value, eFormat format, cIHBString& out)
{
    // Used by the date and time cases only; WriteNumber looks up its own.
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* language = languages ? languages->GetLanguageUtility(0) : nullptr;
    switch (format)
    {
    case eFormat::kNumber:
        WriteNumber(value, out);
        break;
    case eFormat::kInteger:
        out.Sprintf("%i", int(value));
        break;
    case eFormat::kMoney:
        VQMMakeMoneyString(value, out);
        break;
    case eFormat::kPercentage:
    {
        WriteNumber(value, out);
        out.Append("%", 1);
        break;
    }
    case eFormat::kDate:
    {
        cJXDate date;
        date.Set(uint32(value));
        if (!language || !language->MakeDateString(int32(date.Month()), int32(date.DayOfMonth()), date.Year(),
                                                   out, cIHBLanguageUtility::kDateNumeric))
            out.Sprintf("%u/%u/%u", date.Month(), date.DayOfMonth(), date.Year());
        break;
    }
    case eFormat::kTime:
    {
        // Taking the value as unsigned keeps every part from going negative. Whole days drop out:
        // 90061 seconds is one day and 3661 seconds, which gives 1 hour, 1 minute and 1 second, or
        // "01:01:01" in the fallback format.
        const int64 seconds = int64(uint32(value));
        const int32 hours = int32((seconds % kSecondsPerDay) / 3600), minutes = int32((seconds % 3600) / 60),
                    rest = int32(seconds % 60);
        if (!language || !language->MakeTimeString(hours, minutes, rest, out))
            out.Sprintf("%02d:%02d:%02d", hours, minutes, rest);
        break;
    }
    }
}

// Runs the token as a Lua expression; false when it does not run or gives
// nothing that shows.
bool ReplaceExpression(const cJXString& token, cIHBString& out, cIVQMAdvisorSystem* system)
{
    cIKZLua* lua = system->GetScriptingContext();
    if (!lua)
        return false;
    const char* text = token.ToChar();
    eFormat format = eFormat::kNumber;
    // A letter and "@" in front choose the format and are cut off before the rest runs: "m@1500"
    // evaluates 1500 and shows it as money. The length test keeps the look at text[1] within the
    // token.
    if (token.Strlen() >= 2 && text[1] == '@')
    {
        format = FormatOf(text[0]);
        text += 2;
    }
    // The value is fetched through a global, so the expression is wrapped as an assignment: "a+b"
    // runs as "_dasd_=(a+b)". The parentheses also cut a call with several results down to its
    // first.
    cJXString chunk("_dasd_=(");
    chunk.Append(text, uint32(std::strlen(text)));
    chunk.Append(")", 1);
    // Puts the stack back on every return below, including the value GetGlobal pushes.
    nsIHBLua5::cStackPosSaver saved(lua);
    if (lua->DoString(chunk.ToChar()) != 0)
        return false;
    lua->GetGlobal("_dasd_");
    // The exact type is tested, so a string such as "007" goes to the string branch and keeps its
    // zeros. The format letter affects numbers only.
    if (lua->Type(-1) == cIHBLua5Thread::kTypeNumber)
    {
        const double number = lua->ToNumber(-1);
        if (!std::isfinite(number))
            return false;
        // A script's number beyond what a text can show is held at the edge.
        constexpr double kShownLimit = 9.0e18;
        // The limit lies below 2^63, about 9.22e18, so the conversion to int64 stays defined. 1e30
        // shows as 9000000000000000000, and 12.9 is cut to 12.
        WriteFormatted(int64(std::clamp(number, -kShownLimit, kShownLimit)), format, out);
        return true;
    }
    // Kind 1 is the tag under which cAdviceCallArguments::String pushes its strings, as cIHBString
    // pointers, so the cast below matches what was stored.
    if (lua->IsUserData(-1) && lua->Tag(-1) == system->GetDataTag(1))
    {
        const cIHBString* held = static_cast<const cIHBString*>(lua->ToUserTag(-1));
        if (!held)
            return false;
        out = *held;
        return true;
    }
    if (lua->Type(-1) == cIHBLua5Thread::kTypeString)
    {
        out.FromChar(lua->ToString(-1), uint32(lua->Strlen(-1)));
        return true;
    }
    // Nil, booleans, tables and other userdata end here, and the caller writes the unknown-token
    // text.
    return false;
}
} // namespace

bool gAdviceDetokenizerFunction(const cIHBString& token, cIHBString& out, void* context)
{
    cJXString trimmed(token);
    trimmed.Trim();
    cIVQMAdvisorSystem* system = static_cast<cIVQMAdvisorSystem*>(context);
    if (!system)
        return Unknown(trimmed, out);
    // Carries the second answer of the two helpers: their return value says the token is theirs,
    // this says it was filled in. Named tokens come before Lua, so a script global called
    // "advisor" cannot take the place of that token.
    bool replaced = false;
    if (ReplaceAdviceToken(trimmed, out, system, replaced))
        return replaced || Unknown(trimmed, out);
    if (ReplaceSituationToken(trimmed, out, replaced))
        return replaced || Unknown(trimmed, out);
    if (!ReplaceExpression(trimmed, out, system))
        return Unknown(trimmed, out);
    return true;
}

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Marks a character that is no hexadecimal digit; 0 would not do, as it is a valid digit
    // value.
    return -1;
}
} // namespace

bool gConvertURLFromEndodedForm(const cJXString& in, cJXString& out)
{
    // The input is copied and the result built apart, which is what allows in and out to be the
    // same string.
    const std::string text(in.Data(), in.Strlen());
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at)
    {
        // Two characters must follow the "%", so a text ending in "%4" keeps it as typed. For
        // "%41" high is 4 and low is 1, giving byte 65, the letter A; "%4G" stays whole because
        // low is -1.
        const int high = text[at] == '%' && at + 2 < text.size() ? HexValue(text[at + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
        if (low < 0)
        {
            decoded.push_back(text[at]);
            continue;
        }
        decoded.push_back(char(high * 16 + low));
        // Together with the loop's own step this passes the whole escape. Decoded bytes are not
        // looked at again, so "%2541" becomes "%41" and not "A".
        at += 2;
    }
    out.FromChar(decoded.data(), uint32(decoded.size()));
    return true;
}

int32 gCombineGUIDs(int32 a, int32 b)
{
    // The order of the two does not matter, and two equal IDs combine to 0.
    return a ^ b;
}

void gAdviceMessageBox(const cIHBString& first, const cIHBString& second)
{
    // The order is turned round here: callers give the title first and the text second, while
    // HBMsgBox is passed the text first. Without a window manager nothing is shown.
    if (cIHBWinMgr* windows = JX::WM())
        windows->HBMsgBox(second, first, 0, true, 0);
}

void gConvertScriptText(const char* text, cIHBString& out)
{
    const uint32 length = text ? uint32(std::strlen(text)) : 0;
    // Testing for length 0 first keeps a null or empty text away from the validity check and the
    // conversion. Plain ASCII is valid UTF-8 and is kept; a lone byte 0xE9 is not, and becomes "é"
    // through code page 1252.
    if (length == 0 || UTF8IsStringValid(reinterpret_cast<const uint8*>(text), length))
        out.FromChar(text ? text : "", length);
    else
        ConvertStringEncoding(text, length, 1252, out);
}

void gEscapeTokenDelimiters(const cIHBString& in, cIHBString& out)
{
    std::string escaped;
    for (const char* c = in.ToChar(); *c; ++c)
    {
        // Each character is copied first and a "#" then gets its twin, so "A#1" becomes "A##1".
        escaped.push_back(*c);
        if (*c == '#')
            escaped.push_back('#');
    }
    out.FromChar(escaped.data(), uint32(escaped.size()));
}
