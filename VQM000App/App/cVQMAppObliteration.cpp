/*
 * Replaces the open city with a new one built from what survives its obliteration. The survivors
 * are written to a temporary segment, the city is closed, and NewCity runs with that segment in
 * mNewCitySpecification. The rebuilt city is then saved over the old file and the temporary one is
 * removed.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/System/cJXAutoCursor.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQM000App/City/VQMNewCitySpecification.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Commands/cVQMAutoFlushInputMessageQueue.h"
#include "VQMLib/Saving/VQMFileReplacement.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"

#include <cstring>

namespace
{
constexpr const char* kSurvivorFileName = "ObliteratedCity";

cIVQMView3DWin* CityView(cWinVQMApp* window)
{
    return window ? window->View3D() : nullptr;
}
} // namespace

bool cVQMApp::SaveCityForObliteration(const cJXString& path)
{
    cVQMAutoFlushInputMessageQueue holdInput(1000);
    cVQMAutoGamePause pause(false, true, true, true);
    if (!mpCity)
        return false;
    cJXAutoRefCount<cVQMDBSegment> segment(new cVQMDBSegment);
    bool saved = segment->Init() && segment->SetPath(path) && segment->Open(false, true);
    if (saved)
    {
        mpCity->SaveObliterated(segment);
        saved = segment->Close();
    }
    segment->Shutdown();
    return saved;
}

void cVQMApp::DoCityObliteration()
{
    if (!mpCity)
        return;
    cJXAutoCursor busy(kBusyCursor);
    // The city goes only once what survives it is safely on disk: a failure
    // here keeps the city open and its file in place.
    cJXString cityPath, survivorPath;
    mpCity->GetCitySaveFilePath(cityPath);
    // Beside the city's file, else in the temporary folder.
    cJXString besidePath = cityPath;
    if (besidePath.Strlen() == 0)
    {
        // Only a base for the temporary name. The file name is appended directly, with no
        // separator put in between.
        besidePath = mTempDirectory;
        besidePath.Append(kSurvivorFileName, uint32(std::strlen(kSurvivorFileName)));
    }
    if (!VQMMakeTempFileBeside(besidePath, survivorPath))
        return;
    if (!SaveCityForObliteration(survivorPath))
    {
        cJXFile::Remove(survivorPath);
        return;
    }
    int zoom = 0, rotation = 0;
    if (cIVQMView3DWin* view = CityView(mpWinVQMApp))
        view->GetZoomAndRotation(zoom, rotation);
    mpCity->SetEstablished(false);
    // The old file stays until the rebuilt city replaces it.
    PartialCloseCity();

    cJXAutoRefCount<cVQMDBSegment> survivors(new cVQMDBSegment);
    if (survivors->Init() && survivors->SetPath(survivorPath) && survivors->Open(true, false))
    {
        mNewCitySpecification.mpObliterationSegment = survivors;
        // PartialCloseCity left mpRegionalCity set, so the new city is set up on the same tile.
        // The survivors' segment is offered for this one call and cleared afterwards, so a later
        // NewCity does not start from it.
        NewCity();
        mNewCitySpecification.mpObliterationSegment = nullptr;
        survivors->Close();
        if (mpCity)
        {
            mpCity->SetEstablished(false);
            mpCity->SetCitySaveFilePath(cityPath);
            // A city that never had a file stays unsaved.
            if (cityPath.Strlen() > 0)
                SaveCity(cityPath, false);
        }
    }
    // NewCity destroyed the old screen and created another, so the view is looked up again; a
    // pointer kept from before would be stale.
    if (cIVQMView3DWin* view = CityView(mpWinVQMApp))
    {
        view->SetZoom(zoom);
        view->SetRotation(rotation);
    }
    survivors->Shutdown();
    cJXFile::Remove(survivorPath);
}
