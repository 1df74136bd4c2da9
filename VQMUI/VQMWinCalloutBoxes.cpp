/*
 * Makes callout boxes through a replaceable function; Make returns null until Set installs one.
 */
#include "VQMUI/VQMWinCalloutBoxes.h"

namespace
{
cIVQMWinCalloutBox* MakeNoCalloutBox()
{
    return nullptr;
}

VQMWinCalloutBoxes::tMake sMakeCalloutBox = MakeNoCalloutBox;
} // namespace

cIVQMWinCalloutBox* VQMWinCalloutBoxes::Make()
{
    return sMakeCalloutBox();
}

void VQMWinCalloutBoxes::Set(tMake make)
{
    // Null brings back the default, so Make needs no check.
    sMakeCalloutBox = make ? make : MakeNoCalloutBox;
}
