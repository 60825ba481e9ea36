// Data-folder files over std::filesystem; see data_files.h for the rules.
#include "platform/files/data_files.h"

#include "platform/scene/engine_local.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

namespace platform {

namespace {

EngineLocal<std::optional<DataFiles>> s_current;

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

[[noreturn]] void Fail(std::string_view name, const std::string& what) {
    throw FileError("data file " + Quoted(name) + ": " + what);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

std::filesystem::path DataFiles::PathOf(std::string_view name) const {
    if (name.empty()) {
        throw FileError("data file name is empty");
    }
    const std::filesystem::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        Fail(name, "an absolute name would leave the data folder");
    }
    for (const std::filesystem::path& part : relative) {
        if (part == "..") {
            Fail(name, "a \"..\" component would leave the data folder");
        }
    }
    return m_root / relative;
}

bool DataFiles::FolderExists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_directory(PathOf(name), ec);
}

void DataFiles::CreateFolder(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return;
    }
    if (std::filesystem::exists(path, ec)) {
        Fail(name, "exists and is not a folder");
    }
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Fail(name, "cannot create the folder: " + ec.message());
    }
}

bool DataFiles::FileExists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

void DataFiles::WriteFile(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Fail(name, "is a folder");
    }
    if (!std::filesystem::is_directory(path.parent_path(), ec)) {
        Fail(name, "its folder does not exist");
    }
    std::filesystem::path temporary = path;
    temporary += ".writing";
    {
        FileHandle file(std::fopen(temporary.string().c_str(), "wb"));
        if (!file) {
            Fail(name, std::string("cannot be written: ") + std::strerror(errno));
        }
        const bool written =
            std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
            std::fflush(file.get()) == 0;
        if (!written) {
            const std::string reason = std::strerror(errno);
            file.reset();
            std::filesystem::remove(temporary, ec);
            Fail(name, "cannot be written: " + reason);
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        Fail(name, "cannot be replaced: " + ec.message());
    }
}

std::string DataFiles::ReadFile(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Fail(name, "is a folder");
    }
    FileHandle file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        Fail(name, errno == ENOENT ? std::string("does not exist")
                                   : std::string("cannot be read: ") + std::strerror(errno));
    }
    std::string bytes;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, count);
    }
    if (std::ferror(file.get()) != 0) {
        Fail(name, "cannot be read");
    }
    return bytes;
}

bool DataFiles::DeleteFile(std::string_view name) const {
    const std::filesystem::path path = PathOf(name);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Fail(name, "is a folder, not a file");
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        return false;
    }
    if (!std::filesystem::remove(path, ec) || ec) {
        Fail(name, "cannot be deleted: " + ec.message());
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
    s_current.Get().emplace(std::move(root));
}

} // namespace platform
