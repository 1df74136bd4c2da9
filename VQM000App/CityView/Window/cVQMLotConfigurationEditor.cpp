/*
 * Passes open and close requests on to the one attached editor; with none attached, closing
 * succeeds and the editor counts as not open.
 */
#include "VQM000App/CityView/Window/cVQMLotConfigurationEditor.h"

#include "VQM000App/LotEditor/cVQMWinLotConfigurationEditor.h"

cVQMLotConfigurationEditor::cVQMLotConfigurationEditor() = default;
cVQMLotConfigurationEditor::~cVQMLotConfigurationEditor() = default;

bool cVQMLotConfigurationEditor::IsEditorOpen() const
{
    return mpEditor && mpEditor->GetParentWin() != nullptr;
}

bool cVQMLotConfigurationEditor::CloseEditor(bool save)
{
    return !mpEditor || mpEditor->Close(false, save);
}

void cVQMLotConfigurationEditor::Attach(cVQMWinLotConfigurationEditor* editor)
{
    mpEditor = editor;
    mbInitialised = editor != nullptr;
}

bool cVQMLotConfigurationEditor::Shutdown()
{
    // IsEditorOpen also looks for a parent window, so an attached editor that has none is not
    // closed here.
    if (mbInitialised && IsEditorOpen())
        CloseEditor(false);
    mbInitialised = false;
    mpEditor = nullptr;
    return true;
}
