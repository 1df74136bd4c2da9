#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <sys/types.h>

// Descriptor reads and writes that survive interruptions. A write goes on
// after short writes until everything is written or the system reports an
// error; written receives the bytes that reached the descriptor.
ssize_t JXReadDescriptor(int descriptor, void* buffer, uint32 count);
bool JXWriteDescriptor(int descriptor, const void* data, uint32 count, uint32& written);

// The same at a file offset, leaving the descriptor's own offset alone. The
// read goes on after short reads until count bytes or the end of the file;
// read receives the bytes delivered.
bool JXReadDescriptorAt(int descriptor, void* buffer, uint32 count, uint32 offset, uint32& read);
bool JXWriteDescriptorAt(int descriptor, const void* data, uint32 count, uint32 offset, uint32& written);
