// The file is written under a temporary name in the target's own folder, because rename only
// replaces atomically within one file system, and is flushed before the rename so that a crash
// cannot leave a renamed but empty file.
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>

#include "WideString.h"

namespace platform {

namespace {

std::atomic<bool> g_failWrites{false};

// Bounds the chain of links followed, as the system does for its own lookups.
constexpr int kMaxLinkHops = 40;
constexpr int kMaxNameAttempts = 100;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path names once its links are followed; also a link to a file that does not
// exist yet resolves, so that saving through it creates the file and keeps the link.
std::optional<std::string> ResolveLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
        if (static_cast<size_t>(length) == sizeof target) return std::nullopt;
        const std::string link(target, static_cast<size_t>(length));
        path = link.front() == '/' ? link : FolderOf(path) + link;
    }
    return std::nullopt;
}

bool WriteAll(int file, const unsigned char* bytes, size_t byteCount) {
    while (byteCount > 0) {
        if (g_failWrites.load(std::memory_order_relaxed)) {
            errno = ENOSPC;
            return false;
        }
        const ssize_t written = write(file, bytes, byteCount);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        byteCount -= static_cast<size_t>(written);
    }
    return true;
}

// A new file of a name no one else holds, opened for writing; -1 on failure.
int CreateTemporary(const std::string& target, std::string* name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        *name = target + ".tmp" + std::to_string(getpid()) + "-" +
                std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
        // 0666 lets the umask decide the mode, as for any file the user creates.
        const int file = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST) return file;
    }
    return -1;
}

// Makes the rename itself durable; a folder that cannot be flushed does not undo the save.
void FlushFolder(const std::string& folder) {
    const int handle =
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    fsync(handle);
    close(handle);
}

}  // namespace

void FailFileWritesForTesting(bool fail) { g_failWrites.store(fail, std::memory_order_relaxed); }

bool WriteFileAtomically(std::u16string_view path, const void* bytes, size_t byteCount) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return false;
    if (bytes == nullptr && byteCount > 0) return false;
    const auto target = ResolveLinks(Utf16ToUtf8(path));
    if (!target) return false;
    struct stat info {};
    if (stat(target->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
    // Every allocation comes before the temporary file exists, so that a shortage leaves
    // nothing behind and never follows a replaced file.
    const std::string folder = FolderOf(*target);
    std::string temporary;
    const int file = CreateTemporary(*target, &temporary);
    if (file < 0) return false;
    bool ok =
        WriteAll(file, static_cast<const unsigned char*>(bytes), byteCount) && fsync(file) == 0;
    ok = close(file) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

}  // namespace platform
