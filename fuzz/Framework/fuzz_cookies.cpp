// Arbitrary bytes as the text of a Set-Cookie header from a few fixed pages
// and as the cookie data file (text and hexadecimal forms), then the Cookie
// header for each page and the data file written again.
#include "HBFrame/HBWWW/cJXCookieManager.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <string>

namespace fuzz_cookies
{
namespace
{
const char* const kPages[] = {"http://pages.beta.gamma/dir/page.html", "https://a.beta.gamma:8080/",
                              "http://localhost/x"};

class cFixedTimeCookies : public cJXCookieManager
{
public:
    uint32 GetTimeNow() override { return 1000000000; }
};

void AskEveryPage(cJXCookieManager& cookies)
{
    for (const char* page : kPages)
    {
        std::string header;
        FuzzRequire(cookies.GetCookieTextForURL(cJXString(page), header) == !header.empty());
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFolder sFolder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        cFixedTimeCookies cookies;
        cookies.AddRef();
        for (const char* page : kPages)
        {
            const cJXString url(page);
            cookies.AddCookie(text, &url);
        }
        cookies.AddCookie(text, nullptr);
        AskEveryPage(cookies);
    }
    for (const char* prefix : {"[CookieData]\nCookieData00000 = ", "[Admin]\nBinary = 1\n[CookieData]\n"})
    {
        const std::string file = sFolder.Path() + "/CookieData.ini";
        const std::string bytes = prefix + text;
        sFolder.Write("CookieData.ini", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        cFixedTimeCookies cookies;
        cookies.AddRef();
        cookies.SetCookieDataFilePath(cJXString(file.c_str()));
        AskEveryPage(cookies);
        cookies.WriteCookieDataFile();
        cookies.ReadCookieDataFile();
        AskEveryPage(cookies);
    }
    return 0;
}
} // namespace fuzz_cookies

QM_FUZZ_ENTRY(cookies)
