/*
 * Works out screen points for touches and tests them before handing them out. For a UI element the
 * path runs from its rectangle to the centre and then through the UI's hit list; for the creature
 * it runs from the collider box through the main camera to a ray cast, with a grid over the screen
 * as the last resort. No state is kept between calls: camera, UI and physics world are looked up
 * anew, so an answer holds only for the scene as it stands. A point that cannot be had comes back
 * as nullopt rather than as a guess.
 */
#include "app/autoplay/screen_targets.h"

#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tuft::autoplay {

namespace {

// Half-open range: on a screen 1080 pixels wide, x = 0 and x = 1079.5 are inside and x = 1080 is
// outside. A NaN coordinate fails the comparisons and so counts as off screen.
bool OnScreen(platform::Engine& engine, platform::Vec2 point) {
    const platform::ScreenSize size = engine.InputNow().Screen().size;
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(size.width) &&
           point.y < static_cast<float>(size.height);
}

// Whether a press or click on this node would be taken by a script on it or above it.
bool TakesTouches(const platform::SceneNode& node) {
    // Climbs to the root because a handler on a parent also takes touches that land on its
    // children.
    for (const platform::SceneNode* n = &node; n != nullptr; n = n->Parent()) {
        for (std::size_t i = 0; i < n->ScriptCount(); ++i) {
            const platform::NodeScript& script = n->Script(i);
            // A disabled handler does not count, so a graphic with nothing else to take the touch
            // lets the search go on to what lies below it.
            if (!script.Enabled()) {
                continue;
            }
            // The handlers are interfaces a script may implement besides its base class, so the
            // cast yields null for scripts that don't; either interface is enough.
            if (dynamic_cast<const platform::PointerDownHandler*>(&script) != nullptr ||
                dynamic_cast<const platform::PointerClickHandler*>(&script) != nullptr) {
                return true;
            }
        }
    }
    return false;
}

// The first active node with the tag wins, so with several of them the engine's node order
// decides. Null when none is active.
platform::SceneNode* CreatureNode(platform::Engine& engine) {
    for (platform::SceneNode* node : engine.ActiveNodes()) {
        if (node->CompareTag(kCreatureTag)) {
            return node;
        }
    }
    return nullptr;
}

// Screen z is the depth in front of the camera. A point behind it would still give x and y that
// look usable, so it is turned away here; the negated comparison rejects a NaN depth too.
std::optional<platform::Vec2> ToScreen(const platform::Camera& camera, platform::Vec3 world) {
    const platform::Vec3 screen = camera.WorldToScreenPoint(world);
    if (!(screen.z > 0.0f)) {
        return std::nullopt;
    }
    return platform::Vec2(screen.x, screen.y);
}

} // namespace

std::optional<platform::Rect> ScreenRectOf(const platform::SceneNode& element) {
    if (!element.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto* rect = element.GetScript<platform::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return rect->ScreenRect();
}

std::optional<platform::Vec2> TouchPointOf(platform::Engine& engine,
                                           const platform::SceneNode& element) {
    const std::optional<platform::Rect> rect = ScreenRectOf(element);
    // Written as negated comparisons so that a NaN size is refused along with an empty or inverted
    // rectangle.
    if (!rect || !(rect->width > 0.0f) || !(rect->height > 0.0f)) {
        return std::nullopt;
    }
    // Only the centre is tried: an element whose centre is covered yields nullopt even if an edge
    // of it is free.
    const platform::Vec2 centre = rect->Center();
    if (!OnScreen(engine, centre)) {
        return std::nullopt;
    }
    // Top-most first, as the UI delivers a touch: the first graphic that belongs to the element
    // or takes touches itself decides.
    for (const platform::Graphic* hit : platform::UiEventSystem::Current().RaycastAll(centre)) {
        // Graphics inside the element count as the element, for example a label on a button. A
        // graphic outside it that takes no touches is passed over, and one that does ends the
        // search.
        const platform::SceneNode& node = hit->Node();
        if (&node == &element || node.IsDescendantOf(element)) {
            return centre;
        }
        if (TakesTouches(node)) {
            return std::nullopt;
        }
    }
    // Nothing of the element was among the hits, as when it has a rectangle but no graphic at that
    // point.
    return std::nullopt;
}

std::optional<platform::Rect> ScreenBoxOf(const platform::Bounds& world) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const platform::Vec3 lo = world.Min();
    const platform::Vec3 hi = world.Max();
    // Starts as an inverted, infinite box so that the first corner sets both ends without a
    // special case.
    platform::Vec2 min(std::numeric_limits<float>::infinity(),
                       std::numeric_limits<float>::infinity());
    platform::Vec2 max(-std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity());
    // The three bits of the index choose low or high for x, y and z: corner 5 (binary 101) is
    // hi.x, lo.y, hi.z.
    for (int corner = 0; corner < 8; ++corner) {
        const std::optional<platform::Vec2> screen =
            ToScreen(*camera, {(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                               (corner & 4) != 0 ? hi.z : lo.z});
        if (!screen) {
            // One corner without a usable projection spoils the whole box, since bounds of the
            // remaining corners would be too small.
            return std::nullopt;
        }
        min = platform::Vec2(std::min(min.x, screen->x), std::min(min.y, screen->y));
        max = platform::Vec2(std::max(max.x, screen->x), std::max(max.y, screen->y));
    }
    return platform::Rect::MinMax(min, max);
}

bool TouchesCreature(platform::Engine& engine, platform::Vec2 point, std::uint32_t layerMask,
                     float maxDistance) {
    // The ray cast comes last, after the checks for a camera, the screen edge and UI over the
    // point. Only the hit it reports is looked at, so an untagged collider reported there makes
    // the answer false even if the creature lies behind it.
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || !OnScreen(engine, point) ||
        platform::UiEventSystem::Current().IsOverUi(point)) {
        return false;
    }
    platform::RaycastHit hit;
    const platform::Ray ray = camera->ScreenPointToRay(platform::Vec3(point.x, point.y, 0.0f));
    return platform::PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask) &&
           hit.node && hit.node->CompareTag(kCreatureTag);
}

