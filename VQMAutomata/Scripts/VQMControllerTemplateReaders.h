#pragma once

class cIKZLua;
struct tAttractorTemplate;
struct tControllerTemplate;
struct tGeneratorTemplate;

// Fill a controller template from its script table at tableIndex (an
// absolute stack index). A key whose value is of a type it cannot hold
// reads like a missing one, and numbers pass the interpreter's range-checked
// conversions.
namespace VQMControllerTemplateReaders
{
// "radius" and the strength curve over it.
void ImportAttractorKeys(cIKZLua* lua, int tableIndex, tAttractorTemplate& attractor);
// The keys both kinds hold, "exclusive_radius" last.
void ImportSharedKeys(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate);
// Every behaviour, sorted by radius ascending and then by priority
// descending, so that a controller takes the first one in reach.
void ImportBehaviorTable(cIKZLua* lua, int tableIndex, tControllerTemplate& controllerTemplate);
void ImportGeneratorKeys(cIKZLua* lua, int tableIndex, tGeneratorTemplate& generator);
} // namespace VQMControllerTemplateReaders
