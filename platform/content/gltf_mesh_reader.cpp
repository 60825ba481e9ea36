// glTF meshes through tinygltf. tinygltf parses the document and fetches the buffers; every
// accessor is then checked against its buffer view and buffer here before a byte is read, since
// the parser leaves those ranges to its caller. Images are never decoded: meshes need none.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include "platform/content/gltf_mesh_reader.h"

#include "platform/content/glb_container.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <stdexcept>
#include <tiny_gltf.h>

namespace platform {
namespace {

// Each refusal in this reader leaves through here as std::runtime_error. Because it never returns,
// code after a check can rely on the checked condition, as AppendPrimitive does when it
// dereferences `positions` after the null test.
[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

// Buffers named by URI are fetched through the caller's reader, once each; tinygltf asks whether
// a file exists before reading it, so the answer is kept for the read that follows.
struct ExternalFiles {
    // Borrowed from the caller of Parse; it must be set before the loader runs, since Fetch
    // dereferences it without a test.
    const GltfFileReader* read = nullptr;
    // Keyed by normalised URI. An entry without a value records a failed fetch, so a missing file
    // is not asked for again either.
    std::map<std::string, std::optional<std::vector<unsigned char>>> fetched;
    // Reasons given by the caller's reader. Exists can only answer yes or no to tinygltf, so Parse
    // adds this text to the parser's own message.
    std::string errors;

    // Gives "./a.bin" and "a.bin" one cache entry, since tinygltf may look for the same file under
    // both spellings. One leading "./" is removed and nothing else is resolved.
    static std::string Normalised(const std::string& path) {
        return path.rfind("./", 0) == 0 ? path.substr(2) : path;
    }

    // The returned reference points into the map and stays valid while later files are added,
    // because std::map does not move its entries.
    const std::optional<std::vector<unsigned char>>& Fetch(const std::string& path) {
        const std::string uri = Normalised(path);
        auto it = fetched.find(uri);
        if (it == fetched.end()) {
            std::string error;
            it = fetched.emplace(uri, (*read)(uri, error)).first;
            if (!it->second && errors.find(uri) == std::string::npos) {
                errors += (errors.empty() ? "" : "; ") + uri + ": " + error;
            }
        }
        return it->second;
    }

    static bool Exists(const std::string& path, void* self) {
        return static_cast<ExternalFiles*>(self)->Fetch(path).has_value();
    }
    // Leaves the path as it is, so nothing such as "~" or an environment variable in a document's
    // URI is expanded.
    static std::string Expand(const std::string& path, void* /*self*/) { return path; }
    // Copies the bytes rather than moving them out, so that a second buffer naming the same URI
    // still finds them in the cache.
    static bool Read(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                     void* self) {
        const auto& bytes = static_cast<ExternalFiles*>(self)->Fetch(path);
        if (!bytes) {
            *err = "cannot read it";
            return false;
        }
        *out = *bytes;
        return true;
    }
    // Fills the remaining slot of the callback table; this reader only loads, so a write is
    // answered with a failure.
    static bool Write(std::string* err, const std::string& /*path*/,
                      const std::vector<unsigned char>& /*contents*/, void* /*self*/) {
        *err = "writing is not supported";
        return false;
    }
};

// Reports success without touching the image, since a false here would make tinygltf refuse a file
// whose meshes are fine.
bool IgnoreImage(tinygltf::Image* /*image*/, const int /*index*/, std::string* /*err*/,
                 std::string* /*warn*/, int /*width*/, int /*height*/,
                 const unsigned char* /*bytes*/, int /*size*/, void* /*user*/) {
    return true;
}

// The checked location of an accessor's elements.
struct AccessorView {
    // Points at element 0, with the offsets of both the buffer view and the accessor already
    // added. The bytes belong to the model, so a view must not outlive it.
    const unsigned char* data = nullptr;
    std::size_t count = 0;
    // Bytes from the start of one element to the start of the next. Interleaved float positions
    // and normals, for example, give 24 although one position takes 12.
    std::size_t stride = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Reads one component as a float. It checks no range: `element` must be below `count` and
    // `component` below `components`, which ViewOf and RequireComponents establish beforehand.
    // Wider values are copied with memcpy because the offsets and stride come from the file and
    // need not be aligned.
    float Component(std::size_t element, int component) const {
        const unsigned char* at = data + element * stride +
                                  static_cast<std::size_t>(component) *
                                      static_cast<std::size_t>(tinygltf::GetComponentSizeInBytes(
                                          static_cast<std::uint32_t>(componentType)));
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float value = 0.0f;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            // A normalized byte maps 0..255 onto 0..1, so 255 gives 1.0 and 51 gives 0.2;
            // otherwise the number is taken as it is.
            return normalized ? static_cast<float>(*at) / 255.0f : static_cast<float>(*at);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto value = static_cast<float>(static_cast<std::int8_t>(*at));
            // Signed values have one more step below zero than above: -128 / 127 is about -1.008,
            // so the result is clamped to -1.
            return normalized ? std::max(value / 127.0f, -1.0f) : value;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value = 0;
            std::memcpy(&value, at, sizeof value);
            return normalized ? static_cast<float>(value) / 65535.0f : static_cast<float>(value);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t value = 0;
            std::memcpy(&value, at, sizeof value);
            // The same clamp as for signed bytes: -32768 / 32767 falls just below -1.
            return normalized ? std::max(static_cast<float>(value) / 32767.0f, -1.0f)
                              : static_cast<float>(value);
        }
        default:
            return 0.0f;
        }
    }

