/*
 * Checks which cookies the store accepts, what it makes of their attributes, which addresses they
 * go back to and what survives the data file. Cookies enter as header text through Add, and come
 * out either as a Cookie header or as CookieData records. The clock stands still, so expiry times
 * can be compared exactly. Restart writes and rereads the file, which lets a test repeat its
 * checks on cookies that have only their stored text to go by.
 */
#include "HBFrame/HBWWW/cJXCookieManager.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <string>
#include <vector>

namespace
{
constexpr uint32 kCookieNow = 1000000000;
const char* const kPage = "http://pages.beta.gamma/dir/page.html";

// Replaces the clock the store reads through its virtual GetTimeNow, so that Max-Age=3600 gives
// exactly kCookieNow + 3600 however long a test runs.
class cFixedTimeCookies : public cJXCookieManager
{
public:
    uint32 GetTimeNow() override { return mnNow; }
    uint32 mnNow = kCookieNow;
};

class CookieStoreTest : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        mCookies.AddRef();
        // The default path is a bare file name; this one keeps the tests' file inside the
        // temporary folder.
        mCookies.SetCookieDataFilePath(JXPath("CookieData.ini"));
    }

    // Always passes an address, so the checks against the sending server apply. A null one would
    // mean a cookie from the data file.
    bool Add(const std::string& text, const char* url = kPage)
    {
        const cJXString address(url);
        return mCookies.AddCookie(text, &address);
    }
    std::string Header(const char* url = kPage)
    {
        std::string header;
        mCookies.GetCookieTextForURL(cJXString(url), header);
        return header;
    }
    // With an empty store count drops to 0 and a default record comes back, so the result means
    // something only when a cookie is known to be stored.
    CookieData First()
    {
        CookieData cookie;
        uint32 count = 1;
        mCookies.EnumCookies(&cookie, count);
        return cookie;
    }
    // Writes the data file and reads it back as a new run would.
    void Restart()
    {
        mCookies.WriteCookieDataFile();
        // Reading replaces the cookies in memory, so those that were not written, such as session
        // cookies, are gone afterwards.
        mCookies.ReadCookieDataFile();
    }

    cFixedTimeCookies mCookies;
};

TEST_F(CookieStoreTest, ACookieTakesItsDefaultsAndGoesToItsPathOnly)
{
    ASSERT_TRUE(Add("NAME=VALUE; Max-Age=3600"));
    const CookieData cookie = First();
    // The defaults are appended to the text itself, which is how they reach the data file.
    EXPECT_EQ(cookie.msText, "NAME=VALUE; Max-Age=3600;  hostonly=pages.beta.gamma; path=/dir/page.html");
    EXPECT_EQ(cookie.mnExpiry, kCookieNow + 3600);
    EXPECT_EQ(Header(), "NAME=VALUE");
    // The default path is the whole path of the page, not its folder, so a neighbour in /dir gets
    // nothing.
    EXPECT_EQ(Header("http://pages.beta.gamma/dir/other.html"), "");
    Restart();
    // Read back, the path stands in the text like one the server gave, so the header now names it.
    EXPECT_EQ(Header(), "NAME=VALUE; $path=/dir/page.html");
}

// A server that names no domain gets its cookie back alone: its siblings
// under the same parent never see it, also after the data file kept it.
TEST_F(CookieStoreTest, ACookieWithoutADomainGoesBackToItsOwnHostOnly)
{
    ASSERT_TRUE(Add("own=1; Max-Age=3600"));
    ASSERT_TRUE(Add("shared=1; Domain=beta.gamma; Max-Age=3600"));
    const auto sends = [this](const char* url, const char* item)
    { return Header(url).find(item) != std::string::npos; };
    for (const char* when : {"as received", "read back"})
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(sends(kPage, "own=1"));
        EXPECT_TRUE(sends(kPage, "shared=1"));
        // The siblings ask for the same path, which both cookies took as their default, so only
        // the host can make the difference.
        for (const char* sibling :
             {"http://evil.beta.gamma/dir/page.html", "http://x.pages.beta.gamma/dir/page.html"})
        {
            EXPECT_FALSE(sends(sibling, "own=1")) << sibling;
            EXPECT_TRUE(sends(sibling, "shared=1")) << sibling;
        }
        // The first pass checks the cookies as received; this makes the second one check them as
        // read from the file.
        Restart();
    }
    // Nor may a server name another host as the cookie's own.
    EXPECT_FALSE(Add("a=b; hostonly=evil.beta.gamma"));
}

