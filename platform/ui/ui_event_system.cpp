// Hit testing in draw order and delivery of pointer events to the nearest handling script.
#include "platform/ui/ui_event_system.h"

#include "platform/input/input_state.h"
#include "platform/scene/engine_local.h"
#include "platform/scene/scene_node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// Turns each frame's pointer events into down, drag, up and click calls on UI scripts. Canvases
// register themselves in a list that is sorted into draw order for each hit test; the graphics
// under the point are then gathered topmost first, and the nearest script implementing the wanted
// interface is looked up from them. Press fixes which scripts will hear the drag, up and click,
// and Release or a scene unload ends that press. The targets are kept as handles because handlers
// may destroy scripts between events.
std::unique_ptr<UiEventSystem> MakeSystem() {
    auto system = std::make_unique<UiEventSystem>();
    // The engine keeps the pointer; the system lives in the engine's locals, which the engine
    // destroys after its frame-system list.
    Engine::Current().AddFrameSystem(system.get());
    return system;
}

EngineLocal<std::unique_ptr<UiEventSystem>> s_system(&MakeSystem);

// Visits the active graphics of a subtree in draw order; `visit` returns true to stop.
template <class Visit>
bool VisitGraphics(SceneNode& node, Visit& visit) {
    // An inactive node hides its whole subtree. A graphic that is disabled or no raycast target is
    // only skipped itself, and its node's children are still visited.
    if (!node.ActiveInHierarchy()) {
        return false;
    }
    for (std::size_t i = 0; i < node.ScriptCount(); ++i) {
        NodeScript& script = node.Script(i);
        if (auto* graphic = dynamic_cast<Graphic*>(&script);
            graphic != nullptr && script.IsAlive() && graphic->IsActiveAndEnabled() &&
            graphic->RaycastTarget()) {
            if (visit(*graphic)) {
                return true;
            }
        }
    }
    // Children come after their parent's graphics and in index order, so a later visit means drawn
    // further on top.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (VisitGraphics(node.Child(i), visit)) {
            return true;
        }
    }
    return false;
}

PointerEventData MakeData(Vec2 position, Vec2 pressPosition, Handle<SceneNode> hit,
                          Handle<SceneNode> press) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition;
    data.hitNode = std::move(hit);
    data.pressNode = std::move(press);
    return data;
}

} // namespace

UiEventSystem& UiEventSystem::Current() {
    return *s_system.Get();
}

// Adding a canvas twice keeps one entry, so its graphics are not hit twice.
void UiEventSystem::AddCanvas(Canvas& canvas) {
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) {
        m_canvases.emplace_back(&canvas);
    }
}

void UiEventSystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas has already gone are dropped in the same pass.
    std::erase_if(m_canvases, [&](const Handle<Canvas>& c) { return c == &canvas || !c; });
}

void UiEventSystem::DrawOrderCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Handle<Canvas>& handle : m_canvases) {
        Canvas* canvas = handle.Get();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
            continue;
        }
        const SceneNode* parent = canvas->Node().Parent();
        if (parent != nullptr && parent->GetScriptInParent<Canvas>() != nullptr) {
            continue; // drawn as part of the enclosing canvas
        }
        out.push_back(canvas);
    }
    // The stable sort keeps registration order among equal sorting orders: canvases A, B and C
    // with orders 0, 1 and 0 come out as A, C, B.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
}

void UiEventSystem::CollectHits(Vec2 screenPoint, std::vector<Graphic*>& topFirst) const {
    topFirst.clear();
    DrawOrderCanvases(m_canvasScratch);
    auto collect = [&](Graphic& graphic) {
        if (graphic.ContainsScreenPoint(screenPoint)) {
            topFirst.push_back(&graphic);
        }
        // Returning false keeps the walk going, so graphics hidden beneath others are collected
        // too.
        return false;
    };
    for (Canvas* canvas : m_canvasScratch) {
        VisitGraphics(canvas->Node(), collect);
    }
    // The walk runs from bottom to top; callers rely on the front element being the topmost
    // graphic.
    std::reverse(topFirst.begin(), topFirst.end());
}

