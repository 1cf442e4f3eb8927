#include "store/IdiomSchema.h"

namespace quillbox::schema {
namespace {

// SQLite's LIKE folds the case of ASCII letters only.
char32_t folded(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

QString gram(char kind, char32_t c) {
    QString text{QLatin1Char(kind)};
    text += QString::fromUcs4(&c, 1);
    return text;
}

} // namespace

QSet<QString> gramsOf(char kind, QStringView text) {
    QSet<QString> grams;
    for (const char32_t c : text.toUcs4())
        grams.insert(gram(kind, folded(c)));
    return grams;
}

std::optional<QString> gramOfPattern(char kind, QStringView pattern) {
    for (const char32_t c : pattern.toUcs4())
        if (c != U'%' && c != U'_')
            return gram(kind, folded(c));
    return std::nullopt;
}

} // namespace quillbox::schema
