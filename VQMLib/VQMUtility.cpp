/*
 * Helpers for byte-limited text, file names and the player's folder. Both length limiters share
 * one count of whole characters, so they cut at the same place.
 */
#include "VQMLib/VQMUtility.h"

#include "HBFrame/Jaxell/JXCharMeasure.h"
#include "HBFrame/Jaxell/JXCodePage.h"
#include "HBFrame/Jaxell/JXPath.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/Tools/MacFolders.h"
#include "VQMLib/WLAccessors.h"

#include <string>

namespace
{
constexpr const char* kUserDataFolderName = "Quellmark 4/";

// The bytes of the whole characters at the start of text that fit in
// maxBytes.
uint32 WholeCharacterBytes(const cIHBString& text, uint32 maxBytes)
{
    const char* bytes = text.Data();
    const uint32 length = text.Strlen();
    uint32 kept = 0;
    while (kept < length)
    {
        const uint32 step = GetCharLength(bytes + kept, length - kept, kJXCodePageUTF8);
        if (step == 0 || kept + step > maxBytes)
            break;
        kept += step;
    }
    return kept;
}
} // namespace

bool VQMLimitStringLength(cIHBString& text, uint32 maxBytes)
{
    const uint32 kept = WholeCharacterBytes(text, maxBytes);
    if (kept >= text.Strlen())
        return false;
    text.Resize(kept);
    return true;
}

void VQMLimitStringLength(const cIHBString& source, cIHBString& out, uint32 maxBytes)
{
    const uint32 kept = WholeCharacterBytes(source, maxBytes);
    // When both are the same string, it is shortened in place rather than assigned from its own
    // buffer.
    if (&out != &source)
        out.FromChar(source.Data(), kept);
    else if (kept < out.Strlen())
        out.Resize(kept);
}

void VQMSanitizeFileName(const cIHBString& source, cIHBString& out)
{
    cJXString valid;
    MakeFileNameValid(cJXString(source), valid);
    std::string name(valid.Data(), valid.Strlen());
    // Searching again from the same position shrinks longer runs too: three blanks become two,
    // then one. The name can end up empty.
    for (size_t pair = name.find("  "); pair != std::string::npos; pair = name.find("  ", pair))
        name.erase(pair, 1);
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    out.FromChar(name.data(), uint32(name.size()));
}

void VQMGetUserDataDirectory(cIHBString& out, bool create)
{
    cJXString dataFolder;
    WL::DataDirectory(dataFolder);
    // The data folder stands in until a documents folder is found, and the copy in dataFolder is
    // kept for the failure case at the end.
    out.Copy(dataFolder);
    char documents[kMacTextBufferSize];
    if (ZTKCocoa_FindFolderPath(kMacDocumentsFolder, true, documents))
    {
        out.FromChar(documents);
        out.Append("/", 1);
    }
    // Without any base folder the result stays empty, as appending the name would give a relative
    // path.
    if (out.Strlen() == 0)
        return;
    out.Append(cJXString(kUserDataFolderName));
    const cJXString folder(out);
    // The fallback is the plain data folder, without the game's subfolder. When create is false, a
    // missing folder's path is still returned.
    if (create && !cJXDirectory::DoesDirectoryExist(folder) && !cJXDirectory::CreateDirectoryA(folder))
        out.Copy(dataFolder);
}

bool VQMGetInstalledLanguageAndCountryIDs(uint32& language, uint32& country)
{
    language = 0;
    country = 0;
    return false;
}

void VQMSetCPUUsageCount(int) {}
