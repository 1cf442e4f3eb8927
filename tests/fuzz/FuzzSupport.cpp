/*
 * Prints the target's name and the broken rule to stderr, then aborts the process.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

namespace quillbox::fuzz {

void fail(const char* target, const QString& what) {
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.toUtf8().constData());
    std::abort();
}

} // namespace quillbox::fuzz
