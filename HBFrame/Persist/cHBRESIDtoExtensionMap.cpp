/*
 * Looks up file extensions by resource type and types by extension in one multimap ordered by
 * type, so a type may have several extensions. The methods take mLock themselves, and as
 * std::mutex is not recursive, none may call another while holding it.
 */
#include "HBFrame/Persist/cHBRESIDtoExtensionMap.h"

namespace
{
bool Matches(const cJXString& stored, const cIHBString& extension)
{
    if (stored.IsEqual(extension, false))
        return true;
    // The length test comes first to keep Data()[0] and length - 1 off an empty string. For ".png"
    // the second comparison covers the three characters "png"; a dot in the stored text is not
    // skipped.
    const uint32 length = extension.Strlen();
    return length != 0 && extension.Data()[0] == '.' &&
           stored.IsEqual(extension.Data() + 1, length - 1, false);
}
} // namespace

bool cHBRESIDtoExtensionMap::AddRESIDtoExtensionAssociation(uint32 type, const cIHBString& extension)
{
    std::lock_guard guard(mLock);
    // Entries of one type keep their order: the multimap inserts at the end of equal keys.
    mAssociations.emplace(type, cJXString(extension));
    return true;
}

bool cHBRESIDtoExtensionMap::AddAssociationOnce(uint32 type, const cIHBString& extension)
{
    std::lock_guard guard(mLock);
    // Search and insertion share one lock, so two threads cannot both miss the pair and add it
    // twice.
    const auto [first, last] = mAssociations.equal_range(type);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second.IsEqual(extension, true))
            return false;
    mAssociations.emplace(type, cJXString(extension));
    return true;
}

bool cHBRESIDtoExtensionMap::ExtensionToRESID(const cIHBString& extension, uint32& type)
{
    std::lock_guard guard(mLock);
    // Entries are visited by ascending type, so an extension stored under types 5 and 9 gives 5.
    for (const auto& [candidate, stored] : mAssociations)
        if (Matches(stored, extension))
        {
            type = candidate;
            return true;
        }
    return false;
}

bool cHBRESIDtoExtensionMap::RESIDToExtension(const uint32& type, cIHBString& extension)
{
    std::lock_guard guard(mLock);
    // With several entries for the type, find may return any of them.
    const auto found = mAssociations.find(type);
    if (found == mAssociations.end())
        return false;
    extension.Copy(found->second);
    return true;
}

void cHBRESIDtoExtensionMap::EraseAll()
{
    std::lock_guard guard(mLock);
    mAssociations.clear();
}

bool cHBRESIDtoExtensionMap::Copy(cIHBPersistRESIDtoExtensionMap* other)
{
    // A null pointer or another implementation of the interface fails the cast and leaves this map
    // as it was.
    const auto* source = dynamic_cast<const cHBRESIDtoExtensionMap*>(other);
    if (!source)
        return false;
    if (source == this)
        return true;
    // Taken first and stored afterwards: the two locks are never held together.
    Associations copy = source->GetAssociations();
    std::lock_guard guard(mLock);
    mAssociations = std::move(copy);
    return true;
}

uint32 cHBRESIDtoExtensionMap::Size()
{
    std::lock_guard guard(mLock);
    return uint32(mAssociations.size());
}

cHBRESIDtoExtensionMap::Associations cHBRESIDtoExtensionMap::GetAssociations() const
{
    std::lock_guard guard(mLock);
    return mAssociations;
}
