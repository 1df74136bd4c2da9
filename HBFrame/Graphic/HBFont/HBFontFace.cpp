/*
 * Opens a font file as a FreeType face, adds separate metrics for Type 1 fonts, and reports bold
 * and italic as two bits. A face returned by HBFontOpenFace stays open, and closing it is left to
 * the caller.
 */
#include "HBFrame/Graphic/HBFont/HBFontFace.h"

#include "HBFrame/Graphic/HBFont/HBFont_ftsystem.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

namespace
{
// The same stem with another extension.
cJXString WithExtension(const cJXString& path, uint32 oldExtensionLength, const char* extension)
{
    // The extension length must not exceed the path length, as the subtraction is unsigned. For
    // "a.pfb" it is 5 - 4 = 1, giving "a.afm".
    cJXString result(path, 0, path.Strlen() - oldExtensionLength);
    result.Append(extension, uint32(std::char_traits<char>::length(extension)));
    return result;
}

bool AttachIfPresent(FT_Face face, const cJXString& path)
{
    return cJXFile::FileExists(path) && HBFont_AttachFile(face, path.ToChar()) == 0;
}

// A Type 1 font's metrics come from its ".afm" file, or from its ".pfm"
// file when the ".afm" file is there but cannot be attached.
void AttachMetricFile(FT_Face face, const cJXString& path)
{
    cJXString extension;
    if (!cJXFile::GetPathExtension(path, extension))
        return;
    extension.MakeLower();
    if (!extension.IsEqual(".pfb", 4, true) && !extension.IsEqual(".pfa", 4, true))
        return;
    const cJXString afm = WithExtension(path, extension.Strlen(), ".afm");
    if (!cJXFile::FileExists(afm) || AttachIfPresent(face, afm))
        return;
    AttachIfPresent(face, WithExtension(path, extension.Strlen(), ".pfm"));
}
} // namespace

FT_Face HBFontOpenFace(FT_Library library, const cIHBString& path)
{
    const cJXString utf8Path(path);
    if (!library || utf8Path.Strlen() == 0)
        return nullptr;
    FT_Face face = nullptr;
    if (HBFont_OpenFace(library, utf8Path.ToChar(), 0, &face) != 0)
        return nullptr;
    // The outcome is ignored: a face without attached metrics is still returned.
    AttachMetricFile(face, utf8Path);
    return face;
}

uint32 FT_HBFont_GetStyleFlags(FT_Face face)
{
    if (!face)
        return 0;
    // Bit 0x01 is bold and 0x02 italic. The style name can add bits but not clear them, so "Bold
    // Italic" gives 0x03 even when FreeType's flags are unset.
    uint32 flags = 0;
    if (face->style_flags & FT_STYLE_FLAG_BOLD)
        flags |= 0x01;
    if (face->style_flags & FT_STYLE_FLAG_ITALIC)
        flags |= 0x02;
    if (face->style_name)
    {
        cJXString style(face->style_name);
        style.MakeLower();
        if (style.Find("italic", 0, true) != cIHBString::kNotFound)
            flags |= 0x02;
        if (style.Find("bold", 0, true) != cIHBString::kNotFound)
            flags |= 0x01;
    }
    return flags;
}
