#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cJXMemoryFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXIniFile.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXCodePage.h"
#include "HBFrame/Pictavo/cIHBPictavoFactory.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMUI/Residents/MyZellCacheFile.h"
#include "VQMUI/Residents/MyZellExportScrambling.h"
#include "VQMUI/Residents/MyZellPortrait.h"
#include "VQMUI/Residents/cVQMMyZellPool.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace nsMyZellPoolImport
{
constexpr uint32 kImageFactoryClassID = 0xA2FFB5D3;
constexpr int kLastUserDataFolder = 99;
// Exports end in four bytes that are not part of their settings text.
constexpr uint32 kExportTrailerBytes = 4;
// A family's settings text is a few hundred bytes; a larger file is not
// one, and would only make every key lookup slow.
constexpr uint32 kMaxExportSize = 64 << 10;
// Each member has four keys: a count above a quarter of them names members
// that are not there.
constexpr int32 kKeysPerMember = 4;
constexpr int kFaceColorType = cHBBufferColorType::kColorType8888;
constexpr uint32 kSaveQuality = 100;
// Room for the extension in a file name of 255 bytes.
constexpr uint32 kMaxPortraitBaseBytes = 251;

// What every member of every family shares.
struct tImportRun
{
    cJXString residentsFolder;
    cJXString maleWord;
    // Lower-cased, in sign order.
    cJXString signs[cIVQMMyZellPool::kZodiacSignCount];
    cJXAutoRefCount<cIHBPictavoFactory> factory;
    cJXFile* cache = nullptr;
    uint32 count = 0;
};

struct tFamily
{
    cJXIniFile* settings = nullptr;
    cJXString picturesFolder;
    cJXString name;
};

struct tMember
{
    cJXString firstName;
    cJXString gender;
    cJXString zodiac;
    uint32 id = 0;
};

bool ReadText(cJXIniFile& settings, const char* section, const cJXString& key, cJXString& out)
{
    cJXString value;
    if (!settings.ReadEntry(cJXString(section), key, value))
        return false;
    ConvertStringEncoding(value, kJXCodePageSystem, out);
    return true;
}

void CountKey(const cJXString&, const cJXString&, void* count)
{
    ++*static_cast<int32*>(count);
}

// The number of members the family says it has, cut to what its keys can hold.
int32 MemberCount(cJXIniFile& settings)
{
    int32 count = 0;
    if (!settings.ReadNumber(cJXString("FamilyInfo"), cJXString("zells_family_nummembers"), count) ||
        count < 0)
        return 0;
    int32 keys = 0;
    settings.EnumEntriesWithEmptyValues(cJXString("FamilyInfo"), &CountKey, &keys);
    return std::min(count, keys / kKeysPerMember);
}

// The family's folder of web pages must be one entry of "Web Pages". The
// file layer takes a backslash for a separator too, so the rule applies to
// the name as the file layer reads it, every backslash made a slash.
bool IsOneComponent(const cJXString& name)
{
    const std::string_view text(name.Data(), name.Strlen());
    return !text.empty() && text != "." && text != ".." &&
           text.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool ReadWebPagesFolder(cJXIniFile& settings, cJXString& folder)
{
    cJXString written;
    if (!ReadText(settings, "FamilyDescription", cJXString("WebPages"), written))
        return false;
    VQMAdjustPathSeparatorsForPlatform(written, folder);
    if (folder.Strlen() != 0 && folder.Data()[folder.Strlen() - 1] == '/')
        folder.Resize(folder.Strlen() - 1);
    return IsOneComponent(folder);
}

bool ReadFamily(const cJXString& userDataFolder, tFamily& family)
{
    cJXString webPages;
    if (!ReadWebPagesFolder(*family.settings, webPages))
        return false;
    family.picturesFolder = userDataFolder;
    family.picturesFolder.Append(cJXString("/Web Pages/")).Append(webPages).Append(cJXString("/FamilyGFX/"));
    ReadText(*family.settings, "FamilyInfo", cJXString("zells_family_name"), family.name);
    return true;
}

bool ReadMember(const tFamily& family, int32 number, tMember& member)
{
    const auto key = [number](const char* format)
    {
        cJXString text;
        text.Sprintf(format, number);
        return text;
    };
    cJXString id;
    if (!ReadText(*family.settings, "FamilyInfo", key("zells_familymember%d_name"), member.firstName) ||
        !ReadText(*family.settings, "FamilyInfo", key("zells_familymember%d_gender"), member.gender) ||
        !ReadText(*family.settings, "FamilyInfo", key("zells_familymember%d_zodiac"), member.zodiac) ||
        !ReadText(*family.settings, "FamilyInfo", key("zells_familymember%d_guid"), id))
        return false;
    member.zodiac.MakeLower();
    const char* const digits = id.ToChar();
    return std::from_chars(digits, digits + id.Strlen(), member.id).ec == std::errc();
}

// The face picture, when a portrait can be cut from it.
cJXAutoRefCount<cIHBBuffer> LoadFace(tImportRun& run, const cJXString& path)
{
    cJXAutoRefCount<cIHBBuffer> face;
    if (!nsMyZellCache::IsRegularFile(path) ||
        !run.factory->LoadFromFile(path, reinterpret_cast<cIHBBuffer**>(face.AsPPVoidParam()),
                                   kFaceColorType) ||
        !face || !nsMyZellPortrait::IsUsableFace(*face))
        return nullptr;
    return face;
}

bool SavePortrait(tImportRun& run, cIHBBuffer* face, const cJXString& path)
{
    const cJXAutoRefCount<cIHBBuffer> portrait = nsMyZellPortrait::CutPortrait(face);
    cJXRect area{0, 0, nsMyZellPortrait::kWidth, nsMyZellPortrait::kHeight};
    return portrait && run.factory->SaveToFile(path, portrait, area, kSaveQuality);
}

// The portrait's file name without extension: the first name and the ID,
// made safe as one file name of the residents' folder.
bool PortraitBaseName(const tMember& member, cJXString& out)
{
    cJXString raw;
    raw.Sprintf("%s_%x", member.firstName.ToChar(), member.id);
    VQMLimitStringLength(raw, kMaxPortraitBaseBytes);
    VQMSanitizeFileName(raw, out);
    return nsMyZellCache::IsPortraitBaseName(out);
}

uint8 SignOf(const tImportRun& run, const cJXString& zodiac)
{
    for (uint8 sign = 0; sign < cIVQMMyZellPool::kZodiacSignCount; ++sign)
        if (run.signs[sign].IsEqual(zodiac, true))
            return sign;
    return 0;
}

bool WriteRecord(tImportRun& run, const tFamily& family, const tMember& member, const cJXString& baseName)
{
    cJXString name(member.firstName);
    name.Append(" ", 1).Append(family.name);
    const bool male = run.maleWord.Strlen() != 0 && member.gender.IsEqual(run.maleWord, false);
    std::vector<uint8> record;
    nsMyZellCache::AppendRecord(record, name, male, SignOf(run, member.zodiac), baseName);
    return run.cache->Write(record.data(), uint32(record.size()));
}

bool IsCacheFull(const tImportRun& run)
{
    return run.count >= nsMyZellCache::kMaxTemplates;
}

void ImportMember(tImportRun& run, const tFamily& family, int32 number)
{
    tMember member;
    cJXString baseName;
    if (!ReadMember(family, number, member) || !PortraitBaseName(member, baseName))
        return;
    cJXString facePath(family.picturesFolder);
    cJXString faceName;
    faceName.Sprintf("family%d_face.jpg", number);
    facePath.Append(faceName);
    const cJXAutoRefCount<cIHBBuffer> face = LoadFace(run, facePath);
    if (!face)
        return;
    cJXString portraitPath(run.residentsFolder);
    portraitPath.Append(baseName).Append(nsMyZellCache::kPortraitExtension, 4);
    if (SavePortrait(run, face, portraitPath) && WriteRecord(run, family, member, baseName))
        ++run.count;
}

// The settings text of an export, descrambled in memory; empty when the
// file cannot be read or is too short to hold one.
std::vector<uint8> ReadExport(const cJXString& path)
{
    std::vector<uint8> bytes = nsMyZellCache::ReadFileBytes(path, kMaxExportSize);
    if (bytes.size() < kExportTrailerBytes)
        return {};
    bytes.resize(bytes.size() - kExportTrailerBytes);
    nsMyZellExport::Descramble(bytes);
    return bytes;
}

void ImportExport(tImportRun& run, const cJXString& userDataFolder, const cJXString& path)
{
    std::vector<uint8> text = ReadExport(path);
    if (text.empty())
        return;
    cJXAutoRefCount<cJXMemoryFile> file(new cJXMemoryFile(std::move(text)));
    cJXIniFile settings(file);
    tFamily family;
    family.settings = &settings;
    if (!ReadFamily(userDataFolder, family))
        return;
    const int32 members = MemberCount(settings);
    for (int32 number = 1; number <= members && !IsCacheFull(run); ++number)
        ImportMember(run, family, number);
}

// The "*.pub" files of a folder, in name order.
std::vector<cJXString> ExportFiles(const cJXString& folder)
{
    namespace fs = std::filesystem;
    std::vector<cJXString> files;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder.ToChar()), error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && WildcardMatch(cJXString(name.c_str()), cJXString("*.pub"), false))
            files.emplace_back(it->path().string().c_str());
    }
    std::sort(files.begin(), files.end(),
              [](const cJXString& a, const cJXString& b) { return a.CompareTo(b, true) < 0; });
    return files;
}

