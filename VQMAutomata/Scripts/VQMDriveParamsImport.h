#pragma once

class cIKZLua;
struct tAutomataDriveParams;
struct tAutomataPlayerDriveParams;

// Fill a drive-parameter record from the script table at that stack index
// (an absolute index). Keys match exactly as written; every field of the
// layout is set, a key the table lacks (or a value that is no number) to 0.
// Numbers pass the interpreter's range-checked conversions, so NaN and
// values out of range never reach a cast. Each answers true.
namespace VQMDriveParamsImport
{
bool ImportAirplaneParams(cIKZLua* lua, int tableIndex, tAutomataDriveParams* params);
bool ImportHelicopterParams(cIKZLua* lua, int tableIndex, tAutomataDriveParams* params);
// Every slot of the record.
bool ImportWatercraftParams(cIKZLua* lua, int tableIndex, tAutomataDriveParams* params);
// "OffRoadTurnAngleRange" last, as a list of one or two numbers: a missing
// element leaves its field as it was.
bool ImportPlayerDriveParams(cIKZLua* lua, int tableIndex, tAutomataPlayerDriveParams* params);
} // namespace VQMDriveParamsImport
