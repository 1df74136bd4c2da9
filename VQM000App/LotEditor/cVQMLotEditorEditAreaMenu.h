#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cVQMWinLotConfigurationEditor;

// The context menu of the lot editor's plan where no object lies: saving,
// the lot settings dialogs, adding objects, the placing modes and the 3D
// preview.
class cVQMLotEditorEditAreaMenu
{
public:
    explicit cVQMLotEditorEditAreaMenu(cVQMWinLotConfigurationEditor& editor) : mEditor(editor) {}

    static std::vector<cJXString> Rows();
    // Shows the menu at the canvas point and runs the chosen row.
    void Show(int x, int y);
    // Runs a row; separators and rows outside the menu do nothing.
    void Choose(int row);

private:
    // Enters a placing mode unless it is on already; the constraint modes
    // start with nothing to place.
    void EnterMode(int mode, bool clearIDs);

    cVQMWinLotConfigurationEditor& mEditor;
};
