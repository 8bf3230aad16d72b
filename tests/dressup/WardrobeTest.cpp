/*
 * Checks the wardrobe inside loaded scenes, with the slots, menu entries and customer that the
 * scenes build. A test loads a scene, taps or clicks entries, and compares the sprite on a slot or
 * on the customer with the one Resources gives for a path. These are pointer comparisons, so they
 * rely on one path giving one sprite object. Loading a second time within a test keeps the same
 * preferences, which is how starting bare is told apart from bringing choices back.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/levels/LevelFile.hpp"
#include "content/prefabs/CustomerVariant.hpp"
#include "content/prefabs/Wardrobe.hpp"
#include "content/scenes/SalonScene.hpp"
#include "content/scenes/StylingMenu.hpp"
#include "game/dressup/ItemManager.hpp"
#include "game/hair/HairComponent.hpp"
#include "game/hair/HairPaths.hpp"
#include "game/pickers/IconVuongmien.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/prefs/PlayerPrefs.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Button.hpp"
#include "tests/support/TestWorld.hpp"

namespace salon::testing::dressup {
namespace {

// The level's tone moves to the front and the others keep the order light, golden, deep: "golden"
// gives golden, light, deep. An unknown tone such as "green" gives the plain order.
TEST(SkinChoicesTest, TheLevelsOwnToneComesFirst) {
    using Tones = std::array<std::string, 3>;
    EXPECT_EQ(content::SkinChoices("light"), (Tones{"light", "golden", "deep"}));
    EXPECT_EQ(content::SkinChoices("golden"), (Tones{"golden", "light", "deep"}));
    EXPECT_EQ(content::SkinChoices("deep"), (Tones{"deep", "light", "golden"}));
    EXPECT_EQ(content::SkinChoices("green"), (Tones{"light", "golden", "deep"}));
}

// The real scenes, with the menu out.
class WardrobeTest : public ::testing::Test {
protected:
    TestWorld tw;
    engine::World& w = tw.world();

    void Load(const char* scene) {
        // A failed ASSERT leaves only this helper, and the calling test carries on. The free mode
        // needs no skipping to the tray, so it goes straight to the last step.
        ASSERT_TRUE(tw.runtime().LoadScene(scene));
        tw.Step();
        if (std::string(scene) != "ModeFree") {
            ASSERT_TRUE(content::SkipToTheTray(w));
        }
        tw.Step();
    }
    ItemManager* SlotOf(const char* name) {
        engine::GameObject* o = w.Find(name);
        return o ? o->GetComponent<ItemManager>() : nullptr;
    }
    // Null means either no such object or a renderer without a picture.
    const engine::Sprite* Shows(const char* name) {
        engine::GameObject* o = w.Find(name);
        return o ? o->GetComponent<engine::SpriteRenderer>()->sprite.get() : nullptr;
    }
    // Her own pictures: the bird has a head too.
    const engine::Sprite* Her(const char* part) {
        engine::Transform* t = w.Find("Customer")->transform()->Find(part);
        return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite.get() : nullptr;
    }
    const engine::Sprite* Art(const std::string& path) { return w.Get<engine::Resources>()->LoadSprite(path).get(); }
    void Click(const char* entry) {
        engine::GameObject* o = w.Find(entry);
        ASSERT_NE(o, nullptr) << entry;
        // Calls the handler directly, without a pointer, so it does not depend on where the entry
        // lies or whether its panel is open; the step lets the change take effect.
        o->GetComponent<engine::Button>()->onClick();
        tw.Step();
    }
    engine::PlayerPrefs& prefs() { return *w.Get<engine::PlayerPrefs>(); }
};

TEST_F(WardrobeTest, TheCrownSitsOverTheHairAndTheDressUnderIt) {
    Load("NV_Datrang1");
    ItemManager* crown = SlotOf(content::kCrownSlot);
    ASSERT_NE(crown, nullptr);
    // Index 0 is the empty picture and 1 to 3 are the crowns, so an entry's number is also its
    // index.
    ASSERT_EQ(crown->imgs.size(), 4u);
    EXPECT_EQ(crown->imgs[0], nullptr) << "choice 0 is no crown";
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(crown->imgs[static_cast<size_t>(n)].get(), Art(content::CrownPath(n)))
            << "the result compares crowns by the very sprite";
    EXPECT_EQ(Shows(content::kCrownSlot), nullptr) << "a story level starts bare";

    auto* crownPicture = crown->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* dressPicture = w.Find(content::kDressSlot)->GetComponent<engine::SpriteRenderer>();
    auto* body = w.Find("Customer")->transform()->Find("Body")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(crown->gameObject()->transform()->position().x, w.Find("Customer")->transform()->position().x);
    EXPECT_EQ(crown->gameObject()->transform()->position().y, w.Find("Customer")->transform()->position().y)
        << "the crown is drawn in head space, placed on the head centre";
    for (HairComponent* piece : w.FindObjectsOfType<HairComponent>()) {
        auto* hair = piece->gameObject()->GetComponent<engine::SpriteRenderer>();
        // Orders are only comparable within one sorting layer, so the layer is checked first.
        // Together the checks put the dress under each piece of hair and the crown over it.
        EXPECT_EQ(hair->sortingLayerName, crownPicture->sortingLayerName);
        EXPECT_GT(crownPicture->sortingOrder, hair->sortingOrder) << piece->gameObject()->name;
        EXPECT_LT(dressPicture->sortingOrder, hair->sortingOrder) << piece->gameObject()->name;
    }
    EXPECT_EQ(dressPicture->sortingLayerName, body->sortingLayerName);
    EXPECT_EQ(dressPicture->sortingOrder, body->sortingOrder);
    // Layer and order are equal, so depth decides, and the smaller z is drawn in front.
    EXPECT_LT(dressPicture->transform()->position().z, body->transform()->position().z) << "in front of the body";
}

TEST_F(WardrobeTest, TheCrownRowPutsCrownsAndDressesOnAndAStoryLevelStartsBareAgain) {
    Load("NV_Datrang1");
    // Opened by its icon; the crowns are tapped with the finger.
    w.FindObjectOfType<IconVuongmien>()->ShowPanel();
    // Gives the panel a second to come in before the position of the entry is read for the tap.
    tw.StepSeconds(1.0);
    const engine::Vector3 at = w.Find("Crown2")->transform()->position();
    tw.Press({at.x, at.y});
    tw.Release();
    tw.Step();
    EXPECT_EQ(Shows(content::kCrownSlot), Art("items/crown_2"));
    // The stored number matches the entry's name: Crown2 stores 2.
    EXPECT_EQ(prefs().GetInt(ItemIndexKey(content::kCrownSlot)), 2);
    EXPECT_TRUE(tw.log().Contains("ChangeItem 2"));

    Click("Ao3");
    EXPECT_EQ(Shows(content::kDressSlot), Art("items/dress_3"));
    Click("Crown0");
    EXPECT_EQ(Shows(content::kCrownSlot), nullptr);
    // Leaves crown 1 and dress 3 on before the reload. Had the crown stayed off, an empty slot
    // afterwards would not show that the story level ignores the stored choice.
    Click("Crown1");
    EXPECT_EQ(prefs().GetInt(ItemIndexKey(content::kCrownSlot)), 1);

    Load("NV_Datrang1");
    EXPECT_EQ(Shows(content::kCrownSlot), nullptr) << "each level starts without a crown";
    EXPECT_EQ(Shows(content::kDressSlot), nullptr);
}

TEST_F(WardrobeTest, FreeModeStartsAsTheLevelMadeHerThenBringsBackEveryChoice) {
    Load("ModeFree");
    EXPECT_EQ(Her("Head"), Art(sprites::Head("golden"))) << "the free level's own tone";
    EXPECT_EQ(Shows(content::kCrownSlot), nullptr);

    // Each skin swatch wears the tone it puts on her, in the wardrobe's order: the grey swatch
    // times that tone.
    auto middle = [](const engine::Sprite& sprite) {
        const engine::RectInt r = sprite.rect;
        // The sprite's rect and GetPixel count rows from opposite ends, so the row is flipped: in
        // a texture 64 high with a rect from 0 to 64, the middle 32 becomes row 31.
        return sprite.texture->GetPixel(r.x + r.w / 2, sprite.texture->height() - 1 - (r.y + r.h / 2));
    };
    const engine::Sprite* grey = Art("ui/swatch");
    ASSERT_TRUE(grey && grey->texture);
    const engine::Color base = middle(*grey);
    // Skin0, Skin1 and Skin2 should therefore wear golden, light and deep.
    const std::array<std::string, 3> tones = content::SkinChoices("golden");
    for (int i = 0; i < 3; ++i) {
        const engine::Sprite* swatch = Shows(("Skin" + std::to_string(i)).c_str());
        ASSERT_TRUE(swatch && swatch->texture);
        const engine::Color shown = middle(*swatch);
        const engine::Color tint = content::SkinTint(tones[static_cast<size_t>(i)]);
        // Multiplied channel by channel: a grey of 0.8 under a tint of 0.5 should show 0.4, and
        // anything from about 0.37 to 0.43 passes. Alpha is not compared.
        const engine::Color wanted{base.r * tint.r, base.g * tint.g, base.b * tint.b, 1};
        EXPECT_NEAR(shown.r, wanted.r, 0.03f) << tones[static_cast<size_t>(i)];
        EXPECT_NEAR(shown.g, wanted.g, 0.03f) << tones[static_cast<size_t>(i)];
        EXPECT_NEAR(shown.b, wanted.b, 0.03f) << tones[static_cast<size_t>(i)];
    }

    Click("Skin2");  // the last of golden, light, deep
    EXPECT_EQ(Her("Head"), Art(sprites::Head("deep")));
    EXPECT_EQ(Her("Body"), Art(sprites::Body("deep")));
    Click("Ao1");
    EXPECT_EQ(Shows(content::kDressSlot), Art("items/dress_1"));
    Click("Crown3");
    EXPECT_EQ(Shows(content::kCrownSlot), Art("items/crown_3"));

    // Deep skin, dress 1 and crown 3 each differ from how the first load began, so seeing them
    // again means they were remembered and not simply set up by the level.
    Load("ModeFree");
    EXPECT_EQ(Her("Head"), Art(sprites::Head("deep")));
    EXPECT_EQ(Her("Body"), Art(sprites::Body("deep")));
    EXPECT_EQ(Shows(content::kDressSlot), Art("items/dress_1"));
    EXPECT_EQ(Shows(content::kCrownSlot), Art("items/crown_3"));
}

}  // namespace
}  // namespace salon::testing::dressup
