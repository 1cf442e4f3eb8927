// settings_lock_holder <folder>: takes the single-instance lock in <folder>, prints "locked"
// and keeps it until its standard input closes (or it is killed). Exit code 3 and "busy"
// when another process holds the lock, 4 when no lock could be made.
#include "app/SingleInstance.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    quillbox::SingleInstanceLock lock(QFile::decodeName(argv[1]));
    if (!lock.tryAcquire()) {
        std::puts("busy");
        return 3;
    }
    if (!lock.isHeld())
        return 4;
    std::puts("locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