std::vector<Graphic*> UiEventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    CollectHits(screenPoint, hits);
    return hits;
}

// Stops at the first graphic that contains the point, since a yes or no needs no full list.
bool UiEventSystem::IsOverUi(Vec2 screenPoint) const {
    DrawOrderCanvases(m_canvasScratch);
    auto hit = [&](Graphic& graphic) { return graphic.ContainsScreenPoint(screenPoint); };
    for (Canvas* canvas : m_canvasScratch) {
        if (VisitGraphics(canvas->Node(), hit)) {
            return true;
        }
    }
    return false;
}

bool UiEventSystem::IsPointerOverUi() const {
    const ScreenPoint p = Engine::Current().InputNow().PointerPosition();
    return IsOverUi({p.x, p.y});
}

// Tries each hit from the top, climbing from its node to the root. A hit with no such script on
// that path gives way to the next one below. hitNode receives the graphic's node, not the
// handler's, and is left untouched when the result is null.
template <class Interface>
NodeScript* UiEventSystem::FindHandler(const std::vector<Graphic*>& hits,
                                       Handle<SceneNode>& hitNode) const {
    for (Graphic* graphic : hits) {
        for (SceneNode* node = &graphic->Node(); node != nullptr; node = node->Parent()) {
            for (std::size_t i = 0; i < node->ScriptCount(); ++i) {
                NodeScript& script = node->Script(i);
                if (script.IsAlive() && script.IsActiveAndEnabled() &&
                    dynamic_cast<Interface*>(&script) != nullptr) {
                    hitNode.Reset(&graphic->Node());
                    return &script;
                }
            }
        }
    }
    return nullptr;
}

// Looks up each kind of handler separately, so down, drag, up and click may go to different
// scripts.
void UiEventSystem::Press(Vec2 position) {
    CollectHits(position, m_hits);
    m_pressed = true;
    m_pressOnUi = !m_hits.empty();
    m_pressPosition = position;
    Handle<SceneNode> downNode;
    Handle<SceneNode> upNode;
    Handle<SceneNode> clickNode;
    NodeScript* down = FindHandler<PointerDownHandler>(m_hits, downNode);
    Handle<SceneNode> dragNode;
    m_dragTarget.Reset(FindHandler<PointerDragHandler>(m_hits, dragNode));
    // Drag compares against this, so a held pointer that has not moved since the press sends no
    // drag.
    m_dragPosition = position;
    m_upTarget.Reset(FindHandler<PointerUpHandler>(m_hits, upNode));
    m_clickTarget.Reset(FindHandler<PointerClickHandler>(m_hits, clickNode));
    m_pressNode = m_hits.empty() ? Handle<SceneNode>() : Handle<SceneNode>(&m_hits.front()->Node());
    // The down handler runs last, once the press is fully recorded. If it unloads the scene,
    // OnSceneUnloaded clears that record and nothing here writes it back.
    if (down != nullptr) {
        const PointerEventData data = MakeData(position, position, downNode, m_pressNode);
        GuardedCall("OnPointerDown", down,
                    [&] { dynamic_cast<PointerDownHandler&>(*down).OnPointerDown(data); });
    }
}

