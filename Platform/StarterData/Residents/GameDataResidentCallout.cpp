/*
 * Writes a single picture, the background of a resident's callout, 160 by 40 pixels in a light and
 * a dark shade, into the package it is given.
 */
#include "Platform/StarterData/Residents/GameDataResidentCallout.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kCalloutImageType = 0x856DDBAC;
constexpr int32 kCalloutWidth = 160;
constexpr int32 kCalloutHeight = 40;
constexpr uint32 kCalloutLightRGB = 0xF4ECD0;
constexpr uint32 kCalloutDarkRGB = 0xE0D4A8;
} // namespace

bool WriteResidentCallout(cPackageWriter& package, std::string& error)
{
    const cJXAutoRefCount<cIHBBuffer> picture =
        TwoColourPicture(kCalloutWidth, kCalloutHeight, kCalloutLightRGB, kCalloutDarkRGB);
    // On failure the message is set first and the comma then yields false; on success error is
    // left as it was.
    if (!package.Picture({kCalloutImageType, kResidentCalloutGroup, kResidentCalloutImage}, picture))
        return error = "cannot write the resident's callout picture", false;
    return true;
}
} // namespace GameDataFolder
