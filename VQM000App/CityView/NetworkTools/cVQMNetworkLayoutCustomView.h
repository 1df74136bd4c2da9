#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQM000App/CityView/NetworkTools/cVQMNetworkLayoutView.h"
#include "VQM000App/CityView/Window/cIVQMCustomView.h"
#include "VQM000App/Overlays/cVQMPathView.h"

#include <vector>

// The network layout data view's custom view: while it is shown the
// renderer draws the layout map and the ferry lines over it, both built
// once when the view starts.
class cVQMNetworkLayoutCustomView : public cJXRefCount, public cIVQMCustomView
{
public:
    static constexpr uint32 kClassID = 0x4B8EA424;
    // The renderer's stage and priority of the map.
    static constexpr int kViewObjectStage = 5;
    static constexpr unsigned kViewObjectPriority = 1000;
    // How ferry lines look.
    static constexpr float kFerryHalfWidth = 18.0f;
    static constexpr uint32 kFerryColor = 0xFFFFFFFF;
    static constexpr float kFerrySortValue = 2.0f;
    static constexpr uint32 kFerryTexture = 0xABE9EB36;
    static constexpr float kFerryTextureLength = 0.25f;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool InitCustomView() override;
    bool ShutdownCustomView() override;
    void RefreshCustomView() override;

    cVQMNetworkLayoutView* GetLayoutView() const { return mLayoutView; }
    cVQMPathView* GetFerryPathView() const { return mFerryPaths; }

protected:
    ~cVQMNetworkLayoutCustomView() override = default;

private:
    void ShowFerryRoutes();
    void AddFerryRoute(const std::vector<uint8>& route);

    cJXAutoRefCount<cVQMNetworkLayoutView> mLayoutView;
    cJXAutoRefCount<cVQMPathView> mFerryPaths;
};

// The class registry's creator: a view with no reference.
cIHBUnknown* ZADID_CreatecVQMNetworkLayoutCustomView();
uint32 ZADID_cVQMNetworkLayoutCustomViewCLSID();