// Numbers a server sends are read whole: one that is no number leaves its
// attribute unread, one too large lasts as long as a cookie can, and a port
// that is none lets the cookie go nowhere rather than everywhere.
TEST_F(CookieStoreTest, CookieNumbersAreReadWholeAndWithinRange)
{
    struct tCase
    {
        const char* text;
        bool accepted;
        uint32 expiry;
    };
    // "60s" is dropped as a whole rather than read as 60, which leaves a session cookie.
    // 99999999999 exceeds 32 bits and is held at the maximum instead of wrapping to an earlier
    // time. A negative age counts as expired, and a bad port refuses the cookie.
    const tCase cases[] = {
        {"a=b; Max-Age=soon", true, CookieData::kExpirySession},
        {"a=b; Max-Age=60s", true, CookieData::kExpirySession},
        {"a=b; Max-Age= 60", true, kCookieNow + 60},
        {"a=b; Max-Age=99999999999", true, 0xFFFFFFFF},
        {"a=b; Max-Age=-1", false, 0},
        {"a=b; Port=\"0\"", false, 0},
        {"a=b; Port=\"80x\"", false, 0},
        {"a=b; Port=\"99999999999\"", false, 0},
    };
    for (const tCase& c : cases)
    {
        // Leaves the case's own cookie as the only one First can find.
        mCookies.RemoveAllCookies();
        EXPECT_EQ(Add(c.text), c.accepted) << c.text;
        if (c.accepted)
        {
            EXPECT_EQ(First().mnExpiry, c.expiry) << c.text;
        }
    }
    mCookies.RemoveAllCookies();
    Add("v=1; Version=1x");
    EXPECT_EQ(First().mnVersion, 0);
}

TEST_F(CookieStoreTest, DomainsAndPortsAreCheckedAgainstTheServer)
{
    struct tCase
    {
        const char* text;
        const char* url;
        bool accepted;
        const char* domain;
        std::vector<int32> ports;
    };
    // A named domain gains a leading dot, while a default one stays the bare host. ".gamma" and
    // "x." have no inner dot and are refused. For a.pages.beta.gamma the domain .beta.gamma leaves
    // "a.pages", more than one label, so it may not set that cookie. Port without a value takes
    // the request's port, 80 here; a list must contain that port, and a path must lead to the
    // page.
    const tCase cases[] = {
        {"a=b; Domain=beta.gamma", kPage, true, ".beta.gamma", {}},
        {"a=b; Domain=.gamma", kPage, false, "", {}},
        {"a=b; Domain=x.", kPage, false, "", {}},
        {"a=b; Domain=.beta.gamma", "http://a.pages.beta.gamma/dir/page.html", false, "", {}},
        {"a=b; Port", kPage, true, "pages.beta.gamma", {80}},
        {"a=b; Port=\"8080,8081\"",
         "http://pages.beta.gamma:8080/dir/page.html",
         true,
         "pages.beta.gamma",
         {8080, 8081}},
        {"a=b; Port=\"8080,8081\"", kPage, false, "", {}},
        {"a=b; Path=/elsewhere", kPage, false, "", {}},
    };
    for (const tCase& c : cases)
    {
        mCookies.RemoveAllCookies();
        EXPECT_EQ(Add(c.text, c.url), c.accepted) << c.text << " from " << c.url;
        if (!c.accepted)
            continue;
        const CookieData cookie = First();
        EXPECT_EQ(cookie.msDomain, c.domain) << c.text;
        // Runs one past the last port to check the 0 that ends the list.
        for (size_t i = 0; i <= c.ports.size(); ++i)
            EXPECT_EQ(cookie.mnPorts[i], i < c.ports.size() ? c.ports[i] : 0) << c.text;
    }
    mCookies.RemoveAllCookies();
    Add("a=b; Port=\"8080,8081\"", "http://pages.beta.gamma:8080/dir/page.html");
    // The cookie came in on 8080, but its list also names 8081. The header repeats the list
    // because the server gave one.
    EXPECT_EQ(Header("http://pages.beta.gamma:8081/dir/page.html"), "a=b; $Port=8080,8081");
    EXPECT_EQ(Header("http://pages.beta.gamma:8082/dir/page.html"), "");
}

