// Loading content files into the engine's asset registry, file by file: each loader builds every
// asset of its file aside, and only a file that loaded whole is committed to the registry.
#include "platform/content/content_library.h"

#include "platform/audio/wav_file.h"
#include "platform/content/content_file.h"
#include "platform/content/content_path.h"
#include "platform/content/font.h"
#include "platform/content/gltf_mesh_reader.h"
#include "platform/content/instantiate.h"
#include "platform/content/material_reader.h"
#include "platform/content/png_texture_reader.h"
#include "platform/content/sprite_settings.h"
#include "platform/log/log.h"
#include "platform/serialization/scene_document_format.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace platform {
namespace {

namespace doc = scene_document;

// The slot of the library in every engine's table of per-engine state.
const std::size_t kLibrarySlot = detail::NextEngineLocalSlot();

// Marks an image's companion file: "a.png.json" belongs to "a.png". `LoadImage` reads it together
// with the image, and `LoadNewFile` refuses it as a file of its own.
constexpr std::string_view kSpriteSettingsSuffix = ".png.json";

// The size test comes first, since the subtraction would wrap round for a text shorter than the
// suffix.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Decides only whether `Loaded` words a cycle as a template cycle or a loading cycle.
bool IsTemplateFile(std::string_view file) {
    return TopFolderOf(file) == "templates" && ExtensionOf(file) == "json";
}

// Data assets refer to assets only: there are no ids in their files.
class AssetOnlyReferences final : public ReferenceCodec {
public:
    explicit AssetOnlyReferences(ContentLibrary& library) : m_library(library) {}

    // Null is written for no target, for an object that is not an asset and for an asset without a
    // path, as none of these has a path to refer to.
    Json Write(const EngineObject* target, const TypeDesc& /*type*/) override {
        const auto* asset = dynamic_cast<const Asset*>(target);
        return asset != nullptr && !asset->Path().empty() ? doc::AssetReference(asset->Path())
                                                          : Json(nullptr);
    }

    // Looking up the path may load another file while the current one is still loading. That
    // nesting is what the library's list of loading files tracks to find cycles.
    ReferenceReading Read(const Json& value, const TypeDesc& type) override {
        if (value.is_null()) {
            return ReferenceReading::Set(nullptr, "null");
        }
        if (const std::string* path = doc::AssetPathOf(value)) {
            return m_library.FindAsset(*path, type);
        }
        return ReferenceReading::Refuse(R"(expected {"asset": path} or null)");
    }

private:
    ContentLibrary& m_library;
};

// Marks a file as loading for the duration of a scope.
class LoadingScope {
public:
    // The list works as a stack: the destructor removes the last entry, whichever it is, so scopes
    // must end in the reverse order they began. Being a destructor, it also runs when a loader
    // throws.
    LoadingScope(std::vector<std::string>& loading, const std::string& file) : m_loading(loading) {
        m_loading.push_back(file);
    }
    ~LoadingScope() { m_loading.pop_back(); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    std::vector<std::string>& m_loading;
};

// Marks a template as being read for the duration of a scope.
class TemplateLoadingScope {
public:
    // While the scope lasts, `Resolve` finds the unfinished template under its file name instead
    // of trying to load the file a second time.
    TemplateLoadingScope(std::map<std::string, NodeTemplate*, std::less<>>& loading,
                         const std::string& file, NodeTemplate& stored)
        : m_loading(loading), m_file(file) {
        m_loading.emplace(m_file, &stored);
    }
    ~TemplateLoadingScope() { m_loading.erase(m_file); }
    TemplateLoadingScope(const TemplateLoadingScope&) = delete;
    TemplateLoadingScope& operator=(const TemplateLoadingScope&) = delete;

private:
    std::map<std::string, NodeTemplate*, std::less<>>& m_loading;
    // A reference, not a copy: the string must outlive the scope, because the destructor erases by
    // it.
    const std::string& m_file;
};

// Shows a cycle from the file where it starts. With a, b, c loading and b asked for again, `from`
// is 1 and the text is "b -> c -> b".
std::string Joined(const std::vector<std::string>& files, std::size_t from,
                   const std::string& last) {
    std::string text;
    for (std::size_t i = from; i < files.size(); ++i) {
        text.append(files[i]).append(" -> ");
    }
    return text + last;
}

} // namespace

ContentLibrary::ContentLibrary(Engine& engine) : m_engine(&engine) {}

// Works on the text of the path only: "a/../content" becomes "content", but links are not followed
// and the disk is not asked. `ContentSceneBuilder` compares folders in this form.
std::filesystem::path ContentLibrary::NormalRoot(const std::filesystem::path& root) {
    std::filesystem::path normal = root.lexically_normal();
    if (normal.has_parent_path() && !normal.has_filename()) {
        normal = normal.parent_path(); // "content/" and "content" are one folder
    }
    return normal;
}

// The library lives in the engine's own table under `kLibrarySlot`, so two engines do not share
// loaded files or failures.
ContentLibrary& ContentLibrary::Of(Engine& engine) {
    auto& library = engine.Locals().Get<std::unique_ptr<ContentLibrary>>(
        kLibrarySlot, [&engine] { return std::make_unique<ContentLibrary>(engine); });
    return *library;
}

ContentLibrary& ContentLibrary::Current() {
    return Of(Engine::Current());
}

// --- reading files -----------------------------------------------------------------------------

namespace {

// Reads from disk first and turns to the fetcher only for a missing file; one that was refused (a
// link, a device, too large) is not fetched. It is a free function so that `FileReader` can use it
// without holding on to the library.
std::optional<std::vector<unsigned char>> ReadFolderFile(const std::filesystem::path& root,
                                                         ContentFetcher* fetcher,
                                                         const std::string& file,
                                                         std::string& error) {
    if (root.empty()) {
        error = "no content folder is set";
        return std::nullopt;
    }
    ContentFileRead read = ReadContentFile(root, file);
    if (read.status == ContentFileStatus::Missing) {
        std::string why;
        if (fetcher == nullptr || !fetcher->Fetch(file, why)) {
            // The fetcher's reason is preferred; without a fetcher, or when it gives none, the "no
            // such file" of the first read stands.
            error = why.empty() ? read.error : why;
            return std::nullopt;
        }
        // The fetched file passes the same checks as any other. If it is still missing now, that
        // is the error, and there is no second fetch.
        read = ReadContentFile(root, file);
    }
    if (read.status != ContentFileStatus::Read) {
        error = std::move(read.error);
        return std::nullopt;
    }
    // The move has to be written out: `bytes` is a member of a local, which a plain return would
    // copy.
    return std::move(read.bytes);
}

} // namespace

std::optional<std::vector<unsigned char>> ContentLibrary::ReadBytes(const std::string& file,
                                                                    std::string& error) const {
    return ReadFolderFile(m_root, m_fetcher.get(), file, error);
}

// The returned function holds its own copy of the root and a share of the fetcher, not the
// library. It goes on reading from the folder that was set when it was made.
ContentFileReader ContentLibrary::FileReader() const {
    return [root = m_root, fetcher = m_fetcher](const std::string& file, std::string& error) {
        return ReadFolderFile(root, fetcher.get(), file, error);
    };
}

// Reports failure by throwing, without the file's name: the callers know which file they asked
// for, and `Loaded` puts the name in front.
Json ContentLibrary::ReadJsonFile(const std::string& file) {
    std::string error;
    const auto bytes = ReadBytes(file, error);
    if (!bytes) {
        throw std::runtime_error(error);
    }
    Json document;
    // Only a view of the bytes, which therefore have to live until parsing is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (const ReadResult parsed = ParseJson(text, document); !parsed) {
        throw std::runtime_error(parsed.error);
    }
    return document;
}

