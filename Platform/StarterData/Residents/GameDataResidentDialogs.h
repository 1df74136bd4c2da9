#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"

#include <string>

// The residents' two dialogs: the one in which the player picks a new
// resident's character, and the one choosing a resident's car or walker.
namespace GameDataFolder
{
// Where the pick dialog opens, and in it head c's button, the name field
// and the move-in button.
cJXRect PickResidentDialogArea();
cJXRect PickResidentHeadButtonArea(uint32 head);
cJXRect PickResidentNameArea();
cJXRect PickResidentMoveInArea();
// Its Import and Cancel buttons, and the box that counts an import's
// characters with that box's OK, all within the dialog.
cJXRect PickResidentImportArea();
cJXRect PickResidentCancelArea();
cJXRect PickResidentResultBoxArea();
cJXRect PickResidentResultCloseArea();

// The three layouts, in the user interface's package.
bool WriteResidentDialogLayouts(cPackageWriter& package, std::string& error);
// Their captions for a man and a woman.
bool WriteResidentDialogTexts(cPackageWriter& package, std::string& error);
} // namespace GameDataFolder
