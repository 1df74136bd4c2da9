/*
 * Computes the means, deviations and correlation of a dated stretch during construction, in three
 * passes that each need the results of the one before.
 */
#include "VQM000App/City/cStatVecRange.h"

#include <cmath>

cStatVecRange::cStatVecRange(Nodes& nodes, uint32 from, uint32 to) : cVecRange(nodes, from, to, true)
{
    if (Empty())
        return;
    Sum();
    Deviate();
    Correlate();
}

// Subtracts as signed numbers, so a date before the start gives a negative offset instead of
// wrapping.
double cStatVecRange::X(const cVQMHistoryNode& node) const
{
    return double(int64(node.date) - int64(StartDate()));
}

void cStatVecRange::Sum()
{
    for (const cVQMHistoryNode& node : *this)
    {
        ++count;
        sumX += X(node);
        sumV += node.value;
    }
    meanX = sumX / double(count);
    meanV = sumV / double(count);
}

void cStatVecRange::Deviate()
{
    double squaresX = 0, squaresV = 0;
    for (const cVQMHistoryNode& node : *this)
    {
        squaresX += (X(node) - meanX) * (X(node) - meanX);
        squaresV += (node.value - meanV) * (node.value - meanV);
    }
    // Divides by count, not count - 1: values 2 and 4 deviate by 1.
    deviationX = std::sqrt(squaresX / double(count));
    deviationV = std::sqrt(squaresV / double(count));
}

void cStatVecRange::Correlate()
{
    // A single sample has no deviation, and dividing by 0 would give NaN.
    if (deviationX == 0 || deviationV == 0)
        return;
    double sum = 0;
    for (const cVQMHistoryNode& node : *this)
        sum += ((node.value - meanV) / deviationV) * ((X(node) - meanX) / deviationX);
    correlation = sum / double(count);
}
