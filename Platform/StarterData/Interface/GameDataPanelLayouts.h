#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"

#include <string>

// The city view's interface as layouts: the control panel, its five panels
// and the menus their buttons open, with the buttons' faces, captions and
// tool tips, and the pictures and texts the view and its tip boxes read.
namespace GameDataFolder
{
constexpr uint32 kLayoutGroup = 0x96A006B0;
constexpr uint32 kImageType = 0x856DDBAC;
constexpr uint32 kInterfaceImageGroup = 0x46A006B0;
// A menu's marker: the menu moves so that the marker's corner lands on the
// corner of the button that opened it.
constexpr uint32 kMenuMarkerID = 0xAAAA;
// The control panel's status texts: the simulation date, the funds and the
// population.
constexpr uint32 kStatusTextIDs[] = {1, 0x09E418FE, 0xC9E41918};
constexpr size_t kPopulationStatus = 2;
// The line where the view tells the player why a tool did not start, or
// that the city was saved.
constexpr uint32 kPlayerMessageLineID = 0x4A62C1E6;
// The ground of the call-out boxes that tool tips show in.
constexpr uint32 kCalloutRGB = 0xFFF8DC;
// A panel lies this far in from the view's left edge and this far down
// from its top; a menu's top left corner lies this far right of the top
// left corner of the button that opened it. The catalog frame a menu's
// first button opens keeps its pointer between its caps and reaches about
// 55 pixels above the button's middle: the panel lies low enough for that
// frame to show whole, its up arrow on the screen.
constexpr int32 kPanelInset = 8;
constexpr int32 kPanelTop = 48;
constexpr int32 kMenuBesideButton = 148;

// Where the parts of the control panel and of a panel's or menu's column
// lie in it.
cJXRect ControlPanelTabArea(size_t index);
cJXRect ControlPanelToolArea(size_t index);
cJXRect StatusTextArea(size_t index);
cJXRect PlayerMessageLineArea();
cJXRect ColumnButtonArea(size_t index);
// The height of a column's buttons.
int32 ColumnHeight(const sButtonColumn& column);

// A general window of one colour without a title bar, its children after
// the text that paints its face.
std::string FacedWindow(uint32 id, const cJXRect& area, uint32 rgb, const std::string& children);
// A button of the starter texts' caption and tip, with its face when it has
// a picture; a toggle shows pressed while it is on.
std::string ButtonTag(const sPanelButton& button, const cJXRect& area, const char* style, bool showCaption);
// Its face: the four looks side by side, each width × height, with twoRows a
// greyed second row; nothing for a button without a picture.
bool WriteFace(cPackageWriter& package, const sPanelButton& button, int32 width, int32 height, bool twoRows);
bool WriteButtonTexts(cPackageWriter& package, const sPanelButton& button);
std::string ControlPanelLayoutText();
std::string ButtonColumnLayoutText(const sButtonColumn& column);
bool WritePanelLayouts(cPackageWriter& package, std::string& error);
bool WritePanelTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
