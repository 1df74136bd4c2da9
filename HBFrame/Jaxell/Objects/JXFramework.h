#pragma once

class cIHBFrameWork;

// The process-wide framework; null before start-up. The framework registers
// itself when it becomes the process's framework; the JX shortcuts then
// forget what they found in the one before.
cIHBFrameWork* JXGetFramework();
void JXSetFramework(cIHBFrameWork* framework);

// The same, under the spelling older callers use.
inline cIHBFrameWork* JXGetFrameWork()
{
    return JXGetFramework();
}
