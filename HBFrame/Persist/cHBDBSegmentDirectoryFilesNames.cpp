// How the folder segment turns file names into keys and back, builds its
// index and keeps it up to date with the folder.
#include "HBFrame/Persist/cHBDBSegmentDirectoryFiles.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/Time/cJXAutoLock.h"
#include "HBFrame/Jaxell/Types/JXHash.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Marks instances hashed from a name, so they never meet numbered ones.
constexpr uint32 kTextKeyMark = 0xFF000000;
constexpr uint32 kDigits = 8;

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

uint32 HexValue(std::string_view digits)
{
    uint32 value = 0;
    for (const char c : digits)
        value = value * 16 + uint32(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return value;
}

size_t LeadingHexDigits(std::string_view text)
{
    const std::string_view window = text.substr(0, 2 * kDigits);
    return size_t(std::find_if_not(window.begin(), window.end(), IsHexDigit) - window.begin());
}

size_t TrailingHexDigits(std::string_view text)
{
    const std::string_view window = text.substr(text.size() - std::min<size_t>(text.size(), 2 * kDigits));
    return size_t(std::find_if_not(window.rbegin(), window.rend(), IsHexDigit) - window.rbegin());
}

// A listed name as its name and its extension, after its last dot.
void SplitFileName(const cJXString& fileName, cJXString& name, cJXString& extension)
{
    const uint64 dot = fileName.RFind(".", cIHBString::kNotFound, true);
    name = dot == cIHBString::kNotFound ? fileName : fileName.Left(dot);
    extension = dot == cIHBString::kNotFound ? cJXString() : fileName.Mid(dot + 1, fileName.Strlen());
}

// Names compare without regard to case.
std::string Folded(const cJXString& text)
{
    std::string folded(text.Data(), text.Strlen());
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; });
    return folded;
}

std::list<cJXString> ListFiles(const cJXString& folder)
{
    std::list<cJXString> names;
    cJXDirectory(folder).ReadDirectoryFileEntriesIntoStringList(names);
    return names;
}
} // namespace

bool cHBDBSegmentDirectoryFiles::BuildKeyList()
{
    if (!cJXDirectory::DoesDirectoryExist(mPath))
        return false;
    mIndex.clear();
    for (const cJXString& fileName : ListFiles(mPath))
    {
        cHBPersistResourceKey key;
        if (KeyFromFileName(fileName, key))
            mIndex.try_emplace(key, RecordData{fileName, {}});
    }
    return true;
}

bool cHBDBSegmentDirectoryFiles::KeyFromName(std::string_view name, const cJXString& extension,
                                             cHBPersistResourceKey& key)
{
    uint32 group = mGroupID;
    uint32 instance;
    const size_t leading = mbIDAtStart && name.size() >= kDigits ? LeadingHexDigits(name) : 0;
    const size_t trailing = mbIDAtEnd && name.size() >= kDigits ? TrailingHexDigits(name) : 0;
    if (leading >= kDigits)
    {
        instance = HexValue(name.substr(0, kDigits));
        if (leading == 2 * kDigits)
            group = HexValue(name.substr(kDigits, kDigits));
    }
    else if (trailing >= kDigits)
    {
        const std::string_view last = name.substr(name.size() - trailing);
        if (trailing == 2 * kDigits)
        {
            instance = HexValue(last.substr(0, kDigits));
            group = HexValue(last.substr(kDigits));
        }
        else
            instance = HexValue(last.substr(trailing - kDigits));
    }
    else if (mbTextAsKey)
        instance = nJXHash::CRC24(std::string(name).c_str()) | kTextKeyMark;
    else
        return false;
    uint32 type;
    if (!mExtensionMap.ExtensionToRESID(extension, type))
        return false;
    key = cHBPersistResourceKey(type, group, instance);
    return true;
}

bool cHBDBSegmentDirectoryFiles::KeyFromFileName(const cJXString& fileName, cHBPersistResourceKey& key)
{
    cJXString name;
    cJXString extension;
    SplitFileName(fileName, name, extension);
    return KeyFromName({name.Data(), name.Strlen()}, extension, key);
}

bool cHBDBSegmentDirectoryFiles::GetKeyFromFileName(const cIHBString& name, const cIHBString& extension,
                                                    cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    return KeyFromName(std::string_view(name.Data(), name.Strlen()), cJXString(extension), key);
}

bool cHBDBSegmentDirectoryFiles::IsFileNameValid(const cIHBString& fileName)
{
    cJXAutoLock guard(mLock);
    cHBPersistResourceKey key;
    return KeyFromFileName(cJXString(fileName), key);
}

bool cHBDBSegmentDirectoryFiles::getFileNameFromKey(const cHBPersistResourceKey& key, cJXString& name,
                                                    cJXString& extension)
{
    if (!mExtensionMap.RESIDToExtension(key.type, extension))
        return false;
    if (key.group == mGroupID)
        name.Sprintf("%8.8x", key.instance);
    else
        name.Sprintf("%8.8x%8.8x", key.instance, key.group);
    return true;
}

