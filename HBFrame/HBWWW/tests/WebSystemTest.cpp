/*
 * Runs a real cHBWWWSystem inside a temporary folder and checks which jobs it accepts and what it
 * reports about them. Load sends an address with the fixture's cResultTarget, which copies each
 * job result while the call is still running, so a test can look at the results as soon as Load
 * returns. Small handlers play the part of a page source for one scheme. The test objects only
 * count references, which lets a test see whether the system handed back what it took.
 */
#include "HBFrame/HBWWW/NetworkFileCache.h"
#include "HBFrame/HBWWW/cHBWWWSystem.h"
#include "HBFrame/HBWWW/cIHBWWWSystemURLHandler.h"
#include "HBFrame/HBWWW/cJXCookieManager.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Net/JXNetwork/HTTPMessage.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A test's object on the stack: counted, never deleted.
template <class Interface> class cHeldTestObject : public Interface
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }

    // Starts at 0, since the test itself holds no counted reference. Zero after a call therefore
    // means that every AddRef was matched by a Release.
    uint32 mRefCount = 0;
};

// Notes every job result it is sent, with a copy of the job.
class cResultTarget : public cHeldTestObject<cIHBMessageTarget2>
{
public:
    struct tResult
    {
        uint32 success;
        // A copy, because the message only lends a pointer to the job.
        cIHBWWWSystem::Job job;
    };

    bool DoMessage(cIHBMessage2* message) override
    {
        // The type is compared first because the pointer in the third slot is a Job only for this
        // kind of message. The second datum carries the success flag.
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        if (message->GetType() != cIHBWWWSystem::kMsgJobResult ||
            !message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam()))
            return false;
        mResults.push_back(
            {uint32(standard->GetData2()), *static_cast<const cIHBWWWSystem::Job*>(standard->GetVoid3())});
        return true;
    }

    std::vector<tResult> mResults;
};

// Takes the addresses of one scheme and answers with a fixed page.
class cSchemeHandler : public cHeldTestObject<cIHBWWWSystemURLHandler>
{
public:
    explicit cSchemeHandler(bool succeeds, const char* page = "<p>page") : mbSucceeds(succeeds), msPage(page)
    {
    }

    bool Init() override { return true; }
    void Shutdown() override {}
    bool TestURL(cJXURL& url) override { return url.GetScheme().IsEqual("vqm", 3, false); }
    bool LoadDocument(cJXURL&, std::string& data) override
    {
        ++mnLoads;
        // The page is filled in even when the load is to fail, so success is told by the return
        // value alone.
        data = msPage;
        return mbSucceeds;
    }

    bool mbSucceeds;
    std::string msPage;
    int mnLoads = 0;
};

class WebSystemTest : public TempFolder
{
protected:
    void SetUp() override
    {
        // Comes first, since the paths below lie in the folder it makes.
        TempFolder::SetUp();
        mWeb = new cHBWWWSystem;
        // The test's own reference, given back in TearDown.
        mWeb->AddRef();
        mWeb->SetCacheDirectory(JXPath("HTTPCache"));
        // An empty name makes the temporary folder itself the user data folder, so files written
        // by a test may be loaded.
        mWeb->SetUserDataDirectory(JXPath(""));
    }
    void TearDown() override
    {
        // The system is shut down and released before the base class clears up the folder it works
        // in.
        mWeb->Shutdown();
        mWeb->Release();
        TempFolder::TearDown();
    }

    // Takes the preference as a plain number so that the case tables can list it. The return value
    // is the job ID, or 0 when no job was accepted.
    uint32 Load(const std::string& url, uint32 preference = cIHBWWWSystem::kRAMDataDefault)
    {
        return mWeb->LoadDocument(cJXString(url.c_str()), &mTarget,
                                  cIHBWWWSystem::RAMDataPreference(preference), nullptr, true);
    }
    std::string FileURL(const std::string& name) const { return "file://" + Path(name); }

    cHBWWWSystem* mWeb = nullptr;
    cResultTarget mTarget;
};

