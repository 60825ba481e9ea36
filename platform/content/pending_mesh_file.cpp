// Reading a put-off mesh file on first use, or ahead of it.
#include "platform/content/pending_mesh_file.h"

#include "platform/content/content_path.h"
#include "platform/log/log.h"

#include <stdexcept>
#include <utility>

namespace platform {

PendingMeshFile::PendingMeshFile(std::string file, std::vector<unsigned char> document,
                                 std::vector<std::string> buffers, ContentFileReader read,
                                 ContentFilePrefetcher prefetch)
    : m_file(std::move(file)), m_document(std::move(document)), m_buffers(std::move(buffers)),
      m_readFile(std::move(read)), m_prefetch(std::move(prefetch)) {}

PendingMeshFile::~PendingMeshFile() {
    // A read still running ahead only touches its own copies; it is waited for, not abandoned.
    if (m_ahead.valid()) {
        m_ahead.wait();
    }
}

void PendingMeshFile::Adopt(Mesh& mesh) {
    m_meshes.emplace_back(&mesh);
    mesh.SetSource(shared_from_this());
}

PendingMeshFile::Decoded PendingMeshFile::Decode(const std::string& file,
                                                 const std::vector<unsigned char>& document,
                                                 const ContentFileReader& read) {
    Decoded decoded;
    const GltfFileReader readBuffer = [&](const std::string& uri, std::string& why) {
        std::string path;
        if (!ResolveRelativePath(file, uri, path, why)) {
            return std::optional<std::vector<unsigned char>>();
        }
        auto bytes = read(path, why);
        if (!bytes) {
            why = path + ": " + why;
        }
        return bytes;
    };
    try {
        decoded.meshes = ReadGltfMeshes(document, false, StemOf(file), readBuffer);
    } catch (const std::exception& e) {
        decoded.meshes.clear();
        decoded.error = e.what();
    }
    return decoded;
}

void PendingMeshFile::Prefetch() {
    if (m_read || m_prefetched) {
        return;
    }
    m_prefetched = true;
#if defined(__EMSCRIPTEN__)
    // No threads in the page: bring the buffers over the network now, decode when used.
    if (m_prefetch) {
        for (const std::string& buffer : m_buffers) {
            m_prefetch(buffer);
        }
    }
#else
    if (m_prefetch) {
        for (const std::string& buffer : m_buffers) {
            m_prefetch(buffer);
        }
    }
    m_ahead =
        std::async(std::launch::async, [file = m_file, document = m_document, read = m_readFile] {
            return Decode(file, document, read);
        });
#endif
}

const std::string& PendingMeshFile::Read(Mesh* asking) {
    if (m_read) {
        return m_error;
    }
    m_read = true;
    // Kept alive while the meshes below drop their share of it.
    const std::shared_ptr<PendingMeshFile> self = shared_from_this();
    Decoded decoded = m_ahead.valid() ? m_ahead.get() : Decode(m_file, m_document, m_readFile);
    if (decoded.error.empty() && decoded.meshes.size() != m_meshes.size()) {
        decoded.error = "the file changed since it was named: it holds " +
                        std::to_string(decoded.meshes.size()) + " meshes, not " +
                        std::to_string(m_meshes.size());
    }
    if (!decoded.error.empty()) {
        m_error = m_file + ": " + decoded.error;
        Log::Error(m_error);
    }
    for (std::size_t i = 0; i < m_meshes.size(); ++i) {
        Mesh* mesh = m_meshes[i].Get();
        // The mesh asking is no longer pending (it handed over its source to ask); the others
        // may have been destroyed or given other data (cleared, copied into) meanwhile.
        if (mesh == nullptr || (mesh != asking && !mesh->IsPending())) {
            continue;
        }
        if (m_error.empty()) {
            mesh->AdoptData(std::move(*decoded.meshes[i]));
        } else {
            mesh->SetSource(nullptr);
        }
    }
    m_document.clear();
    m_document.shrink_to_fit();
    return m_error;
}

void PendingMeshFile::Fill(Mesh& mesh) {
    Read(&mesh);
}

const std::string& PendingMeshFile::ReadNow() {
    return Read(nullptr);
}

} // namespace platform
