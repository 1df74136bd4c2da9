#pragma once
// QM_AVX2_CLONES builds a routine twice, for the baseline and for AVX2, and
// the loader picks the one the processor runs.
//
// ThreadSanitizer builds keep one version: the loader runs the clones'
// resolver before the sanitizer's runtime is up, and the instrumented
// resolver then crashes every program at start.
#if defined(__SANITIZE_THREAD__)
#define QM_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QM_THREAD_SANITIZER 1
#endif
#endif

#if defined(__x86_64__) && !defined(QM_THREAD_SANITIZER)
#define QM_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QM_AVX2_CLONES
#endif
