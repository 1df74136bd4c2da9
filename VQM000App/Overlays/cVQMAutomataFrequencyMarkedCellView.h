#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Overlays/cIVQMAutomataFrequencyView.h"

// A marked-cell overlay that the vehicle manager may own, ticked by the
// animation tick manager while it is initialised.
class cVQMAutomataFrequencyMarkedCellView : public VQMMarkedCellView,
                                            public cIHBMessageTarget2,
                                            public cIVQMAutomataFrequencyView
{
public:
    static constexpr uint32 kTickPriority = 192;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return VQMMarkedCellView::AddRef(); }
    uint32 Release() override { return VQMMarkedCellView::Release(); }

    bool Init();
    // Only when initialised: the marked-cell overlay shuts down, then the
    // tick target leaves the animation tick manager.
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;

protected:
    ~cVQMAutomataFrequencyMarkedCellView() override;
};
