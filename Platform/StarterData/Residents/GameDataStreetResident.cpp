#include "Platform/StarterData/Residents/GameDataStreetResident.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Interface/GameDataLayoutText.h"

namespace GameDataFolder
{
namespace
{
constexpr uint32 kStreetImageType = 0x856DDBAC;
constexpr uint32 kStreetPortraitGroup = 0x46A006B0;
constexpr uint32 kBalloonAdviceClassID = 0x6B70EFAD;
constexpr int32 kStreetBalloonIconSide = 24;

bool WriteSquare(cPackageWriter& package, const cHBPersistResourceKey& key, int32 side, uint32 rgb)
{
    const cJXAutoRefCount<cIHBBuffer> picture = TwoColourPicture(side, side, rgb, rgb);
    return package.Picture(key, picture);
}
} // namespace

std::string StreetResidentScript()
{
    const std::string id = std::to_string(kStreetResidentAdvisorID);
    // The balloon's advice holds whenever the street resident rides along.
    return "table.insert(advisors, { id = " + id + ", class_id = " + Hex(kStreetResidentClassID) +
           ", advice_type = " + id +
           ", caption = \"Street resident\", name = \"Sol\" })\n"
           "table.insert(advices, { type = " +
           id + ", guid = " + Hex(kStreetBalloonAdviceGUID) + ", class_id = " + Hex(kBalloonAdviceClassID) +
           ", priority = 20, mood = 3, timeout = 5, frequency = 1,\n"
           "  trigger = \"true\", title = \"Out and about\", message = \"What a ride!\",\n"
           "  balloon_message = \"What a ride!\", balloon_icon1 = " +
           Hex(kStreetBalloonIcon) + " })\n";
}

bool WriteStreetResident(cPackageWriter& package, std::string& error)
{
    if (!WriteSquare(package, {kStreetImageType, kStreetPortraitGroup, kStreetResidentPortrait},
                     kStreetResidentPortraitSide, kStreetResidentPortraitRGB))
        return error = "cannot write the street resident's portrait", false;
    if (!WriteSquare(package, {kStreetImageType, kBalloonIconGroup, kStreetBalloonIcon},
                     kStreetBalloonIconSide, kStreetBalloonIconRGB))
        return error = "cannot write the street resident's balloon picture", false;
    return true;
}
} // namespace GameDataFolder
