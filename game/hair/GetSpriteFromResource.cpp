/*
 * Finds the renderer and four length boxes once in Awake; ChangeSprite then builds a resource path
 * from style, slot and length, shows the matching box and loads the picture.
 */
#include "game/hair/GetSpriteFromResource.hpp"

#include "game/hair/HairPaths.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/resources/Resources.hpp"

namespace salon {

void GetSpriteFromResource::Awake() {
    render = gameObject()->GetComponent<engine::SpriteRenderer>();
    engine::Transform* boxes = transform()->GetChild(0);
    // The boxes are found by child order, longest first. Without them the refs stay empty, and
    // ChangeSprite still changes the picture.
    if (!boxes || boxes->childCount() < 4) {
        engine::Log::Warning("hair piece '" + gameObject()->name +
                             "' has no first child with four length boxes; it cannot be selected");
        return;
    }
    gBox_D = boxes->GetChild(0)->gameObject();
    gBox_V = boxes->GetChild(1)->gameObject();
    gBox_N = boxes->GetChild(2)->gameObject();
    gBox_SN = boxes->GetChild(3)->gameObject();
}

void GetSpriteFromResource::ChangeSprite(int Type, int Postion, int Size) {
    // A length outside 1..4 keeps the last name: the picture of the new style at the old name.
    if (auto prefix = LengthPrefix(Size)) name = std::string(*prefix) + std::to_string(Postion);
    rootDirectPath = HairFolder(Type);

    // Ordered by length, the reverse of the child order, so Size - 1 is the index: Size 4 picks
    // gBox_D. All go off first, leaving at most one on.
    engine::Ref<engine::GameObject>* boxes[] = {&gBox_SN, &gBox_N, &gBox_V, &gBox_D};
    for (auto* box : boxes)
        if (auto* go = box->Get()) go->SetActive(false);
    if (Size >= 1 && Size <= 4)
        if (auto* go = boxes[Size - 1]->Get()) go->SetActive(true);

    auto* renderer = render.Get();
    if (!renderer) return;
    auto* resources = world().Get<engine::Resources>();
    renderer->sprite = resources ? resources->LoadSprite(rootDirectPath + name) : nullptr;
}

}  // namespace salon
