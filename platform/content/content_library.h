// The content library: loading the authored content of one content folder into an engine. Each
// engine has its own (ContentLibrary::Of), holding the folder, the data-asset types, and what was
// loaded from which file.
//
// Assets are loaded by content path once and then shared: every asset a file holds is added to
// engine.Assets() under the file's path (the main asset) or the path with a selector (the others),
// so Asset::Path() is what a document writes to refer to it. What each kind of file holds:
//   meshes       .gltf / .glb   one Mesh per glTF mesh: the first under the path ("#mesh0" names
//                               it too), the others under "#mesh1", "#mesh2", ...; a .gltf whose
//                               buffers lie in files beside it (.bin) is read when one of its
//                               meshes is first used (pending_mesh_file.h), not when named
//   images       .png           a Texture2D under the path ("#texture") and its Sprite under
//                               "#sprite", shaped by an optional "<image>.png.json" (see
//                               sprite_settings.h)
//   fonts        .ttf           a Font
//   sounds       .wav           an AudioClip (16-bit PCM only, see audio/wav_file.h)
//   templates    templates/*.json   a NodeTemplate (a document with exactly one root node)
//   data assets  resources/*.json   a DataAsset of the type the file names
//   materials    materials/*.json   a Material (see material_reader.h)
// A reference {"asset": path} without a selector takes the first asset of the file the field
// accepts, so "sprites/a.png" serves a texture field and a sprite field alike; a node field given
// a template's path names the template's root.
//
// Content loads in proportion to what is used: a document naming a mesh file with separate
// buffers checks its (small) document and registers its meshes pending; their geometry is read on
// first use, so a level table naming every letter costs only the letters played. LoadFile, and
// so the content checker, reads a file whole at once.
//
// Nothing half-loads: a file that fails adds no asset at all, and the failure (the message naming
// the file) is kept and given again to every later request, so a broken file is read once. A
// file needed while it is itself loading - a template holding an instance of itself, directly or
// through others - is refused as a cycle naming the files in order.
// Relies on the serialization module's document reader and on the mesh, media and asset modules.
#pragma once

#include "platform/content/content_fetcher.h"
#include "platform/content/data_asset_registry.h"
#include "platform/content/node_template.h"
#include "platform/content/pending_mesh_file.h"
#include "platform/scene/engine.h"
#include "platform/serialization/scene_document_reader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class ContentLibrary final : public DocumentContent {
public:
    explicit ContentLibrary(Engine& engine);

    // The library of `engine`, made on first use with no content folder.
    static ContentLibrary& Of(Engine& engine);
    // The library of the current engine.
    static ContentLibrary& Current();

    // --- the content folder --------------------------------------------------------------------
    void SetRoot(const std::filesystem::path& root) { m_root = NormalRoot(root); }
    const std::filesystem::path& Root() const { return m_root; }
    bool HasRoot() const { return !m_root.empty(); }
    // `root` in the form Root() keeps it: lexically normal, without a trailing separator.
    static std::filesystem::path NormalRoot(const std::filesystem::path& root);

    DataAssetRegistry& DataAssetTypes() { return m_dataAssetTypes; }

    // Every file that failed to load so far, with its one-line error ("FILE: reason").
    const std::map<std::string, std::string, std::less<>>& Failures() const { return m_failures; }

    // Where files missing from the folder are fetched from (the browser build); none natively.
    void SetFetcher(std::shared_ptr<ContentFetcher> fetcher) { m_fetcher = std::move(fetcher); }

    // --- assets --------------------------------------------------------------------------------
    // Loads the content file `file` (no selector) whole unless it was loaded already, reading
    // its pending meshes if a document named it before. The error begins with the file:
    // "meshes/a.gltf: mesh 0 primitive 0: no POSITION attribute".
    ReadResult LoadFile(std::string_view file);

    // The mesh files named so far whose meshes are still pending, in path order.
    std::vector<std::string> PendingMeshFiles() const;
    // Every content path whose geometry was read (pending files read on use, and files read
    // whole), in path order: what a run actually loaded.
    std::vector<std::string> ReadMeshFiles() const;

    // The asset `path` names (selector allowed) that `accepts`, loading its file first; nullptr
    // with the reason in `error` when there is none (`wanted` names the kind asked for).
    Asset* FindAsset(std::string_view path, std::string_view wanted,
                     const std::function<bool(const Asset&)>& accepts, std::string& error);

    // The T that `path` names, or nullptr after logging one error line.
    template <class T>
    T* Load(std::string_view path) {
        std::string error;
        Asset* found = FindAsset(
            path, detail::ClassName<T>(),
            [](const Asset& asset) {
                if constexpr (std::is_same_v<T, Asset>) {
                    return true;
                } else {
                    return dynamic_cast<const T*>(&asset) != nullptr;
                }
            },
            error);
        if (found == nullptr) {
            Log::Error(error);
            return nullptr;
        }
        return dynamic_cast<T*>(found);
    }

    // Every data asset under resources/`path` (a folder, searched through, or one file with or
    // without ".json"; empty for the whole folder) that `accepts`, in path order. Files of other
    // types are not loaded; files that fail are reported once in the log and skipped.
    std::vector<DataAsset*> LoadDataAssets(std::string_view path,
                                           const std::function<bool(const DataAsset&)>& accepts);

    // --- scenes --------------------------------------------------------------------------------
    // Adds the nodes of the scene document at `documentPath` (a content path) to `scene`. The
    // document is read and parsed once and kept, like every other content file, so reloading a
    // scene (the next level) only builds its nodes again.
    ReadResult LoadScene(Scene& scene, std::string_view documentPath);

    // --- DocumentContent -------------------------------------------------------------------------
    ReferenceReading FindAsset(const std::string& path, const TypeDesc& type) override;
    TemplateInstance InstantiateTemplate(const std::string& path, Scene& scene,
                                         SceneNode* parent) override;

