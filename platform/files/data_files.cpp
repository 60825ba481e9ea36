// Data-folder files; see data_files.h for the rules.
//
// Every operation walks the name one folder at a time from the data folder with openat and
// O_NOFOLLOW, and acts on the last part relative to the folder it reached: a link anywhere inside
// the data folder (put there by another program, or swapped in while the game runs) is refused
// rather than followed out of it. A check of the text alone would not see it.
#include "platform/files/data_files.h"

#include "platform/scene/engine_local.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Turns a relative name into an action on one open folder. SplitName checks the text and cuts it
// into parts, Walk opens the folders on the way and hands back a Place, KindOf looks at what the
// last part is, and the operation then works on that part relative to the Place's descriptor,
// which must stay open until it is done. Refusals and system errors leave as a FileError. PathOf
// stops after the text check. The slot here starts empty: Install has to fill it before Current is
// called.
EngineLocal<std::optional<DataFiles>> s_current;

// Longer parts or names are refused by name rather than by the system's ENAMETOOLONG.
constexpr std::size_t kMaxPartLength = 255;
constexpr std::size_t kMaxNameLength = 1024;
// A write's bytes go first to the file's name plus this suffix, which therefore is no name of its
// own and leaves the file's name that much less room.
constexpr std::string_view kWritingSuffix = ".writing";

// Escapes control bytes so that a message stays on one line: a newline, 0x0a, gives the digits 0
// and a, hence \x0a. Bytes from 0x80 up pass unchanged, which keeps UTF-8 names readable.
std::string Quoted(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        // As a signed char, a byte from 0x80 up would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

[[noreturn]] void Fail(std::string_view name, const std::string& what) {
    throw FileError("data file " + Quoted(name) + ": " + what);
}

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    // Swapping hands the old descriptor to `other`, which closes it when it is destroyed;
    // assigning a temporary thus closes the old file at the end of that statement.
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int Get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The name's parts, checked: no empty name, no absolute name, no "..", no control characters
// (a NUL would silently cut the name short for the system), no over-long part or name.
std::vector<std::string> SplitName(std::string_view name) {
    if (name.empty()) {
        throw FileError("data file name is empty");
    }
    if (name.size() > kMaxNameLength) {
        Fail(name.substr(0, 40),
             "the name is longer than " + std::to_string(kMaxNameLength) + " characters");
    }
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            Fail(name, "a name may not hold control characters");
        }
    }
    if (name.front() == '/') {
        Fail(name, "an absolute name would leave the data folder");
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty and "." parts are dropped: "a//b/." gives "a", "", "b", "." and leaves {"a", "b"}.
    // With no slash left, find returns npos and min turns it into the size; start then becomes
    // size + 1 and ends the loop.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            Fail(name, "a \"..\" component would leave the data folder");
        }
        if (part.size() > kMaxPartLength) {
            Fail(name, "a part of the name is longer than " + std::to_string(kMaxPartLength) +
                           " characters");
        }
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    // Names such as "." or "./" end here, so callers can rely on at least one part.
    if (parts.empty()) {
        Fail(name, "names no file");
    }
    return parts;
}

