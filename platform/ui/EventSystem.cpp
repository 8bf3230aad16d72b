#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/PointerPicker.hpp"
#include "platform/input/ScreenToWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UIRect.hpp"

namespace engine {
namespace {

// Accepts null, so callers can pass in the result of a lookup directly. An object marked for
// destruction counts as gone even while it still exists.
bool Usable(const GameObject* go) { return go && go->activeInHierarchy() && !go->destroying(); }

template <class H>
bool HasHandler(const GameObject& go) {
    // The handler interfaces are unrelated to the component base, so a cross cast finds them. A
    // component that is not a Behaviour has no enabled state and counts as live.
    for (auto& c : go.components()) {
        if (!dynamic_cast<H*>(c.get())) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        return true;
    }
    return false;
}

// The object itself or the nearest parent with a live handler of that kind.
template <class H>
GameObject* FindHandler(GameObject* start) {
    if (!Usable(start)) return nullptr;
    for (Transform* t = start->transform(); t; t = t->parent())
        if (HasHandler<H>(*t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls every live handler of that kind on one object. The caller holds the world's lock, so
// nothing is freed meanwhile; handlers added by a handler hear the next event.
template <class H, class Call>
void Send(GameObject* target, PointerEventData& data, Call call) {
    if (!Usable(target)) return;
    const auto& components = target->components();
    // The count is fixed up front and the list is read by index: a handler may add components,
    // which can move the vector's storage and would break an iterator.
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        // Repeated before each component, because the handler just called may have switched off or
        // destroyed the target; its remaining handlers then hear nothing.
        if (!Usable(target)) return;
        auto* h = dynamic_cast<H*>(components[i].get());
        if (!h) continue;
        if (auto* b = dynamic_cast<Behaviour*>(components[i].get()); b && !b->isActiveAndEnabled()) continue;
        data.used = false;
        call(*h);
    }
}

bool Inside(const GameObject& go, const GameObject* root) {
    if (!root) return true;
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// `scrolls` holds the scroll views on the path down, whose content is hidden outside their viewport.
// Only targets inside `within` count, when it is set.
GameObject* HitInTree(GameObject& go, Vector2 point, std::vector<const ScrollRect*>& scrolls, const GameObject* within) {
    for (const ScrollRect* s : scrolls)
        if (s->content.Get() == go.transform() && !s->ViewportContains(point)) return nullptr;
    const auto* scroll = go.GetComponent<ScrollRect>();
    const bool masks = scroll && scroll->isActiveAndEnabled() && scroll->content;
    if (masks) scrolls.push_back(scroll);
    GameObject* hit = nullptr;
    const auto& children = go.transform()->children();
    for (auto it = children.rbegin(); it != children.rend() && !hit; ++it) {
        GameObject* child = (*it)->gameObject();
        // A canvas further down is a root of its own and is searched in its own turn.
        if (!Usable(child) || child->GetComponent<Canvas>()) continue;
        hit = HitInTree(*child, point, scrolls, within);
    }
    if (masks) scrolls.pop_back();
    if (hit) return hit;
    const auto* graphic = go.GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) return nullptr;
    const auto* rect = go.GetComponent<UIRect>();
    return rect && rect->Contains(point) && Inside(go, within) ? &go : nullptr;
}

}  // namespace

EventSystem& EventSystem::Install(World& world) {
    if (EventSystem* existing = world.Get<EventSystem>()) return *existing;
    PointerPicker::Install(world);  // it decides which presses are the UI's
    auto system = std::make_shared<EventSystem>(world);
    world.Provide<EventSystem>(system);
    world.Provide<PointerBlocker>(std::shared_ptr<PointerBlocker>(system, system.get()));
    world.AddSystem(system.get());
    return *system;
}

Vector2 EventSystem::ToWorld(Vector2 screen) const {
    const ScreenToWorld* convert = world_->Get<ScreenToWorld>();
    return convert ? convert->ToWorld(screen) : screen;
}

GameObject* EventSystem::Raycast(Vector2 worldPoint, const GameObject* within) const {
    if (!raycasterEnabled) return nullptr;
    std::vector<Canvas*> canvases = world_->FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->isActiveAndEnabled(); });
    // Equal orders: the canvas made later is on top.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    std::vector<const ScrollRect*> scrolls;
    for (Canvas* canvas : canvases) {
        scrolls.clear();
        if (GameObject* hit = HitInTree(*canvas->gameObject(), worldPoint, scrolls, within)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    const Input* input = world_->Get<Input>();
    return input && Raycast(ToWorld(input->mousePosition())) != nullptr;
}

void EventSystem::OnPhase(Phase phase, World& world) {
    if (phase == Phase::Render) masks_.Apply(world);
}

void EventSystem::PressBegan(Vector2 screen, bool owned, const GameObject* within) {
    World::Lock lock(*world_);
    if (pressing_) Release(screen);  // a release we never saw
    scope_ = const_cast<GameObject*>(within);
    Press(screen, owned);
}

void EventSystem::PressMoved(Vector2 screen) {
    World::Lock lock(*world_);
    if (pressing_) Move(screen);
}

void EventSystem::PressEnded(Vector2 screen) {
    World::Lock lock(*world_);
    if (pressing_) Release(screen);
}

void EventSystem::PressLost() {
    World::Lock lock(*world_);
    // What was dragged is told the drag is over, so nothing stays mid-gesture; it does not click.
    if (data_.dragging)
        Send<IEndDragHandler>(data_.pointerDrag.Get(), data_, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    upTarget_ = nullptr;
    clickTarget_ = nullptr;
}

void EventSystem::Locate(Vector2 screen) {
    data_.position = screen;
    data_.delta = screen - lastPosition_;
    data_.worldPosition = ToWorld(screen);
    data_.pointerCurrentRaycast = Raycast(data_.worldPosition, scope_.Get());
}

void EventSystem::Press(Vector2 screen, bool owned) {
    data_ = PointerEventData{};
    data_.pressPosition = screen;
    lastPosition_ = screen;
    pressing_ = true;
    Locate(screen);

    Ref<GameObject> hit = data_.pointerCurrentRaycast;
    SetHovered(hit.Get());
    if (!owned) return;
    data_.rawPointerPress = hit;

    GameObject* down = FindHandler<IPointerDownHandler>(hit.Get());
    upTarget_ = FindHandler<IPointerUpHandler>(hit.Get());
    clickTarget_ = FindHandler<IPointerClickHandler>(hit.Get());
    data_.pointerPress = down ? down : upTarget_.Get() ? upTarget_.Get() : clickTarget_.Get();
    data_.pointerDrag = FindHandler<IDragHandler>(hit.Get());
    Send<IPointerDownHandler>(down, data_, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(Vector2 screen) {
    Locate(screen);
    SetHovered(data_.pointerCurrentRaycast.Get());

    if (!data_.dragging) {
        const Vector2 travel = screen - data_.pressPosition;
        // Each frame counts from the last even before a drag begins: a handler that tells a flick
        // from a sideways drag must see the finger's motion now, not the whole way since the press.
        lastPosition_ = screen;
        // With a threshold of 10, a travel of (6, 8) is exactly 10 and does not start a drag; (7,
        // 8), about 10.6, does. The starting frame sends both the begin and a first drag event.
        if (!Usable(data_.pointerDrag.Get()) || std::hypot(travel.x, travel.y) <= dragThreshold) return;
        data_.dragging = true;
        Send<IBeginDragHandler>(data_.pointerDrag.Get(), data_, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    } else if (screen == lastPosition_) {
        return;
    }
    Send<IDragHandler>(data_.pointerDrag.Get(), data_, [&](IDragHandler& h) { h.OnDrag(data_); });
    lastPosition_ = screen;
}

void EventSystem::Release(Vector2 screen) {
    Locate(screen);
    Send<IPointerUpHandler>(upTarget_.Get(), data_, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Resolved after the up handler ran, which may have removed what is under the pointer.
    GameObject* click = clickTarget_.Get();
    if (!data_.dragging && click && FindHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.Get()) == click)
        Send<IPointerClickHandler>(click, data_, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        Send<IEndDragHandler>(data_.pointerDrag.Get(), data_, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });

    pressing_ = false;
    data_.dragging = false;
    data_.rawPointerPress = nullptr;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    upTarget_ = nullptr;
    clickTarget_ = nullptr;
    SetHovered(nullptr);
    scope_ = nullptr;
}

void EventSystem::SetHovered(GameObject* hit) {
    if (!hit && hoverChain_.empty()) return;
    if (hit && !hoverChain_.empty() && hoverChain_.front().Get() == hit) return;

    // Chains run from the innermost object upwards. Going from {icon, A, panel} to {B, panel}
    // sends exits to icon and A, then an enter to B, and nothing to panel.
    std::vector<Ref<GameObject>> next;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) next.emplace_back(t->gameObject());
    // The member is replaced before any event goes out, and the loops walk local lists, so
    // handlers cannot disturb the walk.
    std::vector<Ref<GameObject>> previous = std::move(hoverChain_);
    hoverChain_ = next;

    auto contains = [](const std::vector<Ref<GameObject>>& chain, const GameObject* go) {
        return std::any_of(chain.begin(), chain.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
    };
    // Only the part of each chain below the objects they share changes.
    for (auto& ref : previous) {
        GameObject* go = ref.Get();
        if (!go) continue;
        if (contains(next, go)) break;
        Send<IPointerExitHandler>(go, data_, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (auto& ref : next) {
        GameObject* go = ref.Get();
        if (!go) continue;
        if (contains(previous, go)) break;
        Send<IPointerEnterHandler>(go, data_, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

}  // namespace engine
