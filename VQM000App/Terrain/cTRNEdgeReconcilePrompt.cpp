/*
 * Reduces a modal run to yes or no: only the accept button gives true.
 */
#include "VQM000App/Terrain/cTRNEdgeReconcilePrompt.h"

cTRNEdgeReconcilePrompt::cTRNEdgeReconcilePrompt(uint32 layoutInstance, bool declinable)
    : cTRNLayoutPrompt(layoutInstance, kWindowID), mbDeclinable(declinable)
{
}

bool cTRNEdgeReconcilePrompt::DoDialog()
{
    uint64 result = 0;
    return RunModal(result) && result == kAcceptButtonID;
}

bool cTRNEdgeReconcilePrompt::ClosesWith(uint32 control) const
{
    return control == kAcceptButtonID || (mbDeclinable && control == kDeclineButtonID);
}

// Owns the decline button even when mbDeclinable is false; DoMessage then swallows its press
// without closing.
bool cTRNEdgeReconcilePrompt::OwnsControl(uint32 control) const
{
    return control == kAcceptButtonID || control == kDeclineButtonID;
}
