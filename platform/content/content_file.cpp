// Opening and reading content files without following links; see content_file.h.
#include "platform/content/content_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// A descriptor closed when it goes.
class Descriptor {
public:
    // Takes ownership of `fd`. A failed open may be passed straight in: a negative value is held
    // for `Get` to report and is not closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    // Swapping hands the old descriptor to `other`, whose destructor closes it. The walk in
    // `ReadContentFile` relies on this: the parent folder is closed when `next` goes out of scope.
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

ContentFileRead Refused(std::string why) {
    return {ContentFileStatus::Refused, {}, std::move(why)};
}

// Why `part` (opened in `folder`) failed to open, `errno` being what open set.
ContentFileRead OpenFailure(int folder, const std::string& part, const std::string& shown,
                            int error) {
    struct stat info {};
    // Asked before looking at `error`, because the code open gives for a link depends on the
    // flags: ELOOP as a rule, but ENOTDIR on Linux when O_DIRECTORY is set too, which would be
    // reported as "not a folder".
    if (::fstatat(folder, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        return Refused("'" + shown +
                       "' is a symbolic link; content is read only from regular files inside "
                       "the content folder");
    }
    // The one case reported as Missing rather than Refused; the content library asks its fetcher
    // for a file only on this status.
    if (error == ENOENT) {
        return {ContentFileStatus::Missing, {}, "no such file"};
    }
    if (error == ENOTDIR) {
        return Refused("'" + shown + "' is not a folder");
    }
    return Refused("cannot open the file: " + std::string(std::strerror(error)));
}

// Whole megabytes are given as such, anything else in bytes: 67108864 becomes "64 MB", 1000000
// becomes "1000000 bytes".
std::string SizeText(std::size_t bytes) {
    return bytes % (std::size_t{1} << 20) == 0 ? std::to_string(bytes >> 20) + " MB"
                                               : std::to_string(bytes) + " bytes";
}

} // namespace

// Walks the path one part at a time, each opened relative to the descriptor of the folder before
// it. For "a/b.json", `a` is opened as a folder and replaces the root, then `b.json` is opened
// inside it and read.
ContentFileRead ReadContentFile(const std::filesystem::path& root, std::string_view file,
                                std::size_t mostBytes) {
    Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0) {
        return Refused("cannot open the content folder: " + std::string(std::strerror(errno)));
    }
    std::size_t start = 0;
    std::string shown;
    for (;;) {
        const std::size_t slash = file.find('/', start);
        const std::string part(file.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        shown += (shown.empty() ? "" : "/") + part;
        // An empty part covers the empty path, a leading slash, a doubled one ("a//b") and a
        // trailing one ("a/").
        if (part.empty() || part == "." || part == "..") {
            return Refused("'" + std::string(file) + "' is not a path inside the content folder");
        }
        if (slash == std::string_view::npos) {
            // Without blocking: opening a pipe for reading would wait for a writer.
            Descriptor opened(::openat(folder.Get(), part.c_str(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (opened.Get() < 0) {
                return OpenFailure(folder.Get(), part, shown, errno);
            }
            struct stat info {};
            // Asks the open descriptor, not the path, so the type and size belong to the very file
            // that is read below, even if the name is replaced meanwhile.
            if (::fstat(opened.Get(), &info) != 0) {
                return Refused("cannot read the file: " + std::string(std::strerror(errno)));
            }
            if (S_ISDIR(info.st_mode)) {
                return Refused("a folder, not a file");
            }
            if (!S_ISREG(info.st_mode)) {
                return Refused("not a regular file (a device, pipe or socket is never read)");
            }
            const std::string most = SizeText(mostBytes);
            if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > mostBytes) {
                return Refused("larger than the " + most + " a content file may be");
            }
            ContentFileRead read{ContentFileStatus::Read, {}, {}};
            // One byte more than the size, to see a file that grew since.
            read.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
            std::size_t filled = 0;
            // A file of 10 bytes gets a buffer of 11: normally 10 are read and the next read
            // returns 0. If all 11 fill, the file grew, and the buffer doubles to 22.
            while (filled < read.bytes.size()) {
                const ssize_t got =
                    ::read(opened.Get(), read.bytes.data() + filled, read.bytes.size() - filled);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got < 0) {
                    return Refused("cannot read the file: " + std::string(std::strerror(errno)));
                }
                if (got == 0) {
                    break;
                }
                filled += static_cast<std::size_t>(got);
                if (filled == read.bytes.size()) {
                    // The buffer is at most `mostBytes` + 1 long, so filling that last byte proves
                    // the file is over the limit, and growth ends here.
                    if (filled > mostBytes) {
                        return Refused("larger than the " + most + " a content file may be");
                    }
                    read.bytes.resize(std::min(filled * 2, mostBytes + 1));
                }
            }
            // Drops the spare byte, and more if the file shrank; an empty file gives no bytes and
            // still counts as read.
            read.bytes.resize(filled);
            return read;
        }
        Descriptor next(
            ::openat(folder.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.Get() < 0) {
            return OpenFailure(folder.Get(), part, shown, errno);
        }
        folder = std::move(next);
        start = slash + 1;
    }
}

// On failure `error` is set and nothing is returned; on success `error` is left as it was. The
// bytes are not checked for any encoding.
std::optional<std::string> ReadContentText(const std::filesystem::path& root, std::string_view file,
                                           std::string& error) {
    ContentFileRead read = ReadContentFile(root, file);
    if (read.status != ContentFileStatus::Read) {
        error = std::move(read.error);
        return std::nullopt;
    }
    return std::string(read.bytes.begin(), read.bytes.end());
}

} // namespace platform
