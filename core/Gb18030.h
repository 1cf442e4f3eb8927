#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The byte form of text wherever bytes matter (settings file, cipher, plain-text export,
// input limits). GB18030 is byte-identical to GBK for every GBK character and loses
// nothing beyond it. Backed by the system's converter (iconv on Linux, code page 54936 on
// Windows), the one converter used everywhere, so both systems write the same bytes.
namespace quillbox::gb18030 {

QByteArray encode(QStringView text);

// Bytes that are no GB18030 sequence decode to U+FFFD, one per offending byte.
QString decode(QByteArrayView bytes);

// Number of bytes the text takes in GB18030.
qsizetype byteLength(QStringView text);

// The longest prefix of the text, in whole characters, that fits in maxBytes.
QString truncateToBytes(QStringView text, qsizetype maxBytes);

} // namespace quillbox::gb18030
