#include "content/prefabs/MoreGames.hpp"

#include <algorithm>

#include "content/prefabs/GrownUpCheck.hpp"
#include "content/prefabs/PictureButton.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/gate/GrownUpCheck.hpp"
#include "game/online/catalogue/AdsItem.hpp"
#include "game/online/catalogue/CatalogueGate.hpp"
#include "game/online/catalogue/CatalogueLayout.hpp"
#include "game/online/catalogue/DataManager.hpp"
#include "game/online/catalogue/LoadData.hpp"
#include "game/online/catalogue/MoreGameIntroManager.hpp"
#include "game/online/catalogue/MoreGameManager.hpp"
#include "game/online/catalogue/MoreItem.hpp"
#include "game/online/catalogue/RootData.hpp"
#include "platform/input/Modal.hpp"
#include "platform/online/OnlineSettings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIRect.hpp"

namespace salon::content {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// The same address the title's store button used: the developer's page.
constexpr const char* kStorePage = "market://search?q=pub:Salon";

// A row of the list: ui/more_item is 5.7 x 1.86 units, its icon well on the left.
constexpr Vector2 kRowSize{5.7f, 1.86f};
constexpr float kRowSpacing = 1.98f;
constexpr Vector3 kRowIconAt{-1.91f, 0, 0};
constexpr float kRowIcon = 1.5f;
constexpr Vector3 kRowNameAt{0.55f, 0, 0};
constexpr Vector2 kRowNameSize{2.75f, 1.0f};
constexpr int kNamePixels = 40;
constexpr engine::Color kNameColour{0.35f, 0.2f, 0.55f, 1};

// The strip: ui/more_strip is 3.64 x 1.28, each icon on a 1.04 white tile.
constexpr Vector2 kStripWindow{3.4f, 1.2f};
constexpr float kPanelTile = 1.04f;
constexpr float kTileIcon = 0.86f;
constexpr float kTileSpacing = 1.1f;

// The panel: ui/more_panel is 6.6 x 9.6; the list's well below its top band.
constexpr Vector3 kCardAt{0, 0.1f, 0};
constexpr Vector3 kSymbolAt{0, 4.12f, 0};
constexpr Vector3 kPanelCloseAt{2.82f, 4.5f, 0};
constexpr float kClose = 1.1f;
constexpr Vector3 kWellAt{0, -0.5f, 0};
constexpr Vector2 kWell{5.8f, 7.5f};

// Drawing orders above the title's own pictures and below the grown-up check (200).
enum PanelOrder { kPanelDim = 150, kPanelCard, kRow, kRowIconOrder, kRowName, kPanelTop };

std::shared_ptr<engine::Texture2D> Placeholder(SceneBuilder& b) {
    auto sprite = b.Load(kPlaceholderIcon);
    return sprite ? sprite->texture : nullptr;
}

// Templates live under a switched-off holder: they are never seen, never tapped, never started,
// while their copies, put elsewhere, are active.
GameObject* TemplateHolder(SceneBuilder& b, Transform* parent) {
    GameObject* holder = b.Object("Templates", parent);
    holder->SetActive(false);
    return holder;
}

// One row: tile, icon, name; the button on the row's object is what a tap hits.
MoreItem* MakeRowTemplate(SceneBuilder& b, Transform* holder, CatalogueGate* gate, const char* layer, int order) {
    GameObject* row = b.Object("MoreItem", holder);
    b.Picture(row, "ui/more_item", layer, order);
    row->AddComponent<engine::UIRect>()->size = kRowSize;
    row->AddComponent<engine::Graphic>();
    row->AddComponent<engine::Button>();
    auto* item = row->AddComponent<MoreItem>();
    item->_image = b.Picture(b.Object("Icon", row->transform(), kRowIconAt), "", layer, order + 1);
    item->iconBox_ = {kRowIcon, kRowIcon};
    item->error = Placeholder(b);
    item->gate_ = gate;
    GameObject* name = b.Object("Name", row->transform(), kRowNameAt);
    name->AddComponent<engine::UIRect>()->size = kRowNameSize;
    auto* text = name->AddComponent<engine::Text>();
    text->alignment = engine::Text::Alignment::Left;
    text->fontSize = kNamePixels;
    text->color = kNameColour;
    text->sortingLayerName = layer;
    text->sortingOrder = order + 2;
    item->_name = text;
    item->nameWidth_ = kRowNameSize.x;
    return item;
}

// A window of `size` at `at` that scrolls its content along one axis; returns the content.
Transform* MakeScrollingList(SceneBuilder& b, Transform* parent, Vector3 at, Vector2 size, bool column,
                             float spacing, float padding) {
    GameObject* view = b.Object(column ? "List" : "Row", parent, at);
    view->AddComponent<engine::UIRect>()->size = size;
    view->AddComponent<engine::Graphic>();  // a drag between two items still scrolls
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = !column;
    scroll->vertical = column;
    // The content starts at the window's top (a column) or left edge (a row).
    const Vector3 start = column ? Vector3{0, size.y / 2, 0} : Vector3{-size.x / 2, 0, 0};
    GameObject* content = b.Object("Content", view->transform(), start);
    auto* rect = content->AddComponent<engine::UIRect>();
    rect->size = size;
    auto* layout = content->AddComponent<CatalogueLayout>();
    layout->kind = column ? CatalogueLayout::Kind::Column : CatalogueLayout::Kind::Row;
    layout->spacing = spacing;
    layout->padding = padding;
    layout->minLength = column ? size.y : size.x;
    layout->Arrange();
    scroll->content = content->transform();
    return content->transform();
}

}  // namespace

std::string BuiltInCatalogue() {
    RootData data;
    data.moreDatas.push_back({"More games", "", kStorePage});
    return WriteCatalogue(data);
}

