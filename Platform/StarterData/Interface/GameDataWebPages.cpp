/*
 * Writes a short HTML page and the two-colour picture it shows into an open package. The page
 * names its picture by an address built from the same instance constant the picture is stored
 * under, so a changed instance moves both together.
 */
#include "Platform/StarterData/Interface/GameDataWebPages.h"

#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "VQMUI/Links/cVQMUIHTMLHook.h"

#include <cstdio>

namespace GameDataFolder
{
namespace
{
using cHook = cVQMUIHTMLHook;

// Instance 1 of a word gives the prefix, the word and "/00000001": padding keeps every address at
// eight digits.
std::string Address(const char* word, uint32 instance)
{
    // Eight hex digits and the closing zero.
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", instance);
    return std::string(cHook::kLinkPrefix) + word + "/" + digits;
}
} // namespace

std::string StarterPageAddress()
{
    return Address(cHook::kHTMLLinkPrefix, kStarterPageInstance);
}

std::string StarterPictureAddress()
{
    return Address(cHook::kImageLinkPrefix, kStarterPictureInstance);
}

std::string StarterPageText()
{
    return std::string("<html><body><p><b>") + kStarterPageHeading + "</b></p><p><img src=\"" +
           StarterPictureAddress() + "\" width=" + std::to_string(kStarterPictureWidth) +
           " height=" + std::to_string(kStarterPictureHeight) +
           "></p><p>Lay a road, zone homes and shops beside it, and watch the town grow.</p></body></html>";
}

bool WriteWebPages(cPackageWriter& package, std::string& error)
{
    // Page and picture are told apart by their groups, as their instances are both 1. A failed
    // page ends the work before the picture is drawn.
    if (!package.Raw({cHook::kResourceType, cHook::kHTMLGroup, kStarterPageInstance}, StarterPageText()))
        return error = "cannot write the starter page", false;
    return package.Picture({cHook::kResourceType, cHook::kImageGroup, kStarterPictureInstance},
                           TwoColourPicture(kStarterPictureWidth, kStarterPictureHeight,
                                            kStarterPictureLeftRGB, kStarterPictureRightRGB)) ||
           (error = "cannot write the starter page's picture", false);
}
} // namespace GameDataFolder
