#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/VQMAppPreferences.h"
#include "VQMLib/Utility/VQMAudioPreferences.h"
#include "VQMLib/Utility/VQMTutorialPreferences2.h"
#include "VQMLib/Utility/VQMVideoPreferences.h"

// The user's settings record, owned by the application and read and written
// in place by the components that own its fields. It is stored as a block of
// kSize bytes whose layout VQMPreferencesBytes gives; the members here are
// not that block.
struct VQMPreferences
{
    static constexpr uint32 kSize = 5940;
    static constexpr float kDefaultSimulationTimeShare = 50.0f;
    // The region view's position before it is first set.
    static constexpr int32 kRegionPositionNotSet = int32(0x80000000);

    // The city view's day and night mode (0, 1 or 2).
    uint8 mDayNightMode = 0;
    uint8 mbTerrainGridShown = 0;
    VQMAudioPreferences mAudio;
    // The names last given when a city was established, each ending with a
    // zero byte; the mayor's is offered again for the next city.
    static constexpr uint32 kNameSize = 512;
    char mLastCityName[kNameSize] = {};
    char mLastMayorName[kNameSize] = {};
    // The difficulty of new cities.
    int32 mDifficultyLevel = 0;
    // 0 to 100 (switch "sim"): how much of each frame the simulation may take.
    float mSimulationTimeShare = kDefaultSimulationTimeShare;
    // Tool tips show a title with an explanation ("SetExpandedToolTips").
    uint8 mbExpandedToolTips = 0;
    uint8 mReserved4[32] = {};
    // The real-time debug display is shown at start (switch "XDD").
    uint8 mbDebugDisplayShown = 0;
    uint8 mbTipOfTheDayShown = 1;
    int32 mNextTipOfTheDay = 0;
    VQMAppPreferences mApp;
    uint8 mReserved5[8] = {};
    uint8 mReserved6[100] = {};
    // One 8-byte entry per recent region.
    uint8 mRegionViewSettings[64] = {};
    int32 mRegionViewX = kRegionPositionNotSet;
    int32 mRegionViewY = kRegionPositionNotSet;
    uint8 mRegionViewOption1 = 1;
    uint8 mRegionViewOption2 = 1;
    uint8 mRegionViewOption3 = 0;
    uint8 mDisastersOption = 1;
    uint8 mbEdgeScrolling = 1;
    uint8 mbToolTipsShown = 1;
    uint8 mbAdvisorPopupsShown = 1;
    VQMVideoPreferences mVideo;
    VQMTutorialPreferences2 mTutorial;
};
