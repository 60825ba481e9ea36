// The browser's saves: a data folder's prefs are the page's local storage (compiled only for the
// browser build, in place of the SQLite file and its open policy; see open_prefs_backend.h).
//
// Strings cross between the page and the module as UTF-8 bytes with their length, so a key or a
// value may hold any text, NUL included. A page whose local storage cannot be used (switched off,
// some private windows) keeps the run's prefs in memory, with one error line saying so.
#include "platform/log/log.h"
#include "platform/storage/local_storage_prefs_backend.h"
#include "platform/storage/memory_prefs_backend.h"
#include "platform/storage/open_prefs_backend.h"

#include <cstdlib>
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, tuft_local_storage_usable, (), {
    try {
        const probe = "tuft.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, tuft_local_storage_length, (), {
    return window.localStorage.length;
});

// The name of the item at `index`, or the text of the item named by the UTF-8 in
// [namePtr, namePtr + nameLength): malloc'd UTF-8 with its byte count in *lengthOut, or null when
// there is none.
EM_JS(char*, tuft_local_storage_key, (int index, int* lengthOut), {
    const text = window.localStorage.key(index);
    if (text === null) {
        return 0;
    }
    const bytes = new TextEncoder().encode(text);
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[lengthOut >> 2] = bytes.length;
    return out;
});

EM_JS(char*, tuft_local_storage_get, (const char* namePtr, int nameLength, int* lengthOut), {
    const name = new TextDecoder().decode(HEAPU8.subarray(namePtr, namePtr + nameLength));
    const text = window.localStorage.getItem(name);
    if (text === null) {
        return 0;
    }
    const bytes = new TextEncoder().encode(text);
    const out = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, out);
    HEAP32[lengthOut >> 2] = bytes.length;
    return out;
});

// Null once stored; otherwise why not, as malloc'd UTF-8.
EM_JS(char*, tuft_local_storage_write, (const char* namePtr, int nameLength,
                                        const char* valuePtr, int valueLength), {
    const decoder = new TextDecoder();
    const name = decoder.decode(HEAPU8.subarray(namePtr, namePtr + nameLength));
    const value = decoder.decode(HEAPU8.subarray(valuePtr, valuePtr + valueLength));
    try {
        window.localStorage.setItem(name, value);
        return 0;
    } catch (e) {
        const why = String(e && e.name ? e.name + ": " + e.message : e);
        const size = lengthBytesUTF8(why) + 1;
        const out = _malloc(size);
        stringToUTF8(why, out, size);
        return out;
    }
});

EM_JS(void, tuft_local_storage_remove, (const char* namePtr, int nameLength), {
    const name = new TextDecoder().decode(HEAPU8.subarray(namePtr, namePtr + nameLength));
    window.localStorage.removeItem(name);
});
// clang-format on

namespace platform {

namespace {

// Takes over a malloc'd text from the page.
std::optional<std::string> Adopt(char* bytes, int length) {
    if (bytes == nullptr) {
        return std::nullopt;
    }
    std::string text(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return text;
}

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

class PageLocalStorage final : public StorageArea {
public:
    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        const int count = tuft_local_storage_length();
        names.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            int length = 0;
            if (auto name = Adopt(tuft_local_storage_key(i, &length), length)) {
                names.push_back(std::move(*name));
            }
        }
        return names;
    }

    std::optional<std::string> Get(std::string_view name) const override {
        int length = 0;
        return Adopt(tuft_local_storage_get(name.data(), Length(name), &length), length);
    }

    std::string Set(std::string_view name, std::string_view value) override {
        char* why =
            tuft_local_storage_write(name.data(), Length(name), value.data(), Length(value));
        if (why == nullptr) {
            return {};
        }
        std::string text(why);
        std::free(why);
        return text.empty() ? "the page gave no reason" : text;
    }

    void Remove(std::string_view name) override {
        tuft_local_storage_remove(name.data(), Length(name));
    }

    bool IsPersistent() const override { return true; }
};

} // namespace

std::unique_ptr<PrefsBackend> OpenPrefsBackend(const std::filesystem::path& /*folder*/,
                                               const SetAsideFunction& /*setAside*/) {
    if (tuft_local_storage_usable() == 0) {
        Log::Error("PrefsStore: the page's local storage cannot be used (switched off, or a "
                   "private window); saves are kept in memory for this run");
        return std::make_unique<MemoryPrefsBackend>();
    }
    return std::make_unique<LocalStoragePrefsBackend>(std::make_unique<PageLocalStorage>());
}

} // namespace platform
