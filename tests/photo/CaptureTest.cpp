/*
 * Runs the photo cameras Capture and Capture_FreeMode, with their save and close buttons, against
 * a small salon drawn by the software renderer. PhotoFixture builds the scene, MakeCamera wires a
 * camera to it, and CaptureScreen then hides the buttons, renders, and shows the framed result.
 * Saving passes the picture to a PhotoStore whose worker writes a PNG, and the outcome returns
 * through the main-thread queue in a later frame. Tests therefore wait for the worker and then
 * step before they look at files, notices or sounds. The store must be chosen before a photo is
 * saved, and the world's log and played clips keep growing within a test.
 */
#include "game/photo/Capture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/level/CheckCompare.hpp"
#include "game/photo/Capture_FreeMode.hpp"
#include "game/photo/CloseCapture.hpp"
#include "game/photo/PhotoShot.hpp"
#include "game/photo/SaveImg.hpp"
#include "game/sound/SoundEffect.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/io/PhotoStore.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SoftwareRenderer.hpp"
#include "tests/prefs/TempDir.hpp"
#include "tests/render/PixelTestUtil.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::photo {
namespace {
using engine::Color;
using engine::GameObject;
using render::At;
using render::Near;
using render::Rgba;

// The camera's mask starts without this layer, so an object on it appears in a photo only if
// taking the photo widens the mask.
constexpr uint32_t kHiddenLayer = 5;
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Notes the moment its object is shown.
class ShowProbe final : public engine::Cloneable<ShowProbe> {
public:
    // Called from OnEnable, so it sees the scene at the very moment of showing. It may still be
    // empty when the component is first enabled.
    std::function<void()> onShow;
    void OnEnable() override {
        if (onShow) onShow();
    }
};

// A salon to photograph: a red square in the middle, a green one on a layer the camera starts
// without, a blue button, the photo screen with its frame and stars, the effect player, and a
// store writing into a temporary folder. The photo camera sees what the main camera sees.
class PhotoFixture : public ::testing::Test {
protected:
    // Declared before the world, which holds a pointer to it: members are destroyed in reverse
    // order, so the renderer outlives the world.
    engine::SoftwareRenderer renderer;
    TestWorld tw{1.0 / 60.0, &renderer};
    prefs::TempDir dir;
    // Shared with the world. The fixture keeps its own pointer so that tests can hold, release and
    // wait for the worker.
    std::shared_ptr<engine::PhotoStore> store;

    // These pointers refer to objects the world owns, and each BuildSalon sets them anew. After
    // ClearSalon they must not be used until the next build.
    engine::Camera* cam = nullptr;
    GameObject* salon = nullptr;  // everything the fixture builds, to go at once
    GameObject *grCapture = nullptr, *bt1 = nullptr, *bt2 = nullptr, *eye = nullptr, *target = nullptr;
    GameObject *notice = nullptr, *failed = nullptr;
    engine::SpriteRenderer* frame = nullptr;
    engine::SpriteRenderer* stars = nullptr;
    CheckCompare* result = nullptr;
    std::vector<std::string> shownWith;  // what the photo screen found when it was shown

    void SetUp() override { UseStore(dir.Path()); }

    void UseStore(const std::filesystem::path& folder) {
        // The store gets the world's main-thread queue, which is how a result from the worker gets
        // back into a frame.
        store = std::make_shared<engine::PhotoStore>(folder, tw.world().mainThreadQueue());
        tw.world().Provide<engine::PhotoStore>(store);
    }

    // Without a parent the object goes under the salon, so destroying the salon takes it along.
    GameObject* Make(engine::World& w, const char* name, GameObject* parent = nullptr) {
        return w.CreateGameObject(name, (parent ? parent : salon)->transform());
    }

    GameObject* Square(engine::World& w, const char* name, Color color, engine::Vector2 at, float units,
                       int layer = 0) {
        GameObject* o = Make(w, name);
        o->transform()->SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        // A texture of units times kPixelsPerUnit pixels makes the square exactly that many world
        // units wide.
        const int px = static_cast<int>(units * engine::Sprite::kPixelsPerUnit);
        r->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(px, px, color));
        r->layer = layer;
        return o;
    }

