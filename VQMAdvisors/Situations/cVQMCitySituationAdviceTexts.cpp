/*
 * Supplies the texts, image ids and moods of a city situation by reading named fields from the Lua
 * table behind mScriptTableRef. Texts pass through read_text, which turns the script's string into
 * loaded text. Images and moods pass through read_number, where a 0 lets the outcome getters fall
 * back to a more general value. The success condition's text comes from the text resources
 * instead, as does the note on an evil twin that can end the message.
 */
#include "KZLua/cIKZLua.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Situations/VQMFormatDirectives.h"
#include "VQMAdvisors/Situations/cVQMCitySituationAdvice.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Windows/cWLString.h"

#include <vector>

namespace
{
constexpr const char* kEvilTwinSeparator = "&nbsp;<BR>&nbsp;";
} // namespace

// Returns out itself, which is emptied first, so a missing Lua, table or field gives an empty text
// and not the one read before.
const cIHBString& cVQMCitySituationAdvice::read_text(const char* key, cADVString& out) const
{
    static_cast<cIHBString&>(out) = cJXString();
    cIKZLua* lua = Lua();
    if (!lua || mScriptTableRef == kNoFunction)
        return out;
    cJXString script;
    {
        // Restores the Lua stack at the end of this block; script is a string of its own and
        // outlives it.
        nsIHBLua5::cStackPosSaver saved(lua);
        lua->GetRef(mScriptTableRef);
        // The table was pushed last, so GetTop is its absolute index, which still names it when
        // more values are pushed above.
        if (lua->IsTable(-1))
            KZLuaHelp::ReadTableField(lua, key, script, lua->GetTop());
    }
    if (script.Strlen() == 0)
        return out;
    out.FromScriptText(script.ToChar());
    // A text that does not load is shown as the script wrote it, with only its tokens converted.
    if (!out.Load(true, false))
    {
        static_cast<cIHBString&>(out) = script;
        out.ConvertTokens(nullptr, false);
    }
    return out;
}

// Gives 0 without Lua or a table, so callers cannot tell a field set to 0 from one that is not
// there.
uint32 cVQMCitySituationAdvice::read_number(const char* key) const
{
    cIKZLua* lua = Lua();
    uint32 value = 0;
    if (!lua || mScriptTableRef == kNoFunction)
        return value;
    nsIHBLua5::cStackPosSaver saved(lua);
    lua->GetRef(mScriptTableRef);
    if (lua->IsTable(-1))
        KZLuaHelp::ReadTableField(lua, key, value, lua->GetTop());
    return value;
}

// For a condition outside the four cases it returns false and leaves text as it was.
bool cVQMCitySituationAdvice::GetSuccessConditionText(cIHBString& text) const
{
    uint32 instance = 0;
    switch (mCondition)
    {
    case kConditionReachTarget:
        instance = kTextConditionReachTarget;
        break;
    case kConditionEscapeCity:
        instance = kTextConditionEscapeCity;
        break;
    case kConditionDisableTarget:
        instance = kTextConditionDisableTarget;
        break;
    case kConditionCellCoverage:
        instance = kTextConditionCellCoverage;
        break;
    default:
        return false;
    }
    text.Copy(cWLString(cADVString::kTextGroup, instance, true));
    return true;
}

// The buffer is shared with the success, failure and reward texts: copy the result before asking
// for another of them.
const cIHBString& cVQMCitySituationAdvice::GetTextTitle() const
{
    return read_text("title", mSharedText);
}

const cIHBString& cVQMCitySituationAdvice::GetSuccessText()
{
    return read_text("success_text", mSharedText);
}

const cIHBString& cVQMCitySituationAdvice::GetFailureText()
{
    return read_text("failure_text", mSharedText);
}

const cIHBString& cVQMCitySituationAdvice::GetRewardProgressText()
{
    return read_text("reward_progress_text", mSharedText);
}

const cIHBString& cVQMCitySituationAdvice::GetRewardUnlockedText()
{
    return read_text("reward_unlocked_text", mSharedText);
}

