/*
 * Judges a saved picture path by its text alone, without touching the disk, and rebuilds the
 * result from the folder and the remaining name.
 */
#include "VQMLib/Utility/VQMResidentPicturePath.h"

#include "HBFrame/Jaxell/Text/cJXString.h"

#include <string>
#include <string_view>

namespace
{
bool HasParentComponent(std::string_view name)
{
    while (!name.empty())
    {
        const size_t end = name.find('/');
        // Compares whole components, so a name like a..b.png passes.
        if (name.substr(0, end) == "..")
            return true;
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
    }
    return false;
}
} // namespace

bool VQMResidentPicturePath(const cJXString& folder, const cJXString& path, cJXString& out)
{
    std::string base = folder.ToChar();
    std::string name = path.ToChar();
    if (base.empty() || name.empty())
        return false;
    // Without the closing slash, folder a/res would also match a/res2/x.png.
    if (base.back() != '/')
        base += '/';
    if (name.starts_with(base))
        name.erase(0, base.size());
    if (name.empty() || name.front() == '/' || HasParentComponent(name))
        return false;
    out.FromChar((base + name).c_str());
    return true;
}
