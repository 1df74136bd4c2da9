#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Terrain/cTRNLayoutPrompt.h"

// The prompts of the edge reconciliation: one window ID, closed with the
// accept button and, where the player may say no, the decline button.
class cTRNEdgeReconcilePrompt : public cTRNLayoutPrompt
{
public:
    static constexpr uint32 kWindowID = 0x6A4D0A59;
    static constexpr uint32 kAcceptButtonID = 0x6A4D0A6B;
    static constexpr uint32 kDeclineButtonID = 0x6A4D0A71;

    // Whether the player closed it with the accept button.
    bool DoDialog();
    // The same with a prompt of its own, which goes once it is answered.
    template <class tPrompt> static bool Ask()
    {
        const cJXAutoRefCount<tPrompt> prompt(new tPrompt);
        return prompt->DoDialog();
    }

protected:
    cTRNEdgeReconcilePrompt(uint32 layoutInstance, bool declinable);

    bool ClosesWith(uint32 control) const override;
    // Its two buttons; the window's own controls, the close box among them,
    // keep working.
    bool OwnsControl(uint32 control) const override;

private:
    bool mbDeclinable;
};
