#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The fire station's query dialog: its name, how well it works, its
// funding slider with the money it stands for, its engines and upkeep, and
// OK or Cancel. The meter's image holds the filled band above the empty
// one; the grown buildings' dialogs share it and the dialog's look.
namespace GameDataFolder
{
constexpr uint32 kQueryDialogLayout = 0x0D48A100;
constexpr uint32 kQueryDialogWindowID = 0x10000005;
constexpr uint32 kQueryNameEditorID = 0x1000;
constexpr uint32 kQueryMeterID = 0x1001;
constexpr uint32 kQuerySliderID = 0x1002;
constexpr uint32 kQuerySliderMoneyID = 0x1102;
constexpr uint32 kQueryEngineCountID = 0x1003;
constexpr uint32 kQueryUpkeepID = 0x1004;
constexpr uint32 kQueryOKButtonID = 0;
constexpr uint32 kQueryCancelButtonID = 1;
constexpr uint32 kQueryMeterGroup = 0x0D48A101;
constexpr uint32 kQueryMeterInstance = 0x0D48A102;
constexpr int32 kQueryMeterWidth = 160;
constexpr int32 kQueryMeterHeight = 20;
constexpr uint32 kQueryDialogRGB = 0x2E5E8C;
constexpr uint32 kQueryMeterFilledRGB = 0x30D040;
constexpr uint32 kQueryMeterEmptyRGB = 0xD03030;

// Where the dialog opens in the city view, and its controls in it.
cJXRect QueryDialogArea();
cJXRect QueryMeterArea();
cJXRect QuerySliderArea();
cJXRect QuerySliderMoneyArea();
cJXRect QueryOKButtonArea();

std::string QueryDialogLayoutText();
// A static text on the dialog's fill, and a button, as every query dialog
// writes them.
std::string QueryDialogText(uint32 id, const cJXRect& area, const char* caption);
std::string QueryDialogButton(uint32 id, const cJXRect& area, const char* caption);
// The field that shows and takes the building's name, and a meter in the
// meter's picture.
std::string QueryDialogNameEditor(const cJXRect& area);
std::string QueryDialogMeter(uint32 id, const cJXRect& area);
// The filled band over the empty one, each half the image's height.
cJXAutoRefCount<cIHBBuffer> QueryMeterPicture();
bool WriteQueryDialog(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
