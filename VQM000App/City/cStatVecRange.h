#pragma once
#include "VQM000App/City/cVecRange.h"

// A widened range with the statistics of its samples, x being the day
// counted from the start date and v the value.
class cStatVecRange : public cVecRange
{
public:
    cStatVecRange(Nodes& nodes, uint32 from, uint32 to);

    int64 count = 0;
    double sumX = 0, sumV = 0;
    double meanX = 0, meanV = 0;
    // Population standard deviations.
    double deviationX = 0, deviationV = 0;
    // Pearson's; 0 when either deviation is 0.
    double correlation = 0;

private:
    double X(const cVQMHistoryNode& node) const;
    void Sum();
    void Deviate();
    void Correlate();
};
