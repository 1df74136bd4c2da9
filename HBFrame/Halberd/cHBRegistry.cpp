#include "HBFrame/Halberd/cHBRegistry.h"

#include <cstring>
#include <string_view>

cHBRegistry::cHBRegistry() : cJXAddedFaces(kServiceID, kPriority) {}

bool cHBRegistry::Split(const cIHBString& text, Entry& entry)
{
    const std::string_view whole(text.ToChar(), text.Strlen());
    const size_t categoryEnd = whole.find(sCategorySeparator);
    if (categoryEnd == std::string_view::npos)
        return false;
    const size_t nameStart = categoryEnd + std::strlen(sCategorySeparator);
    const size_t nameEnd = whole.find(*sTokenSeparator, nameStart);
    if (nameEnd == std::string_view::npos)
        return false;
    const std::string_view rest = whole.substr(nameEnd + 1);
    const std::string_view value = rest.substr(0, rest.find(*sTokenSeparator));
    const std::string_view name = whole.substr(nameStart, nameEnd - nameStart);

    entry.category.assign(whole.substr(0, categoryEnd));
    entry.name.FromChar(name.data(), uint32(name.size()));
    entry.value.FromChar(value.data(), uint32(value.size()));
    return true;
}

bool cHBRegistry::Register(const cIHBString& text)
{
    // A text outside the name scheme names no entry: refuse it rather than
    // store a guess.
    Entry entry;
    if (!Split(text, entry))
        return false;
    // The upper_bound hint puts the entry behind the others of its category. std::move is only a
    // cast here, so the category is still whole when upper_bound reads it.
    mTable.emplace_hint(mTable.upper_bound(entry.category), std::move(entry.category),
                        std::make_pair(std::move(entry.name), std::move(entry.value)));
    return true;
}

bool cHBRegistry::Unregister(const cIHBString& text)
{
    // Removes the oldest entry with that category, name and value.
    Entry entry;
    // True does not mean something was removed: a malformed text and an unknown entry both count
    // as success.
    if (!Split(text, entry))
        return true;
    auto [first, last] = mTable.equal_range(entry.category);
    for (auto it = first; it != last; ++it)
    {
        if (it->second.first.IsEqual(entry.name, true) && it->second.second.IsEqual(entry.value, true))
        {
            // Erasing invalidates the iterator, so the loop must end here.
            mTable.erase(it);
            break;
        }
    }
    return true;
}

bool cHBRegistry::Lookup(const char* category, const cIHBString& name, cIHBString& value)
{
    if (!category)
        return false;
    auto [first, last] = mTable.equal_range(category);
    for (auto it = first; it != last; ++it)
    {
        if (it->second.first.IsEqual(name, true))
        {
            value.Copy(it->second.second);
            return true;
        }
    }
    return false;
}

bool cHBRegistry::MakeRegistryName(const char* category, const cIHBString& name, const cIHBString& value,
                                   cIHBString& text)
{
    if (!category)
        return false;
    cJXString joined(category);
    joined.Strcat(sCategorySeparator);
    joined.Append(name);
    joined.Strcat(sTokenSeparator);
    joined.Append(value);
    // Copied last, so text may be the same object as name or value.
    text.Copy(joined);
    return true;
}

bool cHBRegistry::EnumCategory(const char* category, EnumCallback callback, void* context)
{
    if (!callback || !context || !category)
        return false;
    auto [first, last] = mTable.equal_range(category);
    // The callback must not unregister the entry it is being given, as the loop still steps on
    // from it.
    for (auto it = first; it != last; ++it)
        callback(it->second.first, it->second.second, context);
    return true;
}
