#pragma once
#include <cstddef>

// Where the codec objects take their memory from; the mixer points these
// at the library pool.
namespace SND
{
using CODANEWFN = void* (*)(size_t size);
using CODADELETEFN = void (*)(void* pointer);

void CODASetNew(CODANEWFN allocate);
void CODASetDelete(CODADELETEFN release);
// Through the installed hooks; null when none is installed or it fails.
void* CODANew(size_t size);
void CODADelete(void* pointer);
} // namespace SND
