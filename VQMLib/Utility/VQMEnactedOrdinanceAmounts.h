#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMOrdinanceSimulator;

// What the enacted ordinances bring and cost this month, each by its current
// monthly amount: income as earned, a cost as a positive amount. The
// treasury's live monthly totals and the budget window's ordinance rows both
// read it, so that the rows add up to the totals in a month with an
// enactment too; the month's booking reads the ordinance simulator's own.
struct tVQMEnactedOrdinanceAmounts
{
    int64 income = 0;
    int64 expense = 0;
};

// None without an ordinance simulator.
tVQMEnactedOrdinanceAmounts VQMEnactedOrdinanceAmounts(cIVQMOrdinanceSimulator* ordinances);
