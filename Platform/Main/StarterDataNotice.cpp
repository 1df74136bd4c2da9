/*
 * Checks the data folder under the application folder and prints one console message if it holds
 * only starter data; otherwise it does nothing.
 */
#include "Platform/Main/StarterDataNotice.h"

#include "Platform/Tools/MacDebug.h"
#include "Platform/Tools/StarterDataManifest.h"
#include "Platform/Tools/UserFolders.h"

#include <filesystem>

void ReportStarterData(const std::string& applicationFolder)
{
    const std::string folder =
        (std::filesystem::path(applicationFolder) / StarterDataManifest::kDataFolderName).string();
    if (!StarterDataManifest::HoldsOnlyStarterData(folder))
        return;
    // This path is only text for the message; the folder tested above is a different one.
    const std::string packages =
        UserFolders::ForDisplay(UserFolders::Data() + "/Quellmark 4/" + StarterDataManifest::kDataFolderName);
    MacDebug::MessageToConsole(
        "Quellmark 4 is running on its small generated starter data. The game's full data "
        "packages go in %s/, in place of the files listed in its \"%s\".",
        packages.c_str(), StarterDataManifest::kFileName);
}
