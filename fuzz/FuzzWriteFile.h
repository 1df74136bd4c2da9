#pragma once
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// Replaces the file's contents with the input; a file that cannot be written
// is a broken set-up, not a finding. The bytes are written over the old ones
// and the file cut to length afterwards: cut to nothing first, ext4 writes
// the file through to disk when it closes, a hundred times slower.
inline void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    bool written = file >= 0;
    for (size_t done = 0; written && done < size;)
    {
        const ssize_t count = write(file, data + done, size - done);
        written = count > 0;
        done += written ? size_t(count) : 0;
    }
    if (!written || ftruncate(file, off_t(size)) != 0 || close(file) != 0)
        std::abort();
}