// --- loading -----------------------------------------------------------------------------------

ReadResult ContentLibrary::LoadFile(std::string_view file) {
    ContentPath parsed;
    std::string error;
    if (!ParseContentPath(file, parsed, error)) {
        return {error};
    }
    // Loading works on whole files, so "a.glb#mesh1" is refused here; a selector has a meaning
    // only when an asset is looked up.
    if (!parsed.selector.empty()) {
        return {std::string(file) + ": name the file without '#" + parsed.selector + "'"};
    }
    // Passing true asks for meshes to be read in full now, so that a bad buffer is reported by
    // this call and not later.
    if (Loaded(parsed.file, error, true) == nullptr) {
        return {error};
    }
    // The file may have been loaded earlier with its geometry put off, in which case `Loaded` just
    // returned the kept entry. Reading it now gives the caller the same promise as a fresh load.
    if (const auto pending = m_pendingMeshes.find(parsed.file); pending != m_pendingMeshes.end()) {
        if (const std::string& failed = pending->second->ReadNow(); !failed.empty()) {
            return {failed};
        }
    }
    return {};
}

// Meshes already read keep their entry in `m_pendingMeshes`, so each entry is asked whether it is
// read; `ReadMeshFiles` takes the other half.
std::vector<std::string> ContentLibrary::PendingMeshFiles() const {
    std::vector<std::string> files;
    for (const auto& [file, pending] : m_pendingMeshes) {
        if (!pending->IsRead()) {
            files.push_back(file);
        }
    }
    return files;
}

