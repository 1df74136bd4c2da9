/*
 * Answers questions about a resident from mRecord, from texts cached in members and from the
 * dispatch that the constructor makes and the destructor releases. Most getters only hand out what
 * other methods stored; the work lies in choosing a text: by state, health, wealth and building
 * kind, or by generation for the personal name. The two functions at the end create a resident and
 * give its class ID.
 */
#include "VQMAdvisors/Residents/cVQMMyZell.h"

#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <cstring>

namespace nsMyZellNames
{
// The job title texts by wealth (1 to 3): a shop or office job, a job of
// kind 2, any other job.
struct tJobTitles
{
    uint32 office;
    uint32 kindTwo;
    uint32 other;
};
// Indexed by wealth - 1. The first row leaves office + 1 free for the separate title of kind 5 at
// wealth 1; in the other rows that number is already the kindTwo title.
constexpr tJobTitles kJobTitles[] = {
    {0x8A538A5E, 0x8A538A5E + 2, 0x8A538A61},
    {0x8A538A62, 0x8A538A62 + 1, 0x8A538A64},
    {0x8A538A65, 0x8A538A65 + 1, 0x8A538A67},
};
constexpr int32 kFirstOfficeKind = 5;
constexpr int32 kLastOfficeKind = 8;
constexpr int32 kKindTwo = 2;

// The health quotient's three words.
constexpr float kPoorHealthBelow = 50;
constexpr float kGoodHealthFrom = 100;
constexpr uint32 kPoorHealthText = 0x0A5FE2DF;
constexpr uint32 kFairHealthText = 0xAA317340;
constexpr uint32 kGoodHealthText = 0x6A5FE294;

bool LoadText(cIHBString& out, uint32 group, uint32 instance)
{
    return VQMLoadString(out, group, instance, WL::spStringDetokenizer);
}
} // namespace nsMyZellNames

cVQMMyZell::cVQMMyZell()
{
    mSoundTimer.Start();
    make_dispatch();
}

cVQMMyZell::~cVQMMyZell()
{
    release_dispatch();
}

// The casts matter: each interface is a different base of the object, so a plain this stored in
// the void pointer could be used through the wrong one. The default case returns before AddRef and
// leaves the counting to the advisor.
bool cVQMMyZell::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case kIID:
        *out = static_cast<cIVQMMyZellClass*>(this);
        break;
    case cIVQMMyZell::kIID:
        *out = static_cast<cIVQMMyZell*>(this);
        break;
    default:
        return cVQMAdvisor::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}

uint32 cVQMMyZell::AddRef()
{
    return cVQMAdvisor::AddRef();
}

uint32 cVQMMyZell::Release()
{
    return cVQMAdvisor::Release();
}

uint32 cVQMMyZell::GetHBCLSID() const
{
    return kCLSID;
}

cIVQMAdvisor* cVQMMyZell::AsAdvisor()
{
    return this;
}

cIVQMMyZell* cVQMMyZell::AsMyZell()
{
    return this;
}

uint8 cVQMMyZell::GetSlot()
{
    return mRecord.slot;
}

cIVQMBuildingOccupant* cVQMMyZell::GetResidence()
{
    return mRecord.residence;
}

// Not counted for the caller. Null alone does not mean unemployed, since job_text also takes a
// resident with mJobCity as employed.
cIVQMBuildingOccupant* cVQMMyZell::GetJob()
{
    return mRecord.job;
}

cHBPersistResourceKey cVQMMyZell::GetVehicleKey()
{
    return mRecord.vehicleKey;
}

uint8 cVQMMyZell::GetSign()
{
    return mRecord.sign;
}

uint8 cVQMMyZell::GetAge()
{
    return mRecord.age;
}

bool cVQMMyZell::IsMale()
{
    return mRecord.male;
}

int32 cVQMMyZell::GetWealth()
{
    return mRecord.wealth;
}

bool cVQMMyZell::IsActive()
{
    return mRecord.state != kNotInCity;
}

const cIHBString& cVQMMyZell::GetBio()
{
    return mRecord.bio;
}

uint32 cVQMMyZell::GetBitmapID()
{
    return mRecord.bitmapID;
}

const cIHBString& cVQMMyZell::GetBitmapFile()
{
    return mRecord.bitmapFile;
}

int32 cVQMMyZell::GetModelButtonBitmapID(bool pedestrian)
{
    return pedestrian ? mRecord.pedestrianButtonBitmap : mRecord.carButtonBitmap;
}

int32 cVQMMyZell::get_track_handle()
{
    return mRecord.dispatch ? mRecord.dispatch->GetTrackingHandle() : mTrackHandle;
}

