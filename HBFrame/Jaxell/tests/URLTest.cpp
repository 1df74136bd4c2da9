#include "HBFrame/Jaxell/Files/cJXURL.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct tURLParts
{
    const char* text;
    bool relative; // the text constructor
    uint32 type;
    bool parses;
    const char* scheme;
    const char* user;
    const char* password;
    const char* server;
    uint32 port;
    const char* path;
    const char* parameters;
    const char* query;
    const char* fragment;
};

const tURLParts kURLCases[] = {
    {"http://user:password@server:8080/a/b;p?q#f", true, 2, true, "http", "user", "password", "server", 8080,
     "/a/b", ";p", "?q", "#f"},
    {"HTTP://Server/x", true, 2, true, "http", "", "", "Server", 0, "/x", "", "", ""},
    {"httpx://h/", true, 2, true, "httpx", "", "", "h", 0, "/", "", "", ""},
    {"https://h", true, 3, true, "https", "", "", "h", 0, "/", "", "", ""},
    {"ftp://h", false, 5, true, "ftp", "", "", "h", 0, "/", "", "", ""},
    {"mailto:someone@example.org", true, 6, true, "mailto", "", "", "", 0, "someone@example.org", "", "", ""},
    {"URL:http://h/x", false, 2, true, "http", "", "", "h", 0, "/x", "", "", ""},
    // Only "URL:" and "url:" are dropped.
    {"Url:http://h/x", true, 9, true, "url:http", "", "", "h", 0, "/x", "", "", ""},
    {"vqm://advice/item", true, 9, true, "vqm", "", "", "advice", 0, "/item", "", "", ""},
    {"vqm://advice/item", false, 0, false, "vqm", "", "", "", 0, "", "", "", ""},
    {"page.htm#top", true, 9, true, "", "", "", "", 0, "page.htm", "", "", "#top"},
    {"", true, 9, true, "", "", "", "", 0, "", "", "", ""},
    {"abc:rest", true, 1, true, "abc", "", "", "", 0, "rest", "", "", ""},
    {"www.host/x", false, 2, true, "", "", "", "www.host", 0, "/x", "", "", ""},
    {"host/x", false, 0, false, "", "", "", "", 0, "", "", "", ""},
    {"file:///c/dir/page.htm", true, 4, true, "file", "", "", "", 0, "/c/dir/page.htm", "", "", ""},
    {"file://host/page.htm", true, 4, true, "file", "", "", "", 0, "host/page.htm", "", "", ""},
    {"news:", true, 1, true, "news", "", "", "", 0, "", "", "", ""},
    {"mailto:", true, 6, false, "mailto", "", "", "", 0, "", "", "", ""},
    // An "@" past the authority is part of the path, not a user name.
    {"http://host/a@b", true, 2, true, "http", "", "", "host", 0, "/a@b", "", "", ""},
    {"http://h:65535/", true, 2, true, "http", "", "", "h", 65535, "/", "", "", ""},
    // Ports past 16 bits, however many digits, do not parse.
    {"http://h:65536/", true, 2, false, "http", "", "", "h", 0, "", "", "", ""},
    {"http://h:12345678901234567890/x", true, 2, false, "http", "", "", "h", 0, "", "", "", ""},
};

TEST(URL, SplitsEachFormIntoItsParts)
{
    for (const tURLParts& c : kURLCases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.relative ? " (text)" : " (default)"));
        cJXURL url;
        if (c.relative)
            url = cJXURL(cJXString(c.text));
        else
            url.SetFullURL(cJXString(c.text), true);
        EXPECT_EQ(url.GetURLType(), c.type);
        EXPECT_STREQ(url.GetScheme().ToChar(), c.scheme);
        if (!c.parses)
            continue;
        EXPECT_STREQ(url.GetUsername().ToChar(), c.user);
        EXPECT_STREQ(url.GetPassword().ToChar(), c.password);
        EXPECT_STREQ(url.GetServer().ToChar(), c.server);
        EXPECT_EQ(url.GetPort(), c.port);
        EXPECT_STREQ(url.GetAbsolutePath().ToChar(), c.path);
        EXPECT_STREQ(url.GetParameters().ToChar(), c.parameters);
        EXPECT_STREQ(url.GetQuery().ToChar(), c.query);
        EXPECT_STREQ(url.GetFragment().ToChar(), c.fragment);
    }
}

TEST(URL, ComposesBackToItsText)
{
    for (const char* text : {"http://user:password@server:8080/a/b;p?q#f", "mailto:someone@example.org",
                             "vqm://advice/item", "page.htm#top", "ftp://u@h:21/pub;type=i"})
    {
        cJXURL url{cJXString(text)};
        ASSERT_TRUE(url.MakeURLStringFromComponents());
        EXPECT_STREQ(url.GetFullURL().ToChar(), text);
    }
}

