#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <array>
#include <map>
#include <vector>

class cIHBGraph;
class cIHBWin;
class cIKZPropertyHolder;

// The city's history as line and bar graphs. Each graph is an exemplar that
// names its kind, title and, per line or bar, the history key to plot, how
// to combine it with a second key, its colour, label and scale. The player
// picks a graph with the graph buttons, the span of line graphs with a
// slider, switches lines on and off in the legend and folds the window to a
// small panel. Every new month refreshes the graph. Main thread only.
class cVQMGraphsViewWinProc
    : public cJXAddedFaces<cVQMGraphsViewWinProc, cJXUnknown, cIHBMessageTarget2, cIHBWinProc>
{
public:
    static constexpr uint32 kGraphGroup = 0xCA4AD545;
    static constexpr uint32 kNewMonth = 0x66956816;
    static constexpr uint32 kPanel = 0x8A8B5B72;
    static constexpr uint32 kFrame = 0x8A8B5B71;
    static constexpr uint32 kPlaceholder = 0x8A4B0AA0;
    static constexpr uint32 kTimeSlider = 0xEA4A7CF2;
    static constexpr uint32 kTimeCaption = 0x8A2871D9;
    static constexpr uint32 kTimeControl = 0x8A2871D8;
    static constexpr uint32 kUnfoldButton = 0x0A8B7E01;
    static constexpr uint32 kFoldButton = 0x0A8B7E00;
    static constexpr uint32 kFoldToggle = 0xCA8B82F9;
    static constexpr uint32 kGraphButtons = 0xAA9244B6;
    static constexpr uint32 kLegendBoxes = 0x4000000;
    static constexpr uint32 kMaxBarSeries = 16;
    static constexpr uint32 kGraphTexts = 0x6A231EAA;
    static constexpr uint32 kEndLabel = 0x8A5D420D;
    // The axis bounds and spacing stand for "worked out from the values"
    // while they hold these.
    static constexpr float kAutoMaximum = -3.4028235e38f;
    static constexpr float kAutoMinimum = 3.4028235e38f;

    enum tKind : int32
    {
        kNoGraph = 0,
        kLineGraph = 1,
        kBarGraph = 2,
        kPieGraph = 3,
    };

    // One line, or one bar category.
    struct LinePlotInfo
    {
        uint32 historyKey = 0;
        uint32 secondKey = 0;
        uint32 seriesIndex = 0;
        uint32 operation = 0;
        uint8 colour[3] = {0, 0, 0};
        float scale = 1.0f;
        cJXString label;
        bool visible = true;
    };

    // A row of the time-scale table: how many points follow the first, how
    // many days lie between them, and the caption.
    struct TimeScale
    {
        uint32 points;
        uint32 daysPerPoint;
        uint32 caption;
    };
    static constexpr std::array<TimeScale, 4> kTimeScales = {
        {{12, 30, 0x2A5D4165}, {60, 30, 0xCA5D417F}, {120, 30, 0xCA5D4184}, {100, 182, 0x8A5D4189}}};

    // The value axis from the plotted values and the graph's fixed bounds.
    struct AxisRange
    {
        float bottom = 0.0f;
        float top = 0.0f;
        float spacing = 0.0f;
        int decimals = 0;
    };
    static AxisRange ComputeAxisRange(float top, float bottom, float fixedMaximum, float fixedMinimum,
                                      float fixedSpacing);
    // The day each point of a row's span ends on (its sample day); the
    // first point's period starts one span before.
    static std::vector<int64> PointEndDays(int64 today, uint32 row);
    // Combines two history points by a line's operation.
    static float Combine(uint32 operation, float first, float second);
    // A bar's value squeezed between the fixed bounds (operation 5).
    static float Compress(float value, float fixedMaximum, float fixedMinimum);

    explicit cVQMGraphsViewWinProc(cIHBWin* graphsWindow);

    bool DoMessage(cIHBMessage2* message) override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    bool Init();
    bool Shutdown();
    void SetTimeScale(uint32 row);
    void SetExpanded(bool expanded);
    void SelectOption(uint32 graph);
    void ShowGraph(uint32 graph);
    void RefreshGraph();
    void ShowWindow();
    void HideWindow();
    void ShowGraphType(uint32 graph);
    bool IsVisible() const { return mbVisible; }

    int32 GetGraphKind() const { return mKind; }
    uint32 GetCurrentGraph() const { return mCurrent; }
    uint32 GetTimeScale() const { return mTimeScale; }
    bool IsExpanded() const { return mbExpanded; }
    const std::vector<LinePlotInfo>& GetPlots() const { return mPlots; }
    // The graph window shown in the frame; null while there is none.
    cIHBGraph* GetGraph() const { return mpGraph; }
    // The values of each series as last plotted.
    const std::vector<std::vector<float>>& GetPlottedValues() const { return mPlotted; }

private:
    ~cVQMGraphsViewWinProc() override;

    void RemoveGraph();
    void CreateGraph(int32 kind);
    void ApplySharedLook();
    void ShowTimeControls(bool shown);
    void ReadLinePlots(cIKZPropertyHolder* exemplar);
    void ReadBarPlots(cIKZPropertyHolder* exemplar);
    void ReadAxisProperties(cIKZPropertyHolder* exemplar);
    void AddLegend();
    void RefreshLineGraph();
    void RefreshBarGraph();
    void ApplyAxisRange(float top, float bottom);
    float HistoryPoint(uint32 key, int64 day) const;
    void Redraw();
    void Subscribe(bool on);
    void ForEachWindow(void (*action)(cIHBWin&, cVQMGraphsViewWinProc*));

    bool mbInitialised = false;
    int32 mKind = kNoGraph;
    uint32 mCurrent = 1;
    cJXAutoRefCount<cIHBWin> mpGraphsWindow;
    cJXAutoRefCount<cIHBWin> mpPanel;
    cJXAutoRefCount<cIHBWin> mpFrame;
    cJXAutoRefCount<cIHBGraph> mpGraph;
    bool mbVisible = false;
    bool mbExpanded = true;
    std::vector<LinePlotInfo> mPlots;
    std::map<uint32, bool> mLineVisibility;
    uint32 mSeriesCount = 1;
    uint32 mTimeScale = 0;
    float mAxisMaximum = kAutoMaximum;
    float mAxisMinimum = kAutoMinimum;
    float mTickSpacing = 0.0f;
    std::vector<std::vector<float>> mPlotted;
};