TEST_F(WebSystemTest, HandlerJobsAreNumberedFromTwoAndAnsweredBeforeTheCallReturns)
{
    cSchemeHandler good(true), bad(false);
    ASSERT_TRUE(mWeb->AddURLHandler(&good));
    EXPECT_EQ(Load("vqm://page/one"), 2u);
    ASSERT_EQ(mTarget.mResults.size(), 1u);
    EXPECT_EQ(mTarget.mResults[0].success, 1u);
    EXPECT_EQ(mTarget.mResults[0].job.mnJobID, 2u);
    EXPECT_EQ(mTarget.mResults[0].job.msDocument, "<p>page");
    EXPECT_EQ(mTarget.mResults[0].job.mnPercentDone, 100u);

    // Both handlers accept the same scheme, so the good one has to go before the bad one can be
    // reached.
    mWeb->RemoveAllURLHandlers();
    ASSERT_TRUE(mWeb->AddURLHandler(&bad));
    // A load that fails in the handler still uses up a job ID and still sends a result, with
    // success 0.
    EXPECT_EQ(Load("vqm://page/two"), 3u);
    ASSERT_EQ(mTarget.mResults.size(), 2u);
    EXPECT_EQ(mTarget.mResults[1].success, 0u);
    EXPECT_EQ(mTarget.mRefCount, 0u) << "the target's reference is handed back";
}

TEST_F(WebSystemTest, OnlyTheFirstAcceptingHandlerLoads)
{
    // Both would accept the address, so the order of registration decides.
    cSchemeHandler first(true, "first"), second(true, "second");
    mWeb->AddURLHandler(&first);
    mWeb->AddURLHandler(&second);
    Load("vqm://x");
    EXPECT_EQ(first.mnLoads, 1);
    EXPECT_EQ(second.mnLoads, 0);
    ASSERT_EQ(mTarget.mResults.size(), 1u);
    EXPECT_EQ(mTarget.mResults[0].job.msDocument, "first");
}

// A handler that, asked about an address, takes another out of the list; the
// one taken out lives only as long as the list held it.
class cRemovingHandler : public cHeldTestObject<cIHBWWWSystemURLHandler>
{
public:
    bool Init() override { return true; }
    void Shutdown() override {}
    bool TestURL(cJXURL&) override
    {
        // Runs while the system is going through its handler list, which is the situation under
        // test.
        if (mpWeb && mpVictim)
            mpWeb->RemoveURLHandler(mpVictim);
        // Declining makes the search go on past the point where the list was just changed.
        return false;
    }
    bool LoadDocument(cJXURL&, std::string&) override { return false; }

    cHBWWWSystem* mpWeb = nullptr;
    cIHBWWWSystemURLHandler* mpVictim = nullptr;
};

// Deletes itself with the last reference. The count starts at 0, so the reference taken by the
// list is the only one, and removal from the list can end the object's life.
class cOwnedHandler : public cSchemeHandler
{
public:
    explicit cOwnedHandler(bool* asked) : cSchemeHandler(true), mpAsked(asked) {}
    uint32 Release() override
    {
        // The count is kept in a local because the member is gone after the delete.
        const uint32 left = cSchemeHandler::Release();
        if (left == 0)
            delete this;
        return left;
    }
    bool TestURL(cJXURL& url) override
    {
        *mpAsked = true;
        return cSchemeHandler::TestURL(url);
    }

private:
    bool* mpAsked;
};

TEST_F(WebSystemTest, AHandlerThatRemovesAnotherLeavesTheLoadSound)
{
    // Lives outside the handler, which no longer exists when the flag is checked.
    bool asked = false;
    cRemovingHandler remover;
    remover.mpWeb = mWeb;
    auto* removed = new cOwnedHandler(&asked);
    remover.mpVictim = removed;
    // The remover is registered first so that it is asked before its victim.
    ASSERT_TRUE(mWeb->AddURLHandler(&remover));
    ASSERT_TRUE(mWeb->AddURLHandler(removed));
    // The first handler declines and the second is gone, so nobody takes the address and no result
    // is sent.
    EXPECT_EQ(Load("vqm://page/one"), 0u);
    EXPECT_FALSE(asked) << "a handler taken out is not asked";
    EXPECT_TRUE(mTarget.mResults.empty());
}

TEST_F(WebSystemTest, PreferenceByTypeFollowsThePathsExtension)
{
    cSchemeHandler handler(true);
    mWeb->AddURLHandler(&handler);
    // The job reports the preference that was chosen, not the request to choose by type: an
    // upper-case .HTM gives 1, while .png and a name without an extension give 3.
    const std::pair<const char*, uint32> cases[] = {
        {"vqm://site/dir/page.HTM", 1}, {"vqm://site/picture.png", 3}, {"vqm://site/dir/readme", 3}};
    for (const auto& [url, expected] : cases)
    {
        Load(url, cIHBWWWSystem::kRAMDataByType);
        // Stops here when nothing arrived, as back() on an empty vector is undefined.
        ASSERT_FALSE(mTarget.mResults.empty());
        EXPECT_EQ(uint32(mTarget.mResults.back().job.mRAMDataPreference), expected) << url;
    }
}

