// ArrayHelper and DictionaryHelper: the shared library's array helpers, which nothing in the game
// uses: a shuffled copy (ShuffleListExtensions' array shuffle on a copy), the one-line print and
// an engine-random element (an empty array throws IndexOutOfRangeError). DictionaryHelper has no
// members.
#pragma once

#include "foundation/helpers/shuffle_list_extensions.h"

#include <span>
#include <vector>

namespace VexmorLibrary::Helpers {

struct ArrayHelper {
    template <class T>
    static std::vector<T> Shuffle(std::span<const T> array) {
        std::vector<T> copy(array.begin(), array.end());
        ShuffleListExtensions::Shuffle(std::span<T>(copy));
        return copy;
    }
    template <class T>
    static void Print(std::span<const T> array) {
        ShuffleListExtensions::Print(array);
    }
    template <class T>
    static const T& GetRandom(std::span<const T> array) {
        return ShuffleListExtensions::RandomItem(array);
    }
};

struct DictionaryHelper {};

} // namespace VexmorLibrary::Helpers
