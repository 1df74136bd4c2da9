// Arbitrary text as a URL: read by both constructors, every part asked for,
// composed again, resolved against a fixed file base (an address that
// resolves parses) and used as the base of a fixed reference, and its path canonicalised and decoded. A local
// path made from it never climbs above the root it is taken from.
#include "HBFrame/Jaxell/Files/cJXURL.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz_url
{
namespace
{
const char* const kFixedBase = "file:///root/pages/a.htm";
const char* const kFixedReference = "../b.htm#x";

void ReadAll(const cJXURL& url)
{
    url.GetURLType();
    FuzzRequire(url.GetURLType() <= cJXURL::kURLTypeRelative);
    const std::string_view parameters = url.GetParameters().ToChar();
    const std::string_view query = url.GetQuery().ToChar();
    const std::string_view fragment = url.GetFragment().ToChar();
    FuzzRequire(parameters.empty() || parameters.front() == ';');
    FuzzRequire(query.empty() || query.front() == '?');
    FuzzRequire(fragment.empty() || fragment.front() == '#');
    url.GetScheme();
    url.GetUsername();
    url.GetPassword();
    url.GetServer();
    url.GetAbsolutePath();
    FuzzRequire(url.GetPort() <= 65535);
}

// Whether the path begins above where it is rooted.
bool Climbs(const cJXString& path)
{
    const std::string_view text(path.Data(), path.Strlen());
    return text == ".." || text == "/.." || text.starts_with("../") || text.starts_with("/../");
}

void CheckLocalForm(const cJXString& path)
{
    cJXString local;
    if (!cJXURL::ConvertPathFromURLToLocalForm(path, local))
        return;
    FuzzRequire(!Climbs(local));
    FuzzRequire(std::memchr(local.Data(), 0, local.Strlen()) == nullptr);
    cJXString canonical(path);
    cJXURL::CanonicalizePath(canonical);
    if (canonical.BeginsWith("/", 1))
        FuzzRequire(!Climbs(canonical));
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXString text;
    text.FromChar(reinterpret_cast<const char*>(data), uint32(size));

    cJXURL relative(text);
    ReadAll(relative);
    cJXURL strict;
    strict.SetFullURL(text, true);
    ReadAll(strict);
    cJXURL composed(relative);
    composed.MakeURLStringFromComponents();
    ReadAll(composed);

    cJXString base(kFixedBase);
    cJXURL resolved;
    const bool changed = resolved.ChangeURL(text, &base);
    ReadAll(resolved);
    // A link that resolves names an address that parses.
    if (changed)
    {
        cJXString full(resolved.GetFullURL());
        cJXURL again(full);
        FuzzRequire(again.ParseURL(full));
    }
    CheckLocalForm(resolved.GetAbsolutePath());

    cJXURL reversed;
    reversed.ChangeURL(cJXString(kFixedReference), &relative);
    ReadAll(reversed);

    cJXString decoded;
    cJXURL::ConvertPathFromEndodedForm(text, decoded);
    FuzzRequire(decoded.Strlen() <= text.Strlen());
    CheckLocalForm(text);
    return 0;
}
} // namespace fuzz_url

QM_FUZZ_ENTRY(url)
