// The browser's prefs backend: one item per entry in a string key/value area - the page's local
// storage (browser_prefs_backend.cpp), or an area of a test's own.
//
// An entry is the item kLocalStoragePrefix + key, holding its type and value as text: "int:42",
// "float:0.75" (nine significant digits, which read back as the same float), "string:any text".
// The page's storage is shared with whatever else the site keeps there, so items without the
// prefix are never read, changed nor erased. An item with the prefix whose text is not a saved
// value (written by hand, or by a newer game) is left as it is and its key reads as absent; the
// load logs one error line per such item.
//
// Durability: local storage commits each setItem before it returns, so every write is durable when
// Write returns true and Flush has nothing left to do. A refused write (storage full or switched
// off) logs one error line and returns false; the store still holds the value for the run.
#pragma once

#include "platform/storage/prefs_backend.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::string_view kLocalStoragePrefix = "tuft.prefs.";

// The storage API of a page (getItem, setItem, removeItem and the item names), for the backend.
class StorageArea {
public:
    virtual ~StorageArea() = default;

    // Every item's name, in any order.
    virtual std::vector<std::string> Names() const = 0;
    virtual std::optional<std::string> Get(std::string_view name) const = 0;
    // An empty string once the item is stored; otherwise one line saying why it was refused.
    virtual std::string Set(std::string_view name, std::string_view value) = 0;
    virtual void Remove(std::string_view name) = 0;
    // False when items only last as long as the page (storage switched off, a private session).
    virtual bool IsPersistent() const = 0;

protected:
    StorageArea() = default;
    StorageArea(const StorageArea&) = default;
    StorageArea& operator=(const StorageArea&) = default;
};

// The item text of a value, and the value of an item text (nullopt when it is not one).
std::string EncodePrefsItem(const PrefsValue& value);
std::optional<PrefsValue> DecodePrefsItem(std::string_view text);

class LocalStoragePrefsBackend final : public PrefsBackend {
public:
    // Throws std::invalid_argument for a null area.
    explicit LocalStoragePrefsBackend(std::unique_ptr<StorageArea> area);

    std::vector<PrefsEntry> LoadAll() override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
    bool Flush() override { return true; }
    bool IsPersistent() const override { return m_area->IsPersistent(); }

private:
    std::unique_ptr<StorageArea> m_area;
};

} // namespace platform
