#include "widgets/Appearance.h"

namespace quillbox {

QStringList songStandIns() {
    return {QStringLiteral("Microsoft YaHei"), QStringLiteral("SimHei")};
}

} // namespace quillbox
