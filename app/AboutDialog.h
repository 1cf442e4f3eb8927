#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillbox {

class BevelPanel;

// Form2: the About dialog. Fixed size, close button only; Enter presses OKButton, Escape
// does nothing (there is no cancel button).
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QFrame* Panel1() const;
    QLabel* Image1() const { return image1_; }
    QLabel* Image2() const { return image2_; }
    QLabel* Image3() const { return image3_; }
    QLabel* ProductName() const { return productName_; }
    QLabel* Copyright() const { return copyright_; }
    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }
    QPushButton* OKButton() const { return okButton_; }

    void OKButtonClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    BevelPanel* panel1_;
    QLabel* image2_;
    QLabel* productName_;
    QLabel* copyright_;
    QLabel* image1_;
    QLabel* image3_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QPushButton* okButton_;
};

} // namespace quillbox
