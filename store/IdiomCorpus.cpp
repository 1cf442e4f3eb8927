#include "store/IdiomCorpus.h"

#include "core/Blanks.h"
#include "core/Errors.h"
#include "store/FieldCipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

namespace quillbox {
namespace {

constexpr qsizetype kProgressStep = 1000;

Error corpusError(const QString& corpusPath, qsizetype entry, const QString& what) {
    return Error(QStringLiteral("%1, entry %2: %3")
                     .arg(QDir::toNativeSeparators(corpusPath))
                     .arg(entry + 1)
                     .arg(what));
}

class EntryReader {
public:
    EntryReader(const QString& corpusPath, qsizetype index, const QJsonObject& entry)
        : corpusPath_(corpusPath), index_(index), entry_(entry) {}

    // The text of a key; missing and null read as empty, "无" (none) as well.
    QString text(QLatin1StringView key) const {
        const QJsonValue value = entry_.value(key);
        if (value.isUndefined() || value.isNull())
            return {};
        if (!value.isString())
            throw corpusError(corpusPath_, index_, QStringLiteral("\"%1\" is not a text").arg(key));
        const QString text = value.toString();
        return trimBlanks(text) == QStringLiteral("无") ? QString() : text;
    }

    [[noreturn]] void fail(const QString& what) const {
        throw corpusError(corpusPath_, index_, what);
    }

    const QJsonObject& object() const { return entry_; }

private:
    const QString& corpusPath_;
    qsizetype index_;
    const QJsonObject& entry_;
};

std::optional<QString>* rawColumn(StoredIdiomRow& row, const QString& column) {
    if (column == QLatin1StringView("ChengYu"))
        return &row.idiom;
    if (column == QLatin1StringView("SPingYin"))
        return &row.initials;
    if (column == QLatin1StringView("PingYin"))
        return &row.reading;
    if (column == QLatin1StringView("DianGu"))
        return &row.explanation;
    if (column == QLatin1StringView("ChuChu"))
        return &row.source;
    if (column == QLatin1StringView("LiZi"))
        return &row.example;
    if (column == QLatin1StringView("Diy"))
        return &row.notes;
    return nullptr;
}

StoredIdiomRow mapEntry(const EntryReader& entry, const FieldCipher& cipher) {
    StoredIdiomRow row;
    row.idiom = entry.text(QLatin1StringView("word"));
    row.initials = entry.text(QLatin1StringView("abbreviation"));
    row.reading = entry.text(QLatin1StringView("pinyin"));
    // The empty text enciphers to the empty text, so "none" stays empty when stored.
    row.explanation = cipher.encipherText(entry.text(QLatin1StringView("explanation")));
    row.source = cipher.encipherText(entry.text(QLatin1StringView("derivation")));
    row.example = cipher.encipherText(entry.text(QLatin1StringView("example")));

    const QJsonValue frequency = entry.object().value(QLatin1StringView("frequency"));
    if (frequency.isDouble() && frequency.toDouble() >= 0 &&
        frequency.toDouble() == double(frequency.toInteger()))
        row.frequency = frequency.toInteger();
    else if (!frequency.isUndefined() && !frequency.isNull())
        entry.fail(QStringLiteral("\"frequency\" is not a whole number"));

    const QJsonValue diy = entry.object().value(QLatin1StringView("diy"));
    if (diy.isString())
        row.notes = diy.toString();
    else if (!diy.isUndefined() && !diy.isNull())
        entry.fail(QStringLiteral("\"diy\" is not a text"));

    const QJsonValue raw = entry.object().value(QLatin1StringView("raw"));
    if (raw.isUndefined())
        return row;
    if (!raw.isObject())
        entry.fail(QStringLiteral("\"raw\" is not an object"));
    const QJsonObject columns = raw.toObject();
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        std::optional<QString>* column = rawColumn(row, it.key());
        if (!column)
            entry.fail(QStringLiteral("\"raw\" names the unknown column \"%1\"").arg(it.key()));
        if (it.value().isNull())
            column->reset();
        else if (it.value().isString())
            *column = it.value().toString();
        else
            entry.fail(
                QStringLiteral("\"raw\" column \"%1\" is neither a text nor null").arg(it.key()));
    }
    return row;
}

// The headwords an entry replaced ("formerly"), which its notes may be saved under.
QStringList formerHeadwords(const EntryReader& entry) {
    const QJsonValue value = entry.object().value(QLatin1StringView("formerly"));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        entry.fail(QStringLiteral("\"formerly\" is not a list of texts"));
    QStringList words;
    for (const QJsonValue word : value.toArray()) {
        if (!word.isString())
            entry.fail(QStringLiteral("\"formerly\" is not a list of texts"));
        words.append(word.toString());
    }
    return words;
}

struct CorpusRows {
    QList<StoredIdiomRow> rows;
    QList<QStringList> formerly; // one list per row
};

CorpusRows readCorpusRows(const QString& corpusPath, const FieldCipher& cipher,
                          const WriteProgress& progress) {
    QFile file(corpusPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Unable to read %1: %2")
                        .arg(QDir::toNativeSeparators(corpusPath), file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("%1 is no valid JSON: %2 at offset %3")
                        .arg(QDir::toNativeSeparators(corpusPath), parseError.errorString())
                        .arg(parseError.offset));
    if (!document.isArray())
        throw Error(QStringLiteral("%1 does not hold an array of idioms")
                        .arg(QDir::toNativeSeparators(corpusPath)));

    const QJsonArray entries = document.array();
    CorpusRows result;
    result.rows.reserve(entries.size());
    result.formerly.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonValue value = entries.at(i);
        if (!value.isObject())
            throw corpusError(corpusPath, i, QStringLiteral("not an object"));
        const QJsonObject object = value.toObject();
        const EntryReader entry(corpusPath, i, object);
        result.rows.append(mapEntry(entry, cipher));
        result.formerly.append(formerHeadwords(entry));
        if (progress && ((i + 1) % kProgressStep == 0 || i + 1 == entries.size()))
            progress(i + 1, entries.size());
    }
    return result;
}

} // namespace

