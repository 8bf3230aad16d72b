// Builds without threads (the browser's): photos are written, jobs run and HTTP is answered on the
// calling thread, and every result still waits for the frame's drain of the main-thread queue.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Mixer.hpp"
#include "platform/audio/OggCodec.hpp"
#include "platform/core/JobPool.hpp"
#include "platform/core/MainThreadQueue.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/online/HttpClient.hpp"
#include "platform/online/Worker.hpp"
#include "platform/resources/Resources.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/support/Recorder.hpp"

namespace salon::testing::nothreads {
namespace {
namespace fs = std::filesystem;
using engine::HttpClient;
using engine::HttpError;
using engine::HttpResponse;
using engine::MainThreadQueue;
using engine::PhotoStore;

// The sides differ (8 by 6), so a swap of width and height would show when the photo is read back.
std::shared_ptr<engine::Texture2D> Picture() {
    return std::make_shared<engine::Texture2D>(8, 6, engine::Color{0.2f, 0.4f, 0.6f, 1});
}

// With the error code form, a folder that cannot be opened gives an empty list instead of an
// exception.
std::vector<fs::path> Files(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    return out;
}

TEST(NoThreadsPhotoStore, WritesAtOnceOnTheCallersThreadAndAnswersAtTheDrain) {
    prefs::TempDir dir;
    auto queue = std::make_shared<MainThreadQueue>();
    PhotoStore store(dir.Path(), queue);
    std::vector<PhotoStore::Result> results;
    const auto caller = std::this_thread::get_id();
    store.Save(Picture(), {0, 0, 8, 6}, [&](const PhotoStore::Result& r) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        results.push_back(r);
    });
    // Counts photos still to be written, not answers still to be given: it is already 0 here
    // although the callback has not run.
    EXPECT_EQ(store.pending(), 0u);
    ASSERT_EQ(Files(dir.Path()).size(), 1u);  // on disk before Save returned
    EXPECT_TRUE(results.empty());             // the answer waits for the frame
    queue->Drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok) << results[0].error;
    std::string why;
    // Reading the file back proves that it holds a whole picture and not just that a file of that
    // name exists.
    const auto back = PhotoStore::Read(results[0].path, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->width(), 8);
    EXPECT_EQ(back->height(), 6);
}

TEST(NoThreadsPhotoStore, AHeldPhotoWaitsAndIsWrittenOnReleaseOrAtTheEnd) {
    prefs::TempDir dir;
    auto queue = std::make_shared<MainThreadQueue>();
    {
        PhotoStore store(dir.Path(), queue);
        // While held, Save only queues the photo, which is why pending is 1 and the folder stays
        // empty.
        store.HoldWorker();
        store.Save(Picture(), {0, 0, 8, 6});
        EXPECT_EQ(store.pending(), 1u);
        EXPECT_TRUE(Files(dir.Path()).empty());
        // The release itself writes what was queued, before it returns, so the file can be counted
        // on the next lines without a drain.
        store.ReleaseWorker();
        EXPECT_EQ(store.pending(), 0u);
        EXPECT_EQ(Files(dir.Path()).size(), 1u);

        // Held a second time and never released: leaving the scope destroys the store, and its
        // destructor has to write this photo, which brings the count from 1 to 2.
        store.HoldWorker();
        store.Save(Picture(), {0, 0, 4, 4});
        EXPECT_EQ(Files(dir.Path()).size(), 1u);
    }
    // Never dropped at exit, held or not.
    EXPECT_EQ(Files(dir.Path()).size(), 2u);
}