private:
    // What one file gave: its assets by selector, the main one first, under "".
    struct LoadedFile {
        std::vector<std::pair<std::string, Handle<Asset>>> assets;
    };
    // The object a path names for a request: the first candidate accepted, else the first
    // candidate (to name in the refusal), else the reason there is none.
    struct Resolution {
        EngineObject* accepted = nullptr;
        EngineObject* other = nullptr;
        std::string error;
    };
    Resolution Resolve(std::string_view path,
                       const std::function<bool(const EngineObject&)>& accepts);

    std::optional<std::vector<unsigned char>> ReadBytes(const std::string& file,
                                                        std::string& error) const;
    // A reader of this folder's files that outlives the library and may run on any thread.
    ContentFileReader FileReader() const;
    // Registers the meshes of a .gltf with separate buffers as pending; false (nothing
    // registered) when the file is not one to put off and is read whole instead.
    bool DeferMeshes(const std::string& file, const std::vector<unsigned char>& bytes,
                     LoadedFile& loaded);
    // Loads `file`; throws std::runtime_error with the reason (without the file's name).
    LoadedFile LoadNewFile(const std::string& file, bool whole);
    LoadedFile LoadMeshes(const std::string& file, bool binary, bool whole);
    LoadedFile LoadImage(const std::string& file);
    LoadedFile LoadFont(const std::string& file);
    LoadedFile LoadSound(const std::string& file);
    LoadedFile LoadTemplate(const std::string& file);
    LoadedFile LoadDataAsset(const std::string& file);
    LoadedFile LoadMaterial(const std::string& file);
    Json ReadJsonFile(const std::string& file);

    // Adds an asset under the file's path or `file#selector`; its path must be free.
    Asset* Register(const std::string& file, const std::string& selector,
                    std::unique_ptr<Asset> asset);
    // The loaded file, or nullptr with the (kept) error.
    // `whole`: read a mesh file whole rather than put it off.
    const LoadedFile* Loaded(const std::string& file, std::string& error, bool whole = false);
    std::optional<std::string> DataAssetTypeOf(const std::string& file);

    Engine* m_engine;
    std::filesystem::path m_root;
    std::shared_ptr<ContentFetcher> m_fetcher;
    DataAssetRegistry m_dataAssetTypes;
    // Mesh files put off, by path, whether or not they were read since; and the files read whole.
    std::map<std::string, std::shared_ptr<PendingMeshFile>, std::less<>> m_pendingMeshes;
    std::vector<std::string> m_wholeMeshFiles;
    std::map<std::string, LoadedFile, std::less<>> m_files;
    std::map<std::string, std::string, std::less<>> m_failures;
    // Scene documents parsed so far; one that fails to parse is not kept and fails again.
    std::map<std::string, Json, std::less<>> m_sceneDocuments;
    // The files being loaded, outermost first: how cycles are found.
    std::vector<std::string> m_loading;
    // Templates being read, which references (not instances) may already name.
    std::map<std::string, NodeTemplate*, std::less<>> m_templatesLoading;
};

// A build-list entry's builder for the scene document `documentPath` of the content folder
// `root`: it loads through the engine's content library (giving it `root` when it has no folder
// yet), logs the error and returns false when the document cannot be loaded, so the current scene
// stays as it was.
SceneBuilder ContentSceneBuilder(std::filesystem::path root, std::string documentPath);

} // namespace platform
