#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMUI/Advice/cIVQMWinAlertBorder.h"

class cIHBUnknown;
class cIHBWin;
class cIVQMViewHost;

// The game's state as the interface around the city view shows it: date,
// time, funds, population, the mayor's rating, the zoom, speed and pause
// buttons, and the border that calls for the player's attention.
class cVQMViewStatus
{
public:
    explicit cVQMViewStatus(cIVQMViewHost& host) : mHost(host) {}

    // A city opened paused shows its date and population at once, not only
    // from its next day on.
    void ShowCityStatus();
    void UpdateZoomButtons();
    void UpdateSpeedButtons();
    void UpdatePauseButton();
    void UpdateSimulationClock();
    void UpdatePopulation();
    void UpdateBudget();
    void UpdateMayorRatingBar();
    void Update24HourClock(uint32 hour, uint32 minute);
    void Update24HourClockHover();
    void UpdateMissionProgress(cIHBUnknown* situation, uint32 progress);
    void CreateAlertBorder();
    void UpdateAlertBorder();
    void RemoveAlertBorder() { mpAlertBorder = nullptr; }

private:
    void UpdateRatingArrows(cIHBWin* statusArea, int32 row);

    cIVQMViewHost& mHost;
    cJXAutoRefCount<cIVQMWinAlertBorder> mpAlertBorder;
    // The rating bar's last row and where the down arrow starts.
    int32 mLastRatingRow = 0;
    bool mbDownArrowStartKnown = false;
    int32 mDownArrowStartX = 0;
    int32 mDownArrowStartY = 0;
};
