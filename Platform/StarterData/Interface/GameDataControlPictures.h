#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The pictures the control manager draws its check boxes, radio buttons and
// spinners from, in the interface's image group, and the values of a
// layout's button that shows one of the first two beside its caption.
namespace GameDataFolder
{
// Eight square frames: normal, highlighted, pressed and disabled, each
// checked before empty. The check box's tick is a square inside its box,
// the radio button's dot a disc inside its ring.
constexpr uint32 kCheckBoxPicture = 0x144161EA;
constexpr uint32 kRadioButtonPicture = 0x0000000A;
// The audio options' song boxes, drawn as the check box.
constexpr uint32 kSongBoxPicture = 0x14416244;
// Four columns (disabled, normal, pressed, highlighted) of two cells: the
// arrow up above the arrow down.
constexpr uint32 kSpinnerPicture = 0x82B99D9D;

// "style=checkbox image=..." and "style=radiobtn image=...".
std::string CheckBoxStyle();
std::string RadioButtonStyle();
// A layout button's style values: a check box's and a radio button's with
// their pictures, any other style as it is.
std::string PicturedButtonStyle(const char* style);

bool WriteControlPictures(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