    void BuildSalon() {
        tw.Build([&](engine::World& w) {
            salon = w.CreateGameObject("Salon");
            Square(w, "Red", {1, 0, 0, 1}, {0, 1.5f}, 2);
            Square(w, "Green", {0, 1, 0, 1}, {-2, 3}, 1, kHiddenLayer);
            // The only button with a picture: its blue square would show up in a photo if the
            // buttons were not hidden in time.
            bt1 = Square(w, "GrBT1", {0, 0, 1, 1}, {2, 3}, 1);
            bt2 = Make(w, "GrBT2");
            eye = Make(w, "EyeClose");
            // No camera field is given this object, so the name is the only way for the capture to
            // reach it.
            target = Make(w, "Target");
            notice = Make(w, "CaptureDone");
            // Both notices start hidden, so a test that finds one active knows that a save turned
            // it on.
            notice->SetActive(false);
            failed = Make(w, "CaptureFailed");
            failed->SetActive(false);

            GameObject* camObject = Make(w, "PhotoCamera");
            camObject->transform()->SetPosition({0, 0, -10});
            cam = camObject->AddComponent<engine::Camera>();
            cam->cullingMask = engine::Camera::kAllLayers & ~(1u << kHiddenLayer);

            // Off the picture, so that it never shows in a photo.
            grCapture = Make(w, "GrCapture");
            grCapture->transform()->SetPosition({100, 100, 0});
            GameObject* framed = Make(w, "imgKhunghinh", grCapture);
            frame = framed->AddComponent<engine::SpriteRenderer>();
            GameObject* starObject = Make(w, "Stars", grCapture);
            stars = starObject->AddComponent<engine::SpriteRenderer>();
            // The scoring component sits on the photo screen itself, which is still inactive when
            // the score is worked out.
            result = grCapture->AddComponent<CheckCompare>();
            result->renderStar = stars;
            // Each rating gets a sprite, so any score leaves the stars with a picture. Having one
            // shows that scoring ran, whatever the result was.
            for (auto& s : result->imgStar) s = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
            result->NextLevelUnlock = "NextLevel";
            auto* probe = grCapture->AddComponent<ShowProbe>();
            // Records the state at the instant of showing. Checking after CaptureScreen returns
            // could not tell whether the score and the picture came before the screen or after it.
            probe->onShow = [this] {
                shownWith.push_back(std::string(stars->sprite ? "stars" : "no stars") + ", " +
                                    (frame->sprite ? "photo" : "no photo"));
            };
            // The screen must be off before a photo is taken; otherwise showing it would not be a
            // change and the probe would note nothing.
            grCapture->SetActive(false);

            GameObject* screen = Make(w, SoundEffect::kObjectName);
            screen->AddComponent<engine::AudioSource>();
            auto* fx = screen->AddComponent<SoundEffect>();
            // The clips are silent but named differently, and Played tells them apart by those
            // names.
            fx->audio_Cap = engine::AudioClip::Silent("shutter", 0.5f);
            fx->audio_CapSucess = engine::AudioClip::Silent("saved", 0.5f);
            fx->audio_CapFail = engine::AudioClip::Silent("not saved", 0.5f);
        });
        tw.Step();
    }

    // The defaults, 458 by 752, are the least target size that yields a photo. The object's name,
    // "Photo", is what the log messages quote.
    template <class C>
    C* MakeCamera(int width = 458, int height = 752) {
        C* c = nullptr;
        tw.Build([&](engine::World& w) {
            c = Make(w, "Photo")->AddComponent<C>();
            c->camera = cam;
            c->imgKhunghinh = frame;
            c->renderTexture = std::make_shared<engine::RenderTexture>(width, height);
            c->GrCapture = grCapture;
            c->GrBT1 = bt1;
            c->GrBT2 = bt2;
            // The branch not taken is discarded at compile time, so each camera class needs only
            // the notice fields it really has: EyeClose for the story, CaptureDone for free mode.
            if constexpr (std::is_same_v<C, Capture>) {
                c->EyeClose = eye;
                c->CaptureFailed = failed;
            } else {
                c->CaptureDone = notice;
                c->CaptureFailed = failed;
            }
        });
        tw.Step();
        return c;
    }

    // For tables of cases: the next BuildSalon starts afresh.
    void ClearSalon() {
        // On the first round of a table there is no salon yet, hence the check. The step runs
        // before the next build, which uses the same object names again.
        if (salon) tw.world().Destroy(salon);
        tw.Step();
        salon = nullptr;
        shownWith.clear();
    }

