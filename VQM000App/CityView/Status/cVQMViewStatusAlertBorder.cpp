/*
 * Creates the frame over the city view and picks the picture it shows. CreateAlertBorder gets the
 * window from the class registry and stores it in mpAlertBorder once it is a child of the view.
 * Until then UpdateAlertBorder does nothing; afterwards it loads the picture AlertPicture chooses,
 * or clears the frame.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Status/cVQMViewStatus.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Advice/cVQMWinAlertBorder.h"

namespace
{
constexpr uint32 kAlertBorderID = 0x6A5E44B6;
constexpr uint32 kAlertPictureGroup = 0x46A006B0;
constexpr uint32 kDisasterPicture = 0x14315E60;
constexpr uint32 kPausedPicture = 0x14315E61;
constexpr uint32 kSituationPicture = 0x14315E62;

// The picture for the game's state, 0 when nothing calls for attention.
uint32 AlertPicture()
{
    // The order of the tests is the priority: a disaster in a paused game shows the disaster
    // picture, and the paused picture needs neither a disaster nor an active situation. A missing
    // layer, city or simulator counts as nothing to report.
    if (cIVQMDisasterLayer* disasters = WL::spDisasterLayer; disasters && disasters->IsADisasterOngoing())
        return kDisasterPicture;
    cIVQMCity* city = WL::spCity;
    if (cIVQMCitySituationManager* situations = city ? city->GetCitySituationManager() : nullptr;
        situations && situations->GetActiveSituation())
        return kSituationPicture;
    if (cIVQMSimulator* simulator = WL::spSimulator; simulator && simulator->IsPaused())
        return kPausedPicture;
    return 0;
}
} // namespace

// The frame lies over the whole view and lets the mouse through to it.
void cVQMViewStatus::CreateAlertBorder()
{
    cIHBCOM* registry = ZADID();
    cJXAutoRefCount<cIVQMWinAlertBorder> border;
    if (!registry ||
        !registry->GetClassObject(cVQMWinAlertBorder::kCLSID, cIVQMWinAlertBorder::kIID,
                                  border.AsPPVoidParam()) ||
        !border)
        return;
    cIHBWin* window = border->AsIHBWin();
    window->SetArea(0, 0, mHost.Window().GetW(), mHost.Window().GetH());
    window->SetID(kAlertBorderID);
    window->SetFlag(cIHBWin::PBuff, false);
    window->SetFlag(cIHBWin::IgnoreMouse, true);
    window->SetFlag(cIHBWin::AlphaBlend, true);
    // A window the view does not accept is not stored, and the local reference to it ends on
    // return.
    if (!mHost.Window().ChildAdd(window))
        return;
    mpAlertBorder = border;
    mHost.Panel().AdoptGUIWindow(window);
}

void cVQMViewStatus::UpdateAlertBorder()
{
    if (!mpAlertBorder)
        return;
    const uint32 picture = AlertPicture();
    if (!picture)
    {
        mpAlertBorder->SetImage(nullptr);
        return;
    }
    cWLBuffer image(cWLBuffer::kImageResourceType, kAlertPictureGroup, picture,
                    cHBBufferColorType::kColorTypeScreen, false);
    // A failed load clears the frame, so the picture of an earlier state does not stay up.
    mpAlertBorder->SetImage(image.Load() ? image.GetBuffer() : nullptr);
}
