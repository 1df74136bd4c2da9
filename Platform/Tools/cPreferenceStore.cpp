/*
 * Keeps preferences in a map and moves them to and from a text file: a header line, one line per
 * entry with escaped key, tab and value, and a footer line. Load reads and parses the whole file,
 * Find and Put touch just the map, and nothing reaches the disk until Save writes everything anew.
 * Shared hands out one loaded store per path, while a store built directly stays empty until its
 * owner calls Load or Put.
 */
#include "Platform/Tools/cPreferenceStore.h"

#include "HBFrame/Jaxell/JaxellUnix/JXReplaceFile.h"
#include "Platform/Tools/UserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// The first and last lines: a file without both was not written whole.
constexpr const char* kHeader = "Quellmark preferences 1";
constexpr const char* kFooter = "end";
constexpr const char* kApplicationFolder = "Quellmark 4";
constexpr const char* kFileName = "preferences";
// Others may not read what a player set.
constexpr uint32 kFileMode = 0600;

// Keys and values go on one line, separated by a tab.
std::string Escape(const std::string& text)
{
    // Escaping the backslash too makes the text reversible: a tab is written \t, while a backslash
    // followed by the letter t is written \\t.
    std::string out;
    for (char c : text)
    {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        // A lone backslash at the end, or an unknown letter after one, fails the whole text;
        // Escape writes neither.
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    text.clear();
    char chunk[4096];
    size_t count;
    // Stops soon after the limit, so a huge file costs at most one chunk of 4096 bytes beyond it;
    // a file of exactly kMaxFileSize still passes.
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0 &&
           text.size() <= cPreferenceStore::kMaxFileSize)
        text.append(chunk, count);
    bool ok = !std::ferror(file) && text.size() <= cPreferenceStore::kMaxFileSize;
    std::fclose(file);
    return ok;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}
} // namespace

cPreferenceStore::cPreferenceStore(std::string path) : mPath(std::move(path)) {}

std::string cPreferenceStore::DefaultPath()
{
    const std::string base = UserFolders::Config();
    // Without any home folder nothing is stored, rather than in a shared one.
    if (base.empty())
        return {};
    return base + "/" + kApplicationFolder + "/" + kFileName;
}

cPreferenceStore& cPreferenceStore::Shared()
{
    // One store per folder, kept for the life of the process: the folder comes
    // from the environment, which tests change, and a reference handed out
    // must stay valid.
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<cPreferenceStore>> stores;
    const std::string path = DefaultPath();
    // Held through Load as well, so a second thread asking for the same path waits for a filled
    // store.
    std::lock_guard guard(lock);
    std::unique_ptr<cPreferenceStore>& store = stores[path];
    if (!store)
    {
        store = std::make_unique<cPreferenceStore>(path);
        store->Load();
    }
    return *store;
}

bool cPreferenceStore::Load()
{
    // Loading drops unsaved Put values, even when the file then proves missing or damaged.
    mValues.clear();
    mDirty = false;
    std::string text;
    if (!ReadWholeFile(mPath, text) || !Parse(text))
    {
        // Parse may have stored some lines before it met a bad one, and half a file must not
        // count.
        mValues.clear();
        return false;
    }
    return true;
}

bool cPreferenceStore::Parse(const std::string& text)
{
    // The final newline checked here means that the find below meets one for each line and never
    // returns npos.
    if (text.empty() || text.back() != '\n')
        return false;
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() < 2 || lines.front() != kHeader || lines.back() != kFooter)
        return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
    {
        // Escape leaves no raw tab in a key, so the first tab is the separator.
        size_t tab = lines[i].find('\t');
        std::string key, value;
        if (tab == std::string::npos || !Unescape(lines[i].substr(0, tab), key) ||
            !Unescape(lines[i].substr(tab + 1), value))
            return false;
        mValues[key] = value;
    }
    return true;
}

std::string cPreferenceStore::Serialize() const
{
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, value] : mValues)
        text += Escape(key) + "\t" + Escape(value) + "\n";
    return text + kFooter + "\n";
}

bool cPreferenceStore::Save()
{
    std::string ignored;
    if (mPath.empty() || !UserFolders::MakeFolderAndParent(FolderOf(mPath), ignored))
        return false;
    const std::string text = Serialize();
    if (text.size() > UINT32_MAX || !JXReplaceSystemFile(mPath, text.data(), uint32(text.size()), kFileMode))
        return false;
    // Cleared only once the file has been replaced; a failed save leaves the flag as it was.
    mDirty = false;
    return true;
}

// The pointer leads into the map: a later Put of the same key changes the text behind it, and Load
// ends its life.
const std::string* cPreferenceStore::Find(const std::string& key) const
{
    auto found = mValues.find(key);
    return found == mValues.end() ? nullptr : &found->second;
}

void cPreferenceStore::Put(const std::string& key, const std::string& value)
{
    mValues[key] = value;
    mDirty = true;
}
