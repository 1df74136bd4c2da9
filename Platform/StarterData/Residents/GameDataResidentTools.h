#pragma once
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// What the residents' tools show: the pictures that follow the cursor over
// the buildings, the tools' cursors, the call-out's background and wealth
// meter, and the education and health texts of a home.
namespace GameDataFolder
{
constexpr uint32 kResidentToolLayout = 0x6A9455C9;
// The picture window over a building the resident may take, and the
// refusal window elsewhere; each holds the resident's portrait.
constexpr uint32 kResidentToolPictureID = 0x27DF05BE;
constexpr uint32 kResidentToolRefusalID = 0x27DF05BF;
constexpr uint32 kResidentToolPortraitIDs[] = {0xEA9457BA, 0xEA9457BB};
constexpr uint32 kResidentToolWealthMarkIDs[] = {0xCBF33D81, 0xCBF33D8C};
// The building tools' cursor and the dispatch tool's two.
constexpr uint32 kResidentToolCursors[] = {0x43401C71, 0x2BAC4970, 0x13B138D0};
// The call-out's backgrounds (the homes' first, then those of the kinds of
// work) and the wealth meter.
constexpr uint32 kResidentToolCalloutGroup = 0x46A006B0;
constexpr uint32 kResidentToolCalloutPictures[] = {0x14416208, 0x14416200, 0x14416201, 0x14416202,
                                                   0x14416203, 0x14416204, 0x14416206, 0x14416207,
                                                   0x14416209, 0x1441620A, 0x1441620C};
constexpr uint32 kResidentToolWealthMeter = 0x1441621F;

// The layout, the cursors and the pictures.
bool WriteResidentTools(cPackageWriter& package, std::string& error);
// The education and health texts.
bool WriteResidentToolTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
