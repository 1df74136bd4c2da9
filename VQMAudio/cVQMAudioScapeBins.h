#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <vector>

template <class T> struct VQMRect;

// Spreads group centres over at most a caller's capacity of positions:
// all of them when they fit, else the mean of the centres in each cell of
// a k x k grid over the area (k the square root of the capacity). The
// cells are kept between calls.
class cVQMAudioScapeBins
{
public:
    // Writes into positions, count holding the capacity in and the number
    // written out. With clip only centres inside the area count. False when
    // the capacity holds no cell.
    bool Distribute(const std::vector<cQ3DVector3>& centres, const VQMRect<float>& area, bool clip,
                    cQ3DVector3* positions, int32& count);

private:
    struct tSortingBin
    {
        cQ3DVector3 sum;
        int32 count = 0;
    };

    static bool Inside(const cQ3DVector3& centre, const VQMRect<float>& area);
    // Whole metres, at least 1.
    static double CellSize(float from, float to, int32 cells);
    void Sort(const cQ3DVector3& centre, const VQMRect<float>& area, int32 cells, double width, double depth);
    int32 WriteMeans(size_t binCount, cQ3DVector3* positions) const;

    std::vector<tSortingBin> mBins;
};
