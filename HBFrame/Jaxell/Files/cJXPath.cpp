/*
 * Resolves a path, splits it into part fields and joins chosen fields again on request.
 * GetDirectory and GetExtension bring their field into a fixed form first, and Rebuild reads
 * through them, so the pieces fit together without added separators. mPath is overwritten by each
 * rebuild and then holds just the parts asked for.
 */
#include "HBFrame/Jaxell/Files/cJXPath.h"

#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

cJXPath::cJXPath(const cJXString& path)
{
    SetPath(path);
}

bool cJXPath::SetPath(const cJXString& path)
{
    cJXString dataDirectory;
    const bool haveBase = JX::DDir(dataDirectory);
    cJXString resolved;
    if (ResolvePath(resolved, path, haveBase ? &dataDirectory : nullptr))
        mPath = resolved;
    Splitpath(mPath, &mDrive, &mDirectory, &mFileName, &mExtension);
    return true;
}

const cJXString& cJXPath::GetDrive()
{
    // The drive is emptied at each read, so a rebuilt path starts with its directory.
    mDrive.Resize(0);
    return mDrive;
}

const cJXString& cJXPath::GetDirectory()
{
    NormaliseDirectory();
    return mDirectory;
}

const cJXString& cJXPath::FileName()
{
    if (mFileName.Strlen() == 0 && mPath.Strlen() != 0)
        Splitpath(mPath, nullptr, nullptr, &mFileName, nullptr);
    return mFileName;
}

const cJXString& cJXPath::GetExtension()
{
    NormaliseExtension();
    return mExtension;
}

bool cJXPath::SetFileName(const cJXString& name, bool split)
{
    if (mFileName.IsEqual(name, true))
        return true;
    if (split)
        Splitpath(name, nullptr, nullptr, &mFileName, nullptr);
    else
        mFileName = name;
    return true;
}

bool cJXPath::SetExtension(const cJXString& extension, bool split)
{
    // The stored extension gets its dot before the comparison and the new one after it is stored,
    // so "txt" ends up as ".txt", while an empty text stays empty and removes the extension.
    NormaliseExtension();
    if (mExtension.IsEqual(extension, true))
        return true;
    if (split)
        Splitpath(extension, nullptr, nullptr, nullptr, &mExtension);
    else
        mExtension = extension;
    NormaliseExtension();
    return true;
}

void cJXPath::NormaliseDirectory()
{
    if (mDirectory.Strlen() == 0)
        return;
    if (!mDirectory.BeginsWith("/", 1))
        mDirectory.Insert(0, "/", 1);
    if (!mDirectory.EndsWith("/", 1))
        mDirectory.Append("/", 1);
}

void cJXPath::NormaliseExtension()
{
    if (mExtension.Strlen() != 0 && !mExtension.BeginsWith(".", 1))
        mExtension.Insert(0, ".", 1);
}

const cJXString& cJXPath::Rebuild(uint32 parts)
{
    mPath.Resize(0);
    if (parts & kDrive)
        mPath.Append(GetDrive());
    if (parts & kDirectory)
        mPath.Append(GetDirectory());
    if (parts & kFileName)
        mPath.Append(mFileName);
    if (parts & kExtension)
        mPath.Append(GetExtension());
    return mPath;
}
