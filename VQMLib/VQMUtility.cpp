#include "VQMLib/VQMUtility.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/Tools/MacFolders.h"
#include "VQMLib/WLAccessors.h"

namespace
{
constexpr const char* kUserDataFolderName = "Quellmark 4/";
} // namespace

void VQMGetUserDataDirectory(cIHBString& out, bool create)
{
    cJXString dataFolder;
    WL::DataDirectory(dataFolder);
    out.Copy(dataFolder);
    char documents[kMacTextBufferSize];
    if (ZTKCocoa_FindFolderPath(kMacDocumentsFolder, true, documents))
    {
        out.FromChar(documents);
        out.Append("/", 1);
    }
    if (out.Strlen() == 0)
        return;
    out.Append(cJXString(kUserDataFolderName));
    const cJXString folder(out);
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