    // Reads one vertex index, widened to 64 bits so that the three index types can share one list
    // and one range check. The caller must have confirmed an unsigned component type first.
    std::uint64_t Index(std::size_t element) const {
        const unsigned char* at = data + element * stride;
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return *at;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        // Reached for UNSIGNED_INT only, since AppendPrimitive refuses the other types before it
        // calls this.
        default: {
            std::uint32_t value = 0;
            std::memcpy(&value, at, sizeof value);
            return value;
        }
        }
    }
};

// Names an element shape for RequireComponents' messages: 3 gives "VEC3", while a count without a
// vector name, such as 9 for a 3x3 matrix, gives "9 components".
std::string ComponentsName(int components) {
    switch (components) {
    case 1:
        return "SCALAR";
    case 2:
        return "VEC2";
    case 3:
        return "VEC3";
    case 4:
        return "VEC4";
    default:
        return std::to_string(components) + " components";
    }
}

// Follows accessor, buffer view and buffer in turn, checking each link before it is used, and
// returns a view whose elements below `count` all lie inside the buffer view. Later reads depend
// on this and do no bounds checks of their own. `what` opens the message, so a failure names the
// mesh, primitive and attribute.
AccessorView ViewOf(const tinygltf::Model& model, int index, const std::string& what) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
        Fail(what + ": accessor " + std::to_string(index) + " does not exist");
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    const std::string where = what + " (accessor " + std::to_string(index) + ")";
    if (accessor.sparse.isSparse) {
        Fail(where + ": sparse accessors are not supported");
    }
    // glTF allows an accessor without a buffer view, meaning all zeros; such an accessor is
    // refused here.
    if (accessor.bufferView < 0 ||
        static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
        Fail(where + ": it has no buffer view");
    }
    const tinygltf::BufferView& view =
        model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
        Fail(where + ": its buffer view names no buffer");
    }
    const std::vector<unsigned char>& buffer =
        model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // Compares by subtraction because offset + length from a file could wrap around. With a buffer
    // of 100 bytes and an offset of 40, a length of 70 is refused since it exceeds the 60 left;
    // the first test keeps that subtraction from going below zero.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset) {
        Fail(where + ": its buffer view lies outside its buffer");
    }

    AccessorView out;
    out.componentType = accessor.componentType;
    out.components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    out.normalized = accessor.normalized;
    out.count = accessor.count;
    const int componentSize =
        tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    // Must come before the sizes are cast to std::size_t: an unknown type yields a negative size
    // or count, which the cast would turn into a huge number.
    if (componentSize <= 0 || out.components <= 0 ||
        accessor.componentType == TINYGLTF_COMPONENT_TYPE_DOUBLE ||
        accessor.componentType == TINYGLTF_COMPONENT_TYPE_INT) {
        Fail(where + ": unsupported component type " + std::to_string(accessor.componentType));
    }
    const std::size_t elementSize =
        static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(out.components);
    // A stride of 0 means the elements are tightly packed, so a float VEC3 advances by 12 bytes.
    out.stride = view.byteStride != 0 ? view.byteStride : elementSize;
    if (out.stride < elementSize) {
        Fail(where + ": its stride is shorter than one element");
    }
    if (out.count > 0) {
        const std::size_t available = view.byteLength;
        // The last element needs only its own size, not a whole stride. With 76 bytes available,
        // 12-byte elements and a stride of 32, (76 - 12) / 32 = 2, so count - 1 may be 2: three
        // elements fit, ending at byte 76, and a fourth is refused. Dividing instead of
        // multiplying keeps a huge count from overflowing.
        if (accessor.byteOffset > available || elementSize > available - accessor.byteOffset ||
            (out.count - 1) > (available - accessor.byteOffset - elementSize) / out.stride) {
            Fail(where + ": its " + std::to_string(out.count) +
                 " elements do not fit in its buffer view");
        }
    }
    out.data = buffer.data() + view.byteOffset + accessor.byteOffset;
    return out;
}

