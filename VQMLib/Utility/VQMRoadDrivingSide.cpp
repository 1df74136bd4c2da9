#include "VQMLib/Utility/VQMRoadDrivingSide.h"

#include "HBFrame/Jaxell/JXShortcuts.h"
#include "HBFrame/Jaxell/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/cIHBLanguageUtility.h"

bool DrivesOnTheLeft()
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    return utility && utility->GetLanguageRoadDrivingSide() == 0;
}