    std::vector<std::string> Files() const { return prefs::ListNames(dir.Path()); }
    // Counts since the start of the test. ClearSalon does not reset the list, so later rounds have
    // to allow for earlier sounds.
    int Played(const std::string& clip) {
        const auto& played = tw.playedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    // The result of the worker's writes, handed back through the next frame.
    void LetTheWriteFinish() {
        // The order matters: once the worker is idle its result is queued, and the step then
        // delivers it. Stepping first could run the frame before the result was there.
        store->WaitIdle();
        tw.Step();
    }
};

TEST_F(PhotoFixture, StoryPhotoIsTakenWithoutTheButtonsAndScoredBeforeTheScreenShows) {
    BuildSalon();
    Capture* cap = MakeCamera<Capture>();
    // No step follows before the checks: hiding, rendering, scoring and showing all happen within
    // this one call.
    cap->CaptureScreen();

    EXPECT_FALSE(bt1->activeSelf());
    EXPECT_FALSE(bt2->activeSelf());
    EXPECT_TRUE(eye->activeSelf()) << "hidden for the photo, shown again afterwards";
    EXPECT_FALSE(target->activeSelf()) << "hidden for the photo, and not found again to be shown";
    EXPECT_TRUE(grCapture->activeSelf());
    EXPECT_EQ(shownWith, (std::vector<std::string>{"stars, photo"})) << "scored and framed before it is shown";
    EXPECT_EQ(tw.world().Get<engine::PlayerPrefs>()->GetInt("NextLevel"), 1);
    EXPECT_EQ(cam->cullingMask, engine::Camera::kAllLayers) << "the mask stays as the photo set it";
    // The camera and the render system must both let go of the photo's target, or later frames
    // would be drawn into it.
    EXPECT_EQ(cam->targetTexture, nullptr);
    EXPECT_EQ(tw.world().Get<engine::RenderSystem>()->activeRenderTexture(), nullptr);
    EXPECT_EQ(Played("shutter"), 1);

    const auto& shot = cap->shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 458);
    EXPECT_EQ(shot->height(), 752);
    EXPECT_EQ(shot->format(), engine::TextureFormat::RGB24);
    ASSERT_TRUE(frame->sprite);
    EXPECT_EQ(frame->sprite->texture, shot);
    // (26, 180) from the lower left of a 752-high picture is row 752 - 180 - 572 = 0 from the top.
    EXPECT_EQ(frame->sprite->rect, (engine::RectInt{26, 0, 432, 572}));
    EXPECT_EQ(frame->sprite->pivot.x, 0.5f);
    EXPECT_EQ(frame->sprite->pivot.y, 0.5f);
    EXPECT_EQ(frame->sprite->pixelsPerUnit, 100.0f);

    // The camera maps 12 world units onto 752 rows, its centre at (229, 376).
    const float scale = 752.0f / 12.0f;
    // Turns world units into a column and a row from the top. The red square's centre (0, 1.5)
    // lies 94 pixels above the middle, at column 229 and about row 282.
    auto pixel = [&](float x, float y) {
        return At(*shot, static_cast<int>(229 + x * scale), static_cast<int>(376 - y * scale));
    };
    EXPECT_EQ(pixel(0, 1.5f), kRed);
    EXPECT_EQ(pixel(-2, 3), kGreen) << "the layer the camera started without is in the photo";
    EXPECT_FALSE(Near(pixel(2, 3), kBlue, 40)) << "the buttons were hidden before the render";
    for (int y = 0; y < shot->height(); y += 37)
        for (int x = 0; x < shot->width(); x += 41) ASSERT_EQ(At(*shot, x, y)[3], 255) << "opaque RGB, no alpha";