// Refuses a view whose shape is not among `allowed`. For {3, 4} and a two-component view the
// message reads "expected VEC3 or VEC4, not VEC2".
void RequireComponents(const AccessorView& view, std::initializer_list<int> allowed,
                       const std::string& what) {
    if (std::find(allowed.begin(), allowed.end(), view.components) == allowed.end()) {
        std::string expected;
        for (int components : allowed) {
            expected += (expected.empty() ? "" : " or ") + ComponentsName(components);
        }
        Fail(what + ": expected " + expected + ", not " + ComponentsName(view.components));
    }
}

// One engine mesh being assembled from a glTF mesh's primitives.
struct MeshData {
    // The vertex lists run in parallel: after each AppendPrimitive, uv, normals and colors are
    // either empty with their flag false or exactly as long as positions.
    std::vector<Vec3> positions;
    // Three entries per triangle, indexing the merged positions of all primitives so far rather
    // than those of one primitive.
    std::vector<int> triangles;
    std::vector<Vec2> uv;
    std::vector<Vec3> normals;
    std::vector<Rgba> colors;
    // Each flag turns true at the first primitive that carries the attribute and stays true for
    // the rest of the mesh.
    bool hasUv = false;
    bool hasNormals = false;
    bool hasColors = false;
};

// Returns nullptr when the primitive lacks the attribute, and throws when it has one that cannot
// be read. The result points into `storage`, which the caller must keep alive for as long as it
// uses the pointer.
const AccessorView* Attribute(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                              const char* name, const std::string& where,
                              std::optional<AccessorView>& storage) {
    const auto it = primitive.attributes.find(name);
    if (it == primitive.attributes.end()) {
        return nullptr;
    }
    storage = ViewOf(model, it->second, where + ": " + name);
    return &*storage;
}

