// Reading and writing the comma-separated marks.
#include "ui/new_item_store.h"

#include <charconv>
#include <string>
#include <vector>

namespace ui {
namespace {

// Keeps the marks as one string that is parsed afresh on each call, with no copy held in memory
// between calls. Changes read the whole list, edit it and write it back, but only when the list
// really differs.
struct Mark {
    std::string category;
    int item = 0;
    bool operator==(const Mark&) const = default;
};

std::vector<Mark> Read(const platform::PrefsStore& prefs) {
    std::vector<Mark> marks;
    const std::string text = prefs.GetString(NewItemStore::KEY_NEW_ITEMS);
    std::size_t start = 0;
    // The end is included so that the last entry, which has no comma after it, is read. For
    // "foo1:2,foo2:3" (13 characters) start goes 0, 7, 14 and the loop ends; an empty string gives
    // one empty entry, which is rejected for lack of a colon.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view entry(text.data() + start, end - start);
        const std::size_t colon = entry.find(':');
        int item = 0;
        if (colon != std::string_view::npos && colon > 0) {
            const char* first = entry.data() + colon + 1;
            const char* last = entry.data() + entry.size();
            const auto [ptr, ec] = std::from_chars(first, last, item);
            // The number must fill the rest of the entry and be at least 1, so "foo1:2x", "foo1:"
            // and "foo1:0" are skipped, as is a number too large for an int.
            if (ec == std::errc() && ptr == last && first != last && item >= 1) {
                marks.push_back({std::string(entry.substr(0, colon)), item});
            }
        }
        start = end + 1;
    }
    return marks;
}

void Write(platform::PrefsStore& prefs, const std::vector<Mark>& marks) {
    std::string text;
    for (const Mark& mark : marks) {
        // The comma goes before each entry except the first; an empty list stores an empty string,
        // which reads back as no marks.
        text += (text.empty() ? "" : ",") + mark.category + ":" + std::to_string(mark.item);
    }
    prefs.SetString(NewItemStore::KEY_NEW_ITEMS, text);
}

} // namespace

bool NewItemStore::IsNew(const platform::PrefsStore& prefs, ProgressCategories category, int item) {
    const Mark wanted{ProgressCategoryName(category), item};
    for (const Mark& mark : Read(prefs)) {
        if (mark == wanted) {
            return true;
        }
    }
    return false;
}

void NewItemStore::MarkNew(platform::PrefsStore& prefs, ProgressCategories category, int item) {
    std::vector<Mark> marks = Read(prefs);
    const Mark added{ProgressCategoryName(category), item};
    for (const Mark& mark : marks) {
        if (mark == added) {
            return;
        }
    }
    marks.push_back(added);
    Write(prefs, marks);
}

void NewItemStore::ClearNew(platform::PrefsStore& prefs, ProgressCategories category, int item) {
    std::vector<Mark> marks = Read(prefs);
    const Mark cleared{ProgressCategoryName(category), item};
    const std::size_t before = marks.size();
    // Removes every equal entry, so a mark repeated in the saved text goes in one call.
    std::erase(marks, cleared);
    if (marks.size() != before) {
        Write(prefs, marks);
    }
}

} // namespace ui
