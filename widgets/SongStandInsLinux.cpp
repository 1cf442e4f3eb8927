#include "widgets/Appearance.h"

namespace quillbox {

QStringList songStandIns() {
    return {QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
            QStringLiteral("AR PL UMing HK")};
}

} // namespace quillbox
