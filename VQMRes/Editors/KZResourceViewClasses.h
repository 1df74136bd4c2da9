#pragma once

class cJXCOMDllDirector;

// Registers the resource catalog, its key picker, the curve and colour
// editors and the colour customizer with the director.
void KZRegisterResourceViewClasses(cJXCOMDllDirector& director);