    // The framed part is exactly what the camera renders.
    engine::Texture2D reference;
    // A second render gives the same scene only because the photo left the mask widened and the
    // buttons hidden. The photo screen is active by now but stands far outside the view.
    ASSERT_TRUE(tw.world().Get<engine::RenderSystem>()->RenderToTexture(tw.world(), cam, 458, 752, reference));
    const engine::RectInt cut = frame->sprite->rect;
    int differing = 0;
    for (int row = cut.y; row < cut.y + cut.h; ++row)
        for (int x = cut.x; x < cut.x + cut.w; ++x) {
            // Only the colour channels are compared, since the shot is RGB and has no alpha to
            // match.
            Rgba a = At(*shot, x, row), b = At(reference, x, row);
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

// A target twice the least size: the same picture at twice the pixels a side, the cut and the
// framed sprite's density with it; only the named sorting layers are drawn.
TEST_F(PhotoFixture, ADenserTargetDrawsTheSameFramingAtItsDensityWithOnlyTheNamedLayers) {
    BuildSalon();
    tw.Build([&](engine::World& w) {
        // An effect over her, beside the red square.
        GameObject* sparkle = Square(w, "Sparkle", {1, 1, 0, 1}, {1.5f, 0}, 1);
        // The effect covers x from 1 to 2, clear of the red square, which ends at x = 1, so the
        // point checked later shows either the effect or the backdrop.
        sparkle->GetComponent<engine::SpriteRenderer>()->sortingLayerName = "Particle";
    });
    Capture* cap = MakeCamera<Capture>(916, 1504);
    cap->sortingLayers_ = {"Default"};
    cap->CaptureScreen();
    const auto& shot = cap->shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 916);
    EXPECT_EQ(shot->height(), 1504);
    ASSERT_TRUE(frame->sprite);
    // (52, 360) from the lower left of a 1504-high picture is row 1504 - 360 - 1144 = 0 from the top.
    EXPECT_EQ(frame->sprite->rect, (engine::RectInt{52, 0, 864, 1144}));
    // The density doubles with the target, so 864 pixels at 200 a unit are 4.32 units wide, the
    // same as 432 at 100.
    EXPECT_EQ(frame->sprite->pixelsPerUnit, 200.0f);
    EXPECT_NEAR(frame->sprite->size().x, 4.32f, 1e-5f) << "the frame shows it at the size it always had";

    // 12 world units onto 1504 rows: the 2-unit red square is about 250 pixels across.
    const float scale = 1504.0f / 12.0f;
    auto pixel = [&](float x, float y) {
        return At(*shot, static_cast<int>(458 + x * scale), static_cast<int>(752 - y * scale));
    };
    int red = 0;
    // Counts the red pixels along the row through the square's centre. Two units at about 125.3
    // pixels each make about 251, with two pixels allowed for the edges.
    for (int x = 0; x < shot->width(); ++x) red += At(*shot, x, static_cast<int>(752 - 1.5f * scale)) == kRed;
    EXPECT_NEAR(red, 2 * scale, 2);
    EXPECT_EQ(pixel(-2, 3), kGreen);
    EXPECT_FALSE(Near(pixel(1.5f, 0), {255, 255, 0, 255}, 60)) << "the effect's layer is not in the photo";
    EXPECT_EQ(pixel(1.5f, 0), pixel(-1.5f, 0)) << "the backdrop shows where the effect is";

    // Free mode frames the whole dense picture at the size the least one had.
    auto* free = MakeCamera<Capture_FreeMode>(916, 1504);
    // The frame renderer is shared with the first camera, so its sprite is replaced here: 916 /
    // 200 = 4.58 and 1504 / 200 = 7.52 units.
    free->CaptureScreen();
    ASSERT_TRUE(frame->sprite);
    EXPECT_NEAR(frame->sprite->size().x, 4.58f, 1e-5f);
    EXPECT_NEAR(frame->sprite->size().y, 7.52f, 1e-5f);
}

TEST_F(PhotoFixture, ANewPhotoReleasesTheOldOne) {
    BuildSalon();
    Capture* cap = MakeCamera<Capture>();
    cap->CaptureScreen();
    // Weak pointers watch the old picture and its sprite without keeping them alive. They expire
    // only when the camera, the frame and the renderer have all dropped their references.
    std::weak_ptr<engine::Texture2D> first = cap->shot();
    std::weak_ptr<const engine::Sprite> firstSprite = frame->sprite;
    tw.Step();
    cap->CaptureScreen();
    tw.Step();
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(firstSprite.expired());
    EXPECT_TRUE(cap->shot());
}

TEST_F(PhotoFixture, WithoutAPictureTheLevelIsStillScoredAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(Capture&)> spoil;
        const char* logged;
    };
    // A target of 457 is a single pixel too narrow, which pins the limit. Each case expects a
    // different message, so one case's log cannot stand in for another's.
    const Case cases[] = {
        {"a small target", [](Capture& c) { c.renderTexture = std::make_shared<engine::RenderTexture>(457, 752); },
         "smaller than the 458x752"},
        {"no target", [](Capture& c) { c.renderTexture.reset(); }, "no render target"},
        {"no camera", [](Capture& c) { c.camera = nullptr; }, "no camera"},
    };
    for (const Case& c : cases) {
        ClearSalon();
        BuildSalon();
        Capture* cap = MakeCamera<Capture>();
        // The spoiling happens after the camera is built and has had a frame, so the capture
        // itself has to notice the missing part.
        c.spoil(*cap);
        cap->CaptureScreen();
        EXPECT_EQ(shownWith, (std::vector<std::string>{"stars, no photo"})) << c.what;
        EXPECT_FALSE(cap->shot()) << c.what;
        EXPECT_TRUE(tw.log().Contains("photo 'Photo': ")) << c.what;
        EXPECT_TRUE(tw.log().Contains(c.logged)) << c.what;
        cap->save();
        EXPECT_TRUE(tw.log().Contains("no photo to keep")) << c.what;
    }
    // Waiting first gives any write that was wrongly queued time to land in the folder before it
    // is checked.
    store->WaitIdle();
    EXPECT_TRUE(Files().empty());
}

