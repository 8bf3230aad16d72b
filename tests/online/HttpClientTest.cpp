/*
 * Sends real requests to a local test server and checks the outcome, the timing and the delivery
 * of each answer. Transfers go on in the background, but a callback runs only when the test drains
 * the queue, directly or through PumpUntil. Tests about hanging requests first wait until the
 * server reports them as hanging, so that the call under test meets transfers already under way.
 * Time limits serve as evidence too: an upper bound on the elapsed time shows which event ended a
 * request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/online/HttpClient.hpp"
#include "tests/online/OnlineSupport.hpp"
#include "tests/online/TestServer.hpp"

namespace salon::testing::online {
namespace {
using namespace engine;

// Members are destroyed in reverse order, so the client goes first, while the server it talks to
// and the queue it answers through still exist.
class HttpClientTest : public ::testing::Test {
protected:
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    TestServer server;
    HttpClient client{queue};

    // Connecting gets a fixed second; only the total time and the body cap vary, the cap being 1
    // MiB unless given. The redirect limit keeps its default, which the redirect cases rely on.
    static HttpLimits Limits(int totalMs, std::size_t cap = 1024 * 1024) {
        HttpLimits limits;
        limits.connectTimeout = milliseconds(1000);
        limits.totalTimeout = milliseconds(totalMs);
        limits.maxBodyBytes = cap;
        return limits;
    }

    // Sends and waits for the one answer, draining as the frame loop would.
    std::optional<HttpResponse> Fetch(const std::string& url, HttpLimits limits) {
        std::optional<HttpResponse> answer;
        client.Get(url, [&](const HttpResponse& r) { answer = r; }, limits);
        // Gives up after a while, so an answer that never comes leaves the optional empty; callers
        // assert on that before reading it.
        PumpUntil(*queue, [&] { return answer.has_value(); });
        return answer;
    }
};

struct OutcomeCase {
    const char* what;
    std::string url;  // a path on the test server, or a whole address
    HttpError error;
    // 0 when no status was received, as with time-outs and failed connections. A transfer stopped
    // later keeps what had arrived: 200 for a body that is too large, 302 for a refused redirect.
    long status;
};

TEST_F(HttpClientTest, EachServerBehaviourMapsToItsNamedOutcomeWithinItsTimeOut) {
    const int timeoutMs = 400;
    // Neighbouring values pin the limits down: 399 is still a success and 400 an error, and
    // exactly maxRedirects hops are followed while one more is refused with the status of the last
    // redirect.
    const std::vector<OutcomeCase> cases = {
        {"a document", "/catalogue.json", HttpError::None, 200},
        {"an empty body is still an answer", "/empty", HttpError::None, 200},
        {"text that is not JSON is the caller's business", "/invalid.json", HttpError::None, 200},
        {"the last status below the errors", "/status/399", HttpError::None, 399},
        {"the first error status", "/status/400", HttpError::HttpStatus, 400},
        {"not found", "/404", HttpError::HttpStatus, 404},
        {"server error", "/500", HttpError::HttpStatus, 500},
        {"an answer later than the time-out", "/slow", HttpError::Timeout, 0},
        {"a server that never answers", "/hang", HttpError::Timeout, 0},
        {"a length announced over the cap", "/big-declared", HttpError::TooLarge, 200},
        {"as many redirects as allowed", "/hops/" + std::to_string(HttpLimits{}.maxRedirects), HttpError::None, 200},
        {"one redirect more", "/hops/" + std::to_string(HttpLimits{}.maxRedirects + 1), HttpError::Refused, 302},
        {"endless redirects", "/loop", HttpError::Refused, 302},
        {"a redirect to another scheme", "/to-ftp", HttpError::Refused, 302},
        {"a reset connection", server.ResetUrl(), HttpError::ConnectionFailed, 0},
        {"nothing listening", TestServer::ClosedPortUrl(), HttpError::ConnectionFailed, 0},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string url = c.url.starts_with("/") ? server.Url(c.url) : c.url;
        auto start = Clock::now();
        std::optional<HttpResponse> r = Fetch(url, Limits(timeoutMs));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->error, c.error) << r->Describe();
        EXPECT_EQ(r->status, c.status) << r->Describe();
        // The answer carries the address that was asked for, even when redirects led elsewhere.
        EXPECT_EQ(r->url, url);
        // The slow answer would come after 3 s: the time-out, not the server, ended it.
        EXPECT_LT(SecondsSince(start), timeoutMs / 1000.0 + 1.0) << r->Describe();
        // For an HTTP error the status already says what went wrong; the other failures have to
        // explain themselves in words.
        if (c.error != HttpError::None && c.error != HttpError::HttpStatus) {
            EXPECT_FALSE(r->detail.empty());
        }
    }
    EXPECT_EQ(Fetch(server.Url("/catalogue.json"), Limits(2000))->body, TestServer::kCatalogue);
    // An error status does not discard the body: the caller can still read what the server said.
    EXPECT_EQ(Fetch(server.Url("/404"), Limits(2000))->body, "not here");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, AConnectionThatIsNeverAcceptedEndsAtTheConnectTimeOut) {
    HttpLimits limits = Limits(30000);
    // Far below the total of 30 s, so an end within 2 s can only come from this limit.
    limits.connectTimeout = milliseconds(300);
    auto start = Clock::now();
    std::optional<HttpResponse> r = Fetch(server.StalledConnectUrl(), limits);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, HttpError::Timeout) << r->Describe();
    EXPECT_LT(SecondsSince(start), 2.0) << "the connect time-out, not the total one, ended it";
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefusedBeforeAnyIo) {
    // Covers an empty text, foreign schemes, a missing host and a line break, which would end the
    // request line early and start a header of its own.
    const std::vector<std::string> bad = {
        "", "ftp://127.0.0.1/catalogue.json", "file:///etc/passwd", "gopher://127.0.0.1/",
        "javascript:alert(1)", "not an address", "http://", "http://127.0.0.1/a\r\nHost: evil",
    };
    for (const std::string& url : bad) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(HttpClient::CheckAddress(url).empty());
        bool called = false;
        HttpResponse answer;
        client.Get(url, [&](const HttpResponse& r) {
            called = true;
            answer = r;
        });
        EXPECT_FALSE(called) << "answers come through the queue, never inside the call";
        // One drain is enough, with no pumping: the refusal was queued during Get, without waiting
        // for a network.
        queue->Drain();
        ASSERT_TRUE(called);
        EXPECT_EQ(answer.error, HttpError::Refused);
        EXPECT_FALSE(answer.detail.empty());
    }
    EXPECT_TRUE(HttpClient::CheckAddress(server.Url("/x")).empty());
    EXPECT_TRUE(HttpClient::CheckAddress("HTTPS://example.org/icon.png").empty());
}

TEST_F(HttpClientTest, ABodyOverTheCapStopsTheTransferNearTheCap) {
    const std::size_t cap = 64 * 1024;
    std::optional<HttpResponse> r = Fetch(server.Url("/big"), Limits(10000, cap));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, HttpError::TooLarge) << r->Describe();
    // The part received before the stop is thrown away, so a caller never gets a cut-off body.
    EXPECT_TRUE(r->body.empty());
    // What reached us is the cap plus at most one network read.
    EXPECT_GT(r->bytesReceived, cap);
    // With the cap of 64 KiB the most that may arrive is 64 + 256 = 320 KiB.
    EXPECT_LE(r->bytesReceived, cap + 256 * 1024);
    // The server noticed the abort long before the end (socket buffers hold a few MiB at most).
    PumpUntil(*queue, [&] { return server.bigBytesSent() > 0; });
    // Gives the server time to run into the closed connection, so that its count has settled
    // before it is compared.
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_LT(server.bigBytesSent(), TestServer::kBigBytes / 8);
}

TEST_F(HttpClientTest, CallsReturnAtOnceWhileTheServerHangsAndOtherRequestsStillComplete) {
    int hungAnswers = 0;
    // With a limit of 60 s these cannot time out during the test, so they keep hanging until the
    // client is destroyed.
    for (int i = 0; i < 3; ++i) client.Get(server.Url("/hang"), [&](const HttpResponse&) { ++hungAnswers; }, Limits(60000));
    ASSERT_TRUE(PumpUntil(*queue, [&] { return server.Hanging() == 3; }));
    int good = 0, answers = 0;
    auto start = Clock::now();
    for (int i = 0; i < 20; ++i)
        client.Get(server.Url("/catalogue.json"), [&](const HttpResponse& r) {
            ++answers;
            good += r.ok() ? 1 : 0;
        });
    // A call that waited for its transfer, or for the hanging ones, would take seconds to a minute.
    EXPECT_LT(SecondsSince(start), 1.0);
    // Quick answers may have arrived by now, but none is delivered before the queue is pumped.
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(PumpUntil(*queue, [&] { return answers == 20; }));
    EXPECT_EQ(good, 20);
    EXPECT_EQ(hungAnswers, 0);
    // The three hanging requests are still counted, and the twenty finished ones no longer are.
    EXPECT_EQ(client.pending(), 3u);
}

TEST_F(HttpClientTest, ShutdownWithHangingRequestsJoinsFastAndRunsNoCallback) {
    int answers = 0;
    for (int i = 0; i < 3; ++i) client.Get(server.Url("/hang"), [&](const HttpResponse&) { ++answers; }, Limits(60000));
    ASSERT_TRUE(PumpUntil(*queue, [&] { return server.Hanging() == 3; }));
    auto start = Clock::now();
    client.Shutdown();
    // The requests had up to 60 s left, so a quick return means that Shutdown broke them off
    // instead of waiting.
    EXPECT_LT(SecondsSince(start), 1.0);
    queue->Drain();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(client.pending(), 0u);
    // A client that was shut down takes no more requests: it returns the id 0 and drops the
    // callback.
    EXPECT_EQ(client.Get(server.Url("/catalogue.json"), [&](const HttpResponse&) { ++answers; }), 0u);
    queue->Drain();
    EXPECT_EQ(answers, 0);
}

TEST_F(HttpClientTest, ACancelledRequestNeverAnswersEvenWhenItsResultIsAlreadyQueued) {
    int hangAnswers = 0, quickAnswers = 0;
    // The two requests are cancelled in different states: this one while its transfer is under
    // way, the next once its answer is already queued.
    HttpClient::RequestId hung = client.Get(server.Url("/hang"), [&](const HttpResponse&) { ++hangAnswers; }, Limits(60000));
    HttpClient::RequestId quick = client.Get(server.Url("/catalogue.json"), [&](const HttpResponse&) { ++quickAnswers; });
    // Waits without draining, so the quick answer sits in the queue.
    const auto end = Clock::now() + milliseconds(5000);
    while ((queue->pending() == 0 || server.Hanging() == 0) && Clock::now() < end) std::this_thread::sleep_for(milliseconds(2));
    // Exactly one entry, the quick answer; the hanging request has put nothing into the queue.
    ASSERT_EQ(queue->pending(), 1u);
    client.Cancel(hung);
    client.Cancel(quick);
    client.Cancel(12345);  // unknown: ignored
    queue->Drain();
    EXPECT_EQ(quickAnswers, 0);
    // Polled rather than checked at once, because the broken-off transfer may need a moment to
    // wind down before it stops counting as pending.
    EXPECT_TRUE(PumpUntil(*queue, [&] { return client.pending() == 0; }, milliseconds(2000)));
    EXPECT_EQ(hangAnswers, 0);
}

TEST_F(HttpClientTest, APostCarriesItsBody) {
    HttpRequest request;
    request.url = server.Url("/report");
    request.method = "POST";
    request.body = "line one\nline two\n";
    request.contentType = "text/plain";
    std::optional<HttpResponse> r;
    client.Send(request, [&](const HttpResponse& answer) { r = answer; });
    ASSERT_TRUE(PumpUntil(*queue, [&] { return r.has_value(); }));
    EXPECT_TRUE(r->ok()) << r->Describe();
    ASSERT_EQ(server.Posted().size(), 1u);
    // Compared as a whole, so the line breaks within the body must arrive unchanged, the last one
    // included.
    EXPECT_EQ(server.Posted()[0], request.body);

    request.method = "DELETE";
    // Clears the answer to the POST, which would otherwise satisfy the has_value check below.
    r.reset();
    client.Send(request, [&](const HttpResponse& answer) { r = answer; });
    // As with a bad address, an unsupported method is refused without any transfer, so a single
    // drain delivers the answer.
    queue->Drain();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->error, HttpError::Refused);
}

}  // namespace
}  // namespace salon::testing::online
