// IOManager: the data file store. Saves a data object's stored fields, as its compact JSON text
// in the one-string MS-NRBF stream, to a file of the "Scriptables" folder of the persistent data
// folder, and loads one back over an existing object (fields the text names take its values, the
// others keep theirs). Must be placed in the scene.
//
// A save name is one file name of that folder, kept as it is (no extension): a name that could
// reach elsewhere - empty, "." or "..", holding a separator, a NUL or another control character,
// ending in ".writing" (the name a save's bytes take before they replace the file), or longer than
// 247 characters (so that name plus ".writing" is still a file name the system takes) - is refused
// with one error line and nothing is read, written or deleted. A save writes beside the file and
// then renames over it, so the game being killed during a save leaves the earlier save whole.
// Failures (a file that is not such a stream, a text whose values do not fit the object, a disk
// that refuses) are error lines; the object and the files stay as they were.
// Relies on the singleton accessor (mono_singleton.h), the data-folder files and the record stream
// of platform/files, and the JSON form of data objects.
#pragma once

#include "foundation/mono_singleton.h"
#include "platform/serialization/json_form.h"

#include <optional>
#include <string>
#include <string_view>

namespace gameflow {

class IOManager : public VexmorLibrary::Core::MonoSingleton<IOManager> {
    TUFT_SCRIPT(IOManager)
public:
    static constexpr std::string_view kFolder = "Scriptables";
    static constexpr const char* kMissingSave = "Le nom de sauvegarde n'existe pas";

    // `saveName` is not used: there is one folder for every save.
    bool IsSaveDirectory(const std::string& saveName) const;
    void CheckDirectory(const std::string& saveName) const;

    template <class T>
    void Save(const std::string& saveName, T& scriptable) {
        SaveObject(saveName, platform::RefTo(scriptable));
    }
    template <class T>
    void Load(const std::string& saveName, T& scriptable) {
        LoadObject(saveName, platform::RefTo(scriptable));
    }
    void Delete(const std::string& saveName) const;

    // Whether `saveName` is a name of the folder this store keeps (see above).
    static bool IsValidSaveName(std::string_view saveName);

    // What Save and Load do with the object's declaration; true when it happened.
    bool SaveObject(const std::string& saveName, platform::ObjectRef scriptable) const;
    bool LoadObject(const std::string& saveName, platform::ObjectRef scriptable) const;

private:
    // The file's name relative to the data folder, or none (after the error line) when refused.
    static std::optional<std::string> FileName(const std::string& saveName);
};

} // namespace gameflow
