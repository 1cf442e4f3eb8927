#pragma once

#include <QString>
#include <QtGlobal>

namespace quillbox::bench {

// The idiom database the benchmarks read: $QUILLBOX_BENCH_DB, else the one the run
// command lays out in the portable folder.
inline QString benchDatabase() {
    const QString fromEnvironment = qEnvironmentVariable("QUILLBOX_BENCH_DB");
    return fromEnvironment.isEmpty()
               ? QStringLiteral(QUILLBOX_SOURCE_DIR "/dist/quillbox/IdiomDB.dll")
               : fromEnvironment;
}

} // namespace quillbox::bench