bool cVQMMyZell::GetLocation(float out[3])
{
    if (!mRecord.dispatch)
        return false;
    const cVQMMyZellDispatch::cLocation& location = mRecord.dispatch->GetCurrentLocation();
    // A negative cell means there is no place to report, and out stays unwritten.
    if (location.cellX < 0 || location.cellZ < 0)
        return false;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    out[0] = location.x;
    out[1] = terrain ? terrain->GetAltitude(location.x, location.z) : 0.0f;
    out[2] = location.z;
    return true;
}

const cIHBString& cVQMMyZell::GetHomeName()
{
    return mHomeName ? *mHomeName : mEmptyText;
}

const cIHBString& cVQMMyZell::job_text(const cJXAutoRefCount<cJXString>& cached) const
{
    // Retirement comes first, so it hides a job that is still recorded. An employed resident whose
    // text is not cached yet gets the empty text, not the unemployed one.
    if (mRecord.retired)
        return mRetiredText;
    if (mRecord.job || mJobCity)
        return cached ? *cached : mEmptyText;
    return mUnemployedText;
}

const cIHBString& cVQMMyZell::GetJobName()
{
    return job_text(mJobName);
}

const cIHBString& cVQMMyZell::GetJobTitle()
{
    return job_text(mJobTitle);
}

bool cVQMMyZell::GetEQAsText(cIHBString& out)
{
    out.Sprintf("%d", int32(mEQ));
    return true;
}

bool cVQMMyZell::GetHQAsText(cIHBString& out)
{
    using namespace nsMyZellNames;
    if (mRecord.state == kNotInCity)
        return false;
    // An HQ of 49.9 is poor, 50 is fair and 100 is good. The fair text lies in another group than
    // the other two.
    if (mHQ < kPoorHealthBelow)
        LoadText(out, kQuotientTextGroup, kPoorHealthText);
    else if (mHQ < kGoodHealthFrom)
        LoadText(out, kAdviceTextGroup, kFairHealthText);
    else
        LoadText(out, kQuotientTextGroup, kGoodHealthText);
    return true;
}

cIHBString& cVQMMyZell::GetPersonalName()
{
    const uint16 generation = mRecord.generation;
    if (generation <= 1)
        return cVQMAdvisor::GetPersonalName();
    // The cache is keyed by generation alone, so a changed base name shows up only once
    // mComposedName is let go of or the generation changes.
    if (mComposedName && mComposedGeneration == generation)
        return *mComposedName;
    const cIHBString& name = cVQMAdvisor::GetPersonalName();
    cJXString suffix;
    cJXAutoRefCount<cJXString> composed(new cJXString);
    // Generation 3 looks up kGenerationTextBase + 3; generation 11, or a suffix that is missing or
    // empty, gives the name followed by the plain number.
    if (generation <= kLastNamedGeneration &&
        nsMyZellNames::LoadText(suffix, kTextGroup, kGenerationTextBase + generation) && suffix.Strlen() > 0)
        composed->Sprintf("%s %s", name.ToChar(), suffix.ToChar());
    else
        composed->Sprintf("%s %d", name.ToChar(), int(generation));
    mComposedName = composed;
    mComposedGeneration = generation;
    return *mComposedName;
}

void cVQMMyZell::GetJobTitle(cIVQMBuildingOccupant* building, cIHBString& out)
{
    using namespace nsMyZellNames;
    const int32 wealth = mRecord.wealth;
    // Keeps the index wealth - 1 within the three rows; out is left as it was.
    if (!building || wealth < 1 || wealth > 3)
        return;
    const tJobTitles& titles = kJobTitles[wealth - 1];
    const int32 kind = building->GetBuildingProfile().mPurpose;
    uint32 instance = titles.other;
    // Wealth 1 with kind 5 gives 0x8A538A5F, with kind 6 0x8A538A5E. Wealth 2 gets 0x8A538A62 for
    // both, as one more would be its kindTwo title.
    if (kind >= kFirstOfficeKind && kind <= kLastOfficeKind)
        instance = wealth == 1 && kind == kFirstOfficeKind ? titles.office + 1 : titles.office;
    else if (kind == kKindTwo)
        instance = titles.kindTwo;
    LoadText(out, kTextGroup, instance);
}

bool cVQMMyZell::IsPlainFileName(const cIHBString& name)
{
    const char* text = name.ToChar();
    const uint32 length = name.Strlen();
    if (length == 0 || std::strcmp(text, ".") == 0 || std::strcmp(text, "..") == 0)
        return false;
    // The C string calls stop at the first null character, so a name with one inside has a shorter
    // strlen than its length and is refused. "me.png" passes, "a/me.png" does not.
    return std::strlen(text) == length && !std::strchr(text, '/') && !std::strchr(text, '\\');
}

cIHBUnknown* ZADID_CreatecVQMMyZell()
{
    return static_cast<cIVQMAdvisor*>(new cVQMMyZell);
}

uint32 ZADID_cVQMMyZellCLSID()
{
    return cVQMMyZell::kCLSID;
}