// Two sources are joined: files read whole by `LoadMeshes` and deferred ones read since. Sorting
// makes the result independent of the order in which they were loaded.
std::vector<std::string> ContentLibrary::ReadMeshFiles() const {
    std::vector<std::string> files = m_wholeMeshFiles;
    for (const auto& [file, pending] : m_pendingMeshes) {
        if (pending->IsRead()) {
            files.push_back(file);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The one way to a file's assets. It tries in turn the files already loaded, the failures, the
// loads in progress and an asset added by hand, and only then reads the file. Null means `error`
// is set.
const ContentLibrary::LoadedFile* ContentLibrary::Loaded(const std::string& file,
                                                         std::string& error, bool whole) {
    if (const auto it = m_files.find(file); it != m_files.end()) {
        return &it->second;
    }
    // A file that failed is not tried again: the first message is returned each time, without
    // touching the disk.
    if (const auto failed = m_failures.find(file); failed != m_failures.end()) {
        error = failed->second;
        return nullptr;
    }
    // Asking for a file that is still loading means it depends on itself. If a needs b and b needs
    // a, the second request for a gives "a -> b -> a".
    if (const auto loading = std::find(m_loading.begin(), m_loading.end(), file);
        loading != m_loading.end()) {
        // Not kept as this file's failure: the load in progress fails with it and keeps that.
        error = std::string(IsTemplateFile(file) ? "template cycle: " : "loading cycle: ") +
                Joined(m_loading, static_cast<std::size_t>(loading - m_loading.begin()), file);
        return nullptr;
    }
    // An asset someone added under this path by hand is what the path names.
    if (Asset* existing = m_engine->Assets().Find<Asset>(file)) {
        // Entered with an empty selector only, so the plain path finds it while "file#something"
        // reports that the file holds no such asset.
        LoadedFile adopted;
        adopted.assets.emplace_back("", Handle<Asset>(existing));
        return &m_files.emplace(file, std::move(adopted)).first->second;
    }
    try {
        // Declared inside the try, so the file is off the list again before the catch block runs.
        // It must stay on the list during `LoadNewFile`, where nested requests look for it.
        LoadingScope scope(m_loading, file);
        LoadedFile loaded = LoadNewFile(file, whole);
        return &m_files.emplace(file, std::move(loaded)).first->second;
    } catch (const std::exception& e) {
        // A runtime_error from a loader, or a refusal from a constructor it called.
        error = file + ": " + e.what();
        // Nested failures build up a chain: a broken texture makes its material fail too, each
        // file kept with its own message, the outer one containing the inner.
        m_failures.emplace(file, error);
        return nullptr;
    }
}

// The extension alone decides for meshes, images, fonts and sounds, wherever they lie; the top
// folder matters only for .json, which says nothing about its kind. Failure is a throw, which
// `Loaded` turns into the file's kept error.
ContentLibrary::LoadedFile ContentLibrary::LoadNewFile(const std::string& file, bool whole) {
    const std::string extension = ExtensionOf(file);
    const std::string_view folder = TopFolderOf(file);
    if (extension == "gltf" || extension == "glb") {
        return LoadMeshes(file, extension == "glb", whole);
    }
    if (extension == "png") {
        return LoadImage(file);
    }
    if (extension == "ttf") {
        return LoadFont(file);
    }
    if (extension == "wav") {
        return LoadSound(file);
    }
    if (extension == "json") {
        // Comes before the folder tests, so "resources/a.png.json" counts as the settings of
        // "a.png" and not as a data asset.
        if (EndsWith(file, kSpriteSettingsSuffix)) {
            throw std::runtime_error(
                "the sprite settings of " +
                file.substr(0, file.size() - std::string_view(".json").size()) +
                ", read with that image");
        }
        if (folder == "templates") {
            return LoadTemplate(file);
        }
        if (folder == "resources") {
            return LoadDataAsset(file);
        }
        if (folder == "materials") {
            return LoadMaterial(file);
        }
        // Scene documents are read by `LoadScene`, which keeps them apart from the assets; a
        // reference that names one gets this message.
        if (folder == "scenes") {
            throw std::runtime_error("a scene document, not an asset");
        }
    }
    throw std::runtime_error("not a kind of file the content holds (.gltf, .glb, .png, .ttf, "
                             ".wav, or .json under templates/, resources/ or materials/)");
}

// Hands the asset to the registry under "file" or "file#selector" and returns it for the file's
// list of handles. Loaders call `RequireFreePaths` first, so that the throw here does not come
// after some assets were already added.
Asset* ContentLibrary::Register(const std::string& file, const std::string& selector,
                                std::unique_ptr<Asset> asset) {
    const std::string path = selector.empty() ? file : file + "#" + selector;
    Asset* added = m_engine->Assets().Add(path, std::move(asset));
    if (added == nullptr) {
        // Checked before anything of the file is added, so nothing is left half-registered.
        throw std::runtime_error(path + " is taken by another asset");
    }
    return added;
}

namespace {

// Every path a file's assets will take must be free before the first is added.
void RequireFreePaths(const AssetRegistry& assets, const std::string& file,
                      std::initializer_list<std::string> selectors) {
    for (const std::string& selector : selectors) {
        const std::string path = selector.empty() ? file : file + "#" + selector;
        // Looks for an asset of whatever type, because a path can be taken by a different kind
        // than the one being loaded.
        if (assets.Find<Asset>(path) != nullptr) {
            throw std::runtime_error(path + " is taken by another asset");
        }
    }
}

} // namespace

// Registers named meshes without geometry and leaves the buffers to a `PendingMeshFile`. False
// means nothing was registered and `LoadMeshes` goes on to read the file whole; a taken path
// throws instead.
bool ContentLibrary::DeferMeshes(const std::string& file, const std::vector<unsigned char>& bytes,
                                 LoadedFile& loaded) {
    // Only a small document whose buffers are files of their own is worth putting off: its
    // geometry is what costs. Anything else, or anything odd, is read whole now, where every
    // problem is reported as it always is.
    Json document;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!ParseJson(text, document) || !document.is_object()) {
        return false;
    }
    const auto buffers = document.find("buffers");
    const auto meshes = document.find("meshes");
    if (buffers == document.end() || !buffers->is_array() || buffers->empty() ||
        meshes == document.end() || !meshes->is_array() || meshes->empty()) {
        return false;
    }
    std::vector<std::string> bufferFiles;
    for (const Json& buffer : *buffers) {
        const auto uri = buffer.is_object() ? buffer.find("uri") : buffer.end();
        // A buffer without a uri has no file that could be read later.
        if (uri == buffer.end() || !uri->is_string()) {
            return false;
        }
        const std::string& name = uri->get_ref<const std::string&>();
        std::string path;
        std::string why;
        // A "data:" buffer is embedded in the document, which is already in memory, so putting it
        // off would gain nothing. A name that does not resolve to a content path is left for the
        // full read to report.
        if (name.rfind("data:", 0) == 0 || !ResolveRelativePath(file, name, path, why)) {
            return false;
        }
        std::error_code ec;
        // Asked only without a fetcher: with one, a buffer that is not on disk yet is the normal
        // case. The error code keeps the check from throwing.
        if (m_fetcher == nullptr && !std::filesystem::is_regular_file(m_root / path, ec)) {
            return false; // read whole now, which names the missing buffer
        }
        bufferFiles.push_back(std::move(path));
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < meshes->size(); ++i) {
        const Json& mesh = (*meshes)[i];
        const auto name = mesh.is_object() ? mesh.find("name") : mesh.end();
        // A mesh with no usable name passes an empty string, leaving `GltfMeshName` to form one
        // from the index and the file's stem.
        names.push_back(GltfMeshName(name != mesh.end() && name->is_string()
                                         ? name->get_ref<const std::string&>()
                                         : std::string(),
                                     i, StemOf(file)));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first mesh takes the file's own path and the others a selector: a file of two meshes
        // needs "a.gltf" and "a.gltf#mesh1". All are checked before the loop below adds the first.
        RequireFreePaths(m_engine->Assets(), file, {i == 0 ? "" : "mesh" + std::to_string(i)});
    }
    // Holds a share of the fetcher rather than the library, and does nothing when there is none,
    // as the buffers are then on disk.
    const ContentFilePrefetcher prefetch = [fetcher = m_fetcher](const std::string& buffer) {
        if (fetcher) {
            fetcher->Prefetch(buffer);
        }
    };
    // Takes all that the later read needs: the document's bytes, the resolved buffer paths, a
    // reader and the prefetcher. The buffers themselves are not read by this function.
    auto pending = std::make_shared<PendingMeshFile>(file, bytes, std::move(bufferFiles),
                                                     FileReader(), prefetch);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string selector = "mesh" + std::to_string(i);
        Asset* mesh = Register(file, i == 0 ? "" : selector, std::make_unique<Mesh>(names[i]));
        // Ties the registered mesh to the pending file. Anyone holding the mesh keeps the same
        // object when its geometry arrives.
        pending->Adopt(static_cast<Mesh&>(*mesh));
        // The first mesh is listed twice but registered once, so "a.gltf" and "a.gltf#mesh0" name
        // the same asset.
        if (i == 0) {
            loaded.assets.emplace_back("", Handle<Asset>(mesh));
        }
        loaded.assets.emplace_back(selector, Handle<Asset>(mesh));
    }
    // Kept so that `LoadFile` can force the read and the two listings can tell which files are
    // still waiting.
    m_pendingMeshes.emplace(file, std::move(pending));
    return true;
}

ContentLibrary::LoadedFile ContentLibrary::LoadMeshes(const std::string& file, bool binary,
                                                      bool whole) {
    std::string error;
    const auto bytes = ReadBytes(file, error);
    if (!bytes) {
        throw std::runtime_error(error);
    }
    // Deferral is tried only for a .gltf that nobody asked to have whole; a .glb goes straight to
    // the full read below.
    if (LoadedFile loaded; !binary && !whole && DeferMeshes(file, *bytes, loaded)) {
        return loaded;
    }
    // Buffer names are relative to the mesh file, so they are resolved against it. The lambda
    // refers to this call's locals and must not be kept beyond it.
    const GltfFileReader readExternal = [&](const std::string& uri, std::string& why) {
        std::string path;
        if (!ResolveRelativePath(file, uri, path, why)) {
            return std::optional<std::vector<unsigned char>>();
        }
        auto external = ReadBytes(path, why);
        if (!external) {
            // Names the buffer, since `Loaded` will name only the mesh file in front of this.
            why = path + ": " + why;
        }
        return external;
    };
    // All meshes are built before the first is registered; an error in the last one leaves the
    // registry as it was.
    std::vector<std::unique_ptr<Mesh>> meshes =
        ReadGltfMeshes(*bytes, binary, StemOf(file), readExternal);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        RequireFreePaths(m_engine->Assets(), file, {i == 0 ? "" : "mesh" + std::to_string(i)});
    }
    LoadedFile loaded;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const std::string selector = "mesh" + std::to_string(i);
        Asset* mesh = Register(file, i == 0 ? "" : selector, std::move(meshes[i]));
        if (i == 0) {
            loaded.assets.emplace_back("", Handle<Asset>(mesh));
        }
        loaded.assets.emplace_back(selector, Handle<Asset>(mesh));
    }
    // Records a full read for `ReadMeshFiles`; deferred files are found through `m_pendingMeshes`
    // instead.
    m_wholeMeshFiles.push_back(file);
    return loaded;
}

