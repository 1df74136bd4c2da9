/*
 * Loads a balloon's text, pictures and sounds from one entry of the script's advice table and
 * serves them to whoever shows the balloon. Init does the reading, and the getters then answer
 * from members. Status bits set from outside decide, together with the advice's active flag,
 * whether GetTrigger passes the question on to cVQMAdvice.
 */
#include "VQMAdvisors/Residents/cVQMMyZellBalloonAdvice.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQMAdvisors/Scripting/AdvisorScriptNames.h"
#include "VQMAdvisors/Scripting/cTablePropertyReader.h"
#include "VQMLib/Windows/cWLBuffer.h"

cVQMMyZellBalloonAdvice::cVQMMyZellBalloonAdvice() = default;

cVQMMyZellBalloonAdvice::~cVQMMyZellBalloonAdvice() = default;

// The out pointer holds the exact base named in the case, so the caller must read it back as that
// type. Interfaces not listed here are left to the base, including the counting of the reference,
// which is why that path returns before AddRef.
bool cVQMMyZellBalloonAdvice::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIVQMMyZellBalloonAdvice::kIID:
        *out = static_cast<cIVQMMyZellBalloonAdvice*>(this);
        break;
    case kAdvicePartIID:
        *out = static_cast<cVQMAdvice*>(this);
        break;
    default:
        return cVQMAdvice::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

// Both bases offer AddRef and Release; these overrides lead either path to the single count kept
// by cVQMAdvice.
uint32 cVQMMyZellBalloonAdvice::AddRef()
{
    return cVQMAdvice::AddRef();
}

uint32 cVQMMyZellBalloonAdvice::Release()
{
    return cVQMAdvice::Release();
}

bool cVQMMyZellBalloonAdvice::Init(int32 tableIndex)
{
    // Remembered instead of returned at once: text, pictures and sounds are read even when the
    // base reports failure, which then shows in the result.
    const bool loaded = cVQMAdvice::Init(tableIndex);
    cTablePropertyReader entry(Lua(), nsAdvisorScript::kAdvicesTable, tableIndex);
    if (!Lua() || !entry.Exists())
        return false;
    const cJXString message = entry.GetString(kMessageKey);
    mTextBalloon.FromScriptText(message.ToChar());
    read_icons(entry);
    const bool result = loaded && (!mIconBalloons.empty() || message.Strlen() != 0);
    read_sounds(entry);
    mTextKeys.emplace_back(kMessageKey, &mTextBalloon);
    return result;
}

void cVQMMyZellBalloonAdvice::read_icons(cTablePropertyReader& entry)
{
    mIconBalloons.clear();
    for (int32 digit = 1; digit <= kMaxIcons; ++digit)
    {
        char key[] = "balloon_icon0";
        // sizeof counts the closing zero, so the index is that of the last visible character: 14 -
        // 2 = 12, and digit 3 gives "balloon_icon3". This works for one digit, so kMaxIcons must
        // not exceed 9.
        key[sizeof key - 2] = char('0' + digit);
        int32 instance = 0;
        // A gap does not end the search. With icons 1 and 3 given, they are stored at indexes 0
        // and 1, so an index does not tell the digit of its key. A picture that fails to load is
        // passed over in the same way.
        if (!entry.GetScalar(key, instance) || instance == 0)
            continue;
        auto icon = std::make_unique<cWLBuffer>(cWLBuffer::kImageResourceType, kIconGroup, uint32(instance),
                                                cHBBufferColorType::kColorTypeScreen, false);
        if (!icon->Load())
            continue;
        cIHBBuffer* pixels = icon->GetBuffer();
        // Pixels of pure magenta become the see-through part of the picture; the colour is first
        // converted to the buffer's own pixel format.
        pixels->SetTransparency(pixels->ConvertRGBValueToNative(255, 0, 255));
        mIconBalloons.push_back(std::move(icon));
    }
}