// Appends one primitive's vertices and triangles to `mesh`, shifting its indices past the vertices
// already there. A failure can leave `mesh` partly extended, so the caller has to discard it when
// this throws.
void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                     const std::string& where, MeshData& mesh) {
    // -1 is tinygltf's value for a mode that was not set, which glTF defines as triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        Fail(where + ": only triangle lists are supported (mode " + std::to_string(primitive.mode) +
             ")");
    }
    // These hold the views that the pointers below refer to, so they live until the end of the
    // function.
    std::optional<AccessorView> positionStore, uvStore, normalStore, colorStore;
    const AccessorView* positions = Attribute(model, primitive, "POSITION", where, positionStore);
    if (positions == nullptr) {
        Fail(where + ": no POSITION attribute");
    }
    RequireComponents(*positions, {3}, where + ": POSITION");
    // The number of vertices from earlier primitives. If the first primitive had 4, index 0 of the
    // second becomes 4 in the merged mesh.
    const std::size_t base = mesh.positions.size();
    const std::size_t count = positions->count;
    // Triangles store int indices, so the merged vertex count has to fit in an int; this is what
    // makes the casts at the end lossless.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max()) - base) {
        Fail(where + ": too many vertices");
    }

    const AccessorView* uv = Attribute(model, primitive, "TEXCOORD_0", where, uvStore);
    const AccessorView* normals = Attribute(model, primitive, "NORMAL", where, normalStore);
    const AccessorView* colors = Attribute(model, primitive, "COLOR_0", where, colorStore);
    const std::pair<const AccessorView*, const char*> attributes[] = {
        {uv, "TEXCOORD_0"}, {normals, "NORMAL"}, {colors, "COLOR_0"}};
    // Equal counts let the loops below use one vertex number `i` for every attribute without
    // checking each view again.
    for (const auto& [view, name] : attributes) {
        if (view != nullptr && view->count != count) {
            Fail(where + ": " + name + " has " + std::to_string(view->count) + " elements for " +
                 std::to_string(count) + " vertices");
        }
    }
    // The shape checks keep Component from reading beyond an element: asking a scalar for its
    // component 1 would leave the range that ViewOf checked.
    if (uv != nullptr) {
        RequireComponents(*uv, {2}, where + ": TEXCOORD_0");
    }
    if (normals != nullptr) {
        RequireComponents(*normals, {3}, where + ": NORMAL");
    }
    if (colors != nullptr) {
        RequireComponents(*colors, {3, 4}, where + ": COLOR_0");
    }

    // Mirror x: right-handed glTF into the left-handed engine.
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 p(-positions->Component(i, 0), positions->Component(i, 1),
                     positions->Component(i, 2));
        // A vertex at no finite place poisons bounds, physics and every picking test.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Fail(where + ": POSITION " + std::to_string(i) + " is not a finite point");
        }
        mesh.positions.push_back(p);
    }
    // Attributes the earlier primitives lacked get their neutral values for those vertices.
    auto fill = [&](auto& list, bool& has, bool present, auto neutral) {
        // Pads with `base` neutral values, not positions.size(), because this primitive's
        // positions are already appended. If 4 vertices came before without uv and this primitive
        // brings 3 with it, the list gets 4 zeros here and 3 read values in the loop below.
        if (present && !has) {
            list.assign(base, neutral);
            has = true;
        }
    };
    fill(mesh.uv, mesh.hasUv, uv != nullptr, Vec2(0.0f, 0.0f));
    fill(mesh.normals, mesh.hasNormals, normals != nullptr, Vec3(0.0f, 0.0f, 0.0f));
    fill(mesh.colors, mesh.hasColors, colors != nullptr, Rgba(1.0f, 1.0f, 1.0f, 1.0f));
    // The mesh's flags decide here, not this primitive's attributes: a primitive lacking an
    // attribute that an earlier one had still appends neutral values, or the lists would fall out
    // of step with positions.
    for (std::size_t i = 0; i < count; ++i) {
        if (mesh.hasUv) {
            // glTF counts v downwards from the top of the image; 1 - v counts it upwards, so 0.25
            // becomes 0.75.
            mesh.uv.push_back(uv != nullptr ? Vec2(uv->Component(i, 0), 1.0f - uv->Component(i, 1))
                                            : Vec2(0.0f, 0.0f));
        }
        if (mesh.hasNormals) {
            // Normals take the same x mirror as positions, otherwise lighting would not match the
            // mirrored surface.
            mesh.normals.push_back(normals != nullptr
                                       ? Vec3(-normals->Component(i, 0), normals->Component(i, 1),
                                              normals->Component(i, 2))
                                       : Vec3(0.0f, 0.0f, 0.0f));
        }
        if (mesh.hasColors) {
            // Colours may be VEC3 or VEC4; those without an alpha component become opaque.
            mesh.colors.push_back(
                colors != nullptr ? Rgba(colors->Component(i, 0), colors->Component(i, 1),
                                         colors->Component(i, 2),
                                         colors->components == 4 ? colors->Component(i, 3) : 1.0f)
                                  : Rgba(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }

    std::vector<std::uint64_t> indices;
    // A negative value means the primitive has no index list. Its vertices are then used in order,
    // so 6 vertices give 0 to 5, two triangles.
    if (primitive.indices >= 0) {
        const AccessorView view = ViewOf(model, primitive.indices, where + ": indices");
        RequireComponents(view, {1}, where + ": indices");
        // Checked before any read, because Index takes every type it does not name as 4 bytes
        // wide. A signed byte accessor was range-checked for 1 byte per element and would be read
        // past its end.
        if (view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            view.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
            Fail(where + ": indices must be unsigned integers");
        }
        indices.reserve(view.count);
        for (std::size_t i = 0; i < view.count; ++i) {
            indices.push_back(view.Index(i));
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            indices.push_back(i);
        }
    }
    // Also keeps indices[i + 2] inside the list in the loop that builds the triangles.
    if (indices.size() % 3 != 0) {
        Fail(where + ": " + std::to_string(indices.size()) +
             " indices do not make whole triangles");
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Compared with this primitive's own count, before `base` is added; otherwise a bad index
        // could land on a vertex of another primitive or past the end of the merged list.
        if (indices[i] >= count) {
            Fail(where + ": index " + std::to_string(indices[i]) + " is past its " +
                 std::to_string(count) + " vertices");
        }
    }
    // Mirroring turned every face around: swap two corners to turn it back.
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // With base 4, the indices 0, 1, 2 are stored as 4, 6, 5.
        mesh.triangles.push_back(static_cast<int>(base + indices[i]));
        mesh.triangles.push_back(static_cast<int>(base + indices[i + 2]));
        mesh.triangles.push_back(static_cast<int>(base + indices[i + 1]));
    }
}

// Turns the bytes into a tinygltf model with its buffers filled in, or throws a one-line reason.
// The fetched files live only during this call; the model keeps its own copies, so it can be used
// after `files` is gone.
tinygltf::Model Parse(std::span<const unsigned char> bytes, bool binary,
                      const GltfFileReader& readFile) {
    // tinygltf takes the length as an unsigned int, and a larger size would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        Fail("the file is too large");
    }
    ExternalFiles files;
    files.read = &readFile;
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&IgnoreImage, nullptr);
    // Every file access of the parser goes through `files`, which each callback receives back as
    // `self`; tinygltf opens nothing on disk itself.
    loader.SetFsCallbacks(tinygltf::FsCallbacks{&ExternalFiles::Exists, &ExternalFiles::Expand,
                                                &ExternalFiles::Read, &ExternalFiles::Write,
                                                &files});
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const auto size = static_cast<unsigned int>(bytes.size());
    bool ok = false;
    if (binary) {
        // The parser trusts the chunk lengths it reads: the container is checked first.
        CheckGlbContainer(bytes);
        // The empty base folder leaves buffer URIs as the document writes them; finding them
        // relative to the mesh file is up to `readFile`.
        ok = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size, "");
    } else {
        // tinygltf reads text by pointer and length; an empty file still needs a valid pointer.
        static const char kEmpty = '\0';
        const char* text = bytes.empty() ? &kEmpty : reinterpret_cast<const char*>(bytes.data());
        ok = loader.LoadASCIIFromString(&model, &error, &warning, text, size, "");
    }
    if (!ok) {
        // Trailing breaks go first and inner ones then become spaces, so "a\nb\n" ends as "a b"
        // and the error stays on one line.
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) {
            error.pop_back();
        }
        std::replace(error.begin(), error.end(), '\n', ' ');
        if (!files.errors.empty()) {
            error += " (" + files.errors + ")";
        }
        Fail(std::string(binary ? "not a valid glTF binary" : "not a valid glTF file") +
             (error.empty() ? std::string() : ": " + error));
    }
    return model;
}

} // namespace