TEST(NoThreadsPhotoStore, FinishHandsOverWhatAHeldStoreStillOwes) {
    prefs::TempDir dir;
    auto queue = std::make_shared<MainThreadQueue>();
    PhotoStore store(dir.Path(), queue);
    int answered = 0;
    store.HoldWorker();
    // A success adds 1 and a failure 100, so a total of 1 means exactly one answer and a good one;
    // two successes would give 2.
    store.Save(Picture(), {0, 0, 8, 6}, [&](const PhotoStore::Result& r) { answered += r.ok ? 1 : 100; });
    // Finish writes the photo and also delivers its answer, so no separate drain of the queue is
    // needed before the check.
    store.Finish();  // must not wait forever on the hold
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Files(dir.Path()).size(), 1u);
}

TEST(NoThreadsWorker, RunsEachJobInsidePostAndStopsTakingJobs) {
    // Must exist before the failing job is posted, since its message is looked up here.
    Recorder log{Recorder::CapturingLog{}};
    engine::Worker worker;
    std::vector<int> ran;
    EXPECT_TRUE(worker.Post([&] { ran.push_back(1); }));
    EXPECT_EQ(ran, std::vector<int>{1});
    // A failing job is logged and the next one still runs.
    EXPECT_TRUE(worker.Post([] { throw std::runtime_error("boom"); }));
    // The exception stays inside Post, which still returns true: the result says that the job was
    // taken, not that it succeeded.
    EXPECT_TRUE(log.Contains(Recorder::Kind::Log, "background job failed: boom"));
    EXPECT_TRUE(worker.Post([&] { ran.push_back(2); }));
    worker.Stop();
    // After Stop the job is turned down and not run, so 3 never reaches the list checked at the
    // end.
    EXPECT_FALSE(worker.Post([&] { ran.push_back(3); }));
    EXPECT_FALSE(worker.Post({}));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// No threads however many are asked for: each job runs inside its Finish, on the caller, and
// only then; one never finished never runs.
TEST(NoThreadsJobPool, RunsEachJobInsideItsFinishOnTheCaller) {
    // Four threads are asked for and none is made; the pool then only stores jobs until someone
    // finishes them.
    engine::JobPool pool(4);
    EXPECT_EQ(pool.threads(), 0);
    EXPECT_EQ(engine::JobPool::Cores(), 1);
    std::vector<int> ran;
    auto first = pool.Post([&] { ran.push_back(1); });
    auto second = pool.Post([&] { ran.push_back(2); });
    // The handle is dropped, so nothing can finish this job and 3 never appears in the list.
    pool.Post([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    pool.Finish(second);
    EXPECT_EQ(ran, std::vector<int>{2}) << "out of turn, and only that one";
    pool.Finish(first);
    // Finishing a job twice is allowed and does not run it again: the list stays {2, 1} rather
    // than {2, 1, 1}.
    pool.Finish(first);
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    EXPECT_TRUE(pool.Done(first));
}

// Without threads music is decoded at its load, so no frame of play pays for it (the salon's
// track starts with a level), to the samples a whole decoding gives.
TEST(NoThreadsResources, MusicIsDecodedAtItsLoad) {
    prefs::TempDir dir;
    const fs::path music = fs::path(SALON_ASSET_DIR) / "sounds/music_home.ogg";
    fs::create_directories(dir.Path() / "sounds");
    // Copied under another name into an empty root, so the resources can find only this one sound.
    fs::copy_file(music, dir.Path() / "sounds/tune.ogg");
    engine::Resources res(dir.Path());
    // Names are given without the extension: "sounds/tune" stands for tune.ogg under the root.
    const std::vector<engine::Resources::Wanted> wanted{{engine::Resources::Wanted::Kind::Clip, "sounds/tune"}};
    res.Prefetch(wanted);
    auto clip = res.Load<engine::AudioClip>("sounds/tune");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->pending_);
    // Checked straight after Load, with no drain or frame between, so the decoding must have ended
    // inside the calls above.
    EXPECT_TRUE(clip->pending_->done());
    std::string error;
    // Decodes the source file separately, as the reference for the clip's length and samples.
    const auto whole = engine::ReadOggFile(music, "sounds/tune", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(clip->frames(), whole->samples.size());
    EXPECT_EQ(clip->Samples(), whole->samples);
    engine::Mixer mixer;
    mixer.Start(1, clip, 1, true);
    // Starting playback must leave the decoded samples as they were.
    EXPECT_EQ(clip->Samples(), whole->samples);
}

TEST(OfflineHttpClient, ChecksAddressesWithoutTheNetwork) {
    struct Case {
        const char* url;
        std::string why;  // empty: may be fetched
    };
    // Scheme letters may be in either case, and a user, a port or a bracketed IPv6 host is
    // accepted. A host must remain once user and port are taken off: "user@:443" leaves nothing,
    // hence "no host". Without the two slashes, as in "http:example.com", the text is not an
    // address at all.
    const Case cases[] = {
        {"http://example.com/a?b#c", ""},
        {"HTTPS://user@example.com:8080", ""},
        {"http://[::1]:80/", ""},
        {"", "the address is empty"},
        {"http://example.com/\nx", "the address holds a line break"},
        {"example.com", "not an address"},
        {"ftp://example.com", "scheme 'ftp' is not http or https"},
        {"file:///etc/passwd", "scheme 'file' is not http or https"},
        {"http:example.com", "not an address"},
        {"http://", "no host"},
        {"https://user@:443/x", "no host"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::CheckAddress(c.url), c.why) << c.url;
}

// An address and method that pass the checks end as ConnectionFailed; a bad scheme or method ends
// as Refused. Both kinds count as pending until the drain and are answered in the order sent.
TEST(OfflineHttpClient, AnswersEveryRequestAtTheDrainAsOfflineOrRefused) {
    auto queue = std::make_shared<MainThreadQueue>();
    HttpClient client(queue);
    std::vector<HttpResponse> answers;
    auto keep = [&](const HttpResponse& r) { answers.push_back(r); };
    client.Get("https://example.com/config", keep);
    engine::HttpRequest put;
    put.url = "https://example.com/";
    put.method = "PUT";
    client.Send(put, keep);
    client.Get("ftp://example.com/", keep);
    EXPECT_EQ(client.pending(), 3u);
    EXPECT_TRUE(answers.empty());
    queue->Drain();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].error, HttpError::ConnectionFailed);
    EXPECT_EQ(answers[0].url, "https://example.com/config");
    EXPECT_EQ(answers[1].error, HttpError::Refused);
    // The detail names the rejected method, which tells this refusal apart from one caused by the
    // address.
    EXPECT_NE(answers[1].detail.find("PUT"), std::string::npos);
    EXPECT_EQ(answers[2].error, HttpError::Refused);
    EXPECT_EQ(client.pending(), 0u);
}

TEST(OfflineHttpClient, CancelAndShutdownDropAnswersAlreadyQueued) {
    auto queue = std::make_shared<MainThreadQueue>();
    HttpClient client(queue);
    int answered = 0;
    // Each callback adds its own power of ten, so the sum shows which ones ran: 10 means the
    // second alone.
    const auto cancelled = client.Get("http://example.com/1", [&](const HttpResponse&) { answered += 1; });
    client.Get("http://example.com/2", [&](const HttpResponse&) { answered += 10; });
    // The request leaves the pending count at once, 2 to 1, although its answer was already
    // waiting in the queue.
    client.Cancel(cancelled);
    client.Cancel(12345);  // unknown: ignored
    EXPECT_EQ(client.pending(), 1u);
    queue->Drain();
    EXPECT_EQ(answered, 10);

    client.Get("http://example.com/3", [&](const HttpResponse&) { answered += 100; });
    client.Shutdown();
    // Id 0 means that no request was made, so its callback will not be called either.
    EXPECT_EQ(client.Get("http://example.com/4", [&](const HttpResponse&) { answered += 1000; }), 0u);
    queue->Drain();
    EXPECT_EQ(answered, 10);
    EXPECT_EQ(client.pending(), 0u);
}

}  // namespace
}  // namespace salon::testing::nothreads
