#pragma once

#include "store/FieldCipher.h"

class QWidget;

namespace quillbox {

// The report hook of FieldCipher: shows the cipher's message ("密文错误！") as a modal
// dialog with the application title as caption, an OK button and no icon. The parent
// must outlive every FieldCipher that holds the hook (the main window owns both).
//   FieldCipher cipher(deployment::cipherKey(), cipherErrorDialog(this));
FieldCipher::Report cipherErrorDialog(QWidget* parent);

} // namespace quillbox
