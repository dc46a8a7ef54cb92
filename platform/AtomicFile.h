// Replacing a file so that a reader sees either the old contents or the new, never a part.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Writes `bytes` to a new file beside the target and renames it over the target once it is on
// disk. A symbolic link is followed, so the file it names is replaced and the link stays. The
// new file gets the mode 0666 & ~umask. False when the target exists and is not a regular file
// or when any step fails; the previous file is then as it was and no temporary file remains.
// Memory running out throws std::bad_alloc before anything is written, so that a caller can
// tell a shortage from a file that cannot be written.
bool WriteFileAtomically(std::u16string_view path, const void* bytes, size_t byteCount);

// Test seam: while set, every write to the temporary file fails as a full disk would.
void FailFileWritesForTesting(bool fail);

}  // namespace platform