std::optional<platform::Vec2> CreatureTouchPoint(platform::Engine& engine, std::uint32_t layerMask,
                                                 float maxDistance, float heightShare) {
    const platform::Camera* camera = platform::Camera::Main();
    const platform::SceneNode* creature = CreatureNode(engine);
    if (camera == nullptr || creature == nullptr) {
        return std::nullopt;
    }
    // Without a box collider the node's own position serves as the centre and the height stays 0,
    // so heightShare has no effect.
    platform::Vec3 centre = creature->Position();
    float height = 0.0f;
    if (const auto* box = creature->GetScript<platform::BoxCollider>()) {
        centre = creature->TransformPoint(box->Center());
        // The box's extent along the screen's up, as the camera shows it.
        const std::optional<platform::Vec2> mid = ToScreen(*camera, centre);
        // Each local axis is tried because the creature may be turned, and any of them may point
        // up the screen. The largest vertical distance from centre to face, doubled, is the
        // height: a face 120 pixels above the middle gives 240.
        const platform::Vec3 half = box->Size() * 0.5f;
        for (const platform::Vec3 axis :
             {platform::Vec3(half.x, 0.0f, 0.0f), platform::Vec3(0.0f, half.y, 0.0f),
              platform::Vec3(0.0f, 0.0f, half.z)}) {
            const std::optional<platform::Vec2> end =
                ToScreen(*camera, creature->TransformPoint(box->Center() + axis));
            // An axis whose end cannot be projected is left out, and the others still count.
            if (mid && end) {
                height = std::max(height, 2.0f * std::abs(end->y - mid->y));
            }
        }
    }
    const std::optional<platform::Vec2> middle = ToScreen(*camera, centre);
    if (!middle) {
        return std::nullopt;
    }
    // Screen y grows upward, so a positive share moves the point up: 0.25 of a 240 pixel height is
    // 60 pixels above the middle, and a negative share goes below it.
    const platform::Vec2 wanted(middle->x, middle->y + heightShare * height);
    for (const platform::Vec2 candidate : {wanted, *middle}) {
        if (TouchesCreature(engine, candidate, layerMask, maxDistance)) {
            return candidate;
        }
    }
    // The middle is covered (by UI, or the collider is not where its box says): the nearest
    // point of a grid over the screen that lands on the creature.
    const platform::ScreenSize size = engine.InputNow().Screen().size;
    // Samples lie at cell centres, so none falls on the screen's edge: at 1080 by 1920 the cells
    // are 60 pixels square and the first sample is (30, 30).
    constexpr int kColumns = 18;
    constexpr int kRows = 32;
    std::optional<platform::Vec2> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const platform::Vec2 point(
                (static_cast<float>(column) + 0.5f) * static_cast<float>(size.width) / kColumns,
                (static_cast<float>(row) + 0.5f) * static_cast<float>(size.height) / kRows);
            const float dx = point.x - wanted.x;
            const float dy = point.y - wanted.y;
            const float distance = dx * dx + dy * dy;
            // The distance is compared first, so rays are cast only for samples that would beat
            // the best so far. Squared distances order the same way as real ones, and on a tie the
            // earlier sample stays.
            if (distance < bestDistance && TouchesCreature(engine, point, layerMask, maxDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace tuft::autoplay
