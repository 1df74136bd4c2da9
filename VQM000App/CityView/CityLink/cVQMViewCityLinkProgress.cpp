#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

// The progress screen lives from the window's start until the first city is
// up; while it exists, the load's steps show on it.

bool cVQMViewCityLink::CreateProgressScreen(bool mode)
{
    ReleaseProgressScreen();
    mpProgressScreen =
        new cVQMProgressScreen(cJXRect{0, 0, mHost.Window().GetW(), mHost.Window().GetH()}, mode);
    return mpProgressScreen->Init();
}

void cVQMViewCityLink::ReleaseProgressScreen()
{
    if (mpProgressScreen)
        mpProgressScreen->Shutdown();
    mpProgressScreen = nullptr;
}

// A new city says so; a loaded one names itself.
void cVQMViewCityLink::SetProgressCaption()
{
    if (!mpProgressScreen)
        return;
    cJXString caption;
    VQMLoadString(caption, kProgressCaptionGroup, GetProgressCaptionID(), nullptr);
    cIVQMCity* city = WL::spCity;
    cJXString name;
    if (!mbNewCity && city && city->GetCityName(name))
    {
        caption.Append(" ", 1);
        caption.Append(name);
    }
    mpProgressScreen->SetCaption(0, caption);
}

void cVQMViewCityLink::UpdateProgressMessage()
{
    if (mpProgressScreen)
        mpProgressScreen->SetCaption(1, cJXString());
}

void cVQMViewCityLink::SetProgressText(uint32 caption, const cIHBString& text)
{
    if (mpProgressScreen)
        mpProgressScreen->SetCaption(caption, text);
}