void cVQMMyZellBalloonAdvice::read_sounds(cTablePropertyReader& entry)
{
    int32 sound = 0;
    entry.GetScalar("balloon_sound", sound);
    // The common sound fills both sexes first, and the specific keys then override it. A
    // balloon_sound of 5 with a balloon_sound_f of 9 gives 5 for male and 9 for female.
    mMaleSoundID = mFemaleSoundID = uint32(sound);
    if (entry.GetScalar("balloon_sound_m", sound))
        mMaleSoundID = uint32(sound);
    if (entry.GetScalar("balloon_sound_f", sound))
        mFemaleSoundID = uint32(sound);
    entry.GetScalar("balloon_sound_chance", mSoundChance);
}

// A finished balloon is refused before anything else is looked at. Otherwise either the shown bit
// or the active flag is enough to let the base decide.
bool cVQMMyZellBalloonAdvice::GetTrigger() const
{
    if (CheckStatusFlags(kStatusFinished))
        return false;
    if (!CheckStatusFlags(kStatusShown) && !CheckFlags(kAdviceFlagActive))
        return false;
    return cVQMAdvice::GetTrigger();
}

uint32 cVQMMyZellBalloonAdvice::GetHBCLSID() const
{
    return kCLSID;
}

cIVQMAdvice* cVQMMyZellBalloonAdvice::AsIVQMAdvice()
{
    return this;
}

const cIVQMAdvice* cVQMMyZellBalloonAdvice::AsIVQMAdvice() const
{
    return this;
}

const cIHBString& cVQMMyZellBalloonAdvice::GetTextBalloon() const
{
    return mTextBalloon;
}

uint32 cVQMMyZellBalloonAdvice::GetTextBalloonID() const
{
    return mTextBalloonID;
}

int32 cVQMMyZellBalloonAdvice::GetIconBalloonCount() const
{
    return int32(mIconBalloons.size());
}

const cWLBuffer* cVQMMyZellBalloonAdvice::icon_at(int32 index) const
{
    if (index < 0 || index >= GetIconBalloonCount())
        return nullptr;
    return mIconBalloons[size_t(index)].get();
}

cIHBBuffer* cVQMMyZellBalloonAdvice::GetIconBalloon(int32 index) const
{
    const cWLBuffer* icon = icon_at(index);
    return icon ? icon->GetBuffer() : nullptr;
}

uint32 cVQMMyZellBalloonAdvice::GetIconBalloonID(int32 index) const
{
    const cWLBuffer* icon = icon_at(index);
    // Zero cannot be mistaken for a real picture, since read_icons skips an instance of 0.
    if (!icon)
        return 0;
    cHBPersistResourceKey key;
    icon->GetResKey(key);
    return key.instance;
}

uint32 cVQMMyZellBalloonAdvice::GetSoundID(bool male) const
{
    return male ? mMaleSoundID : mFemaleSoundID;
}

int32 cVQMMyZellBalloonAdvice::GetSoundChance() const
{
    return mSoundChance;
}

// Leaves out the status and active tests that GetTrigger makes first.
bool cVQMMyZellBalloonAdvice::GetRawTrigger() const
{
    return get_raw_trigger();
}

void cVQMMyZellBalloonAdvice::SetStatusFlags(int32 bits, bool on)
{
    if (!on)
    {
        mStatusFlags &= ~uint32(bits);
        return;
    }
    // The shown bit is tested after this merge, so setting some other bit on a balloon already on
    // show also refreshes a stale text. Clearing bits never does.
    mStatusFlags |= uint32(bits);
    // A balloon that goes on show says what its latest subject asks for.
    if (CheckStatusFlags(kStatusShown) && CheckFlags(kAdviceFlagTextStale))
        cVQMAdvice::UpdateText();
}

bool cVQMMyZellBalloonAdvice::CheckStatusFlags(int32 bits) const
{
    // One matching bit is enough when several are asked for.
    return (mStatusFlags & uint32(bits)) != 0;
}

cIHBUnknown* ZADID_CreatecVQMMyZellBalloonAdvice()
{
    return static_cast<cIVQMAdvice*>(new cVQMMyZellBalloonAdvice);
}

uint32 ZADID_cVQMMyZellBalloonAdviceCLSID()
{
    return cVQMMyZellBalloonAdvice::kCLSID;
}
