// `PendingMeshFile`: a glTF mesh file whose geometry is read when one of its meshes is first used
// rather than when a document names it. A level table names every letter's meshes, a level uses
// two of them: the content library registers the file's meshes as pending (named, with no data)
// and this reads the file the first time anything asks a mesh for its data (Mesh::Realise).
//
// Only text glTF files whose buffers all lie in files beside them are put off (their document is
// small and is checked when they are named); reading them is then one binary read per buffer.
// Prefetch() reads and decodes the file on a worker thread (natively) or starts fetching its
// buffers (in the browser), so the first use of a mesh needed soon - the next level's letter -
// finds it ready instead of reading it in the middle of a frame. The data is the same whichever
// way it arrives.
//
// A file that cannot be read when it is used logs one error line ("FILE: reason") and leaves its
// meshes empty; Error() keeps the reason for the content checker.
// Relies on the glTF reader and platform/mesh.
#pragma once

#include "platform/content/gltf_mesh_reader.h"
#include "platform/core/engine_object.h"
#include "platform/mesh/mesh.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Reads a file of the content folder by content path; nullopt with the reason in `error`.
using ContentFileReader = std::function<std::optional<std::vector<unsigned char>>(
    const std::string& file, std::string& error)>;
// Starts bringing a file of the content folder within reach (the browser's fetch); natively none.
using ContentFilePrefetcher = std::function<void(const std::string& file)>;

class PendingMeshFile final : public MeshSource,
                              public std::enable_shared_from_this<PendingMeshFile> {
public:
    // `document` is the file's text; `buffers` the content paths of the files its buffers name.
    // `read` must be safe to call from a worker thread.
    PendingMeshFile(std::string file, std::vector<unsigned char> document,
                    std::vector<std::string> buffers, ContentFileReader read,
                    ContentFilePrefetcher prefetch);
    ~PendingMeshFile() override;
    PendingMeshFile(const PendingMeshFile&) = delete;
    PendingMeshFile& operator=(const PendingMeshFile&) = delete;

    // The meshes of the file, in its order, made pending on this source.
    void Adopt(Mesh& mesh);

    void Fill(Mesh& mesh) override;
    // Reads every mesh of the file that is still pending; returns the error or "".
    const std::string& ReadNow();
    // Starts reading ahead of use; nothing once read or already started.
    void Prefetch() override;

    const std::string& File() const { return m_file; }
    bool IsRead() const { return m_read; }
    const std::string& Error() const { return m_error; }

private:
    struct Decoded {
        std::vector<std::unique_ptr<Mesh>> meshes;
        std::string error;
    };
    const std::string& Read(Mesh* asking);
    static Decoded Decode(const std::string& file, const std::vector<unsigned char>& document,
                          const ContentFileReader& read);

    std::string m_file;
    std::vector<unsigned char> m_document;
    std::vector<std::string> m_buffers;
    ContentFileReader m_readFile;
    ContentFilePrefetcher m_prefetch;
    std::vector<Handle<Mesh>> m_meshes;
    std::future<Decoded> m_ahead;
    bool m_prefetched = false;
    bool m_read = false;
    std::string m_error;
};

} // namespace platform
