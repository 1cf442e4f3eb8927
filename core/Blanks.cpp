#include "core/Blanks.h"

namespace quillbox {

QString trimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankChar(text[begin]))
        ++begin;
    while (end > begin && isBlankChar(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool isBlank(QStringView text) {
    for (QChar c : text)
        if (!isBlankChar(c))
            return false;
    return true;
}

} // namespace quillbox