bool IsLink(int folder, const std::string& part) {
    struct stat info {};
    return ::fstatat(folder, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(info.st_mode);
}

// Where a name's last part lives: the open folder that holds it, and the part.
struct Place {
    Descriptor folder;
    std::string last;
};

// Walks every part but the last; `create` makes missing folders on the way. Returns nullopt
// when a folder on the way does not exist (and `create` is off).
std::optional<Place> Walk(const std::filesystem::path& root, std::string_view name, bool create) {
    const std::vector<std::string> parts = SplitName(name);
    // Opened without O_NOFOLLOW: the data folder itself may be reached through a link, and the
    // rule against links starts below it.
    Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        if (errno == ENOENT && !create) {
            return std::nullopt;
        }
        Fail(name, "the data folder cannot be opened: " + std::string(std::strerror(errno)));
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (create && ::mkdirat(folder.Get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
            Fail(name, "cannot create the folder: " + std::string(std::strerror(errno)));
        }
        Descriptor next(
            ::openat(folder.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next) {
            if (errno == ENOENT && !create) {
                return std::nullopt;
            }
            // Tested before ENOTDIR is handled, because openat with O_DIRECTORY can report a link
            // as ENOTDIR, and the link would then pass for a missing folder.
            if (IsLink(folder.Get(), part)) {
                Fail(name, "\"" + part + "\" is a link; data files never follow links");
            }
            // A file in a folder's place also gives nullopt; CreateFolder reports that as not a
            // folder, FolderExists and FileExists answer false.
            if (errno == ENOTDIR || errno == ENOENT) {
                return std::nullopt;
            }
            Fail(name, "cannot open the folder \"" + part + "\": " + std::strerror(errno));
        }
        // The parent's descriptor moves into `next` and is closed at the end of this round, so at
        // most two folders are open at a time.
        folder = std::move(next);
    }
    return Place{std::move(folder), parts.back()};
}

enum class Kind { Missing, File, Folder, Link, Other };

// A failed look of whatever sort counts as Missing, and the caller decides what that means:
// ReadFile throws, DeleteFile returns false, WriteFile goes on to create the file.
// AT_SYMLINK_NOFOLLOW describes a link itself rather than its target.
Kind KindOf(const Place& place) {
    struct stat info {};
    if (::fstatat(place.folder.Get(), place.last.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return Kind::Missing;
    }
    if (S_ISLNK(info.st_mode)) {
        return Kind::Link;
    }
    if (S_ISDIR(info.st_mode)) {
        return Kind::Folder;
    }
    return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
}

[[noreturn]] void FailLink(std::string_view name) {
    Fail(name, "is a link; data files never follow links");
}

} // namespace

std::filesystem::path DataFiles::PathOf(std::string_view name) const {
    std::filesystem::path path = m_root;
    for (const std::string& part : SplitName(name)) {
        path /= part;
    }
    return path;
}

// A missing folder on the way, or a file in its place, answers false; a link throws instead of
// giving an answer.
bool DataFiles::FolderExists(std::string_view name) const {
    const std::optional<Place> place = Walk(m_root, name, false);
    if (!place) {
        return false;
    }
    const Kind kind = KindOf(*place);
    if (kind == Kind::Link) {
        FailLink(name);
    }
    return kind == Kind::Folder;
}

void DataFiles::CreateFolder(std::string_view name) const {
    std::error_code ec;
    // Walk makes folders only below the root, so the root has to exist first. An error here is
    // dropped because Walk then fails to open the root and reports it.
    std::filesystem::create_directories(m_root, ec);
    const std::optional<Place> place = Walk(m_root, name, true);
    if (!place) {
        Fail(name, "exists and is not a folder");
    }
    switch (KindOf(*place)) {
    case Kind::Folder:
        return;
    case Kind::Link:
        FailLink(name);
    case Kind::Missing:
        if (::mkdirat(place->folder.Get(), place->last.c_str(), 0777) == 0 || errno == EEXIST) {
            return;
        }
        Fail(name, "cannot create the folder: " + std::string(std::strerror(errno)));
    case Kind::File:
    case Kind::Other:
        break;
    }
    Fail(name, "exists and is not a folder");
}

bool DataFiles::FileExists(std::string_view name) const {
    const std::optional<Place> place = Walk(m_root, name, false);
    if (!place) {
        return false;
    }
    const Kind kind = KindOf(*place);
    if (kind == Kind::Link) {
        FailLink(name);
    }
    return kind == Kind::File;
}

void DataFiles::WriteFile(std::string_view name, std::string_view bytes) const {
    const std::optional<Place> place = Walk(m_root, name, false);
    if (!place) {
        Fail(name, "its folder does not exist");
    }
    const std::string_view last = place->last;
    if (last.ends_with(kWritingSuffix)) {
        // A later write of the name without the suffix would take it for its own leftover.
        Fail(name, "names ending in \"" + std::string(kWritingSuffix) +
                       "\" are kept for the files being written");
    }
    if (last.size() + kWritingSuffix.size() > kMaxPartLength) {
        Fail(name, "the file's name is longer than " +
                       std::to_string(kMaxPartLength - kWritingSuffix.size()) +
                       " characters, which a write needs for its temporary");
    }
    switch (KindOf(*place)) {
    case Kind::Folder:
        Fail(name, "is a folder");
    case Kind::Link:
        FailLink(name);
    default:
        break;
    }
    const int folder = place->folder.Get();
    const std::string temporary = place->last + std::string(kWritingSuffix);
    ::unlinkat(folder, temporary.c_str(), 0); // a leftover of a write cut short
    Descriptor file(::openat(folder, temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file) {
        Fail(name, std::string("cannot be written: ") + std::strerror(errno));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            const std::string reason = std::strerror(errno);
            file = Descriptor();
            ::unlinkat(folder, temporary.c_str(), 0);
            Fail(name, "cannot be written: " + reason);
        }
        done += static_cast<std::size_t>(wrote);
    }
    file = Descriptor();
    // renameat replaces the name itself, never what a link there would point at.
    if (::renameat(folder, temporary.c_str(), folder, place->last.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlinkat(folder, temporary.c_str(), 0);
        Fail(name, "cannot be replaced: " + reason);
    }
}

std::string DataFiles::ReadFile(std::string_view name) const {
    const std::optional<Place> place = Walk(m_root, name, false);
    if (!place) {
        Fail(name, "does not exist");
    }
    switch (KindOf(*place)) {
    case Kind::Missing:
        Fail(name, "does not exist");
    case Kind::Folder:
        Fail(name, "is a folder");
    case Kind::Link:
        FailLink(name);
    default:
        break;
    }
    Descriptor file(
        ::openat(place->folder.Get(), place->last.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file) {
        // ELOOP means a link took the name between KindOf and this open.
        Fail(name, errno == ELOOP ? std::string("is a link; data files never follow links")
                                  : std::string("cannot be read: ") + std::strerror(errno));
    }
    std::string bytes;
    char buffer[4096];
    // The end is where read returns 0, since a short count alone does not mean the file is over.
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            Fail(name, "cannot be read");
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return bytes;
}

bool DataFiles::DeleteFile(std::string_view name) const {
    const std::optional<Place> place = Walk(m_root, name, false);
    if (!place) {
        return false;
    }
    switch (KindOf(*place)) {
    case Kind::Missing:
        return false;
    case Kind::Folder:
        Fail(name, "is a folder, not a file");
    case Kind::Link:
        FailLink(name);
    default:
        break;
    }
    // Flag 0 removes non-folders only, and a link that appeared meanwhile is removed itself, not
    // its target.
    if (::unlinkat(place->folder.Get(), place->last.c_str(), 0) != 0) {
        // Something else deleted the file after KindOf saw it, which is the same outcome as never
        // finding it.
        if (errno == ENOENT) {
            return false;
        }
        Fail(name, "cannot be deleted: " + std::string(std::strerror(errno)));
    }
    return true;
}

const DataFiles& DataFiles::Current() {
    const std::optional<DataFiles>& current = s_current.Get();
    if (!current) {
        throw FileError("no data folder was set up for this run");
    }
    return *current;
}

void DataFiles::Install(std::filesystem::path root) {
    // Installing again replaces the folder that was set before.
    s_current.Get().emplace(std::move(root));
}

} // namespace platform
