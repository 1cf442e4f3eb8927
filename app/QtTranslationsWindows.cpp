#include "app/Program.h"

namespace quillbox {

QString qtTranslationsFolder() {
    return QStringLiteral(":/quillbox/translations");
}

} // namespace quillbox