// An unnamed mesh takes the fallback name, numbered from the second mesh on: with "letters", mesh
// 0 is "letters" and mesh 2 is "letters_2". Names written in the file are kept even when two
// meshes share one.
std::string GltfMeshName(const std::string& name, std::size_t index,
                         const std::string& fallbackName) {
    return !name.empty() ? name
           : index == 0  ? fallbackName
                         : fallbackName + "_" + std::to_string(index);
}

// Returns one engine mesh per glTF mesh, in the file's order, so a position in the result is the
// mesh's index in the file. It is all or nothing: if any primitive is refused, the exception
// discards the meshes already built.
std::vector<std::unique_ptr<Mesh>> ReadGltfMeshes(std::span<const unsigned char> bytes, bool binary,
                                                  const std::string& fallbackName,
                                                  const GltfFileReader& readFile) {
    const tinygltf::Model model = Parse(bytes, binary, readFile);
    if (model.meshes.empty()) {
        Fail("the file holds no mesh");
    }
    std::vector<std::unique_ptr<Mesh>> meshes;
    for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        const tinygltf::Mesh& source = model.meshes[m];
        // Starts empty for each glTF mesh; all its primitives are merged into this one set of
        // lists, so the division into primitives is not kept.
        MeshData data;
        for (std::size_t p = 0; p < source.primitives.size(); ++p) {
            AppendPrimitive(model, source.primitives[p],
                            "mesh " + std::to_string(m) + " primitive " + std::to_string(p), data);
        }
        std::string name = GltfMeshName(source.name, m, fallbackName);
        auto mesh = std::make_unique<Mesh>(std::move(name));
        mesh->SetVertices(std::move(data.positions));
        mesh->SetTriangles(std::move(data.triangles));
        // An attribute that no primitive carried is left unset on the mesh instead of being filled
        // with neutral values.
        if (data.hasUv) {
            mesh->SetUv(std::move(data.uv));
        }
        if (data.hasNormals) {
            mesh->SetNormals(std::move(data.normals));
        }
        if (data.hasColors) {
            mesh->SetColors(std::move(data.colors));
        }
        // Comes after SetVertices, since the bounds are worked out from the vertex positions.
        mesh->RecalculateBounds();
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

} // namespace platform
