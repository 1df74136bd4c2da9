#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Windows/WLAccessors.h"

// The progress screen lives from the window's start until the first city is
// up; while it exists, the load's steps show on it.

bool cVQMView3DWin::CreateProgressScreen(bool mode)
{
    ReleaseProgressScreen();
    mpProgressScreen = new cVQMProgressScreen(cJXRect{0, 0, GetW(), GetH()}, mode);
    return mpProgressScreen->Init();
}

void cVQMView3DWin::ReleaseProgressScreen()
{
    if (mpProgressScreen)
        mpProgressScreen->Shutdown();
    mpProgressScreen = nullptr;
}

// A new city says so; a loaded one names itself.
void cVQMView3DWin::SetProgressCaption()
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

void cVQMView3DWin::UpdateProgressMessage()
{
    if (mpProgressScreen)
        mpProgressScreen->SetCaption(1, cJXString());
}

void cVQMView3DWin::SetProgressText(uint32 caption, const cIHBString& text)
{
    if (mpProgressScreen)
        mpProgressScreen->SetCaption(caption, text);
}