ContentLibrary::LoadedFile ContentLibrary::LoadImage(const std::string& file) {
    std::string error;
    const auto bytes = ReadBytes(file, error);
    if (!bytes) {
        throw std::runtime_error(error);
    }
    std::unique_ptr<Texture2D> texture = ReadPngTexture(*bytes, StemOf(file));

    SpriteSettings settings;
    const std::string settingsFile = file + ".json";
    std::error_code ec;
    // Settings are optional: without the file the sprite is made from a default `SpriteSettings`.
    if (std::filesystem::exists(m_root / settingsFile, ec)) {
        try {
            settings = ReadSpriteSettings(ReadJsonFile(settingsFile));
        } catch (const std::runtime_error& e) {
            // Puts the settings file's name in the message, since the fault lies there and
            // `Loaded` adds only the image's name.
            throw std::runtime_error(settingsFile + ": " + e.what());
        }
    }
    std::unique_ptr<Sprite> sprite;
    try {
        // Needs the decoded texture, so settings that do not suit the image are found only here.
        // They too are reported against the settings file.
        sprite = MakeSprite(settings, *texture, StemOf(file));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(settingsFile + ": " + e.what());
    }

    RequireFreePaths(m_engine->Assets(), file, {"", "sprite"});
    LoadedFile loaded;
    // Moving the pointer does not move the texture itself, so the sprite made from it above still
    // refers to a living object.
    Asset* image = Register(file, "", std::move(texture));
    loaded.assets.emplace_back("", Handle<Asset>(image));
    // "texture" is a second name for the image itself, known to this list but not to the registry,
    // which holds just "a.png" and "a.png#sprite".
    loaded.assets.emplace_back("texture", Handle<Asset>(image));
    loaded.assets.emplace_back("sprite",
                               Handle<Asset>(Register(file, "sprite", std::move(sprite))));
    return loaded;
}

