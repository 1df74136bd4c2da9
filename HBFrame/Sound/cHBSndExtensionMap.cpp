/*
 * Maps file extensions to class IDs. Set and Get both pass their text through Normalise, so
 * spellings that reduce to the same key reach the same entry.
 */
#include "HBFrame/Sound/cHBSndExtensionMap.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace
{
bool IsBlank(char c)
{
    // isspace is undefined for negative values other than EOF, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
} // namespace

std::string cHBSndExtensionMap::Normalise(std::string_view extension)
{
    std::string text(extension);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // The backward search stops at first, so a text of blanks alone yields an empty range.
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsBlank).base();
    std::string trimmed(first, last);
    // One dot goes, after trimming: " .WAV " becomes "wav", but "..wav" becomes ".wav".
    if (!trimmed.empty() && trimmed.front() == '.')
        trimmed.erase(0, 1);
    return trimmed;
}

bool cHBSndExtensionMap::Set(std::string_view extension, uint32 classId)
{
    const std::string key = Normalise(extension);
    if (key.empty())
        return false;
    mEntries[key] = classId;
    return true;
}

bool cHBSndExtensionMap::Get(std::string_view extension, uint32& classId) const
{
    const auto found = mEntries.find(Normalise(extension));
    if (found == mEntries.end())
        return false;
    classId = found->second;
    return true;
}

const std::pair<const std::string, uint32>* cHBSndExtensionMap::At(uint32 index) const
{
    if (index >= mEntries.size())
        return nullptr;
    // Steps through the map from its start, so the cost grows with the index.
    return &*std::next(mEntries.begin(), index);
}
