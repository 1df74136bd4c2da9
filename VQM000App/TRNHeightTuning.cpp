#include "VQM000App/TRNHeightTuning.h"

TRNHeightTuning& TRNCurrentHeightTuning()
{
    static TRNHeightTuning sTuning;
    return sTuning;
}