CatalogueGate* MakeCatalogueGate(SceneBuilder& b, GrownUpCheck* check) {
    auto* gate = b.Object("CatalogueGate")->AddComponent<CatalogueGate>();
    gate->check = check;
    return gate;
}

DataManager* MakeDataManager(SceneBuilder& b) {
    if (DataManager* live = DataManager::instance.Get()) return live;
    GameObject* o = b.Object("DataManager");
    auto* manager = o->AddComponent<DataManager>();
    manager->exDefaultData = BuiltInCatalogue();
    b.world.DontDestroyOnLoad(o);
    return manager;
}

MoreGameManager* MakeMoreGamesPanel(SceneBuilder& b, CatalogueGate* gate) {
    const char* layer = kLayerUI;
    GameObject* root = b.Object("MoreGameManager");
    auto* manager = root->AddComponent<MoreGameManager>();

    GameObject* panel = b.Object("MorePanel", root->transform(), {0, 0, -5});
    panel->AddComponent<engine::Canvas>()->sortingOrder = 10;
    manager->morePanel = panel;
    panel->AddComponent<engine::Modal>();
    Transform* p = panel->transform();

    // The whole screen dims and takes every press; a tap beside the card closes it. The press-taker
    // has no picture of its own, so its squash while held shows nowhere.
    GameObject* dim = b.Object("MoreDim", p);
    b.Picture(dim, "ui/gate_dim", layer, kPanelDim);
    dim->transform()->SetLocalScale({art::kScreenWidth * 100 / 8 + 2, art::kScreenHeight * 100 / 8 + 2, 1});
    GameObject* shield = b.Object("MoreShield", p);
    shield->AddComponent<engine::UIRect>()->size = {art::kScreenWidth * 2, art::kScreenHeight * 2};
    shield->AddComponent<engine::Graphic>();
    auto close = [ref = engine::Ref<MoreGameManager>(manager)] {
        if (MoreGameManager* m = ref.Get()) m->CloseMore_();
    };
    shield->AddComponent<engine::Button>()->onClick = close;

    GameObject* card = b.Object("MoreCard", p, kCardAt);
    b.Picture(card, "ui/more_panel", layer, kPanelCard);
    card->AddComponent<engine::UIRect>()->size = {6.6f, 9.6f};
    card->AddComponent<engine::Graphic>();  // a press on the card is not one beside it
    manager->card_ = card->transform();
    b.Picture(b.Object("MoreSymbol", card->transform(), kSymbolAt), "ui/button_more", layer, kPanelTop);
    MakePictureButton(b, "MoreClose", card->transform(), kPanelCloseAt, "ui/button_close", kClose, layer, kPanelTop)->onClick =
            close;

    Transform* holder = TemplateHolder(b, card->transform())->transform();
    manager->moreItemPB = MakeRowTemplate(b, holder, gate, layer, kRow);
    manager->content = MakeScrollingList(b, card->transform(), kWellAt - kCardAt, kWell, true, kRowSpacing, 0.12f);
    panel->SetActive(false);
    return manager;
}

MoreGameIntroManager* MakeMoreGamesStrip(SceneBuilder& b, CatalogueGate* gate, Vector3 at) {
    const char* layer = kLayerUI;
    GameObject* root = b.Object("MoreGameIntro");
    auto* manager = root->AddComponent<MoreGameIntroManager>();
    GameObject* strip = b.Object("IntroPanel", root->transform(), at);
    strip->AddComponent<engine::Canvas>();
    b.Picture(strip, "ui/more_strip", layer, 20);
    manager->panel = strip;
    manager->content = MakeScrollingList(b, strip->transform(), {}, kStripWindow, false, kTileSpacing, 0.04f);

    GameObject* tile =
        MakePictureButton(b, "AdsItem", TemplateHolder(b, strip->transform())->transform(), {}, "ui/ads_tile", kPanelTile, layer, 21)
            ->gameObject();
    auto* item = tile->AddComponent<AdsItem>();
    item->iconGame = b.Picture(b.Object("Icon", tile->transform()), "", layer, 22);
    item->iconBox_ = {kTileIcon, kTileIcon};
    item->loadFailIcon = Placeholder(b);
    item->gate_ = gate;
    manager->adsItemPB = tile;
    // Shown once the catalogue turns out to have games.
    strip->SetActive(false);
    return manager;
}

LoadData* MakeCatalogueList(SceneBuilder& b, Transform* parent, const CatalogueListConfig& config) {
    GameObject* root = b.Object("LoadData", parent, config.at);
    // Inside a canvas the list is part of it; anywhere else it is a UI tree of its own.
    if (!root->GetComponentInParent<engine::Canvas>()) root->AddComponent<engine::Canvas>();
    auto* loader = root->AddComponent<LoadData>();
    if (const auto* online = b.world.Get<engine::OnlineSettings>()) loader->jsonURL = online->catalogueUrl;
    loader->localData = BuiltInCatalogue();

    GrownUpCheck* check = config.check ? config.check : MakeGrownUpCheck(b);
    CatalogueGate* gate = MakeCatalogueGate(b, check);
    gate->gameObject()->name = "CatalogueListGate";
    gate->transform()->SetParent(root->transform(), false);

    Transform* holder = TemplateHolder(b, root->transform())->transform();
    loader->MoreItemPB = MakeRowTemplate(b, holder, gate, config.layer, config.order);
    // Rows fit the window, whatever its width.
    if (auto* rect = loader->MoreItemPB->gameObject()->GetComponent<engine::UIRect>())
        rect->size.x = std::min(rect->size.x, config.size.x);
    loader->content = MakeScrollingList(b, root->transform(), {}, config.size, true, kRowSpacing, 0.12f);
    return loader;
}

}  // namespace salon::content
