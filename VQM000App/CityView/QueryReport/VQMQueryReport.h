#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"

class cIHBString;
class cJXString;

// The developer's report on a clicked cell, written to "Query.txt" in the
// user data folder while Shift, Control and Option are held with the debug
// functions on. One report is open at a time; lines written while none is
// open are dropped.
namespace VQMQueryReport
{
using GrowthAttemptRecord = cVQMTractDeveloper::GrowthAttemptRecord;
// The day growth was locked on, by developer, tract and variant.
using tGrowthLocks = cVQMBuildingDevelopmentSimulator::tRetryTable;

constexpr uint32 kLineBufferSize = 512;

// Starts a report in the file (replacing it); false when it cannot be made.
bool OpenReport(const cIHBString& path);
void CloseReport();
// One formatted piece of the report, at most 511 characters.
void QueryDebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of an outcome code 0 to 27; any other code leaves out as it is.
void OutcomeString(int code, cJXString& out);
// The record's outcome counts, a row per outcome code.
void WriteOutcomeStats(const GrowthAttemptRecord* record);
// One growth attempt with its build attempts; nothing for null.
void WriteBuildInfo(const GrowthAttemptRecord* record);

// The developer's desirability of the cell effect by effect, the lock on
// its tract and the tract's figures; nothing without a developer of the
// type.
void WriteDesirabilityEquation(int x, int z, uint32 type);
// The lock line when the tract's last lock (variants 1 to 8) is less than
// the period old today.
void WriteGrowthLock(const tGrowthLocks& locks, cIVQMGrowthDeveloper* developer, int32 tractX, int32 tractZ,
                     uint32 today, uint32 period);

// The whole report on city cell (x, z).
void WriteDetailedDebugInfo(int x, int z);
} // namespace VQMQueryReport
