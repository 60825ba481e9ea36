// The name is checked here as well as by the data folder: the folder refuses only what leaves the
// data folder, while a save must also stay in "Scriptables" itself and off the names the folder's
// own atomic writes use.
#include "gameflow/io_manager.h"

#include "platform/files/data_files.h"
#include "platform/files/nrbf_string_stream.h"
#include "platform/log/log.h"

#include <string>

namespace gameflow {

namespace {

// Reserved for the temporary file of a save: a save called "a.writing" would collide with the
// bytes of a save called "a" on their way to disk.
constexpr std::string_view kWritingSuffix = ".writing";
constexpr std::size_t kMaxFileNameLength = 255;
// Ties the 247 typed by hand in the length refusal to the two constants: 255 - 8 = 247, so
// changing either stops the build until the message is changed too. A name of 247 bytes passes,
// one of 248 is refused.
static_assert(kMaxFileNameLength - kWritingSuffix.size() == 247);

// Returns the reason for refusing the name, or an empty view when it is accepted, so every refusal
// needs a non-empty text. The views point at string literals and stay valid after the call.
std::string_view RefusalOf(std::string_view name) {
    if (name.empty()) {
        return "le nom est vide";
    }
    if (name == "." || name == "..") {
        return "le nom désigne un dossier";
    }
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character, refusing accented names; as unsigned it is 195 and goes through.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') {
            return "un nom ne peut pas contenir de séparateur de dossier";
        }
        if (byte < 0x20 || byte == 0x7f) {
            return "un nom ne peut pas contenir de caractère de contrôle";
        }
    }
    // The size test comes first because the subtraction is unsigned and would wrap on a shorter
    // name. The bare name ".writing" is refused as well.
    if (name.size() >= kWritingSuffix.size() &&
        name.substr(name.size() - kWritingSuffix.size()) == kWritingSuffix) {
        return "les noms finissant par \".writing\" sont réservés";
    }
    // The save's bytes first go to the name plus ".writing", which must fit a file name too.
    if (name.size() + kWritingSuffix.size() > kMaxFileNameLength) {
        return "le nom est trop long (247 caractères au plus)";
    }
    return {};
}

// The name as a log line can show it: control characters as escapes.
std::string Printable(std::string_view name) {
    std::string text;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // A line feed (0x0a) becomes the four characters \x0a, high half first, so a refused name
        // cannot break the log line. Bytes from 0x80 up are copied as they are, which keeps
        // accents readable.
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text;
}

std::string FolderName() {
    return std::string(IOManager::kFolder);
}

} // namespace

bool IOManager::IsValidSaveName(std::string_view saveName) {
    return RefusalOf(saveName).empty();
}

// Save, load and delete all pass through here before they touch the disk. The refusal is already
// logged when none is returned, so callers just stop.
std::optional<std::string> IOManager::FileName(const std::string& saveName) {
    const std::string_view refusal = RefusalOf(saveName);
    if (!refusal.empty()) {
        platform::Log::Error("Nom de sauvegarde refusé \"" + Printable(saveName) +
                             "\" : " + std::string(refusal));
        return std::nullopt;
    }
    return FolderName() + "/" + saveName;
}

// False means either that the folder is absent or that asking failed; only the second leaves an
// error line.
bool IOManager::IsSaveDirectory(const std::string& /*saveName*/) const {
    try {
        return platform::DataFiles::Current().FolderExists(FolderName());
    } catch (const platform::FileError& error) {
        platform::Log::Error(error.what());
        return false;
    }
}

// A failure is logged but not returned, so SaveObject and LoadObject carry on after it.
void IOManager::CheckDirectory(const std::string& /*saveName*/) const {
    try {
        platform::DataFiles::Current().CreateFolder(FolderName());
    } catch (const platform::FileError& error) {
        platform::Log::Error(error.what());
    }
}

bool IOManager::SaveObject(const std::string& saveName, platform::ObjectRef scriptable) const {
    const std::optional<std::string> file = FileName(saveName);
    if (!file) {
        return false;
    }
    CheckDirectory(saveName);
    try {
        // The full contents are built in memory before WriteFile is called, so an exception while
        // building them leaves the earlier save alone.
        const std::string bytes = platform::WriteNrbfStringStream(platform::ToJson(scriptable));
        platform::DataFiles::Current().WriteFile(*file, bytes);
        return true;
    } catch (const platform::FileError& error) {
        platform::Log::Error(error.what());
        return false;
    }
}

bool IOManager::LoadObject(const std::string& saveName, platform::ObjectRef scriptable) const {
    const std::optional<std::string> file = FileName(saveName);
    if (!file) {
        return false;
    }
    CheckDirectory(saveName);
    try {
        const platform::DataFiles& files = platform::DataFiles::Current();
        // Tested before reading so that a save not made yet gives a warning, not an error.
        if (!files.FileExists(*file)) {
            platform::Log::Warning(kMissingSave);
            return false;
        }
        const std::string text = platform::ReadNrbfStringStream(files.ReadFile(*file));
        const platform::ReadResult read = platform::OverwriteFromJson(scriptable, text);
        // Text that does not fit the object is reported through the result, not by an exception,
        // hence a branch besides the catch.
        if (!read) {
            platform::Log::Error(*file + ": " + read.error);
            return false;
        }
        return true;
    } catch (const platform::FileError& error) {
        platform::Log::Error(error.what());
        return false;
    }
}

void IOManager::Delete(const std::string& saveName) const {
    const std::optional<std::string> file = FileName(saveName);
    if (!file) {
        return;
    }
    try {
        // A false result is taken as no such save and only warned about. The folder is not created
        // first, unlike in save and load.
        if (!platform::DataFiles::Current().DeleteFile(*file)) {
            platform::Log::Warning(kMissingSave);
        }
    } catch (const platform::FileError& error) {
        platform::Log::Error(error.what());
    }
}

} // namespace gameflow
