#pragma once

#include "store/IdiomDatabaseWriter.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillbox {

class FieldCipher;

// The idiom corpus: a JSON array of objects with the keys
//   word          -> ChengYu       pinyin      -> PingYin (tone marks)
//   abbreviation  -> SPingYin      explanation -> DianGu  (enciphered)
//   derivation    -> ChuChu (enciphered)       example -> LiZi (enciphered)
//   frequency     -> Frequency (optional, a whole number; missing reads as 0)
// A missing, empty or "无" text is stored as the empty text. "formerly" (optional, a list
// of texts) names headwords the entry replaced; it is not stored. Two keys exist for test
// data only: "diy" (notes, stored as they are) and "raw" (an object of column name ->
// text or null, stored verbatim over the mapped values, bypassing the cipher).
// progress (optional) is told now and then how many entries are read of how many.
QList<StoredIdiomRow> readIdiomCorpus(const QString& corpusPath, const FieldCipher& cipher,
                                      const WriteProgress& progress = {});

enum class BuildStage { Reading, Writing };
using BuildProgress = std::function<void(BuildStage stage, qsizetype done, qsizetype total)>;

struct CorpusBuildResult {
    qsizetype idioms = 0;
    qsizetype notesCarriedOver = 0;
};

// Builds the idiom database at outputPath from the corpus. When outputPath already
// exists, the notes saved in it are carried over to the first row of the same idiom
// text (they take the place of a "diy" of the corpus), or, where that text has none, of
// a headword the entry lists in "formerly"; the old file is replaced only by the
// complete new one.
CorpusBuildResult buildIdiomDatabase(const QString& corpusPath, const QString& outputPath,
                                     const QByteArray& cipherKey, const QByteArray& password,
                                     const BuildProgress& progress = {});

} // namespace quillbox