ContentLibrary::LoadedFile ContentLibrary::LoadFont(const std::string& file) {
    std::string error;
    auto bytes = ReadBytes(file, error);
    if (!bytes) {
        throw std::runtime_error(error);
    }
    // An empty answer means the font is usable. The check has to come before the bytes are moved
    // into the `Font` below.
    if (const std::string why = CheckTrueType(*bytes); !why.empty()) {
        throw std::runtime_error(why);
    }
    RequireFreePaths(m_engine->Assets(), file, {""});
    LoadedFile loaded;
    loaded.assets.emplace_back(
        "",
        Handle<Asset>(Register(file, "", std::make_unique<Font>(std::move(*bytes), StemOf(file)))));
    return loaded;
}

ContentLibrary::LoadedFile ContentLibrary::LoadSound(const std::string& file) {
    std::string error;
    const auto bytes = ReadBytes(file, error);
    if (!bytes) {
        throw std::runtime_error(error);
    }
    // Decoded before anything is registered, so a bad sound leaves only its failure behind.
    std::unique_ptr<AudioClip> clip = ReadWav(*bytes, StemOf(file));
    RequireFreePaths(m_engine->Assets(), file, {""});
    LoadedFile loaded;
    loaded.assets.emplace_back("", Handle<Asset>(Register(file, "", std::move(clip))));
    return loaded;
}

ContentLibrary::LoadedFile ContentLibrary::LoadTemplate(const std::string& file) {
    const Json document = ReadJsonFile(file);
    if (document.is_object()) {
        const auto nodes = document.find(doc::kNodes);
        // Only the count is judged here; a document of the wrong shape, or without nodes, is left
        // to `LoadSceneDocument`.
        if (nodes != document.end() && nodes->is_array() && nodes->size() != 1) {
            throw std::runtime_error("a template holds exactly one root node, not " +
                                     std::to_string(nodes->size()));
        }
    }
    RequireFreePaths(m_engine->Assets(), file, {""});
    // The nodes are read into the template's own storage, not into a running scene;
    // `InstantiateTemplate` copies them from there.
    auto stored = std::make_unique<NodeTemplate>(*m_engine, StemOf(file), file);
    ReadResult read;
    {
        // References to the template from inside itself (or from templates it instantiates)
        // name it while it loads; instances of it are refused as a cycle.
        TemplateLoadingScope scope(m_templatesLoading, file, *stored);
        // The library passes itself along, so references and nested templates in the document come
        // back through it and may load further files.
        read = LoadSceneDocument(*m_engine, stored->Storage(), document, file, this);
    }
    if (!read) {
        // The reader's error begins with the file, which the caller adds again.
        const std::string prefix = file + ": ";
        // With "templates/a.json: bad node" the prefix is cut to leave "bad node", so that
        // `Loaded` does not name the file twice.
        throw std::runtime_error(read.error.rfind(prefix, 0) == 0 ? read.error.substr(prefix.size())
                                                                  : read.error);
    }
    LoadedFile loaded;
    loaded.assets.emplace_back("", Handle<Asset>(Register(file, "", std::move(stored))));
    return loaded;
}

