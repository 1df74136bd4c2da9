/*
 * Composes the words and the head of a mission dialog from the advice and from mStatus.
 * compose_dialog_text picks the texts, mood and image for an offer, a success, a failure or a free
 * drive, and the two append methods add reward lines to the body as HTML. Without an advice it
 * also sets mStatus to free drive, so composing is not free of side effects.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Situations/cIVQMCitySituationAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLString.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"

#include <cmath>

// What a mission dialog says: its title, its text with the rewards or
// penalties, and the mood and picture of its head.

namespace
{
constexpr uint32 kTextGroup = 0x6A231EA4;
constexpr uint32 kFreeDriveTitle = 0x4C16BD84;
constexpr uint32 kFreeDriveText = 0x2C16BCFE;
constexpr uint32 kRewardHeading = 0xEC34D5EF;
constexpr uint32 kAuraLine = 0x2C34E0AC;
constexpr uint32 kMoneyLine = 0x0C34E0B1;
constexpr int32 kFreeDriveMood = 3;
constexpr uint32 kFreeDriveImage = 0x17;
constexpr uint8 kRewardUnlockedBit = 2;
constexpr const char* kSeparator = "&nbsp;<BR>&nbsp;<BR>";
constexpr const char* kLineEnd = "<BR>";

std::string Text(const cIHBString& text)
{
    return {text.ToChar(), text.Strlen()};
}

std::string Resource(uint32 instance, bool convertTokens)
{
    return Text(cWLString(kTextGroup, instance, convertTokens));
}

// The first advisor by ID with an advice of the GUID, its trigger run as the
// dialog's reward check does; null when none has one.
cIVQMAdvice* RewardAdvice(uint32 guid)
{
    cIVQMAdvisorSystem* system = WL::spAdvisorSystem;
    if (!system)
        return nullptr;
    for (const auto& [id, advisor] : system->GetAdvisors())
        if (cIVQMAdvice* advice = advisor ? advisor->GetAdviceByGUID(int32(guid)) : nullptr)
        {
            advice->GetTrigger();
            return advice;
        }
    return nullptr;
}
} // namespace

void cVQMCitySituationManager::append_rewards(std::string& body, bool heading)
{
    float radius = 0.0f, magnitude = 0.0f;
    // Only an aura of at least 1 either way is worth a line: 0.6 gives none, -1 does. Radius,
    // magnitude and amount merely decide which lines appear and are not written into the body
    // here.
    const bool aura = GetSituationAura(radius, magnitude) && std::fabs(magnitude) >= 1.0f;
    int64 amount = 0;
    const bool money = GetSituationMoney(amount) && amount != 0;
    if (!aura && !money)
        return;
    body += kSeparator;
    if (heading)
        body += Resource(kRewardHeading, true) + kLineEnd;
    if (aura)
        body += Resource(kAuraLine, true) + kLineEnd;
    if (money)
        body += Resource(kMoneyLine, true) + kLineEnd;
}

void cVQMCitySituationManager::append_reward_unlock(tDialogText& text, cIVQMCitySituationAdvice& advice)
{
    // A success without a reward building falls back to the plain aura and money lines. With one,
    // those lines are left out and the text speaks of the building instead.
    const uint32 reward = advice.GetRewardGuid();
    if (reward == 0)
    {
        append_rewards(text.body, false);
        return;
    }
    const cIVQMCivicBuildingSimulator* civic = WL::spCivicBuildingSim;
    if (!civic)
        return;
    const cIVQMCivicBuildingSimulator::ConditionalBuildingStatus* status =
        civic->GetConditionalBuildingStatus(reward);
    // RewardAdvice stands first because it runs the trigger. The state bits are read only after
    // that, so a change the trigger makes to this record is seen.
    const bool unlocked = RewardAdvice(reward) && status && (status->state & kRewardUnlockedBit) != 0;
    text.body += kSeparator;
    // Three outcomes: still locked shows the progress text, unlocked with a count of 0 shows the
    // unlocked text, and unlocked with any other count adds only the separator.
    if (!unlocked)
        text.body += Text(advice.GetRewardProgressText());
    else if (status->count == 0)
    {
        text.body += Text(advice.GetRewardUnlockedText());
        // Replaces the success image, so the caller must have set that one before.
        text.image = advice.GetRewardUnlockedImageId();
    }
}

cVQMCitySituationManager::tDialogText
cVQMCitySituationManager::compose_dialog_text(cIVQMCitySituationAdvice* advice)
{
    const tDialogText freeDrive{Resource(kFreeDriveTitle, false), Resource(kFreeDriveText, false),
                                kFreeDriveMood, kFreeDriveImage};
    if (!advice)
    {
        mStatus = kResultFreeDrive;
        return freeDrive;
    }
    // Has to come before the first text is fetched, so that the resident's Lua context is in force
    // for all of them.
    if (advice->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagMyZellMission) && mpResident)
        mpResident->ActivateLuaContext();
    cIVQMAdvice& shown = *advice->AsAdvice();
    tDialogText text{Text(shown.GetTextTitle()), {}, 0, 0};
    switch (mStatus)
    {
    case kResultSuccess:
        text.body = Text(advice->GetSuccessText());
        text.mood = advice->GetSuccessMood();
        text.image = advice->GetSuccessImageId();
        append_reward_unlock(text, *advice);
        break;
    case kResultFailure:
        text.body = Text(advice->GetFailureText());
        text.mood = advice->GetFailureMood();
        text.image = advice->GetFailureImageId();
        append_rewards(text.body, false);
        break;
    // Free drive with an advice at hand keeps the advice's own title; only body, mood and image
    // are replaced.
    case kResultFreeDrive:
        text.body = freeDrive.body;
        text.mood = freeDrive.mood;
        text.image = freeDrive.image;
        break;
    // Any status not decided yet is shown as an offer, the one case where the rewards get a
    // heading.
    default:
        text.body = Text(shown.GetTextMessage());
        text.mood = shown.GetMood();
        text.image = advice->GetSituationImageId();
        append_rewards(text.body, true);
        break;
    }
    return text;
}
