#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQM000App/CityView/Window/cIVQMCustomView.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <vector>

class cIVQMOccupant;

// While the pipe or subway view is shown, the surface transport networks are
// see-through, those inserted meanwhile a little less; leaving the view makes
// them opaque again, except pieces still under construction.
class cVQMUndergroundCustomView : public cJXCountedObject<cVQMUndergroundCustomView, eJXLastRelease::kDelete,
                                                          cIVQMCustomView, cIHBMessageTarget2>
{
public:
    static constexpr uint8 kTranslucentAlpha = 64;

    bool InitCustomView() override;
    bool ShutdownCustomView() override;
    void RefreshCustomView() override;
    // Pieces inserted while the view is shown are made see-through.
    bool DoMessage(cIHBMessage2* message) override;

    void SetRoadsTranslucent(int x, int z);

protected:
    ~cVQMUndergroundCustomView() override = default;

private:
    // Keeps a surface piece that is no connection node, see-through; alpha 0
    // leaves the piece's own see-through alpha.
    void MakeTranslucent(cIVQMOccupant* occupant, uint8 alpha);

    std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> mTranslucentPieces;
};