TEST_F(PhotoFixture, SavingTheStoryPhotoKeepsTheFramedCutOnce) {
    BuildSalon();
    Capture* cap = MakeCamera<Capture>();
    SaveImg* button = nullptr;
    GameObject* khunghih = nullptr;
    tw.Build([&](engine::World& w) {
        khunghih = Make(w, "Khunghih");
        button = Make(w, "Save")->AddComponent<SaveImg>();
        button->cap = cap;
        button->Khunghih = khunghih;
    });
    tw.Step();
    cap->CaptureScreen();
    // The photo leaves the eye object on, so it is turned off here to show that saving turns it on
    // again.
    eye->SetActive(false);
    button->Save();
    EXPECT_TRUE(cap->saved());
    EXPECT_TRUE(eye->activeSelf());
    EXPECT_FALSE(khunghih->activeSelf());
    // The second press comes before the write has been waited for, so the camera itself has to
    // remember that this photo is already saved.
    button->Save();
    LetTheWriteFinish();

    const auto files = Files();
    ASSERT_EQ(files.size(), 1u) << "one photo, one file";
    const std::string bytes = prefs::ReadBytes(dir.Path() / files[0]);
    auto decoded = engine::DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 432);
    ASSERT_EQ(decoded->height(), 572);
    const engine::RectInt cut = frame->sprite->rect;
    for (int row = 0; row < cut.h; row += 13)
        for (int x = 0; x < cut.w; x += 17)
            ASSERT_EQ(At(*decoded, x, row), At(*cap->shot(), cut.x + x, cut.y + row)) << x << "," << row;
    EXPECT_TRUE(tw.log().Contains("photo: kept '" + (dir.Path() / files[0]).string() + "'"));
}

TEST_F(PhotoFixture, FreeModeSaveLeavesTheFrameToTheWorkerAndShowsTheNoticeWhenTheFileIsThere) {
    BuildSalon();
    auto* cap = MakeCamera<Capture_FreeMode>();
    cap->CaptureScreen();
    ASSERT_TRUE(cap->shot());
    EXPECT_EQ(frame->sprite->rect, (engine::RectInt{0, 0, 458, 752})) << "free mode frames the whole picture";
    EXPECT_TRUE(grCapture->activeSelf());
    EXPECT_FALSE(bt1->activeSelf());

    // Holding the worker before the save keeps the write pending, so the frames that follow show
    // what the game does while waiting.
    store->HoldWorker();
    cap->save();
    tw.Step(3);
    // The frames went on while the worker was held: neither the encoding nor the file happened in them.
    EXPECT_EQ(store->pending(), 1u);
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(notice->activeSelf()) << "not told 'saved' before it is";
    EXPECT_TRUE(bt1->activeSelf());
    EXPECT_TRUE(bt2->activeSelf());
    EXPECT_FALSE(grCapture->activeSelf());
    EXPECT_EQ(Played("saved"), 0) << "not heard 'saved' before it is";

    // The release must come before LetTheWriteFinish, which waits until the worker is idle.
    store->ReleaseWorker();
    LetTheWriteFinish();
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_EQ(Played("saved"), 1);
    EXPECT_EQ(Played("not saved"), 0);
    // The notice's closing is scheduled by method name and has not run yet.
    EXPECT_TRUE(cap->IsInvoking("CloseCaptureDone"));
}