TEST(URL, ResolvesReferencesAgainstABase)
{
    struct tCase
    {
        const char* base;
        const char* reference;
        const char* full;
        uint32 type;
    };
    const tCase cases[] = {
        {"/dir/a.htm", "b.htm", "/dir/b.htm", 9},
        {"/dir/a.htm", "../b.htm", "/b.htm", 9},
        {"/dir/a.htm", "#x", "/dir/a.htm#x", 9},
        {"/dir/a.htm", "/c.htm", "/c.htm", 9},
        {"http://u:p@h:81/dir/a.htm?q", "b.htm", "http://u:p@h:81/dir/b.htm", 2},
        {"http://h/dir/a.htm?q", "#x", "http://h/dir/a.htm?q#x", 2},
        {"vqm://advice/dir/item", "other", "vqm://advice/dir/other", 9},
        {"file:///data/pages/a.htm", "../../../x.htm", "file:///x.htm", 4},
        {"http://h/a.htm", "mailto:x@y", "mailto:x@y", 6},
        {"http://h/a.htm", "", "http://h/a.htm", 2},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.base) + " + " + c.reference);
        cJXURL url;
        cJXString base(c.base);
        EXPECT_TRUE(url.ChangeURL(cJXString(c.reference), &base));
        EXPECT_STREQ(url.GetFullURL().ToChar(), c.full);
        EXPECT_EQ(url.GetURLType(), c.type);
    }
    cJXURL unresolved;
    EXPECT_FALSE(unresolved.ChangeURL(cJXString("host/x"), static_cast<cJXURL*>(nullptr)));
    EXPECT_STREQ(unresolved.GetFullURL().ToChar(), "host/x");
    // A link or a base whose port does not parse resolves to nothing.
    const std::pair<const char*, const char*> refused[] = {
        {"http://h/dir/a.htm", "//evil:99999/x"},
        {"/dir/a.htm", "//evil:99999"},
        {"http://h/dir/a.htm", "http://evil:65536/"},
        {"http://h:70000/dir/a.htm", "b.htm"},
    };
    for (const auto& [base, reference] : refused)
    {
        cJXURL url;
        const cJXString text(base);
        EXPECT_FALSE(url.ChangeURL(cJXString(reference), &text)) << base << " + " << reference;
    }
}

TEST(URL, CanonicalisesAndDecodesPaths)
{
    const std::pair<const char*, const char*> canonical[] = {
        {"/a/./b/../c", "/a/c"}, {"/../x", "/x"},   {"a/../b", "b"},      {"/a/b/..", "/a/"}, {"./a", "a"},
        {"/a/.", "/a/"},         {"/a/../..", "/"}, {"/.../x", "/.../x"},
    };
    for (const auto& [in, out] : canonical)
    {
        cJXString path(in);
        EXPECT_TRUE(cJXURL::CanonicalizePath(path));
        EXPECT_STREQ(path.ToChar(), out) << in;
    }
    const std::pair<const char*, const char*> decoded[] = {
        {"a%20b", "a b"}, {"a%zzb", "a b"}, {"a%2", "a%2"}, {"%41%4a%4A", "AJJ"}, {"100%", "100%"},
    };
    for (const auto& [in, out] : decoded)
    {
        cJXString text(in);
        EXPECT_TRUE(cJXURL::ConvertPathFromEndodedForm(text, text));
        EXPECT_STREQ(text.ToChar(), out) << in;
    }
}

TEST(URL, LocalPathsCannotClimbOrBeCut)
{
    cJXString local;
    EXPECT_TRUE(cJXURL::ConvertPathFromURLToLocalForm(cJXString("/data/%2e%2e/%2e%2e/%2E%2E/etc"), local));
    EXPECT_STREQ(local.ToChar(), "/etc");
    EXPECT_TRUE(cJXURL::ConvertPathFromURLToLocalForm(cJXString("/my%20city/a.htm"), local));
    EXPECT_STREQ(local.ToChar(), "/my city/a.htm");
    EXPECT_TRUE(cJXURL::ConvertPathFromURLToLocalForm(cJXString("a/%2E%2E/../../x"), local));
    EXPECT_STREQ(local.ToChar(), "x");
    EXPECT_FALSE(cJXURL::ConvertPathFromURLToLocalForm(cJXString("/a.htm%00.png"), local));
}

TEST(URL, CopiesAreIndependentValues)
{
    cJXURL original{cJXString("http://h/a")};
    cJXURL copy(original);
    original.SetFullURL(cJXString("ftp://g/b"), true);
    EXPECT_STREQ(copy.GetServer().ToChar(), "h");
    EXPECT_STREQ(original.GetServer().ToChar(), "g");
    // Without reparsing, the parts read before stay.
    original.SetFullURL(cJXString("http://k/"), false);
    EXPECT_STREQ(original.GetServer().ToChar(), "g");
}
} // namespace