bool cHBDBSegmentDirectoryFiles::createFileNameFromKey(const cHBPersistResourceKey& key, cJXString& name,
                                                       cJXString& extension)
{
    return getFileNameFromKey(key, name, extension);
}

bool cHBDBSegmentDirectoryFiles::GetFileNameFromKey(const cHBPersistResourceKey& key, cIHBString& name)
{
    cJXAutoLock guard(mLock);
    const auto entry = mIndex.find(key);
    if (entry == mIndex.end())
        return false;
    name.Copy(entry->second.fileName);
    return true;
}

bool cHBDBSegmentDirectoryFiles::GetFilePathFromKey(const cHBPersistResourceKey& key, cIHBString& path)
{
    cJXAutoLock guard(mLock);
    const auto entry = mIndex.find(key);
    if (entry == mIndex.end())
        return false;
    path.Copy(FilePath(entry->second.fileName));
    return true;
}

bool cHBDBSegmentDirectoryFiles::GenerateNewKey(uint32 type, cHBPersistResourceKey& key)
{
    cJXAutoLock guard(mLock);
    if (!mbInitialised)
        return false;
    for (; mNextInstance != 0xFFFFFFFF; ++mNextInstance)
    {
        const cHBPersistResourceKey candidate(type, mGroupID, mNextInstance);
        if (!mIndex.contains(candidate))
        {
            ++mNextInstance;
            key = candidate;
            return true;
        }
    }
    return false;
}

// The background rescan.

bool cHBDBSegmentDirectoryFiles::GetFileChangeDetection()
{
    cJXAutoLock guard(mLock);
    return mbChangeDetection;
}

uint32 cHBDBSegmentDirectoryFiles::GetFileChangeCheckInterval()
{
    cJXAutoLock guard(mLock);
    return mCheckSeconds;
}

bool cHBDBSegmentDirectoryFiles::SetFileChangeDetection(bool on, uint32 seconds)
{
    bool stop = false;
    {
        cJXAutoLock guard(mLock);
        mCheckSeconds = std::max(kMinimumCheckSeconds, seconds);
        if (on != mbChangeDetection)
        {
            mbChangeDetection = on;
            if (on && mbInitialised)
                ArmRescan();
            stop = !on;
        }
    }
    if (stop)
        mTimer.Stop();
    return true;
}

void cHBDBSegmentDirectoryFiles::ArmRescan()
{
    if (mTimer.IsRunning())
        return;
    const uint64 milliseconds = (uint64(mCheckSeconds) + mRandom.RandomUint32Uniform(mCheckSeconds)) * 1000;
    mTimer.StartOneShot(unsigned(std::min<uint64>(milliseconds, 0xFFFFFFFF)), nullptr);
}

void cHBDBSegmentDirectoryFiles::OnRescanTimer(void* segment)
{
    static_cast<cHBDBSegmentDirectoryFiles*>(segment)->DoFileChangeCheck();
}

bool cHBDBSegmentDirectoryFiles::DoFileChangeCheck()
{
    cJXString folder;
    {
        cJXAutoLock guard(mLock);
        if (!mbInitialised)
            return false;
        folder = mPath;
    }
    // The folder is listed without the lock: only the index changes need it.
    const std::list<cJXString> names = ListFiles(folder);
    cJXAutoLock guard(mLock);
    if (!mbInitialised)
        return false;
    const bool changed = mOpenMode != 0 && folder.IsEqual(mPath, true) && UpdateIndex(names);
    if (mbChangeDetection)
        ArmRescan();
    return changed;
}

bool cHBDBSegmentDirectoryFiles::UpdateIndex(const std::list<cJXString>& names)
{
    // The listed names that key, in listing order, one of each spelling.
    std::unordered_map<std::string, const cJXString*> listed;
    std::vector<std::pair<const cJXString*, cHBPersistResourceKey>> keyed;
    for (const cJXString& name : names)
    {
        cHBPersistResourceKey key;
        if (KeyFromFileName(name, key) && listed.try_emplace(Folded(name), &name).second)
            keyed.emplace_back(&name, key);
    }

    bool changed = false;
    std::unordered_set<std::string> indexed;
    for (auto entry = mIndex.begin(); entry != mIndex.end();)
    {
        RecordData& data = entry->second;
        const std::string folded = Folded(data.fileName);
        // Entries with open records stay as they are until those are ended.
        if (data.openRecords.empty())
        {
            const auto found = listed.find(folded);
            if (found == listed.end())
            {
                entry = mIndex.erase(entry);
                changed = true;
                continue;
            }
            // The file may now be spelled otherwise; it opens by its real name.
            if (!found->second->IsEqual(data.fileName, true))
            {
                data.fileName = *found->second;
                changed = true;
            }
        }
        indexed.insert(folded);
        ++entry;
    }
    for (const auto& [name, key] : keyed)
        if (!indexed.contains(Folded(*name)) && mIndex.try_emplace(key, RecordData{*name, {}}).second)
            changed = true;
    return changed;
}