TEST_F(PhotoFixture, TheNoticeGoesTwoSecondsLaterAlsoWhenAnotherPhotoIsTaken) {
    BuildSalon();
    auto* cap = MakeCamera<Capture_FreeMode>();
    cap->CaptureScreen();
    cap->save();
    LetTheWriteFinish();
    ASSERT_TRUE(notice->activeSelf());
    tw.StepSeconds(1.0);
    cap->CaptureScreen();
    EXPECT_TRUE(grCapture->activeSelf());
    // 1.9 seconds have passed since the notice appeared, and the next 0.15 takes it to 2.05. The
    // second photo, taken after 1.0, neither cancels nor restarts the two seconds.
    tw.StepSeconds(0.9);
    EXPECT_TRUE(notice->activeSelf());
    tw.StepSeconds(0.15);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(grCapture->activeSelf()) << "the new photo stays on its screen";
}

// The story's save says "in the album" at once; a write that fails takes it back, with its own sound.
TEST_F(PhotoFixture, AFailedStorySaveTakesBackTheAlbumNoticeAndSoundsItsOwnWay) {
    // A plain file cannot have a folder beneath it, so creating "blocked/Salon" fails without any
    // change of permissions.
    prefs::WriteBytes(dir.Path() / "blocked", "a file where the folder should be");
    UseStore(dir.Path() / "blocked" / "Salon");
    BuildSalon();
    Capture* cap = MakeCamera<Capture>();
    cap->CaptureScreen();
    cap->save();
    EXPECT_TRUE(eye->activeSelf());
    // The eye notice is up as soon as save returns; only the result delivered here can take it
    // down again.
    LetTheWriteFinish();
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(Played("not saved"), 1);
    EXPECT_EQ(Played("saved"), 0);

    ClearSalon();
    UseStore(dir.Path());
    BuildSalon();
    cap = MakeCamera<Capture>();
    cap->CaptureScreen();
    cap->save();
    LetTheWriteFinish();
    EXPECT_TRUE(eye->activeSelf()) << "a kept photo keeps its notice";
    EXPECT_FALSE(failed->activeSelf());
    // The count still includes the failure from the first half, so 1 means that the successful
    // save added none.
    EXPECT_EQ(Played("not saved"), 1) << "no more";
}

// A save that keeps nothing sounds and looks its own way, never like "saved", for as long as the
// saved notice would stay; the game goes on.
TEST_F(PhotoFixture, AFailedFreeModeSaveSoundsAndLooksDifferentAndTheGameGoesOn) {
    prefs::WriteBytes(dir.Path() / "blocked", "a file where the folder should be");
    UseStore(dir.Path() / "blocked" / "Salon");
    BuildSalon();
    auto* cap = MakeCamera<Capture_FreeMode>();
    cap->CaptureScreen();
    store->HoldWorker();
    cap->save();
    tw.Step();
    EXPECT_FALSE(failed->activeSelf()) << "not before the store has answered";
    EXPECT_EQ(Played("not saved"), 0);
    store->ReleaseWorker();
    LetTheWriteFinish();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_EQ(Played("saved"), 0);
    EXPECT_EQ(Played("not saved"), 1);
    // Exactly one line for the failed write; the next check makes sure that the log names the
    // folder.
    EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, "photo: could not keep").size(), 1u);
    EXPECT_TRUE(tw.log().Contains((dir.Path() / "blocked" / "Salon").string()));
    EXPECT_TRUE(bt1->activeSelf());
    // Slightly more than the notice's own duration, so that frame rounding cannot leave it up.
    tw.StepSeconds(Capture_FreeMode::kNoticeSeconds + 0.05);
    EXPECT_FALSE(failed->activeSelf());
    cap->CaptureScreen();
    EXPECT_TRUE(grCapture->activeSelf()) << "another photo can be taken";
}

