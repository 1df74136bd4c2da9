/*
 * Stores each value as its own copy, built in raw aligned memory and reached through cIHBAny, so
 * one map can hold values of different kinds. SetValue either copies into the existing image or
 * puts a new one in its place; only the second, like a removal, moves the layout revision shared
 * by all sets. Both walking methods go through HandOut, which remembers a key and not an iterator.
 */
#include "HBFrame/Sound/cHBPropertySetT.h"

#include "HBFrame/Sound/cIHBAny.h"

#include <utility>

// Starts at 1, so a reader whose remembered revision begins at 0 finds a difference on its first
// check.
std::atomic<uint64> cHBPropertySetT::sLayoutRevision{1};

void cHBPropertySetT::ImageDelete::operator()(std::max_align_t* image) const
{
    // The array's delete knows nothing of the value placed in it, so the destructor is called by
    // hand, and before the memory goes.
    reinterpret_cast<cIHBAny*>(image)->~cIHBAny();
    delete[] image;
}

cHBPropertySetT::Image cHBPropertySetT::MakeImage(const cIHBAny& value)
{
    // Rounds up to whole units: with units of 16 bytes, a value of 24 bytes takes (24 + 15) / 16 =
    // 2 units.
    const size_t units = (value.DataSize() + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    // A plain array owner holds the memory until CopyTo has built the value. If CopyTo throws, the
    // bytes are freed without destroying a value that was never made.
    std::unique_ptr<std::max_align_t[]> bytes(new std::max_align_t[units]());
    value.CopyTo(bytes.get());
    return Image(bytes.release());
}

cHBPropertySetT::cHBPropertySetT(const cHBPropertySetT& other) : cIHBPropertySetT(other)
{
    for (const auto& [key, image] : other.mEntries)
        mEntries.emplace(key, MakeImage(*reinterpret_cast<const cIHBAny*>(image.get())));
}

bool cHBPropertySetT::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBPropertySetT::kIID)
        return false;
    *out = static_cast<cIHBPropertySetT*>(this);
    AddRef();
    return true;
}

uint32 cHBPropertySetT::AddRef()
{
    return ++mRefCount;
}

uint32 cHBPropertySetT::Release()
{
    // The decision rests on the old value that fetch_sub returns, not on a second read, so of
    // several threads releasing at once just one sees 1 and deletes.
    const uint32 before = mRefCount.fetch_sub(1);
    if (before > 1)
        return before - 1;
    delete this;
    return 0;
}

bool cHBPropertySetT::SetValue(const uint32& key, const cIHBAny& value)
{
    // A value of the kind already stored is copied into its image: registers
    // are rewritten many times a second.
    if (auto found = mEntries.find(key); found != mEntries.end())
    {
        auto* stored = reinterpret_cast<cIHBAny*>(found->second.get());
        // If CopyFrom refuses, control falls through and the image is replaced.
        if (stored == &value || (stored->TypeID() == value.TypeID() && stored->CopyFrom(value)))
            return true;
    }
    // The new image is built before the old one goes: the value may be the
    // stored one.
    Image image = MakeImage(value);
    mEntries[key] = std::move(image);
    NoteLayoutChange();
    return true;
}

bool cHBPropertySetT::ClearValue(const uint32& key)
{
    if (mEntries.erase(key) == 0)
        return false;
    NoteLayoutChange();
    return true;
}

void cHBPropertySetT::ClearAll()
{
    if (mEntries.empty())
        return;
    mEntries.clear();
    NoteLayoutChange();
}

bool cHBPropertySetT::HandOut(Entries::iterator entry, uint32* key, cIHBAny** value)
{
    if (entry == mEntries.end())
    {
        // The end is lasting: NextKeyAndValue fails from here on until FirstKeyAndValue finds an
        // entry.
        mCursor.reset();
        mbCursorAtEnd = true;
        return false;
    }
    mCursor = entry->first;
    mbCursorAtEnd = false;
    *key = entry->first;
    *value = reinterpret_cast<cIHBAny*>(entry->second.get());
    return true;
}

bool cHBPropertySetT::FirstKeyAndValue(uint32* key, cIHBAny** value)
{
    if (!key || !value)
        return false;
    return HandOut(mEntries.begin(), key, value);
}

bool cHBPropertySetT::NextKeyAndValue(uint32* key, cIHBAny** value)
{
    if (!key || !value || mbCursorAtEnd || !mCursor)
        return false;
    // Takes the first key above the remembered one, so the walk survives the clearing of that
    // entry: standing on 5 among 2, 5 and 9, it hands out 9 even after 5 is erased.
    return HandOut(mEntries.upper_bound(*mCursor), key, value);
}

bool cHBPropertySetT::Value(const uint32& key, cIHBAny* out) const
{
    auto found = mEntries.find(key);
    // False can mean a missing key, a null out, or a copy that out refused, as a cHBAny does for
    // another kind.
    return found != mEntries.end() && out && out->CopyFrom(found->second.get());
}

const cIHBAny* cHBPropertySetT::Find(uint32 key) const
{
    auto found = mEntries.find(key);
    return found != mEntries.end() ? reinterpret_cast<const cIHBAny*>(found->second.get()) : nullptr;
}

cIHBAny* cHBPropertySetT::Find(uint32 key)
{
    return const_cast<cIHBAny*>(std::as_const(*this).Find(key));
}

bool cHBPropertySetT::HasValue(const uint32& key) const
{
    return mEntries.contains(key);
}

uint32 cHBPropertySetT::NumValues() const
{
    return static_cast<uint32>(mEntries.size());
}
