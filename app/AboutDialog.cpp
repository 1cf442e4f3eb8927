#include "app/AboutDialog.h"

#include "artwork/Artwork.h"
#include "widgets/Appearance.h"
#include "widgets/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quillbox {

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("关于“Quillbox电子版”"));
    setFont(controlFont());
    setFixedSize(424, 226);
    setModal(true);

    panel1_ = new BevelPanel(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setGeometry(8, 8, 409, 179);
    panel1_->setAccessibleName(QStringLiteral("关于“Quillbox电子版”"));

    // Created first, so it lies behind everything else on the panel.
    image2_ = new QLabel(panel1_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(2, 2, 405, 175);
    image2_->setScaledContents(true);
    image2_->setAccessibleName(QStringLiteral("背景"));

    image3_ = new QLabel(panel1_);
    image3_->setObjectName(QStringLiteral("Image3"));
    image3_->setGeometry(24, 24, 32, 32);
    image3_->setAccessibleName(QStringLiteral("Quillbox电子版"));

    productName_ = new QLabel(QStringLiteral("Quillbox电子版 2007"), panel1_);
    productName_->setObjectName(QStringLiteral("ProductName"));
    productName_->setGeometry(96, 24, 152, 12);
    QFont bold = font();
    bold.setBold(true);
    productName_->setFont(bold);
    productName_->setAutoFillBackground(true);
    QPalette white = productName_->palette();
    white.setColor(QPalette::Window, Qt::white);
    productName_->setPalette(white);

    copyright_ = new QLabel(makerAuthorLine(), panel1_);
    copyright_->setObjectName(QStringLiteral("Copyright"));
    copyright_->setGeometry(96, 48, 60, 12);

    // The texts of the two lines are laid out when the dialog is first shown.
    edit1_ = new InfoLine(panel1_);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setGeometry(96, 66, 305, 18);
    edit1_->setAccessibleName(QStringLiteral("联系方式"));

    edit2_ = new InfoLine(panel1_);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setGeometry(96, 87, 265, 15);
    edit2_->setAccessibleName(QStringLiteral("网址"));

    image1_ = new QLabel(panel1_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(53, 103, 300, 66);
    image1_->setAccessibleName(QStringLiteral("墨羽工作室 说明见 README.md"));

    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(343, 196, 75, 25);
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &TForm2::OKButtonClick);

    setTabOrder(edit1_, edit2_);
    setTabOrder(edit2_, okButton_);
}

QFrame* TForm2::Panel1() const {
    return panel1_;
}

void TForm2::OKButtonClick() {
    accept();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // With no cancel button Escape has nothing to press; QDialog would close on it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::showEvent(QShowEvent* event) {
    // The dialog is made at start-up but seldom shown: its pictures and lines are made
    // when it is first shown.
    if (image1_->pixmap().isNull()) {
        edit1_->setText(makerContactLine());
        edit1_->setCursorPosition(0);
        edit2_->setText(makerWebLine());
        edit2_->setCursorPosition(0);
        image2_->setPixmap(aboutBackground());
        image3_->setPixmap(applicationIconPixmap(32));
        image1_->setPixmap(aboutBanner());
    }
    QDialog::showEvent(event);
    edit1_->setFocus(Qt::OtherFocusReason);
}

} // namespace quillbox
