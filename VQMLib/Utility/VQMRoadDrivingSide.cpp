/*
 * Asks the language utility on each call and keeps nothing, so a changed language counts from the
 * next call on.
 */
#include "VQMLib/Utility/VQMRoadDrivingSide.h"

#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"

bool DrivesOnTheLeft()
{
    cIHBLanguageManager* languages = JX::LM();
    cIHBLanguageUtility* utility = languages ? languages->GetLanguageUtility(0) : nullptr;
    return utility && utility->GetLanguageRoadDrivingSide() == 0;
}
