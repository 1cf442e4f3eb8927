/*
 * Fuzz target that writes the input to a corpus file and reads it with readIdiomCorpus, where any
 * Error is an accepted outcome. For the rows returned, an explanation of odd length fails the
 * target unless the input contains "raw".
 */
#include "core/Errors.h"
#include "store/FieldCipher.h"
#include "store/IdiomCorpus.h"
#include "tests/fuzz/FuzzTargets.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillbox::fuzz {

void idiomCorpus(QByteArrayView input) {
    // Static, so one folder serves every input in the process. Truncate makes each input replace
    // the previous file.
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("corpus.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(input.data(), input.size()) != input.size())
            fail("idiom_corpus", QStringLiteral("cannot write %1").arg(path));
    }
    const FieldCipher cipher(QByteArray("Quill Box Idiom Key!"));
    try {
        const QList<StoredIdiomRow> rows = readIdiomCorpus(path, cipher);
        for (const StoredIdiomRow& row : rows) {
            // Without "raw", every enciphered column deciphers again.
            if (row.explanation && row.explanation->size() % 2 != 0 && !input.contains("raw"))
                fail("idiom_corpus", QStringLiteral("an enciphered column of odd length"));
        }
    } catch (const Error&) {
    }
}

} // namespace quillbox::fuzz