QList<StoredIdiomRow> readIdiomCorpus(const QString& corpusPath, const FieldCipher& cipher,
                                      const WriteProgress& progress) {
    return readCorpusRows(corpusPath, cipher, progress).rows;
}

CorpusBuildResult buildIdiomDatabase(const QString& corpusPath, const QString& outputPath,
                                     const QByteArray& cipherKey, const QByteArray& password,
                                     const BuildProgress& progress) {
    const auto stage = [&progress](BuildStage stage) -> WriteProgress {
        if (!progress)
            return {};
        return
            [&progress, stage](qsizetype done, qsizetype total) { progress(stage, done, total); };
    };
    CorpusRows corpus =
        readCorpusRows(corpusPath, FieldCipher(cipherKey), stage(BuildStage::Reading));
    QList<StoredIdiomRow>& rows = corpus.rows;

    CorpusBuildResult result;
    result.idioms = rows.size();
    // Rebuilding must never lose what a user wrote: an old file that cannot be read
    // stops the build rather than being replaced.
    if (QFileInfo::exists(outputPath)) {
        const QHash<QString, QString> notes = readIdiomNotes(outputPath, password);
        QSet<QString> seen;
        // A note saved under a headword the corpus renamed or merged goes to the entry
        // that replaced it, unless that entry has a note of its own; each note goes once.
        QSet<QString> claimed;
        for (const StoredIdiomRow& row : rows) {
            if (row.idiom)
                claimed.insert(*row.idiom); // still a headword of its own
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            StoredIdiomRow& row = rows[i];
            if (!row.idiom || seen.contains(*row.idiom))
                continue;
            seen.insert(*row.idiom);
            auto note = notes.constFind(*row.idiom);
            for (const QString& former : corpus.formerly.at(i)) {
                if (note != notes.constEnd())
                    break;
                if (!claimed.contains(former))
                    note = notes.constFind(former);
                if (note != notes.constEnd())
                    claimed.insert(former);
            }
            if (note != notes.constEnd()) {
                row.notes = *note;
                ++result.notesCarriedOver;
            }
        }
    }
    writeIdiomDatabase(outputPath, password, rows, stage(BuildStage::Writing));
    return result;
}

} // namespace quillbox
