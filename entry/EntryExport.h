#pragma once

#include "core/Errors.h"

#include <QByteArray>
#include <QString>

class QTextDocument;
class QWidget;

namespace quillbox {

// A file the export could not write. The text is what the user is shown:
//   Cannot create file "<full path>". <the system's reason>
//   Failed to Save Stream
class ExportError : public FileWriteError {
public:
    using FileWriteError::FileWriteError;
};

enum class ExportFormat {
    RichText,  // N20Click: "导出为“写字板”文档"
    PlainText, // N21Click: "导出为“记事本”文档"
};

// The file's bytes: the RTF of the whole entry, or its lines each ended by CR LF in
// GB18030 (byte-identical to GBK for every GBK character; nothing for an empty entry).
QByteArray exportBytes(const QTextDocument& document, ExportFormat format);

// Writes the bytes to the file through a temporary file in the same folder, renamed over
// the file only when everything was written: a failure leaves no new file and an existing
// one whole. Throws ExportError.
void writeExportFile(const QString& path, const QByteArray& bytes);

// The file name the save dialog proposes: the entry's first line, with path separators made
// harmless; empty when nothing is shown.
QString proposedFileName(const QTextDocument& document);

// N20Click / N21Click: asks for the file in the save dialog (objectName dialogName, the
// name its window knows it by; its filter and default suffix those of the format, asking
// before replacing a file), then writes it. Returns the file written, or an empty text
// when the user cancelled and nothing was written.
QString exportEntry(QWidget* parent, const QString& dialogName, const QTextDocument& document,
                    ExportFormat format);

} // namespace quillbox
