#pragma once
#include "VQMLib/Commands/cHBCommandSystemSupport.h"

#include <functional>

template <class T> class VQMCellRegion;
class cIVQMNetworkTool;
class cQ3DVector3;

// The script commands that act on the open city as a player would: lay
// networks, place lots, zone, demolish, and read or move the camera's
// target, and say which tool the view has on. Positions are city cells.
class cHBToolCommandSystemSupport : public cHBCommandSystemSupport
{
public:
    // Rectangles a region may be made of: the first and up to 15 more.
    static constexpr uint32 kMaxRegionRects = 16;

    // Places one lot of a configuration at a ground position with the city
    // view's lot tool, as a click there would; false when the tool cannot be
    // made or refuses the spot. The view's library supplies it.
    using tLotPlacer = std::function<bool(uint32 lotConfigurationID, const cQ3DVector3& position, int facing,
                                          bool showEffects)>;

    // Without a lot placer, "PlaceLot" refuses every lot.
    explicit cHBToolCommandSystemSupport(tLotPlacer lotPlacer = {});

    bool Init() override;
    bool Shutdown() override;
    bool DoMessage(cIHBMessage2* message) override;

    // The region of the four-value groups from parameter first on: the
    // first rectangle whole, then each further one until a group that is
    // empty or reversed. False, region untouched, when the first rectangle
    // is reversed or leaves a city of the given size in cells.
    static bool BuildRegion(cIHBCommandParameterSet& in, uint32 first, int32 cellsX, int32 cellsZ,
                            VQMCellRegion<int>& region);
    // The network type a parameter names ("Road", "Rail", ... or a number);
    // -1 for a number outside the known types.
    static int32 NetworkTypeFromParameter(cIHBCommandParameterSet& in, uint32 id);

private:
    using tParameters = cIHBCommandParameterSet;
    using tHandler = void (cHBToolCommandSystemSupport::*)(tParameters& in, tParameters& out);
    struct cCommand
    {
        uint32 mID;
        const char* mName;
        tHandler mHandler;
    };
    static const cCommand kCommands[];

    ~cHBToolCommandSystemSupport() override;

    void PlaceNetworkCommand(tParameters& in, tParameters& out);
    void PlaceNetworkIntersectionCommand(tParameters& in, tParameters& out);
    void PlaceLotCommand(tParameters& in, tParameters& out);
    void PlaceZoneCommand(tParameters& in, tParameters& out);
    void DemolishCommand(tParameters& in, tParameters& out);
    void GetViewTargetCommand(tParameters& in, tParameters& out);
    void SetViewTargetCommand(tParameters& in, tParameters& out);
    void GetCellAtPointCommand(tParameters& in, tParameters& out);
    void GetViewInputControlCommand(tParameters& in, tParameters& out);

    // Lays the run by the tool's own rules; false when it refuses.
    static bool PlaceNetworkDirectly(cIVQMNetworkTool& tool, tParameters& in);
    // Plays the drag a player would make with the tool's user interface.
    static void PlaceNetworkByHand(cIVQMNetworkTool& tool, tParameters& in);
    // Drags the mouse from the centre of one cell to another's.
    static void ImplementGUIDragOperation(int32 x1, int32 z1, int32 x2, int32 z2);
    // The region of the open city; false when it is refused.
    static bool CityRegion(tParameters& in, uint32 first, VQMCellRegion<int>& region);
    // The facing a parameter names: a compass name gives 0, a number 0 to 3
    // itself; -1 for anything else.
    static int32 FacingFromParameter(tParameters& in, uint32 id);

    tLotPlacer mLotPlacer;
};
