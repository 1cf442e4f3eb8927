#pragma once

#include <QByteArrayView>
#include <QString>

// The fuzz targets: each takes any bytes, runs one parser of outside bytes on them and
// checks what must hold whatever the bytes are. A broken rule or an exception the parser
// does not promise aborts the process, which libFuzzer and the replay test both report.
// The same functions run under libFuzzer (clang builds with QUILLBOX_FUZZ) and, over the
// committed seeds and regression inputs, in the replay test of every build.
namespace quillbox::fuzz {

// The settings file: the input is a file's content, optionally followed by writes, each
// introduced by the byte 0x1E and made of a section byte, a key byte and the value's
// UTF-8 text. The file stays readable and a write changes no key but its own.
void settingsFile(QByteArrayView input);

// HexDecode and Decipher on any text (the input as UTF-8): only ConversionError or the
// odd-length report, and whatever deciphers enciphers back to the same digits.
void fieldCipher(QByteArrayView input);

// The data builder's corpus reader on any file: rows or an Error, nothing else.
void idiomCorpus(QByteArrayView input);

// The rich-text writer on a document made of any UTF-16 text (the input's byte pairs),
// unpaired surrogates and control characters included, in changing formats: one
// balanced group of printable ASCII that reads back as the same lines.
void rtfWriter(QByteArrayView input);

struct Target {
    const char* name; // also the folder of its seeds and regression inputs
    void (*run)(QByteArrayView input);
};

inline constexpr Target kTargets[] = {
    {"settings_file", settingsFile},
    {"field_cipher", fieldCipher},
    {"idiom_corpus", idiomCorpus},
    {"rtf_writer", rtfWriter},
};

// Reports a broken rule and aborts.
[[noreturn]] void fail(const char* target, const QString& what);

} // namespace quillbox::fuzz
