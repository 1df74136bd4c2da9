/*
 * Stands in for the application window: it hands out a fake city view and notes screen changes by
 * name, in call order, without switching anything.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/App/cWinVQMApp.h"
#include "VQMLib/tests/Utility/FakeView.h"

#include <string>
#include <vector>

// The game window showing the city view.
class cFakeGameWindow : public cUncounted<cWinVQMApp>
{
public:
    // Points at a member, so it is good as long as this window lives.
    cIVQMView3DWin* View3D() override { return &mView; }
    bool DestroyCurrentScreen() override
    {
        mScreens.push_back("destroy");
        return true;
    }
    bool CreateCityScreen() override
    {
        mScreens.push_back("city");
        return true;
    }
    bool CreateRegionScreen() override
    {
        mScreens.push_back("region");
        return true;
    }

    cFakeView mView;
    std::vector<std::string> mScreens;
};