TEST_F(WebSystemTest, LocalFilesGiveTheirBytesOrTheirPathByPreference)
{
    WriteBytes("big.bin", std::string(600000, 'b'));
    WriteBytes("small.htm", std::string(1000, 's'));
    struct tCase
    {
        const char* name;
        uint32 preference;
        bool path;
    };
    // Preference 0 gives the bytes even of the large file, 2 and 3 give the path. Preference 1
    // gives a path for the 600000 bytes of big.bin and the content for the 1000 bytes of
    // small.htm.
    const tCase cases[] = {{"big.bin", 0, false}, {"big.bin", 1, true},    {"big.bin", 2, true},
                           {"big.bin", 3, true},  {"small.htm", 1, false}, {"small.htm", 2, true}};
    for (const tCase& c : cases)
    {
        // Emptied for each case so that the count of one below refers to this load alone.
        mTarget.mResults.clear();
        EXPECT_NE(Load(FileURL(c.name), c.preference), 0u);
        ASSERT_EQ(mTarget.mResults.size(), 1u);
        const auto& result = mTarget.mResults[0];
        EXPECT_EQ(result.success, 1u) << c.name << " " << c.preference;
        EXPECT_EQ(result.job.mbDataIsPath, c.path) << c.name << " " << c.preference;
        // The job holds the resolved path. The temporary folder may be reached through symbolic
        // links, so the expected path is resolved as well.
        if (c.path)
            EXPECT_EQ(result.job.msDocument, std::filesystem::canonical(Path(c.name)).string());
        else
            EXPECT_EQ(result.job.msDocument, ReadBytes(c.name));
    }
}

TEST_F(WebSystemTest, FilesThatCannotBeReadOrLieOutsideTheGamesFoldersFail)
{
    std::filesystem::create_directory(Path("folder"));
    WriteBytes("HTTPCache/inside.txt", "in");
    // A real file outside the allowed folders: a refusal then comes from where it lies, not from
    // its absence.
    std::string outside = std::filesystem::temp_directory_path().string() + "/qm-web-outside-XXXXXX";
    // mkstemp writes the final name over the Xs, so it needs the string's own buffer.
    const int descriptor = ::mkstemp(outside.data());
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);

    // A missing file gets no job ID, but the target is still told of the failure.
    EXPECT_EQ(Load(FileURL("missing.txt")), 0u);
    ASSERT_EQ(mTarget.mResults.size(), 1u);
    EXPECT_EQ(mTarget.mResults[0].success, 0u);

    mTarget.mResults.clear();
    // A folder is accepted as a job and fails only when it is read, hence an ID other than 0
    // together with success 0.
    EXPECT_NE(Load(FileURL("folder")), 0u);
    ASSERT_EQ(mTarget.mResults.size(), 1u);
    EXPECT_EQ(mTarget.mResults[0].success, 0u) << "a folder has no bytes";

    // The same outside file is tried directly and by climbing out of the cache folder with "..".
    // The last address holds an encoded NUL byte, at which a C string would end and lose the
    // ".png".
    const std::string refused[] = {
        "file://" + outside, FileURL("HTTPCache/../../" + std::filesystem::path(outside).filename().string()),
        FileURL("inside.txt%00.png")};
    for (const std::string& url : refused)
    {
        mTarget.mResults.clear();
        EXPECT_EQ(Load(url), 0u) << url;
        ASSERT_EQ(mTarget.mResults.size(), 1u);
        EXPECT_EQ(mTarget.mResults[0].success, 0u) << url;
    }
    mTarget.mResults.clear();
    // The counterpart to the refusals: a file inside the cache folder loads.
    EXPECT_NE(Load(FileURL("HTTPCache/inside.txt")), 0u);
    ASSERT_EQ(mTarget.mResults.size(), 1u);
    EXPECT_EQ(mTarget.mResults[0].job.msDocument, "in");
    // Lies outside the test's own folder, so it is removed by hand.
    std::filesystem::remove(outside);
}

