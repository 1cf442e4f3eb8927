/*
 * Adds the read-only attribute to the file's existing attributes while the object lives, and
 * clears just that bit in the destructor. If getting or setting the attributes failed, nothing is
 * undone.
 */
#include "tests/support/ReadOnlyFile.h"

#include <windows.h>

namespace quillbox::test {

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {
    const auto name = reinterpret_cast<LPCWSTR>(path_.utf16());
    const DWORD attributes = GetFileAttributesW(name);
    active_ = attributes != INVALID_FILE_ATTRIBUTES &&
              SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_READONLY);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (!active_)
        return;
    const auto name = reinterpret_cast<LPCWSTR>(path_.utf16());
    SetFileAttributesW(name, GetFileAttributesW(name) & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

} // namespace quillbox::test