cJXString UserDataFolder(const cJXString& installation, int number)
{
    cJXString folder;
    if (number == 1)
        folder.Sprintf("%s%sUserData", installation.ToChar(), "/");
    else
        folder.Sprintf("%s%sUserData%d", installation.ToChar(), "/", number);
    return folder;
}

void ImportUserData(tImportRun& run, const cJXString& userDataFolder)
{
    cJXString exports(userDataFolder);
    exports.Append(cJXString("/Export"));
    // The cache holds no more characters than its reader takes.
    for (const cJXString& file : ExportFiles(exports))
        if (!IsCacheFull(run))
            ImportExport(run, userDataFolder, file);
}

void LoadWords(tImportRun& run)
{
    VQMLoadString(run.maleWord, cVQMMyZellPool::kMaleWordGroup, cVQMMyZellPool::kMaleWordID, nullptr);
    for (uint32 sign = 0; sign < cIVQMMyZellPool::kZodiacSignCount; ++sign)
    {
        VQMLoadString(run.signs[sign], cIVQMMyZellPool::kZodiacStringGroup,
                      cIVQMMyZellPool::kZodiacStringIDs[sign], nullptr);
        run.signs[sign].MakeLower();
    }
}
} // namespace nsMyZellPoolImport

bool cVQMMyZellPool::HasUserDataFolder(const cJXString& installation)
{
    for (int number = 1; number <= nsMyZellPoolImport::kLastUserDataFolder; ++number)
        if (IsFolder(nsMyZellPoolImport::UserDataFolder(installation, number)))
            return true;
    return false;
}

bool cVQMMyZellPool::ImportInto(const cJXString& residentsFolder, uint32& count)
{
    using namespace nsMyZellPoolImport;
    tImportRun run;
    run.residentsFolder = residentsFolder;
    LoadWords(run);
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(kImageFactoryClassID, cIHBPictavoFactory::kIID, run.factory.AsPPVoidParam());
    if (!run.factory)
        return false;
    cJXString cachePath(residentsFolder);
    cachePath.Append(cJXString(kImportFileName));
    cJXAutoRefCount<cJXFile> cache(new cJXFile(cachePath));
    const std::vector<uint8> header = nsMyZellCache::Header();
    // Rebuilt from scratch on every import.
    if (!cache->Open(cIHBFile::kAccessWrite, cIHBFile::kCreateAlways, 0) ||
        !cache->Write(header.data(), uint32(header.size())))
        return false;
    run.cache = cache;
    for (int number = 1; number <= kLastUserDataFolder; ++number)
    {
        const cJXString folder = UserDataFolder(mInstallationPath, number);
        if (IsFolder(folder))
            ImportUserData(run, folder);
    }
    cache->Close();
    count = run.count;
    return count > 0;
}
