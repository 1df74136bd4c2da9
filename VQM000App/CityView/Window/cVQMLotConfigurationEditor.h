#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

class cVQMWinLotConfigurationEditor;

// The city view's hold on a lot editor opened over it, by which the view
// closes the editor, without saving, when the view itself shuts down.
class cVQMLotConfigurationEditor
{
public:
    cVQMLotConfigurationEditor();
    virtual ~cVQMLotConfigurationEditor();
    cVQMLotConfigurationEditor(const cVQMLotConfigurationEditor&) = delete;
    cVQMLotConfigurationEditor& operator=(const cVQMLotConfigurationEditor&) = delete;

    // Whether the editor it stands for is still open over the view.
    virtual bool IsEditorOpen() const;
    // Closes the editor, saving its changes only with save.
    virtual bool CloseEditor(bool save);
    // The editor opened last takes the slot.
    void Attach(cVQMWinLotConfigurationEditor* editor);
    bool Shutdown();

private:
    cJXAutoRefCount<cVQMWinLotConfigurationEditor> mpEditor;
    bool mbInitialised = false;
};
