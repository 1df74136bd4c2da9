/*
 * Reads a script call's arguments off the Lua stack and pushes its results. The readers rest on
 * Has and IsNumber, which fail when there is no thread, so a bad argument or state gives false,
 * null or 0. The functions that push results use the thread directly and need IsValid to hold.
 * Subjects and strings cross as userdata, told apart by tags from the advisor system.
 */
#include "VQMAdvisors/Scripting/cAdviceCallArguments.h"

#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "VQMAdvisors/Advice/cIVQMAdviceSubject.h"
#include "VQMAdvisors/Scripting/AdviceText.h"
#include "VQMAdvisors/System/cVQMAdvisorSystem.h"

#include <cmath>

namespace
{
// These are kinds to ask DataTag about, not the tags themselves.
constexpr int kSubjectTag = 0;
constexpr int kStringTag = 1;
constexpr double kTwoTo31 = 2147483648.0;
constexpr double kTwoTo32 = 4294967296.0;
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Finite and within [low, high): the only values that convert soundly.
bool Fits(double value, double low, double high)
{
    // Truncating before comparing lets 2147483647.9 pass as an int32, since it converts to
    // 2147483647.
    return std::isfinite(value) && std::trunc(value) >= low && std::trunc(value) < high;
}
} // namespace

cAdviceCallArguments::cAdviceCallArguments(lua_State* state)
    : mpThread(state ? cHBLua5::ThreadOf(state) : nullptr)
{
}

int cAdviceCallArguments::Count() const
{
    return mpThread ? mpThread->GetTop() : 0;
}

bool cAdviceCallArguments::Has(int index) const
{
    const int count = Count();
    // With three arguments, 1 to 3 and -3 to -1 are valid; 0 is not.
    return index != 0 && (index > 0 ? index <= count : -index <= count);
}

bool cAdviceCallArguments::IsNumber(int index) const
{
    return Has(index) && mpThread->Type(index) == cIHBLua5Thread::kTypeNumber;
}

double cAdviceCallArguments::NumberAt(int index) const
{
    return IsNumber(index) ? mpThread->ToNumber(index) : 0.0;
}

bool cAdviceCallArguments::ReadID(int index, uint32& out) const
{
    const double value = NumberAt(index);
    if (!IsNumber(index) || !Fits(value, -kTwoTo31, kTwoTo32))
        return false;
    // Going through int64 keeps negative IDs defined: -1 and 4294967295 both give 0xFFFFFFFF.
    out = uint32(int64(value));
    return true;
}

bool cAdviceCallArguments::ReadInt32(int index, int32& out) const
{
    const double value = NumberAt(index);
    if (!IsNumber(index) || !Fits(value, -kTwoTo31, kTwoTo31))
        return false;
    out = int32(value);
    return true;
}

bool cAdviceCallArguments::ReadUint64(int index, uint64& out) const
{
    const double value = NumberAt(index);
    if (!IsNumber(index) || !Fits(value, -kTwoTo63, kTwoTo64))
        return false;
    // Neither cast covers the whole range: int64 cannot hold 2^63 and above, and converting a
    // negative double straight to unsigned is undefined.
    out = value < 0 ? uint64(int64(value)) : uint64(value);
    return true;
}

cIVQMAdviceSubject* cAdviceCallArguments::Subject(int index) const
{
    if (!Has(index) || mpThread->Type(index) != cIHBLua5Thread::kTypeUserData)
        return nullptr;
    const int tag = DataTag(kSubjectTag);
    // Tag 0 means there is no advisor system, so no userdata can be accepted as a subject.
    if (tag == 0 || mpThread->Tag(index) != tag)
        return nullptr;
    return static_cast<cIVQMAdviceSubject*>(mpThread->ToUserTag(index));
}

bool cAdviceCallArguments::ReadBuildingID(int index, uint32& out) const
{
    if (!Has(index))
        return false;
    // The string test comes first, so the string "10" reads as 16 while the number 10 stays 10.
    if (mpThread->Type(index) == cIHBLua5Thread::kTypeString)
    {
        out = JXAtoUint32HexA(mpThread->ToString(index));
        return true;
    }
    return ReadID(index, out);
}

int cAdviceCallArguments::Nil() const
{
    mpThread->PushNil();
    return 1;
}

int cAdviceCallArguments::Number(double value) const
{
    mpThread->PushNumber(value);
    return 1;
}

int cAdviceCallArguments::Truth(bool value) const
{
    return value ? Number(1) : Nil();
}

int cAdviceCallArguments::String(const char* text) const
{
    cJXString* held = new cJXString(text ? text : "");
    held->AddRef();
    // The cast fixes which base pointer is stored, because the reader casts the raw userdata back
    // to cIHBString.
    mpThread->PushUserTag(static_cast<cIHBString*>(held), DataTag(kStringTag));
    return 1;
}

int cAdviceCallArguments::Subject(cIVQMAdviceSubject* subject) const
{
    // This reference is taken for the userdata, apart from the caller's own.
    if (subject)
        subject->AddRef();
    mpThread->PushUserTag(subject, DataTag(kSubjectTag));
    return 1;
}

void cAdviceCallArguments::ShowMessageBox(const char* title, const char* text)
{
    gAdviceMessageBox(cJXString(title), cJXString(text));
}

int cAdviceCallArguments::DataTag(int kind)
{
    cVQMAdvisorSystem* system = cVQMAdvisorSystem::spInstance;
    return system ? system->GetDataTag(kind) : 0;
}
