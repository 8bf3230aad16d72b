/*
 * Builds the panel and the strip of games in the headless world and checks what they show and
 * where a tap leads. StartManager comes before BuildLists wherever a catalogue is wanted, because
 * the lists take their games from the manager while BuildLists steps its frames. Both lists are
 * given the same CatalogueGate, and with a check present a link is logged as opened only after a
 * right answer. Icons arrive over real HTTP from the local server, so tests that need a picture
 * wait with StepUntil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/GrownUpCheck.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/online/catalogue/AdsItem.hpp"
#include "game/online/catalogue/CatalogueGate.hpp"
#include "game/online/catalogue/MoreGameIntroManager.hpp"
#include "game/online/catalogue/MoreGameManager.hpp"
#include "platform/ui/EventSystem.hpp"
#include "tests/catalogue/CatalogueFixture.hpp"
#include "tests/online/TestServer.hpp"
#include "tests/support/GrownUpAnswer.hpp"

namespace salon::testing::catalogue {
namespace {

using online::TestServer;

// The title's catalogue lists as Home builds them, over a catalogue manager that read `list`.
class CatalogueListsTest : public CatalogueTest {
protected:
    // As a member of the derived class the server is destroyed before the base destructor shuts
    // down the icon cache and the HTTP client.
    TestServer server;
    // These four are null until BuildLists sets them, and `check` stays null when the lists are
    // built without one. They point at components in the world and are not deleted here.
    MoreGameManager* panel = nullptr;
    MoreGameIntroManager* strip = nullptr;
    GrownUpCheck* check = nullptr;
    CatalogueGate* gate = nullptr;

    // The order matters: the gate takes the check, and both lists take the gate. With `withCheck`
    // false the gate is handed a null check.
    void BuildLists(bool withCheck = true) {
        tw.Build([&](engine::World& w) {
            content::SceneBuilder b(w);
            if (withCheck) check = content::MakeGrownUpCheck(b);
            gate = content::MakeCatalogueGate(b, check);
            panel = content::MakeMoreGamesPanel(b, gate);
            strip = content::MakeMoreGamesStrip(b, gate);
        });
        tw.Step(2);  // filled at the end of the first frame, laid out in the next
    }
    // Makes each link from the game's name, so a test can look for the name at the end of the
    // logged link. The text goes through WriteCatalogue, which keeps it in a form the reader
    // accepts.
    std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& games) {
        RootData data;
        for (const auto& [name, iconPath] : games)
            data.moreDatas.push_back({name, server.Url(iconPath), "http://games.example/" + name});
        return WriteCatalogue(data);
    }
    // A finger tap on an object's centre.
    void Tap(const engine::GameObject* o) {
        // The object's x and y are used as the press point as they are, so the object must have
        // been laid out before it is tapped.
        const engine::Vector3 at = o->transform()->position();
        tw.Press({at.x, at.y});
        tw.Release();
    }
    // Typed on the check's keys, as a grown-up would.
    void Answer(bool right) {
        // The digits are worked out once, before the first tap, so they belong to the question the
        // check held when Answer was called.
        for (int d : GrownUpDigits(*check, right)) Tap(world().Find(content::GrownUpKeyName(d)));
    }
    void AnswerRight() { Answer(true); }
    void AnswerWrong() { Answer(false); }
    // Expected to be off while the check is asking, and on again one frame after it was answered
    // rightly or closed.
    bool UiOn() { return world().Get<engine::EventSystem>()->raycasterEnabled; }
    bool Panel() { return panel->morePanel->activeSelf(); }
    // The icon shows this picture, fitted into its box.
    static void ExpectIcon(const engine::SpriteRenderer& image, const engine::Texture2D* picture, engine::Vector2 box) {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(image.sprite, nullptr);
        EXPECT_EQ(image.sprite->texture.get(), picture);
        // The longer side is held against box.x alone and box.y is not looked at, so the check is
        // meant for square boxes.
        EXPECT_NEAR(std::max(image.sprite->size().x, image.sprite->size().y), box.x, 1e-4);
    }
};

TEST_F(CatalogueListsTest, ThreeGamesMakeThreeItemsInOrderInBothLists) {
    StartManager(kThree);
    BuildLists();
    const auto& items = panel->moreItems_();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Ant", "Bee", "Cat"}));
    EXPECT_EQ(Links(items), (std::vector<std::string>{"http://games.example/a", "http://games.example/b",
                                                       "http://games.example/c"}));
    ASSERT_EQ(panel->content->children().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->content->children()[i]->gameObject(), items[i]->gameObject());
        // Adding i to 'a' gives the icon's file name, for example b.png for the second game.
        EXPECT_EQ(items[i]->moreData_().uri, "http://127.0.0.1:1/" + std::string(1, static_cast<char>('a' + i)) + ".png");
    }
    // A count of one also shows that the list was not filled and logged a second time.
    EXPECT_EQ(LogCount("SyncItem 3"), 1);
    EXPECT_EQ(LogCount("ReloadUI http://127.0.0.1:1/b.png"), 1);
    EXPECT_FALSE(Panel()) << "filled, but only the button shows it";

    EXPECT_TRUE(strip->panel->activeSelf());
    std::vector<std::string> icons, links;
    for (const auto& ad : strip->adsItems_()) {
        icons.push_back(ad->iconLink_());
        links.push_back(ad->gameLink_());
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png",
                                               "http://127.0.0.1:1/c.png"}));
    EXPECT_EQ(links, Links(items));

    // Opened, the rows lie top to bottom in the list's window.
    panel->MoreGame();
    tw.Step();
    EXPECT_TRUE(Panel());
    // World y grows upwards, so the first row has the largest y.
    EXPECT_GT(items[0]->transform()->position().y, items[1]->transform()->position().y);
    EXPECT_GT(items[1]->transform()->position().y, items[2]->transform()->position().y);
    panel->CloseMore_();
    EXPECT_FALSE(Panel());
}

TEST_F(CatalogueListsTest, AnEmptyOrMissingCatalogueHidesTheStripAndFillsNothing) {
    for (bool manager : {true, false}) {
        SCOPED_TRACE(manager ? "empty catalogue" : "no catalogue manager");
        tw.recorder().Clear();
        // Clears the instance so that the second round, which starts no manager, really finds
        // none.
        DataManager::instance.Reset();
        if (manager) StartManager(R"({"moreDatas":[]})");
        BuildLists();
        EXPECT_FALSE(strip->panel->activeSelf());
        EXPECT_TRUE(panel->moreItems_().empty());
        EXPECT_TRUE(strip->adsItems_().empty());
        EXPECT_FALSE(Logged("SyncItem "));
        // Both rounds run in one world, so the manager and the lists of this round must be gone
        // before the next one builds its own.
        if (DataManager* m = DataManager::instance.Get()) world().Destroy(m->gameObject());
        world().Destroy(panel->gameObject());
        world().Destroy(strip->gameObject());
        tw.Step();
    }
}

TEST_F(CatalogueListsTest, AFailedIconShowsThePlaceholderAndTheLinkStillOpensAfterTheCheck) {
    StartManager(Catalogue({{"Owl", "/404"}}));
    BuildLists();
    MoreItem* item = panel->moreItems_().at(0).Get();
    // The sprite stays null until the download has been answered, so waiting for it also waits for
    // the 404.
    ASSERT_TRUE(StepUntil([&] { return item->_image->sprite != nullptr; }));
    ExpectIcon(*item->_image, item->error.get(), item->iconBox_);
    AdsItem* ad = strip->adsItems_().at(0).Get();
    ASSERT_TRUE(StepUntil([&] { return ad->iconGame->sprite != nullptr; }));
    ExpectIcon(*ad->iconGame, ad->loadFailIcon.get(), ad->iconBox_);

    panel->MoreGame();
    // The panel was just switched on; this frame comes before Tap reads the item's position.
    tw.Step();
    Tap(item->gameObject());
    ASSERT_TRUE(check->IsAsking()) << "a tap asks the grown-up first";
    EXPECT_FALSE(Logged("would open"));
    EXPECT_FALSE(UiOn()) << "the panel must not hide the check's answers";
    AnswerRight();
    EXPECT_EQ(LogCount("would open http://games.example/Owl"), 1);
    tw.Step();
    EXPECT_TRUE(UiOn());
    EXPECT_TRUE(Panel());
}

TEST_F(CatalogueListsTest, ATapBeforeTheIconArrivedOpensTheLinkAndAWrongAnswerOpensNothing) {
    // The server holds this request open, which keeps the sprite null during all the taps below.
    StartManager(Catalogue({{"Fox", "/hang"}}));
    BuildLists();
    AdsItem* ad = strip->adsItems_().at(0).Get();
    ASSERT_EQ(ad->iconGame->sprite, nullptr) << "the icon is still on its way";

    Tap(ad->gameObject());
    ASSERT_TRUE(check->IsAsking());
    AnswerWrong();
    tw.Step();
    EXPECT_TRUE(check->IsAsking()) << "a wrong answer asks anew";
    EXPECT_FALSE(Logged("would open"));
    // Closing withdraws the question unanswered, so the next tap has to ask again.
    Tap(world().Find("GrownUpClose"));
    tw.Step();
    EXPECT_FALSE(check->IsAsking());
    EXPECT_TRUE(UiOn());

    Tap(ad->gameObject());
    AnswerRight();
    // One line in all shows that neither the wrong answer nor the closing opened the link.
    EXPECT_EQ(LogCount("would open http://games.example/Fox"), 1);
    // Lets the held request finish before the fixture is torn down.
    server.ReleaseHangs();
}

TEST_F(CatalogueListsTest, ADownloadedIconIsFittedIntoItsBox) {
    StartManager(Catalogue({{"Cake", "/icons/cake.png"}}));
    BuildLists();
    MoreItem* item = panel->moreItems_().at(0).Get();
    ASSERT_TRUE(StepUntil([&] { return item->_image->sprite != nullptr; }));
    ASSERT_NE(item->_image->sprite->texture, nullptr);
    // The placeholder would satisfy the wait above as well, so it is ruled out before the size is
    // checked.
    EXPECT_NE(item->_image->sprite->texture.get(), item->error.get());
    EXPECT_EQ(item->_image->sprite->texture->width(), 8);
    ExpectIcon(*item->_image, item->_image->sprite->texture.get(), item->iconBox_);
}

TEST_F(CatalogueListsTest, WithoutAGrownUpCheckNoLinkOpens) {
    StartManager(kThree);
    BuildLists(false);
    panel->moreItems_().at(0)->Tap_();
    strip->adsItems_().at(0)->Tap_();
    tw.Step();
    EXPECT_FALSE(Logged("would open"));
    // Two taps, one in each list, give one such line each.
    EXPECT_EQ(tw.recorder().Only(Recorder::Kind::Log, "catalogue gate 'CatalogueGate' has no grown-up check").size(), 2u);
    EXPECT_TRUE(UiOn());
}

}  // namespace
}  // namespace salon::testing::catalogue
