/*
 * Builds and writes the file behind the entry's two export commands, rich text or plain text.
 * exportEntry asks for a path in a save dialog whose filter and default suffix come from kindOf,
 * then passes exportBytes to writeExportFile. Plain text is made here from the document's
 * paragraphs; rich text comes from writeRtf. Write failures leave as ExportError, which carries
 * the diagnosis of the system error.
 */
#include "entry/EntryExport.h"

#include "core/FileFailures.h"
#include "core/Gb18030.h"
#include "entry/RtfWriter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>

#include <cerrno>

namespace quillbox {
namespace {

struct ExportKind {
    const char* filter;
    const char* suffix;
};

ExportKind kindOf(ExportFormat format) {
    // Description ".rtf", pattern "*.rtf": the two parts of the filter as Qt writes them.
    switch (format) {
    case ExportFormat::RichText:
        return {".rtf (*.rtf)", "rtf"};
    case ExportFormat::PlainText:
        return {".txt (*.txt)", "txt"};
    }
    Q_UNREACHABLE();
}

QByteArray plainTextBytes(const QTextDocument& document) {
    // An empty document still holds one empty block, so without this return the loop would write a
    // lone CR LF.
    if (document.isEmpty())
        return {};
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        // Soft line breaks inside a paragraph become real line ends as well, so each shown line is
        // a line of the text file.
        line.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        text += line;
        text += QStringLiteral("\r\n");
    }
    return gb18030::encode(text);
}

} // namespace

QByteArray exportBytes(const QTextDocument& document, ExportFormat format) {
    return format == ExportFormat::RichText ? writeRtf(document) : plainTextBytes(document);
}

void writeExportFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // errno is read at once, because building the message calls functions that may overwrite
        // it.
        const int systemError = errno;
        throw ExportError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                   file.errorString()),
                          diagnoseWriteFailure(path, systemError));
    }
    // The flush is checked on its own: commit() would rename a file whose buffered tail
    // failed to reach the disk.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        // errno is taken before the message is built, for the same reason as above.
        const int systemError = errno;
        throw ExportError(QStringLiteral("Failed to Save Stream"),
                          diagnoseWriteFailure(path, systemError));
    }
}

QString proposedFileName(const QTextDocument& document) {
    QString name = document.firstBlock().text();
    // A '/' would otherwise be read as a folder in the proposed name; NUL characters are dropped.
    name.replace(u'/', u'_');
    name.remove(QChar(u'\0'));
    return name;
}

QString exportEntry(QWidget* parent, const QString& dialogName, const QTextDocument& document,
                    ExportFormat format) {
    const ExportKind kind = kindOf(format);
    QFileDialog dialog(parent);
    dialog.setObjectName(dialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QLatin1StringView(kind.filter));
    dialog.setDefaultSuffix(QLatin1StringView(kind.suffix));
    dialog.setSizeGripEnabled(true);
    dialog.selectFile(proposedFileName(document));
    // A cancelled dialog returns before any bytes are built or any file is touched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    writeExportFile(path, exportBytes(document, format));
    return path;
}

} // namespace quillbox