void UiEventSystem::Release(Vec2 position) {
    if (!m_pressed) {
        return;
    }
    // The press is ended and its targets moved into locals before a handler runs, so a nested or
    // repeated Release returns at the check above.
    m_pressed = false;
    const Handle<NodeScript> upTarget = std::move(m_upTarget);
    const Handle<NodeScript> clickTarget = std::move(m_clickTarget);
    m_dragTarget.Reset();
    m_upTarget.Reset();
    m_clickTarget.Reset();

    CollectHits(position, m_hits);
    Handle<SceneNode> clickNode;
    // Looked up before the up handler runs, so a layout change made there cannot alter what the
    // pointer was released over.
    NodeScript* clickNow = FindHandler<PointerClickHandler>(m_hits, clickNode);
    const Handle<SceneNode> hitNode =
        m_hits.empty() ? Handle<SceneNode>() : Handle<SceneNode>(&m_hits.front()->Node());

    // The up event goes to the script chosen at the press, even when the pointer has since left
    // it; hitNode then tells what lies under it now.
    if (NodeScript* up = upTarget.Get(); up != nullptr && up->IsActiveAndEnabled()) {
        const PointerEventData data = MakeData(position, m_pressPosition, hitNode, m_pressNode);
        GuardedCall("OnPointerUp", up,
                    [&] { dynamic_cast<PointerUpHandler&>(*up).OnPointerUp(data); });
    }
    // The up handler may have destroyed or disabled the click target: check it again.
    NodeScript* click = clickTarget.Get();
    // A click needs the same script at press and release: pressing a button's label and releasing
    // on its picture counts, sliding off to another button does not. clickNow is only compared,
    // never dereferenced, because the up handler may have destroyed it.
    if (click != nullptr && click == clickNow && click->IsActiveAndEnabled()) {
        const PointerEventData data = MakeData(position, m_pressPosition, clickNode, m_pressNode);
        GuardedCall("OnPointerClick", click,
                    [&] { dynamic_cast<PointerClickHandler&>(*click).OnPointerClick(data); });
    }
}

void UiEventSystem::Drag(Vec2 position) {
    if (!m_pressed || position == m_dragPosition) {
        return;
    }
    // Recorded even when there is no usable target, so a script enabled later hears only of newer
    // movement.
    m_dragPosition = position;
    NodeScript* drag = m_dragTarget.Get();
    if (drag == nullptr || !drag->IsActiveAndEnabled()) {
        return;
    }
    CollectHits(position, m_hits);
    const Handle<SceneNode> hitNode =
        m_hits.empty() ? Handle<SceneNode>() : Handle<SceneNode>(&m_hits.front()->Node());
    const PointerEventData data = MakeData(position, m_pressPosition, hitNode, m_pressNode);
    GuardedCall("OnDrag", drag, [&] { dynamic_cast<PointerDragHandler&>(*drag).OnDrag(data); });
}

void UiEventSystem::Process(const InputState& input) {
    // Cleared here rather than in Release, so a press that starts and ends within one frame can
    // still be seen as on the UI until the next call.
    if (!m_pressed) {
        m_pressOnUi = false; // the press it told of was released in an earlier frame
    }
    // Moves only matter as the frame's last held position: one drag per frame, and none when the
    // frame ends with a release.
    bool moved = false;
    Vec2 dragTo;
    for (const PointerEvent& event : input.PointerEventsThisFrame()) {
        const Vec2 position{event.position.x, event.position.y};
        switch (event.kind) {
        case PointerEvent::Kind::Down:
            Release(position); // a release this system never saw ends the old press first
            Press(position);
            moved = false;
            break;
        case PointerEvent::Kind::Move:
            // Moves without a press are ignored. Down, move to 10, move to 20 gives a single drag
            // to 20; a following up cancels it.
            moved = m_pressed;
            dragTo = position;
            break;
        case PointerEvent::Kind::Up:
            Release(position);
            moved = false;
            break;
        }
    }
    if (moved) {
        Drag(dragTo);
    }
}

void UiEventSystem::AfterInput() {
    Process(Engine::Current().InputNow());
}

// Drops the press without sending up or click. A later up event finds no press and does nothing.
void UiEventSystem::OnSceneUnloaded() {
    m_pressed = false;
    m_pressOnUi = false;
    m_dragTarget.Reset();
    m_upTarget.Reset();
    m_clickTarget.Reset();
    m_pressNode.Reset();
}

} // namespace platform
