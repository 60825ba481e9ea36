// ShuffleListExtensions: shuffling, random picking and removal over lists (std::vector) and
// arrays (std::span; the removals return new arrays as vectors).
//
// The two Shuffles use a fresh general-purpose generator seeded by the system for each call, so
// the engine's seed does not make them repeat; the pickers and removers use the engine's shared
// generator, so a seeded run picks the same items. An empty container makes the pickers and
// removers throw IndexOutOfRangeError with a fixed English message. Relies on the engine's
// random generator and log.
#pragma once

#include "foundation/helpers/item_text.h"
#include "platform/core/errors.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"

#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace VexmorLibrary {

struct ShuffleListExtensions {
    static constexpr const char* kRandomItemError =
        "Cannot select a random item from an empty list";
    static constexpr const char* kRemoveRandomError =
        "Cannot remove a random item from an empty list";

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 generator(std::random_device{}());
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
            --n;
            std::swap(list[k], list[n]);
        }
    }

    template <class T>
    static void Shuffle(std::span<T> arr) {
        std::mt19937 generator(std::random_device{}());
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const std::size_t n = arr.size();
        for (std::size_t i = 0; i < n; ++i) {
            auto r = i + static_cast<std::size_t>(unit(generator) * static_cast<double>(n - i));
            // [0, 1) times the count can round up to the count itself.
            r = r < n ? r : n - 1;
            std::swap(arr[i], arr[r]);
        }
    }

    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        return list[EngineIndex(list.size(), kRandomItemError)];
    }
    template <class T>
    static const T& RandomItem(std::span<const T> arr) {
        return arr[EngineIndex(arr.size(), kRandomItemError)];
    }

    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        const std::size_t index = EngineIndex(list.size(), kRemoveRandomError);
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    // The array without the item, and the item; `arr` is not changed.
    template <class T>
    static std::pair<std::vector<T>, T> RemoveRandom(std::span<const T> arr) {
        const std::size_t index = EngineIndex(arr.size(), kRemoveRandomError);
        return {RemoveAt(arr, static_cast<int>(index)), arr[index]};
    }

    // The items before `index` and after it, in order. `index` outside [0, n) throws
    // IndexOutOfRangeError.
    template <class T>
    static std::vector<T> RemoveAt(std::span<const T> source, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= source.size()) {
            throw platform::IndexOutOfRangeError("index " + std::to_string(index) +
                                                 " is outside an array of " +
                                                 std::to_string(source.size()));
        }
        std::vector<T> result;
        result.reserve(source.size() - 1);
        result.insert(result.end(), source.begin(), source.begin() + index);
        result.insert(result.end(), source.begin() + index + 1, source.end());
        return result;
    }
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& source, int index) {
        return RemoveAt(std::span<const T>(source), index);
    }

    // One information line: "[a, b, c]".
    template <class T>
    static void Print(std::span<const T> items) {
        std::string line = "[";
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) {
                line += ", ";
            }
            line += detail::ItemText(items[i]);
        }
        platform::Log::Info(line + "]");
    }
    template <class T>
    static void Print(const std::vector<T>& list) {
        Print(std::span<const T>(list));
    }

private:
    static std::size_t EngineIndex(std::size_t count, const char* emptyError) {
        if (count == 0) {
            throw platform::IndexOutOfRangeError(emptyError);
        }
        return static_cast<std::size_t>(
            platform::Engine::Current().GetRandom().Range(0, static_cast<int>(count)));
    }
};

} // namespace VexmorLibrary
