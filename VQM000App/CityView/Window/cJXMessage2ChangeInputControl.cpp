/*
 * Packs a tool change into a standard message, whose object slot takes the old tool while a member
 * holds the new one.
 */
#include "VQM000App/CityView/Window/cJXMessage2ChangeInputControl.h"

#include "VQMLib/Commands/cIVQMViewInputControl.h"

cJXMessage2ChangeInputControl::cJXMessage2ChangeInputControl(cIVQMViewInputControl* oldControl,
                                                             cIVQMViewInputControl* newControl)
    : mpNewControl(newControl)
{
    SetType(kType);
    SetVoid1(oldControl);
    SetIHBUnknown(oldControl);
    SetVoid2(newControl);
}
