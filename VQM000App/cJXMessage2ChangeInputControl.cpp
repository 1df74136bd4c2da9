/*
 * Packs a change of view input control into a message: the old control as void 1 and object, the
 * new as void 2.
 */
#include "VQM000App/cJXMessage2ChangeInputControl.h"

#include "VQMLib/cIVQMViewInputControl.h"

cJXMessage2ChangeInputControl::cJXMessage2ChangeInputControl(cIVQMViewInputControl* oldControl,
                                                             cIVQMViewInputControl* newControl)
    : mpNewControl(newControl)
{
    SetType(kType);
    SetVoid1(oldControl);
    SetIHBUnknown(oldControl);
    SetVoid2(newControl);
}