// Saving with no photo on the frame keeps nothing: told as a failure at once.
TEST_F(PhotoFixture, AFreeModeSaveWithNoPhotoIsAFailure) {
    BuildSalon();
    auto* cap = MakeCamera<Capture_FreeMode>();
    // Nothing is handed to the worker, so the failure shows as soon as the call returns, without
    // waiting or stepping.
    cap->save();
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(Played("not saved"), 1);
    EXPECT_EQ(Played("saved"), 0);
    EXPECT_TRUE(tw.log().Contains("no photo to keep"));
    EXPECT_TRUE(Files().empty());
}

TEST_F(PhotoFixture, MutedTheCameraAndTheSaveAreSilentAndNothingElseChanges) {
    // The stored value runs opposite to its name: 0 means that sounds are heard and 1 means muted.
    auto run = [&](int isSound) {
        ClearSalon();
        tw.world().Get<engine::PlayerPrefs>()->SetInt(std::string(kIsSound), isSound);
        BuildSalon();
        auto* cap = MakeCamera<Capture_FreeMode>();
        // Clips from the earlier run are still in the list, so only those after this index belong
        // to this run.
        const size_t before = tw.playedClips().size();
        cap->CaptureScreen();
        const bool screenShown = grCapture->activeSelf(), shot = cap->shot() != nullptr;
        cap->save();
        LetTheWriteFinish();
        // One digit per fact, read at two moments. "110111" means: screen shown and shot taken
        // right after the photo; then, after the save, screen closed, button back, notice up and
        // photo marked as saved.
        std::string state = std::to_string(screenShown) + std::to_string(shot) +
                            std::to_string(grCapture->activeSelf()) + std::to_string(bt1->activeSelf()) +
                            std::to_string(notice->activeSelf()) + std::to_string(cap->saved());
        std::string clips;
        for (size_t i = before; i < tw.playedClips().size(); ++i) clips += tw.playedClips()[i] + " ";
        return std::make_pair(state, clips);
    };
    const auto heard = run(0);
    const auto muted = run(1);
    EXPECT_EQ(heard.second, "shutter saved ");
    EXPECT_EQ(muted.second, "");
    EXPECT_EQ(muted.first, heard.first);
    EXPECT_EQ(heard.first, "110111");
    // The folder is not emptied between runs, so one file from each adds up to two.
    EXPECT_EQ(Files().size(), 2u) << "both photos kept";
}

TEST_F(PhotoFixture, ClosingRunsTheAnimationAndTheCloseWaitsOutAPause) {
    GameObject *screen = nullptr, *b1 = nullptr, *b2 = nullptr;
    CloseCapture* close = nullptr;
    CloseCapture* bare = nullptr;
    engine::Animator* animator = nullptr;
    tw.Build([&](engine::World& w) {
        screen = w.CreateGameObject("GrCapture");
        b1 = w.CreateGameObject("GrBT1");
        b2 = w.CreateGameObject("GrBT2");
        // The buttons start hidden, as a photo leaves them, so that closing can be seen to bring
        // them back.
        b1->SetActive(false);
        b2->SetActive(false);
        GameObject* button = w.CreateGameObject("Close", screen->transform());
        animator = button->AddComponent<engine::Animator>();
        close = button->AddComponent<CloseCapture>();
        close->gr = screen;
        close->gr_button1 = b1;
        close->gr_button2 = b2;
        // Has neither an animator nor buttons, and stands outside the screen it closes.
        bare = w.CreateGameObject("BareClose")->AddComponent<CloseCapture>();
        bare->gr = screen;
    });
    tw.Step();

    close->RunAniClose();
    // Starting the animation only sets the animator's state; the screen stays until CloseCap is
    // called.
    EXPECT_EQ(animator->GetInteger("state"), 1);
    EXPECT_TRUE(screen->activeSelf()) << "the animation's end closes it";

    tw.world().SetTimeScale(0);
    // With the time scale at zero the call changes nothing: the screen stays and the buttons are
    // not brought back under it.
    close->CloseCap();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(b1->activeSelf());
    EXPECT_FALSE(b2->activeSelf());

    tw.world().SetTimeScale(1);
    close->CloseCap();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_TRUE(b1->activeSelf());
    EXPECT_TRUE(b2->activeSelf());

    screen->SetActive(true);
    bare->RunAniClose();
    EXPECT_FALSE(screen->activeSelf()) << "without an animation it closes at once";
    EXPECT_TRUE(tw.log().Contains("close button 'BareClose': no animator"));
}

}  // namespace
}  // namespace salon::testing::photo
