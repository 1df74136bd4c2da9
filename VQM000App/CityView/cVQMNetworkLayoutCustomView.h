#pragma once
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXRefCount.h"
#include "VQM000App/CityView/cIVQMCustomView.h"
#include "VQM000App/CityView/cVQMNetworkLayoutView.h"

// The network layout data view's custom view: while it is shown the
// renderer draws the layout map, built once when the view starts.
class cVQMNetworkLayoutCustomView : public cJXRefCount, public cIVQMCustomView
{
public:
    static constexpr uint32 kClassID = 0x4B8EA424;
    // The renderer's stage and priority of the map.
    static constexpr int kViewObjectStage = 5;
    static constexpr unsigned kViewObjectPriority = 1000;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool InitCustomView() override;
    bool ShutdownCustomView() override;
    void RefreshCustomView() override;

    cVQMNetworkLayoutView* GetLayoutView() const { return mLayoutView; }

protected:
    ~cVQMNetworkLayoutCustomView() override = default;

private:
    cJXAutoRefCount<cVQMNetworkLayoutView> mLayoutView;
};

// The class registry's creator: a view with no reference.
cIHBUnknown* ZADID_CreatecVQMNetworkLayoutCustomView();
uint32 ZADID_cVQMNetworkLayoutCustomViewCLSID();