TEST_F(CookieStoreTest, LifetimesDecideWhatIsKeptAndWhereItGoes)
{
    Add("s=1; Secure");
    EXPECT_EQ(Header(), "");
    EXPECT_EQ(Header("https://pages.beta.gamma/dir/page.html"), "s=1");

    Add("a=b");
    EXPECT_FALSE(Add("a=b; Max-Age=0"));
    // The refused cookie still removed the stored a=b, so only the secure s is left.
    EXPECT_EQ(mCookies.GetCookieCount(), 1u) << "Max-Age=0 deletes the stored cookie";
    Add("a=b");
    EXPECT_FALSE(Add("a=c; Expires=Sun, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_FALSE(Add("a=b; Expires=Sun, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_EQ(mCookies.GetCookieCount(), 1u);

    EXPECT_FALSE(Add("d=1; Discard"));
    ASSERT_TRUE(Add("e=1; Expires=no date at all"));
    CookieData cookie;
    // Index 0 counts only cookies that fit the address: s needs https, a=b was deleted and d was
    // refused, which leaves e. Its unreadable date gives it one day.
    ASSERT_TRUE(mCookies.GetCookieDataForURL(cJXString(kPage), cookie, 0));
    EXPECT_EQ(cookie.mnExpiry, kCookieNow + 86400);
}

TEST_F(CookieStoreTest, OneVersionLeadsTheHeader)
{
    Add("a=b; Version=1");
    Add("c=d; Version=1");
    // The version is written once in front, not once for each cookie.
    EXPECT_EQ(Header(), "$Version=1; a=b; c=d");
}

TEST_F(CookieStoreTest, AFullStoreDropsTheFourEarliest)
{
    // The shift by 7 keeps expiry order apart from insertion order: cookie 0 gets 1007 seconds,
    // and the shortest life, 1000, falls to cookie 16377. Dropping the first ones inserted would
    // therefore fail the test. With no address to supply them, domain and path are in the text.
    for (uint32 i = 0; i < cJXCookieManager::kDefaultCookieLimit; ++i)
        ASSERT_TRUE(
            mCookies.AddCookie("c" + std::to_string(i) + "=v; path=/; domain=.beta.gamma; Max-Age=" +
                                   std::to_string(1000 + (i + 7) % cJXCookieManager::kDefaultCookieLimit),
                               nullptr));
    ASSERT_TRUE(Add("new=1; Max-Age=99999"));
    // Four go and the new one comes: 16384 - 4 + 1 = 16381.
    EXPECT_EQ(mCookies.GetCookieCount(), cJXCookieManager::kDefaultCookieLimit - 3);
    uint32 count = cJXCookieManager::kDefaultCookieLimit;
    std::vector<CookieData> all(count);
    mCookies.EnumCookies(all.data(), count);
    uint32 earliest = ~0u;
    for (uint32 i = 0; i < count; ++i)
        earliest = std::min(earliest, all[i].mnExpiry);
    // Those with 1000 to 1003 seconds are gone, so 1004 is the smallest left.
    EXPECT_EQ(earliest, kCookieNow + 1004);
}

TEST_F(CookieStoreTest, TheDataFileKeepsLastingCookiesForThePlayerAlone)
{
    Add("a=b; Max-Age=3600");
    Add("session=1");
    Restart();
    // The session cookie has no expiry to outlast the run and is not written.
    EXPECT_EQ(mCookies.GetCookieCount(), 1u);
    EXPECT_EQ(Permissions(Path("CookieData.ini")), 0600u);

    mCookies.SetShouldEncryptCookieDataFile(true);
    Restart();
    EXPECT_EQ(Header(), "a=b; $path=/dir/page.html");
    // The file itself says that its texts are hexadecimal, which tells a later read how to take
    // them.
    EXPECT_NE(ReadBytes("CookieData.ini").find("Binary = 1"), std::string::npos);

    mCookies.RemoveAllCookies();
    // The file from the last Restart has to go, or its cookie would return with the next read.
    mCookies.WriteCookieDataFile();
    EXPECT_FALSE(std::filesystem::exists(Path("CookieData.ini"))) << "an empty store writes no file";
}

TEST_F(CookieStoreTest, ReadingStopsAtAGapAndADamagedFileGivesNone)
{
    // Number 00002 is absent, so reading ends there and 00003 is never reached.
    WriteBytes("keys.ini", "[CookieData]\nCookieData00000 =a=1; path=/; domain=.beta.gamma; Max-Age=9\n"
                           "CookieData00001 =b=1; path=/; domain=.beta.gamma; Max-Age=9\n"
                           "CookieData00003 =c=1; path=/; domain=.beta.gamma; Max-Age=9\n");
    mCookies.SetCookieDataFilePath(JXPath("keys.ini"));
    EXPECT_EQ(mCookies.GetCookieCount(), 2u);

    WriteBytes("bad.ini",
               "[Admin]\nBinary = 1\n[CookieData]\nCookieData00000 = 613D31\nCookieData00001 = 6Z\n");
    // "6Z" is not hexadecimal, and that one entry costs the well-formed one before it as well. The
    // two cookies from keys.ini are gone too, since a new path replaces what is in memory.
    mCookies.SetCookieDataFilePath(JXPath("bad.ini"));
    EXPECT_EQ(mCookies.GetCookieCount(), 0u);
}
} // namespace