ContentLibrary::LoadedFile ContentLibrary::LoadDataAsset(const std::string& file) {
    const Json document = ReadJsonFile(file);
    if (!document.is_object()) {
        throw std::runtime_error("expected a JSON object");
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        // Unknown keys are refused, so a misspelt "fields" is an error rather than an asset
        // silently left with its defaults.
        if (it.key() != doc::kType && it.key() != doc::kFields) {
            throw std::runtime_error("unknown key '" + it.key() + "'");
        }
    }
    const auto type = document.find(doc::kType);
    if (type == document.end()) {
        throw std::runtime_error("type: missing");
    }
    if (!type->is_string()) {
        throw std::runtime_error("type: expected a string");
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    // Makes an asset with default values; the type name must be one known to `m_dataAssetTypes`,
    // otherwise the result is null.
    std::unique_ptr<DataAsset> asset = m_dataAssetTypes.Create(typeName);
    if (!asset) {
        throw std::runtime_error("unknown data asset type '" + typeName + "'");
    }
    asset->SetName(StemOf(file));
    // Fields may be left out altogether, and the asset then keeps the values it was created with.
    if (const auto fields = document.find(doc::kFields); fields != document.end()) {
        if (!fields->is_object()) {
            throw std::runtime_error(typeName + ": fields: expected an object");
        }
        // Allows references to assets only, and resolving one may load its file before this asset
        // is finished.
        AssetOnlyReferences references(*this);
        try {
            OverwriteStoredFields(RefTo(*asset), *fields, doc::FieldEncoding(references));
        } catch (const FieldError& e) {
            // Joins type and field path, giving "Type.field: reason", or "Type: reason" when the
            // error belongs to no single field.
            throw std::runtime_error(typeName + (e.Path().empty() ? "" : "." + e.Path()) + ": " +
                                     e.Reason());
        }
    }
    RequireFreePaths(m_engine->Assets(), file, {""});
    LoadedFile loaded;
    loaded.assets.emplace_back("", Handle<Asset>(Register(file, "", std::move(asset))));
    return loaded;
}

ContentLibrary::LoadedFile ContentLibrary::LoadMaterial(const std::string& file) {
    const Json document = ReadJsonFile(file);
    // Loads textures as the material names them. It returns a reference and so cannot report by
    // null: a texture that is not found throws, and the material fails with that message.
    const TextureLookup findTexture = [this](const std::string& path) -> Texture& {
        std::string error;
        Asset* found = FindAsset(
            path, "Texture",
            [](const Asset& asset) { return dynamic_cast<const Texture*>(&asset) != nullptr; },
            error);
        if (found == nullptr) {
            throw std::runtime_error(error);
        }
        // Cannot fail, because the test passed to `FindAsset` above accepted only textures.
        return dynamic_cast<Texture&>(*found);
    };
    std::unique_ptr<Material> material =
        ReadMaterial(document, StemOf(file), m_engine->Assets(), findTexture);
    RequireFreePaths(m_engine->Assets(), file, {""});
    LoadedFile loaded;
    loaded.assets.emplace_back("", Handle<Asset>(Register(file, "", std::move(material))));
    return loaded;
}

// --- finding -----------------------------------------------------------------------------------

ContentLibrary::Resolution
ContentLibrary::Resolve(std::string_view path,
                        const std::function<bool(const EngineObject&)>& accepts) {
    // Ends in one of three ways: `accepted` is the match, `other` is something the path does name
    // but the caller did not want, and with neither set `error` says why.
    Resolution result;
    ContentPath parsed;
    if (!ParseContentPath(path, parsed, result.error)) {
        return result;
    }
    std::vector<EngineObject*> candidates;
    // A template that is still being read answers for itself, unfinished, which lets its nodes
    // refer to it. Going through `Loaded` here would report a cycle.
    if (const auto loading = m_templatesLoading.find(parsed.file);
        loading != m_templatesLoading.end() && parsed.selector.empty()) {
        candidates.push_back(loading->second);
    } else {
        const LoadedFile* loaded = Loaded(parsed.file, result.error);
        if (loaded == nullptr) {
            return result;
        }
        bool named = false;
        // Without a selector every asset of the file is a candidate, so a sprite field may name
        // just "a.png": the texture is turned down and the sprite accepted.
        for (const auto& [selector, handle] : loaded->assets) {
            if (!parsed.selector.empty() && selector != parsed.selector) {
                continue;
            }
            // Tells a selector the file does not have from one whose asset is gone, as the two get
            // different messages.
            named = true;
            // The list holds handles, not owners: an asset destroyed since loading gives null here
            // while its entry remains.
            if (Asset* asset = handle.Get()) {
                candidates.push_back(asset);
            }
        }
        if (!named) {
            result.error =
                std::string(path) + ": the file holds no asset '" + parsed.selector + "'";
            return result;
        }
        if (candidates.empty()) {
            result.error = std::string(path) + ": the asset was destroyed";
            return result;
        }
    }
    // A template also stands for its root node.
    const std::size_t assetCount = candidates.size();
    // Runs to the count taken before the loop, because root nodes are added to the same vector.
    // They land behind the assets, so a template is preferred to its root when both would do.
    for (std::size_t i = 0; i < assetCount; ++i) {
        if (const auto* stored = dynamic_cast<const NodeTemplate*>(candidates[i])) {
            if (SceneNode* root = stored->Root()) {
                candidates.push_back(root);
            }
        }
    }
    // The first match wins, in the order in which the loader listed the assets.
    for (EngineObject* candidate : candidates) {
        if (accepts(*candidate)) {
            result.accepted = candidate;
            return result;
        }
    }
    // There is at least one candidate by now: either the template being read, or assets that
    // passed the empty check above.
    result.other = candidates.front();
    return result;
}

Asset* ContentLibrary::FindAsset(std::string_view path, std::string_view wanted,
                                 const std::function<bool(const Asset&)>& accepts,
                                 std::string& error) {
    // Template roots are among the candidates but are not assets, so the cast drops them and this
    // overload returns assets only.
    Resolution found = Resolve(path, [&](const EngineObject& object) {
        const auto* asset = dynamic_cast<const Asset*>(&object);
        return asset != nullptr && accepts(*asset);
    });
    if (found.accepted != nullptr) {
        return static_cast<Asset*>(found.accepted);
    }
    // Either the path led to the wrong kind of object, which is described, or it led nowhere and
    // the reason from `Resolve` is passed on.
    error = found.other != nullptr
                ? std::string(path) + ": names " + found.other->DescribeObject() + ", not a " +
                      std::string(wanted)
                : std::move(found.error);
    return nullptr;
}

ReferenceReading ContentLibrary::FindAsset(const std::string& path, const TypeDesc& type) {
    // Here the field's type decides, and it may accept a node: a template's path can then stand
    // for its root.
    Resolution found =
        Resolve(path, [&](const EngineObject& object) { return type.reference.accepts(object); });
    if (found.accepted != nullptr) {
        return ReferenceReading::Set(found.accepted, path);
    }
    if (found.other != nullptr) {
        // The reader refuses it, naming what the path holds.
        return ReferenceReading::Set(found.other, path);
    }
    return ReferenceReading::Refuse(std::move(found.error));
}

TemplateInstance ContentLibrary::InstantiateTemplate(const std::string& path, Scene& scene,
                                                     SceneNode* parent) {
    ContentPath parsed;
    std::string error;
    if (!ParseContentPath(path, parsed, error)) {
        throw std::runtime_error(error);
    }
    if (!parsed.selector.empty()) {
        throw std::runtime_error(path + ": name a template without '#" + parsed.selector + "'");
    }
    // Checked here although `Loaded` finds cycles too, since this message is worded for templates.
    // A reference to a template still being read is fine, but copying one would copy a half-built
    // tree.
    if (const auto loading = std::find(m_loading.begin(), m_loading.end(), parsed.file);
        loading != m_loading.end()) {
        throw std::runtime_error(
            "template cycle: " +
            Joined(m_loading, static_cast<std::size_t>(loading - m_loading.begin()), parsed.file));
    }
    const LoadedFile* loaded = Loaded(parsed.file, error);
    if (loaded == nullptr) {
        throw std::runtime_error(error);
    }
    // The front entry is the one with the empty selector, which each loader adds first, so it is
    // the asset the plain file path names.
    const auto* stored = dynamic_cast<const NodeTemplate*>(loaded->assets.front().second.Get());
    if (stored == nullptr) {
        const Asset* asset = loaded->assets.front().second.Get();
        throw std::runtime_error(path + ": " +
                                 (asset != nullptr ? asset->DescribeObject() + " is not a template"
                                                   : std::string("the template was destroyed")));
    }
    const SceneNode* root = stored->Root();
    if (root == nullptr) {
        throw std::runtime_error(path + ": the template holds no node");
    }
    // The stored root is only read, so the same template can be instantiated again and again.
    return CopyHierarchy(*root, scene, parent);
}

// --- data assets -------------------------------------------------------------------------------

std::optional<std::string> ContentLibrary::DataAssetTypeOf(const std::string& file) {
    try {
        const Json document = ReadJsonFile(file);
        const auto type = document.is_object() ? document.find(doc::kType) : document.end();
        if (type != document.end() && type->is_string()) {
            return type->get<std::string>();
        }
    } catch (const std::runtime_error&) {
        // Loading the file reports what is wrong with it.
    }
    return std::nullopt;
}

std::vector<DataAsset*>
ContentLibrary::LoadDataAssets(std::string_view path,
                               const std::function<bool(const DataAsset&)>& accepts) {
    std::vector<DataAsset*> found;
    if (!HasRoot()) {
        Log::Error("LoadAll: no content folder is set");
        return found;
    }
    std::string sub(path);
    // "enemies/" and "enemies" mean the same folder; an empty path, or one of slashes only, means
    // all of "resources".
    while (!sub.empty() && sub.back() == '/') {
        sub.pop_back();
    }
    const std::string base = sub.empty() ? "resources" : "resources/" + sub;
    ContentPath parsed;
    std::string error;
    if (!ParseContentPath(base, parsed, error) || !parsed.selector.empty()) {
        // An empty error means the path parsed but carried a selector, which a search over files
        // cannot use.
        Log::Error("LoadAll: " + (error.empty() ? "'" + sub + "' is not a resources path" : error));
        return found;
    }

    std::vector<std::string> files;
    std::error_code ec;
    // For "foe" the file "resources/foe.json" is tried before the folder "resources/foe", so a
    // file hides a folder of the same name. When none of the three exists the list stays empty and
    // no error is logged.
    if (ExtensionOf(base) == "json" && std::filesystem::is_regular_file(m_root / base, ec)) {
        files.push_back(base);
    } else if (std::filesystem::is_regular_file(m_root / (base + ".json"), ec)) {
        files.push_back(base + ".json");
    } else if (std::filesystem::is_directory(m_root / base, ec)) {
        for (auto it = std::filesystem::recursive_directory_iterator(m_root / base, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // Passes over names that begin with a dot, entries that are not regular files and
            // other extensions.
            if (name.empty() || name.front() == '.' || !it->is_regular_file(ec) ||
                ExtensionOf(name) != "json") {
                continue;
            }
            // Rebuilt from `base` with '/' on every platform, so that the name matches the one
            // under which `m_files` and `m_failures` keep the file.
            files.push_back(base + "/" +
                            std::filesystem::relative(it->path(), m_root / base).generic_string());
        }
        // A folder is listed in no particular order; sorting makes the order of loading and of the
        // result repeatable.
        std::sort(files.begin(), files.end());
    }

    for (const std::string& file : files) {
        if (m_failures.find(file) != m_failures.end()) {
            continue; // reported when it failed
        }
        if (m_files.find(file) == m_files.end()) {
            // Only files of an accepted type are loaded; one whose type cannot be told is loaded
            // so that its problem is reported.
            const std::optional<std::string> type = DataAssetTypeOf(file);
            // A sample with default values stands in for the file's asset, so `accepts` should
            // judge by type: a test of field values would see the defaults here and could skip a
            // file that matches.
            const std::unique_ptr<DataAsset> sample =
                type ? m_dataAssetTypes.Create(*type) : nullptr;
            if (sample && !accepts(*sample)) {
                continue;
            }
        }
        const LoadedFile* loaded = Loaded(file, error);
        if (loaded == nullptr) {
            // One bad file does not end the search: it is logged, once, as its kept failure makes
            // later calls skip it.
            Log::Error(error);
            continue;
        }
        // Null when the asset was destroyed, or when an asset of another kind was added by hand
        // under this path. `accepts` is asked again, now of the real asset.
        auto* asset = dynamic_cast<DataAsset*>(loaded->assets.front().second.Get());
        if (asset != nullptr && accepts(*asset)) {
            found.push_back(asset);
        }
    }
    return found;
}

// --- scenes ------------------------------------------------------------------------------------

ReadResult ContentLibrary::LoadScene(Scene& scene, std::string_view documentPath) {
    ContentPath parsed;
    std::string error;
    if (!ParseContentPath(documentPath, parsed, error) || !parsed.selector.empty()) {
        return {error.empty() ? std::string(documentPath) + ": not a document path" : error};
    }
    // The parsed document is kept by file, so loading the same scene again needs neither the disk
    // nor the parser.
    auto kept = m_sceneDocuments.find(parsed.file);
    if (kept == m_sceneDocuments.end()) {
        const auto bytes = ReadBytes(parsed.file, error);
        if (!bytes) {
            // Unlike an asset's failure this one is not kept, so the next call reads the file
            // again.
            return {parsed.file + ": " + error};
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        Json document;
        if (const ReadResult read = ParseJson(text, document); !read) {
            return {parsed.file + ": " + read.error};
        }
        kept = m_sceneDocuments.emplace(parsed.file, std::move(document)).first;
    }
    // Runs on each call, building the nodes anew from the kept document and resolving its
    // references through this library.
    return LoadSceneDocument(*m_engine, scene, kept->second, parsed.file, this);
}

// The returned function owns copies of both paths and does its work when it is called, with
// whichever engine it is given.
SceneBuilder ContentSceneBuilder(std::filesystem::path root, std::string documentPath) {
    return [root = std::move(root), documentPath = std::move(documentPath)](Engine& engine,
                                                                            Scene& scene) {
        ContentLibrary& library = ContentLibrary::Of(engine);
        // The first scene built decides the engine's content folder. A later one from another
        // folder is refused, because its asset paths would be looked up in the wrong place; a
        // trailing slash does not make a folder another.
        if (!library.HasRoot()) {
            library.SetRoot(root);
        } else if (library.Root() != ContentLibrary::NormalRoot(root)) {
            Log::Error(documentPath + ": the scene belongs to the content folder " + root.string() +
                       ", but the engine's content is " + library.Root().string());
            return false;
        }
        const ReadResult result = library.LoadScene(scene, documentPath);
        if (!result) {
            Log::Error(result.error);
        }
        // The reason goes to the log, as the caller learns only whether the scene was built.
        return result.Ok();
    };
}

} // namespace platform
