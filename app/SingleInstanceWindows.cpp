#include "app/SingleInstance.h"

#include "core/Product.h"

#include <windows.h>

namespace quillbox {

QString singleInstanceLockName() {
    return appTitle();
}

SingleInstanceLock::SingleInstanceLock(const QString&) : path_(singleInstanceLockName()) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool SingleInstanceLock::tryAcquire() {
    if (handle_ != -1)
        return true;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(path_.utf16()));
    const DWORD error = GetLastError();
    if (mutex == nullptr)
        // A mutex of that name made by another user's copy in this session cannot be opened.
        return error != ERROR_ACCESS_DENIED;
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    return true;
}

} // namespace quillbox
