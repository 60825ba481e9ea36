// Layout of the buffer: positions, normals, texture coordinates, then indices (16-bit when every
// index fits, else 32-bit), each in its own tightly packed view starting on a 4-byte boundary.
#include "letter_bake/gltf_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace tuft::tools {
namespace {

using Json = nlohmann::ordered_json;

// The numeric codes glTF takes from OpenGL for buffer targets, component types and the primitive
// mode; a loader sees only these numbers.
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kTriangles = 4;

template <typename T>
void Append(std::vector<std::uint8_t>& buffer, const T& value) {
    // The bytes go in as they lie in memory, which on a little-endian host is the order glTF asks
    // for. The memcpy avoids writing through a pointer that may not be aligned for T.
    const auto at = buffer.size();
    buffer.resize(at + sizeof(T));
    std::memcpy(buffer.data() + at, &value, sizeof(T));
}

void PadTo4(std::vector<std::uint8_t>& buffer) {
    while (buffer.size() % 4 != 0) {
        buffer.push_back(0);
    }
}

// Floats go into the document as the doubles they convert to exactly, so the accessor bounds
// match the buffer bit for bit.
template <std::size_t N>
Json Bounds(std::span<const std::array<float, N>> values, bool max) {
    // Starting from the first value needs a non-empty span; WriteSurfaceGltf has refused an empty
    // mesh before it asks for bounds.
    std::array<float, N> bound = values.front();
    for (const auto& value : values) {
        for (std::size_t k = 0; k < N; ++k) {
            bound[k] = max ? std::max(bound[k], value[k]) : std::min(bound[k], value[k]);
        }
    }
    Json out = Json::array();
    for (float component : bound) {
        out.push_back(static_cast<double>(component));
    }
    return out;
}

} // namespace

SurfaceGltf WriteSurfaceGltf(const SurfaceMeshView& mesh, const std::string& bufferUri) {
    const std::size_t count = mesh.positions.size();
    // The emptiness checks also serve the code below: Bounds reads the first position, and
    // max_element is dereferenced, so neither list may be empty.
    if (count == 0 || mesh.normals.size() != count || mesh.uvs.size() != count ||
        mesh.triangles.empty() || mesh.triangles.size() % 3 != 0) {
        throw std::invalid_argument(mesh.name + ": positions, normals and texture coordinates "
                                                "must agree and triangles be whole");
    }
    const std::uint32_t largest = *std::max_element(mesh.triangles.begin(), mesh.triangles.end());
    if (largest >= count) {
        throw std::invalid_argument(mesh.name + ": a triangle index is past the vertices");
    }
    // glTF reserves the highest value of an index type, so 65535 may not appear as a 16-bit index.
    // A largest index of 65534 still gives short indices; 65535 switches the whole list to 32-bit.
    const bool shortIndices = largest <= std::numeric_limits<std::uint16_t>::max() - 1;

    std::vector<std::uint8_t> buffer;
    Json views = Json::array();
    // Call this after a view's bytes are appended and before anything else is, because the length
    // is measured from the buffer's current end. The order of the calls fixes the view numbers 0
    // to 3 that the accessors use.
    auto addView = [&](std::size_t begin, int target) {
        views.push_back({{"buffer", 0},
                         {"byteOffset", begin},
                         {"byteLength", buffer.size() - begin},
                         {"target", target}});
    };
    std::size_t begin = buffer.size();
    for (const Float3& p : mesh.positions) {
        Append(buffer, p);
    }
    addView(begin, kArrayBuffer);
    begin = buffer.size();
    for (const Float3& n : mesh.normals) {
        Append(buffer, n);
    }
    addView(begin, kArrayBuffer);
    begin = buffer.size();
    for (const Float2& uv : mesh.uvs) {
        Append(buffer, uv);
    }
    addView(begin, kArrayBuffer);
    begin = buffer.size();
    for (std::uint32_t index : mesh.triangles) {
        if (shortIndices) {
            Append(buffer, static_cast<std::uint16_t>(index));
        } else {
            Append(buffer, index);
        }
    }
    // The view is closed before padding, so its length counts indices alone. One triangle of short
    // indices gives a view of 6 bytes, and the buffer then grows by 2. The float views need no
    // padding, since their elements are 12 or 8 bytes long.
    addView(begin, kElementArrayBuffer);
    PadTo4(buffer);

    Json accessors = Json::array();
    // glTF requires min and max on the position accessor; the normals and texture coordinates
    // below can go without.
    accessors.push_back({{"bufferView", 0},
                         {"componentType", kFloat},
                         {"count", count},
                         {"type", "VEC3"},
                         {"min", Bounds(mesh.positions, false)},
                         {"max", Bounds(mesh.positions, true)}});
    accessors.push_back(
        {{"bufferView", 1}, {"componentType", kFloat}, {"count", count}, {"type", "VEC3"}});
    accessors.push_back(
        {{"bufferView", 2}, {"componentType", kFloat}, {"count", count}, {"type", "VEC2"}});
    accessors.push_back({{"bufferView", 3},
                         {"componentType", shortIndices ? kUnsignedShort : kUnsignedInt},
                         {"count", mesh.triangles.size()},
                         {"type", "SCALAR"}});

    // The numbers are places in the accessors array, so they must follow the order of the pushes
    // above.
    Json primitive = {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
                      {"indices", 3},
                      {"mode", kTriangles}};
    Json document = {
        {"asset", {{"version", "2.0"}, {"generator", "tuft-bake-letter"}}},
        {"scene", 0},
        {"scenes", Json::array({{{"nodes", Json::array({0})}}})},
        {"nodes", Json::array({{{"name", mesh.name}, {"mesh", 0}}})},
        {"meshes", Json::array({{{"name", mesh.name}, {"primitives", Json::array({primitive})}}})},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", Json::array({{{"byteLength", buffer.size()}, {"uri", bufferUri}}})}};
    // The document already holds the buffer's length, so the bytes can be moved out here.
    return {document.dump(2) + "\n", std::move(buffer)};
}

std::string Base64(std::span<const std::uint8_t> bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form one 24-bit number that is read back as four 6-bit indices: 4D 61 6E
        // gives 19, 22, 5 and 46, which is "TWFu".
        const std::uint32_t n =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One or two bytes may be left over, and the missing low bits stay zero. The single byte 4D
    // becomes "TQ==", and 4D 61 becomes "TWE=".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) {
            n |= std::uint32_t{bytes[i + 1]} << 8;
        }
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace tuft::tools
