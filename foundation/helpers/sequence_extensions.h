// SequenceExtensions: a minimum-by-key search and a nearest-component search over one pass of a
// sequence, engine-random shuffling and picking, and one-line text of a sequence.
//
// Components are pointers or handles to scripts (their node's world position counts) or to
// scene nodes. "None" is an empty optional for the minimum search and a none pointer or handle
// for the nearest search. The random functions use the engine's shared generator; RandomElement
// does not check for an empty container, which fails with the container's own out_of_range.
// Relies on the engine's random generator and the item text of item_text.h.
#pragma once

#include "foundation/helpers/item_text.h"
#include "platform/math/mathf.h"
#include "platform/math/vec3.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_node.h"

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace VexmorLibrary {

struct SequenceExtensions {
    // The item whose value is lowest (the first of equal minima) among those whose value the
    // predicate (when given) accepts; none when no item qualifies.
    template <class T, class Converter, class V = std::invoke_result_t<Converter&, const T&>>
    static std::optional<T>
    FirstByGeneratedValue(const std::vector<T>& list, Converter valueConverter,
                          const std::function<bool(const V&)>& predicateValue = nullptr) {
        std::optional<T> best;
        std::optional<V> bestValue;
        for (const T& item : list) {
            V value = valueConverter(item);
            if (predicateValue && !predicateValue(value)) {
                continue;
            }
            if (!bestValue || value < *bestValue) {
                bestValue = std::move(value);
                best = item;
            }
        }
        return best;
    }

    // The component nearest `referencePoint` (squared distances compared), only among those
    // between minDistance and maxDistance when either is not its default; none when none.
    template <class T>
    static T Nearest(const std::vector<T>& list, platform::Vec3 referencePoint,
                     float minDistance = 0.0f,
                     float maxDistance = std::numeric_limits<float>::infinity()) {
        const auto squared = [referencePoint](const T& component) {
            return (PositionOf(component) - referencePoint).SqrMagnitude();
        };
        std::function<bool(const float&)> predicate;
        if (minDistance != 0.0f || maxDistance != std::numeric_limits<float>::infinity()) {
            const float min2 = minDistance * minDistance;
            const float max2 = maxDistance * maxDistance;
            predicate = [min2, max2](const float& v) { return min2 <= v && v <= max2; };
        }
        std::optional<T> found = FirstByGeneratedValue(list, squared, predicate);
        return found ? *found : T{};
    }

    // For i = 0 .. n-1, swaps item i with one at an engine-random index of the whole range.
    template <class T>
    static void Shuffle(std::span<T> items) {
        platform::Random& random = platform::Engine::Current().GetRandom();
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n; ++i) {
            const int j = random.Range(0, n);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(std::span<T>(list));
    }

    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        return list.at(
            static_cast<std::size_t>(platform::Engine::Current().GetRandom().Range(0, n)));
    }

    // Each item's text, wrapped in `encapsulate` when that is not empty, with `separator` before
    // every item but when nothing has been written yet.
    template <class T>
    static std::string ToOneLineString(const std::vector<T>& list,
                                       std::string_view separator = ", ",
                                       std::string_view encapsulate = "\"") {
        std::string text;
        for (const T& item : list) {
            if (!text.empty()) {
                text += separator;
            }
            text += encapsulate;
            text += detail::ItemText(item);
            text += encapsulate;
        }
        return text;
    }

private:
    template <class T>
    static platform::Vec3 PositionOf(const T& component) {
        const auto& target = *component;
        if constexpr (std::is_base_of_v<platform::SceneNode, std::decay_t<decltype(target)>>) {
            return target.Position();
        } else {
            return target.Node().Position();
        }
    }
};

} // namespace VexmorLibrary
