/*
 * Accepts the text decal command and does nothing with it.
 */
#include "VQM000App/cVQMPropManager.h"

void cVQMPropManager::DoTextDecalCommand(cIHBCommandParameterSet*) {}
