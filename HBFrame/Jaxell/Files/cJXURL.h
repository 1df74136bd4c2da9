#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A URL as text, split into its parts on first use. A plain value: copy it
// freely. The text constructor also reads relative references and unknown
// "name:rest" forms; the default constructor only takes addresses with a
// known scheme or a well-known host prefix ("www.", "ftp.", ...).
class cJXURL
{
public:
    enum tURLType : uint32
    {
        kURLTypeNone = 0,
        kURLTypeOther = 1,
        kURLTypeHTTP = 2,
        kURLTypeHTTPS = 3,
        kURLTypeFile = 4,
        kURLTypeFTP = 5,
        kURLTypeMailTo = 6,
        kURLTypeNews = 7,
        kURLTypeIRC = 8,
        kURLTypeRelative = 9,
    };

    cJXURL() = default;
    explicit cJXURL(const cJXString& text);
    cJXURL(const cJXURL& other) = default;
    cJXURL& operator=(const cJXURL& other);

    const cJXString& GetFullURL() const { return msFullURL; }
    uint32 GetURLType() const;
    const cJXString& GetScheme() const;
    const cJXString& GetUsername() const;
    const cJXString& GetPassword() const;
    const cJXString& GetServer() const;
    const cJXString& GetAbsolutePath() const;
    const cJXString& GetParameters() const;
    const cJXString& GetQuery() const;
    const cJXString& GetFragment() const;
    uint32 GetPort() const;

    // With reparse false the parts read before stay in force.
    void SetFullURL(const cJXString& text, bool reparse);
    // Sets this record from url, resolved against the base when one is given.
    // True when a base was used, else whether url parsed.
    bool ChangeURL(const cJXString& url, const cJXString* base);
    bool ChangeURL(const cJXString& url, cJXURL* base);
    // Splits rest (consumed) into the parts.
    bool ParseURL(cJXString& rest);
    // Rebuilds the text from the parts.
    bool MakeURLStringFromComponents();

    // Drops "./" and "../" steps in place.
    static bool CanonicalizePath(cJXString& path);
    // Decodes percent escapes; in and out may be one string.
    static bool ConvertPathFromEndodedForm(const cJXString& in, cJXString& out);
    // The local file path of a URL path: decoded, then canonicalised; false
    // when the decoded path holds a NUL byte.
    static bool ConvertPathFromURLToLocalForm(const cJXString& in, cJXString& out);

private:
    void EnsureParsed() const;
    bool Parse(cJXString& rest) const;
    void ParseScheme(cJXString& rest) const;
    void ParseUsernameAndPassword(cJXString& rest) const;
    bool ParseServerAndPort(cJXString& rest) const;
    bool ParsePortDigits(cJXString& rest, uint64 colon) const;
    void ParseURLHTTP(cJXString& rest) const;
    void ParseURLFILE(cJXString& rest) const;
    void ParseURLFTP(cJXString& rest) const;
    bool ParseURLMailTo(cJXString& rest) const;
    bool ParseURLNNTP(cJXString& rest) const;
    void ClearComponents() const;
    void ResolveAgainst(const cJXURL& base);
    void InheritQueryParts(const cJXURL& base);

    bool mbAllowRelative = false;
    mutable bool mbParsed = false;
    mutable uint32 mnURLType = kURLTypeNone;
    cJXString msFullURL;
    mutable cJXString msScheme;
    mutable cJXString msUsername;
    mutable cJXString msPassword;
    mutable cJXString msServer;
    mutable cJXString msAbsolutePath;
    mutable cJXString msParameters;
    mutable cJXString msQuery;
    mutable cJXString msFragment;
    mutable uint32 mnPort = 0;
};
