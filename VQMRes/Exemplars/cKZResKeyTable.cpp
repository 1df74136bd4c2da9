#include "VQMRes/Exemplars/cKZResKeyTable.h"

#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "VQMLib/Properties/cIKZProperty.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMRes/Exemplars/cKZResKeyEnumerator.h"

#include <algorithm>
#include <cstring>

bool cKZResKeyTable::Write(cIHBOStream& stream) const
{
    stream.SetUint32(uint32(mEntries.size()));
    for (const cHBPersistResourceKey& key : mEntries)
        stream << key;
    return !stream.GetError();
}

bool cKZResKeyTable::Read(cIHBIStream& stream)
{
    uint32 count = 0;
    if (!stream.GetUint32(count))
        return false;
    // The count is outside input: the table grows only with keys that arrive,
    // so a damaged count cannot make it reserve more than the stream holds.
    mEntries.clear();
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        cHBPersistResourceKey key;
        if (!(stream >> key).GetError())
            mEntries.push_back(key);
    }
    return !stream.GetError();
}

uint32 cKZResKeyTable::GetHBCLSID() const
{
    return kCLSID;
}

void cKZResKeyTable::GetEntry(uint32 index, cHBPersistResourceKey& key) const
{
    if (index < mEntries.size())
        key = mEntries[index];
}

void cKZResKeyTable::SetEntry(uint32 index, const cHBPersistResourceKey& key)
{
    if (index >= mEntries.size())
        mEntries.resize(size_t(index) + 1);
    mEntries[index] = key;
}

void cKZResKeyTable::AddEntries(const cIKZProperty* property)
{
    const cIHBVariant* value = property ? property->GetPropertyValue() : nullptr;
    // Only arrays of 32-bit integers hold keys: a narrower array would
    // otherwise be read past its storage.
    const uint16 type = value ? value->GetType() : uint16(tagJXVariant::kEmpty);
    if ((type != (tagJXVariant::kVoid | tagJXVariant::kUint32) &&
         type != (tagJXVariant::kVoid | tagJXVariant::kSint32)) ||
        !value->RefVoid())
        return;
    const auto* bytes = static_cast<const unsigned char*>(value->RefVoid());
    for (uint32 first = 0; uint64(first) + 3 <= value->GetCount(); first += 3)
    {
        uint32 words[3];
        std::memcpy(words, bytes + size_t(first) * sizeof(uint32), sizeof(words));
        mEntries.emplace_back(words[1], words[0], words[2]);
    }
}

void cKZResKeyTable::AddEntry(const cHBPersistResourceKey& key)
{
    mEntries.push_back(key);
}

void cKZResKeyTable::RemoveEntry(uint32 index)
{
    if (index < mEntries.size())
        mEntries.erase(mEntries.begin() + index);
}

void cKZResKeyTable::RemoveEntry(const cHBPersistResourceKey& key)
{
    const auto found = std::find(mEntries.begin(), mEntries.end(), key);
    if (found != mEntries.end())
        mEntries.erase(found);
}

void cKZResKeyTable::EnumEntries(void (*fn)(const cHBPersistResourceKey& key, void* data), void* data)
{
    for (const cHBPersistResourceKey& key : mEntries)
        fn(key, data);
}

bool cKZResKeyTable::CreateEnumerator(cIKZResKeyEnumerator** out)
{
    cKZResKeyEnumerator::Create(mEntries, out);
    return true;
}

uint32 cKZResKeyTable::Size() const
{
    return uint32(mEntries.size());
}

void cKZResKeyTable::Resize(uint32 size)
{
    mEntries.resize(size);
}

void cKZResKeyTable::Clear()
{
    mEntries.clear();
}

bool cKZResKeyTable::IsExplicit() const
{
    return true;
}
