#include "entry/CipherMessage.h"

#include "core/Product.h"
#include "widgets/Dialogs.h"

namespace quillbox {

FieldCipher::Report cipherErrorDialog(QWidget* parent) {
    return [parent](const QString& message) {
        showMessage(parent, message, appTitle(), QMessageBox::NoIcon);
    };
}

} // namespace quillbox
