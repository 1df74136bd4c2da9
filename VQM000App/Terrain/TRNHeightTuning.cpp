#include "VQM000App/Terrain/TRNHeightTuning.h"

TRNHeightTuning& TRNCurrentHeightTuning()
{
    static TRNHeightTuning sTuning;
    return sTuning;
}
