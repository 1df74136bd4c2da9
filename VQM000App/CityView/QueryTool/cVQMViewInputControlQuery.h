#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/QueryTool/VQMQueryTips.h"
#include "VQM000App/CityView/QueryTool/cVQMQueryTipTarget.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"
#include "VQMLib/Utility/VQMRect.h"

#include <array>
#include <memory>

class cIHBString;
class cIHBWinBMP;
class cIHBWinProc;
class cIVQMAutomaton;
class cIVQMPropOccupant;
class cIVQMOccupant;
class cIVQMOccupantFilter;
class cIVQMWinCalloutBox;
class cVQMPathView;

// The query tool: what lies under the cursor is highlighted and, once the
// mouse has rested for the tip delay, described in a hover tip; a click
// asks about what was clicked. The traffic query points at traffic only.
// The tip timer fires on the timer thread and only posts a message to the
// tool's tip target, never touching the tool's reference count; the tip is
// built when that message arrives on the main thread.
class cVQMViewInputControlQuery : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    enum EQueryType : int32
    {
        kStandardQuery = 0,
        kTrafficQuery = 1,
    };

    static constexpr uint32 kToolID = 0xC7AF928E;
    static constexpr uint32 kStandardCursorID = 0x816D7F74;
    static constexpr uint32 kTrafficCursorID = 0xCB8D5B54;
    static constexpr uint32 kDefaultTipDelay = 50;
    static constexpr uint32 kCursorTextID = 0x2A456CB1;
    static constexpr uint32 kTipMessage = 0x0A456D95;
    static constexpr uint32 kCoverageRingMessage = 0x0A456D96;
    static constexpr uint32 kCityClosingMessage = 0x26D31EC2;
    static constexpr uint32 kViewChangedMessage = 0xA6B79602;
    static constexpr uint32 kNewDayMessage = 0x66956814;
    static constexpr uint32 kRoutesChangedMessage = 0x69247DC7;
    static constexpr uint32 kEffectClickMessage = 0x2ACD2CF3;
    static constexpr uint32 kTextFontStyle = 0xA85F1A83;
    static constexpr uint32 kTitleFontStyle = 0x0A52F5C6;
    static constexpr int32 kAvoidanceMargin = 40;
    static constexpr uint32 kBuildingPropProperty = 0x6A95E503;
    static constexpr uint32 kLotTerrainGroup = 0x1006;
    static constexpr int kHoverHighlight = 7;
    static constexpr uint32 kShiftFlag = 0x1;
    static constexpr uint32 kControlFlag = 0x2;
    // Shift, Control and Option.
    static constexpr uint32 kDebugKeys[3] = {16, 17, 18};
    static constexpr uint32 kQuerySoundAbandoned = 0x0A902434;
    static constexpr uint32 kQuerySoundRun = 0xAA905AB9;
    static constexpr uint32 kQuerySound = 0xAA1DD397;
    static constexpr uint32 kToolImageGroup = 0x46A006B0;
    static constexpr int32 kBackgroundMarginX = 12;
    static constexpr int32 kBackgroundMarginY = 10;
    static constexpr uint32 kMeterSegments = 5;
    static constexpr uint32 kDialogUpdateDays = 10;
    static constexpr uint32 kLayoutGroup = 0x96A006B0;
    static constexpr uint32 kLegendLayout = 0xABB0120F;
    static constexpr uint32 kLegendRootID = 0x6BB92BCB;
    static constexpr uint32 kLegendWindowID = 0x0BB0F5E7;
    static constexpr uint32 kMinimizedLegendWindowID = 0x6BB92BCA;
    static constexpr int32 kLegendMargin = 2;
    // The route display's path view: drawn late, over the city.
    static constexpr int kPathViewStage = 5;
    static constexpr unsigned kPathViewPriority = 1000;
    static constexpr uint32 kTransitStationGroup = 0x1003;

    cVQMViewInputControlQuery(EQueryType queryType, uint32 tipDelay);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    bool Init() override;
    bool Shutdown() override;
    bool ShouldStack() override { return false; }
    bool OnKeyDown(uint32, uint32) override { return false; }
    bool OnMouseDownL(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseUpL(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseMove(int32 x, int32 z, uint32 modifiers) override;
    bool OnMouseExit() override;
    bool DoMessage(cIHBMessage2* message) override;

    // Sets the highlight of the building props of the hovered occupant's lot.
    void SetHighlightState(int32 state);
    // occupant receives a reference, or null.
    bool PickQueriableOccupant(int32 x, int32 z, cIVQMOccupant** occupant, cIVQMOccupantFilter* filter);
    bool PickAutomaton(int32 x, int32 z, cIVQMAutomaton** automaton);
    bool PickStoplightProp(int32 x, int32 z, cIVQMPropOccupant** prop);
    void PlayOccupantQuerySound(cIVQMOccupant* occupant);
    void SetTip(const cIHBString& title, const cIHBString& text);
    // Traffic click: draws the routes of the trips through the hovered
    // building or network piece; nothing over anything else.
    void GetOccupantPaths();
    void GetBuildingOccupantPaths();
    void GetNetworkOccupantPaths();
    // Redraws the routes of the last traffic click with the legend's
    // current choices and the current zoom.
    void UpdatePaths();
    void ShowAllRoutesThatIntersectCityRect(const VQMRect<int>& cells);
    // The legend's travel types (bit t for type t, bit 31 for ferries);
    // every bit without a legend.
    uint32 GetTravelTypeMask() const;
    // The legend chooses each trip's second route; off without a legend.
    bool IsSecondRouteChosen() const;
    // Null until routes are shown.
    cVQMPathView* GetPathView() const { return mpPathView; }
    const VQMRect<int>& GetRouteCells() const { return mRouteCells; }
    int GetRouteFilter() const { return mRouteFilter; }
    // Opens the query dialog of what lies at (x, z), modally, and with
    // debug writes the developer's report on the clicked cell.
    bool DescribePick(int32 x, int32 z, bool debug);
    // Traffic query: the legend shrinks to its button, or comes back.
    void SetLegendMinimized(bool minimized);
    // Null without a legend.
    cIHBWin* GetLegendWindow() const { return mpLegend; }
    cIHBWin* GetMinimizedLegendWindow() const { return mpMinimizedLegend; }

    // The developer's query: debug functions on and Shift, Control and
    // Option held now.
    static bool IsDebugQueryEnabled();
    // Timer callbacks, run on the timer thread: each posts a message.
    static void MouseTipCallback(void* tool);
    static void CoverageRingCallback(void* tool);
    // What fills the tips; not owned. Tips show nothing without one.
    static void SetTipBuilder(cVQMQueryTipBuilder* builder) { spTipBuilder = builder; }

    EQueryType GetQueryType() const { return mQueryType; }
    cIVQMOccupant* GetHoveredOccupant() const { return mpHovered; }
    bool IsOverSomething() const { return mbOverSomething; }
    bool IsButtonHeld() const { return mbButtonHeld; }
    bool AreTipsEnabled() const { return mbTipsEnabled; }
    const float* GetCursorPosition() const { return mCursorPosition; }

    // A cell of a zone or neighbour-connection dialog: its controls sit at
    // the base IDs plus the control offset.
    struct tCellInfo
    {
        int32 x = 0;
        int32 z = 0;
        int32 controlOffset = 0;
        int32 connectionType = 0;
    };
    // A statistic bound to a control: set fills the control, else the
    // control's value is applied; true when the control was handled.
    using tStatisticFunction = bool (*)(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);

    static constexpr uint32 kDialogWindowID = 0x10000005;
    static constexpr uint32 kDialogLayoutProperty = 0x2A499F85;
    static constexpr uint32 kStatisticBit = 0x1000;
    static constexpr uint32 kStatisticSlotMask = 0xFFF;
    static constexpr uint32 kLastStatisticSlot = 126;
    static constexpr uint32 kFunctionTableSize = 128;
    static constexpr uint32 kMeterParam = 0xEA563AB0;
    static constexpr uint32 kWealthMeterLeftParam = 0x8ADC29D4;
    static constexpr uint32 kSliderFunctionParam = 0x6A8CC9D6;
    static constexpr uint32 kSliderAmountParam = 0x2AA6E8AD;
    static constexpr uint32 kSliderDependentsParam = 0x0AB3F6DB;
    static constexpr uint32 kControlParams[5] = {kMeterParam, kWealthMeterLeftParam, kSliderFunctionParam,
                                                 kSliderAmountParam, kSliderDependentsParam};
    static constexpr uint32 kMoneyLabelOffset = 0x100;
    static constexpr uint32 kMeterLockFlags = 0x8010;
    static constexpr int kEditorFlagCleared = 0x8;
    static constexpr int kEditorFlagSet = 0x200;

    // Indexed by the low 12 bits of a statistics control's ID.
    static const std::array<tStatisticFunction, kFunctionTableSize> functionTable;
    // The statistic of a control ID, or null: bit 0x1000 and a slot up to 126.
    static tStatisticFunction StatisticFor(uint32 id);

    // Control functions: false, changing nothing, without the dialog or a
    // control of that kind under the ID.
    static bool SetEditControlText(cIHBWin* dialog, uint32 id, const cIHBString& text);
    static bool GetEditControlText(cIHBWin* dialog, uint32 id, cIHBString& text, uint32& length);
    static bool SetStaticControlText(cIHBWin* dialog, uint32 id, const cIHBString& text);
    static bool SetStaticControlNumeric(cIHBWin* dialog, uint32 id, uint32 value);
    static bool SetStaticControlNumericPercent(cIHBWin* dialog, uint32 id, uint32 value);
    static bool SetStaticControlCrendals(cIHBWin* dialog, uint32 id, int64 amount);
    static bool SetStaticControlCrendalsFloat(cIHBWin* dialog, uint32 id, double amount);
    // The slider keeps the slot of its statistic (not the function itself),
    // the money amount of value 100 and the controls to fill again.
    static bool SetSliderControlValue(cIHBWin* dialog, uint32 id, int32 min, int32 max, int32 value,
                                      int64 amount, cIVQMOccupant* occupant, uint32 functionSlot,
                                      const uint32* ids, uint32 count);
    static bool GetSliderControlValue(cIHBWin* dialog, uint32 id, int32& value);
    static bool SetPerformanceMeterValue(cIHBWin* dialog, uint32 id, float fraction);
    // The lower (empty) band over the whole meter, the upper (filled) band
    // over its left fraction.
    static void DrawPerformanceMeter(cIHBWinBMP* meter, float fraction);
    // A float parameter of the window, when it holds one.
    static bool GetFloatParam(cIHBWin* window, uint32 id, float& value);

    // The occupant dispatcher: the table's function for the ID.
    static bool SetOrGetControlValue(cIHBWin* dialog, uint32 id, bool set, cIVQMOccupant* occupant);
    // The cell dispatcher: always false, so that the walk goes on.
    static bool SetOrGetControlValue(cIHBWin* dialog, uint32 id, bool set, tCellInfo* cell);

    // Walkers of EnumChildren (interface cIHBWin): each answers true.
    static bool EnumFuncSetFilter(cIHBWin* parent, uint32 id, void* child, void* filter);
    static bool EnumFuncClearFilter(cIHBWin* parent, uint32 id, void* child, void* filter);
    static bool EnumFuncSetValue(cIHBWin* parent, uint32 id, void* child, void* occupant);
    static bool EnumFuncUpdateValue(cIHBWin* parent, uint32 id, void* child, void* occupant);
    static bool EnumFuncGetValue(cIHBWin* parent, uint32 id, void* child, void* occupant);
    static bool EnumFuncNeighborDialogSetValue(cIHBWin* parent, uint32 id, void* child, void* cell);
    static bool EnumFuncNeighborDialogGetValue(cIHBWin* parent, uint32 id, void* child, void* cell);

    // The dialogs: true when the player accepted (result 0).
    static bool DoQueryDialog(cIVQMOccupant* occupant);
    static bool DoZoneBasedQueryDialog(uint32 zoneType, uint32 x, uint32 z);
    static bool DoNeighborConnectionQueryDialog(cIVQMOccupant* occupant);

    // Shared with the query dialogs: the open dialog and what updates it.
    static cIHBWin* mpWinQueryDialog;
    static cIHBWin::tEnumChildrenCallback mpEnumSetFunction;
    static void* mpEnumContext1;
    static void* mpEnumContext2;

protected:
    ~cVQMViewInputControlQuery() override;

private:
    static constexpr uint32 kSubscriptions[6] = {kTipMessage,         kCoverageRingMessage,
                                                 kCityClosingMessage, kViewChangedMessage,
                                                 kNewDayMessage,      kRoutesChangedMessage};

    void Subscribe(bool on);
    void CreateCalloutBox();
    void RemoveCalloutBox();
    void PointTipAt(int32 x, int32 y);
    void CreateLegend();
    // Moves a window of the legend's layout from its root to the view's window.
    cIHBWin* AdoptLegendWindow(cIHBWin* root, uint32 id);
    void RemoveLegendWindow(cJXAutoRefCount<cIHBWin>& window);
    void UpdateQueryDialog(cIHBMessage2* message);
    cIVQMOccupant* FindHoveredOccupant(int32 x, int32 z, bool& hideTip);
    cIVQMOccupant* LotBuildingAtCursor(const float* point, cIVQMOccupantFilter* filter);
    void Hover(cIVQMOccupant* occupant, bool& hideTip);
    void ReleaseHovered();
    bool PickThrough(int32 x, int32 z, cIVQMOccupantFilter* filter, uint32 iid, void** out);
    void ShowTip();
    bool FillTip(cVQMQueryTipBuilder::Tip& tip);
    void AppendTerrainDebugLine(cVQMQueryTipBuilder::Tip& tip);
    void ShowTipInBox(const cVQMQueryTipBuilder::Tip& tip);
    void ShowCursorText(const cIHBString& title, const cIHBString& text);
    void HideTip();
    // Stops the tip timer and hides the tip.
    void CancelTip();
    bool ShiftClick(int32 x, int32 z);
    void SendEffectClick(int32 x, int32 z);
    void ControlClick(int32 x, int32 z);
    void RemovePathView();
    float PathThickness();

    static cVQMQueryTipBuilder* spTipBuilder;

    cJXAutoRefCount<cIVQMOccupant> mpHovered;
    int32 mSavedHighlight = 0;
    cJXAutoRefCount<cIVQMWinCalloutBox> mpCalloutBox;
    cJXAutoRefCount<cIHBWin> mpLegend;
    cJXAutoRefCount<cIHBWin> mpMinimizedLegend;
    cJXAutoRefCount<cIHBWinProc> mpLegendProc;
    std::unique_ptr<cJXCallbackTimer> mpTipTimer;
    cJXAutoRefCount<cVQMQueryTipTarget> mpTipTarget;
    bool mbTipsEnabled = true;
    float mCursorPosition[3] = {};
    bool mbOverSomething = false;
    bool mbButtonHeld = false;
    EQueryType mQueryType;
    uint32 mTipDelay;
    bool mbTerrainQueryDebug = false;
    bool mbQueryInitialized = false;
    cJXAutoRefCount<cVQMPathView> mpPathView;
    VQMRect<int> mRouteCells;
    int mRouteFilter = 3;
};