// Counts n from 1; 0 gives an empty text.
const cIHBString& cVQMCitySituationAdvice::GetProgressText(uint16 n)
{
    static_cast<cIHBString&>(mProgressText) = cJXString();
    cIKZLua* lua = Lua();
    if (n == 0 || !lua || mScriptTableRef == kNoFunction)
        return mProgressText;
    std::vector<cJXString> entries;
    {
        nsIHBLua5::cStackPosSaver saved(lua);
        lua->GetRef(mScriptTableRef);
        if (lua->IsTable(-1) && KZLuaHelp::GetField(lua, "progress_text", lua->GetTop()))
            KZLuaHelp::ReadTableAsArray(lua, entries, lua->GetTop());
    }
    if (entries.empty())
        return mProgressText;
    // With three entries, n = 3 takes entries[2], while n = 4 is past the end and takes
    // entries[0].
    const cJXString& entry = entries.size() >= n ? entries[n - 1] : entries.front();
    if (entry.Strlen() == 0)
        return mProgressText;
    mProgressText.FromScriptText(entry.ToChar());
    if (!mProgressText.Load(true, false))
    {
        static_cast<cIHBString&>(mProgressText) = entry;
        mProgressText.ConvertTokens(nullptr, false);
    }
    return mProgressText;
}

const cIHBString& cVQMCitySituationAdvice::GetTextMessage() const
{
    // Rebuilds the buffer from the script on each call, so the note appended below never piles up.
    read_text("message", mMessageText);
    cJXString note;
    if (!evil_twin_note(note))
        return mMessageText;
    cJXString joined(mMessageText);
    joined.Append(kEvilTwinSeparator, uint32(std::char_traits<char>::length(kEvilTwinSeparator)));
    joined.Append(note);
    static_cast<cIHBString&>(mMessageText) = joined;
    return mMessageText;
}

// True only when the same advisor holds the twin's advice and that advice is triggered; otherwise
// note stays untouched. A twin GUID of 0 means there is none.
bool cVQMCitySituationAdvice::evil_twin_note(cJXString& note) const
{
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    cIVQMAdvisor* advisor = mEvilTwinGuid != 0 && system ? system->GetAdvisor(GetAdvisorID()) : nullptr;
    cIVQMAdvice* twin = advisor ? advisor->GetAdviceByGUID(int32(mEvilTwinGuid)) : nullptr;
    if (!twin || !twin->GetTrigger())
        return false;
    cWLString format(cADVString::kTextGroup, kTextEvilTwinNote, false);
    // A translated format text is outside input: only one that reads
    // exactly the one integer it is given is formatted.
    if (VQMFormatDirectives::HasOneIntegerDirective(format.ToChar()))
        note.Sprintf(format.ToChar(), mEvilTwinGuid);
    else
        note = cJXString(format.ToChar());
    // Tokens are converted in a cWLString, so the note is copied into one and back.
    cWLString replaced;
    static_cast<cIHBString&>(replaced) = note;
    replaced.ConvertTokens(nullptr, false);
    note = cJXString(replaced.ToChar());
    return true;
}

uint32 cVQMCitySituationAdvice::GetSituationImageId() const
{
    return read_number("image");
}

uint32 cVQMCitySituationAdvice::GetSuccessImageId() const
{
    const uint32 image = read_number("success_image");
    return image != 0 ? image : GetSituationImageId();
}

uint32 cVQMCitySituationAdvice::GetFailureImageId() const
{
    const uint32 image = read_number("failure_image");
    return image != 0 ? image : GetSituationImageId();
}

// Falls back in two steps: with no reward image and no success image, the situation's own image is
// used.
uint32 cVQMCitySituationAdvice::GetRewardUnlockedImageId() const
{
    const uint32 image = read_number("reward_unlocked_image");
    return image != 0 ? image : GetSuccessImageId();
}

// A success_mood of 0 counts as not given, so a script cannot ask for mood 0 here; GetMood decides
// then.
int32 cVQMCitySituationAdvice::GetSuccessMood() const
{
    const uint32 mood = read_number("success_mood");
    return mood != 0 ? int32(mood) : GetMood();
}

int32 cVQMCitySituationAdvice::GetFailureMood() const
{
    const uint32 mood = read_number("failure_mood");
    return mood != 0 ? int32(mood) : GetMood();
}
