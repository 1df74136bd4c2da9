#pragma once
#include <cstddef>
#include <cstdint>

// A fuzz target keeps everything in a namespace named after it, fuzz_NAME,
// with its entry point TestOneInput there, and ends with QM_FUZZ_ENTRY(NAME).
// Built with libFuzzer, that is the program's libFuzzer entry point; in the
// test build's replay program, where every target is compiled in batches of
// files, it is QMFuzzTarget_NAME, which the replay program finds by name.
#if defined(QM_FUZZ_REPLAY)
#define QM_FUZZ_ENTRY(name)                                                                                  \
    extern "C" int QMFuzzTarget_##name(const uint8_t* data, size_t size)                                     \
    {                                                                                                        \
        return fuzz_##name::TestOneInput(data, size);                                                        \
    }
#else
#define QM_FUZZ_ENTRY(name)                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                  \
    {                                                                                                        \
        return fuzz_##name::TestOneInput(data, size);                                                        \
    }
#endif
