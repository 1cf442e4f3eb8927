#include "app/Program.h"

#include <QLibraryInfo>

namespace quillbox {

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace quillbox
