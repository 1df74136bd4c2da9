/*
 * Sets the string's key from a fixed type and group plus the instance that InstanceFromScriptText
 * returns.
 */
#include "VQMAdvisors/cTutorialString.h"

void cTutorialString::FromScriptText(const char* text)
{
    SetKey(cHBPersistResourceKey{kTextType, kTextGroup, InstanceFromScriptText(text)});
}

void cTutorialString::FromScriptText(const char* text, int)
{
    FromScriptText(text);
}

uint32 cTutorialString::InstanceFromScriptText(const char*)
{
    return 0;
}