// The game names its user data folder: the cache folder's parent is not
// taken for it.
TEST_F(WebSystemTest, LocalFilesComeFromTheUserDataFolderTheGameNames)
{
    WriteBytes("beside-cache.txt", "beside");
    std::filesystem::create_directory(Path("user"));
    WriteBytes("user/mine.txt", "mine");
    // Replaces the folder set in SetUp. Until this call beside-cache.txt lay in the user data
    // folder; now it lies in neither allowed folder.
    mWeb->SetUserDataDirectory(JXPath("user/"));
    EXPECT_EQ(Load(FileURL("beside-cache.txt")), 0u);
    EXPECT_NE(Load(FileURL("user/mine.txt")), 0u);
    ASSERT_EQ(mTarget.mResults.size(), 2u);
    EXPECT_EQ(mTarget.mResults[0].success, 0u);
    EXPECT_EQ(mTarget.mResults[1].job.msDocument, "mine");
}

TEST_F(WebSystemTest, NetworkAddressesThatNoHandlerTakesContactNoPeer)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The zeroed port lets the system pick a free one, which getsockname reads back below.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string port = std::to_string(ntohs(address.sin_port));

    // The socket is really listening, so an attempt to connect would succeed and be seen.
    for (const std::string scheme : {"http", "https", "ftp", "news"})
        EXPECT_EQ(Load(scheme + "://127.0.0.1:" + port + "/x"), 0u) << scheme;
    // Unlike a refused file, an address nobody takes sends no result at all.
    EXPECT_TRUE(mTarget.mResults.empty());
    EXPECT_EQ(mTarget.mRefCount, 0u);
    // A listening socket turns readable when a connection waits to be accepted. poll returns 0
    // when the 100 milliseconds pass without one.
    pollfd waiting = {listener, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 100), 0) << "no connection reached the socket";
    ::close(listener);
}

TEST_F(WebSystemTest, CacheFolderGetsItsSlashAndTheCookieFile)
{
    // Given without a closing slash. The cookie file has to move along with the folder.
    mWeb->SetCacheDirectory(JXPath("a/b"));
    cJXString folder, cookies;
    mWeb->GetCacheDirectory(folder);
    mWeb->GetCookieManager()->GetCookieDataFilePath(cookies);
    EXPECT_EQ(std::string(folder.ToChar()), Path("a/b/"));
    EXPECT_EQ(std::string(cookies.ToChar()), Path("a/b/CookieData.ini"));
}

TEST_F(WebSystemTest, NothingIsPendingAndRegisteredAnswersItsInterfaces)
{
    // 2 is the ID the first job would get, but nothing has been loaded here.
    EXPECT_EQ(mWeb->GetDocumentLoadStatus(2), 0u);
    EXPECT_FALSE(mWeb->CancelDocumentLoadRequest(2));
    EXPECT_EQ(mWeb->CancelAllDocumentLoadRequests(), 0u);
    for (uint32 iid :
         {cIHBUnknown::kIID, cIHBWWWSystem::kIID, cIHBSystemService::kIID, cIHBMessageTarget2::kIID})
    {
        void* out = nullptr;
        ASSERT_TRUE(mWeb->QueryInterface(iid, &out)) << std::hex << iid;
        // A successful query adds a reference; without this Release the one in TearDown would not
        // be the last.
        mWeb->Release();
    }
}

TEST_F(WebSystemTest, ResponseCookiesReachTheStoreUnlessCookiesAreOff)
{
    HTTPMessage message;
    // Gives the cookies the host and path they belong to. The message is filled by hand, so no
    // network is needed.
    message.SetURL(cJXString("http://pages.beta.gamma/dir/page.html"));
    message.AddMessageHeaderEntry("Set-Cookie", "a=1");
    message.AddMessageHeaderEntry("Set-Cookie2", "b=2; Version=1");
    // The same message is offered twice, first with cookies off, so the empty store is due to the
    // switch and not to the headers.
    mWeb->SetCookieUsage(false);
    mWeb->RetrieveAnyPresentCookies(message);
    EXPECT_EQ(mWeb->GetCookieManager()->GetCookieCount(), 0u);
    mWeb->SetCookieUsage(true);
    mWeb->RetrieveAnyPresentCookies(message);
    std::string header;
    EXPECT_TRUE(mWeb->GetCookieManager()->GetCookieTextForURL(
        cJXString("http://pages.beta.gamma/dir/page.html"), header));
    // The versioned cookie comes first although it was added second, and its version leads the
    // line.
    EXPECT_EQ(header, "$Version=1; b=2; a=1");
}
} // namespace
