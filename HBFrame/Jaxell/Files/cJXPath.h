#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

// One path kept split into its parts. Relative paths are resolved against the
// data folder. Every rebuild starts from the part fields, so asking for some
// parts never loses the others.
class cJXPath
{
public:
    enum ePart : uint32
    {
        kDrive = 1,
        kDirectory = 2,
        kFileName = 4,
        kExtension = 8,
        kAllParts = 15,
    };

    cJXPath() = default;
    explicit cJXPath(const cJXString& path);

    bool SetPath(const cJXString& path);

    const cJXString& GetDrive();
    const cJXString& GetDirectory();
    const cJXString& GetFileName() const { return mFileName; }
    const cJXString& FileName();
    const cJXString& GetExtension();

    cJXString GetPath() { return Rebuild(kAllParts); }
    cJXString GetDriveAndDirectory() { return Rebuild(kDrive | kDirectory); }
    cJXString GetFileNameAndExtension() { return Rebuild(kFileName | kExtension); }

    bool SetFileName(const cJXString& name, bool split);
    bool SetExtension(const cJXString& extension, bool split);

private:
    void NormaliseDirectory();
    void NormaliseExtension();
    const cJXString& Rebuild(uint32 parts);

    cJXString mDrive;
    cJXString mDirectory;
    cJXString mFileName;
    cJXString mExtension;
    // Also the result buffer of every rebuild.
    cJXString mPath;
};
