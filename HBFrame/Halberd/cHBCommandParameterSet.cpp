/*
 * Stores command parameters in a map ordered by ID, so IDs may have gaps and a walk with
 * GetFirstParameterID and GetNextParameterID goes upward. Lookups do not add entries; SetParameter
 * does, and the append and status methods go through it.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstring>

uint32 cHBCommandParameterSet::GetParameterCount() const
{
    return uint32(mParameters.size());
}

// Grows by appending after the largest ID and shrinks from the largest ID down. IDs 0 and 5 with a
// count of 4 become 0, 5, 6 and 7; with a count of 1 just 0 stays.
void cHBCommandParameterSet::SetParameterCount(uint32 count)
{
    while (mParameters.size() < count)
    {
        const size_t before = mParameters.size();
        AppendParameter(cJXVariant());
        // AppendParameter adds nothing when the largest ID is kNoParameterID; without this exit
        // the loop would not end.
        if (mParameters.size() == before)
            break;
    }
    while (mParameters.size() > count)
        mParameters.erase(std::prev(mParameters.end()));
}

cIHBVariant& cHBCommandParameterSet::operator[](uint32 id)
{
    cIHBVariant* found = GetParameter(id);
    return found ? *found : mNullParameter;
}

// Map entries do not move, so the pointer survives changes to other IDs, but not the removal of
// this one.
cIHBVariant* cHBCommandParameterSet::GetParameter(uint32 id)
{
    auto found = mParameters.find(id);
    return found != mParameters.end() ? &found->second : nullptr;
}

void cHBCommandParameterSet::SetParameter(uint32 id, const cIHBVariant& value)
{
    mParameters[id] = value;
}

void cHBCommandParameterSet::AppendParameter(const cIHBVariant& value)
{
    if (mParameters.empty())
        SetParameter(0, value);
    // No ID follows the largest one: wrapping round would overwrite ID 0.
    else if (const uint32 last = mParameters.rbegin()->first; last != kNoParameterID)
        SetParameter(last + 1, value);
}

void cHBCommandParameterSet::RemoveParameter(uint32 id)
{
    mParameters.erase(id);
}

void cHBCommandParameterSet::SetStatusParameterValue(int32 status)
{
    SetParameter(kStatusParameterID, cJXVariant(status));
}

bool cHBCommandParameterSet::HoldsText(const cJXVariant& value, const char* text, bool caseSensitive)
{
    cJXString held;
    return value.GetValString(held) && held.IsEqual(text, uint32(std::strlen(text)), caseSensitive);
}

bool cHBCommandParameterSet::CompareParameterString(uint32 id, const char* text, bool caseSensitive)
{
    if (!text)
        return false;
    if (id == kAnyParameterID)
    {
        for (const auto& [parameterID, value] : mParameters)
        {
            if (HoldsText(value, text, caseSensitive))
                return true;
        }
        return false;
    }
    auto found = mParameters.find(id);
    return found != mParameters.end() && HoldsText(found->second, text, caseSensitive);
}

bool cHBCommandParameterSet::ValidateParameter(uint32 id, uint32 type)
{
    auto found = mParameters.find(id);
    if (found == mParameters.end())
        return false;
    // kAnyType asks for presence alone.
    return type == kAnyType || found->second.GetType() == type;
}

uint32 cHBCommandParameterSet::GetFirstParameterID() const
{
    return mParameters.empty() ? kNoParameterID : mParameters.begin()->first;
}

// Gives kNoParameterID also when id itself is no longer in the set, so a walk that removes entries
// must fetch the next ID first.
uint32 cHBCommandParameterSet::GetNextParameterID(uint32 id) const
{
    auto found = mParameters.find(id);
    if (found == mParameters.end() || ++found == mParameters.end())
        return kNoParameterID;
    return found->first;
}
