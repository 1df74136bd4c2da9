/*
 * Runs the test only when the cell changes; (-1, -1) asked first answers false untested.
 */
#include "VQMAudio/Ambience/cVQMAmbienceCellTestFilter.h"

bool cVQMAmbienceCellTestFilter::IsTrueCell(int x, int z)
{
    if (x != mLastX || z != mLastZ)
    {
        mbLastAnswer = mTest(x, z);
        mLastX = x;
        mLastZ = z;
    }
    return mbLastAnswer;
}
