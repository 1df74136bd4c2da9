/*
 * Holds the one definition of each grid combination that the header declares extern, so files
 * including it need not instantiate their own. A combination declared there but not defined here
 * would fail to link where it is called out of line.
 */
#include "VQMLib/Utility/VQMProcessTwoGridsWithCallback.h"

template void ProcessTwoGridsWithCallback<uint8, int16>(cIVQMSimGrid<uint8>*, const cIVQMSimGrid<int16>*,
                                                        void (*)(uint8&, int16, void*), void*);
template void ProcessTwoGridsWithCallback<int16, int16>(cIVQMSimGrid<int16>*, const cIVQMSimGrid<int16>*,
                                                        void (*)(int16&, int16, void*), void*);
template void ProcessTwoGridsWithCallback<int8, int16>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<int16>*,
                                                       void (*)(int8&, int16, void*), void*);
template void ProcessTwoGridsWithCallback<int8, uint8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<uint8>*,
                                                       void (*)(int8&, uint8, void*), void*);
// Averages of signed values round down: a 2 by 2 block summing to -5 gives -2.
template void ProcessTwoGridsWithCallback<int8, int8>(cIVQMSimGrid<int8>*, const cIVQMSimGrid<int8>*,
                                                      void (*)(int8&, int8, void*), void*);
