#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quillbox {

// Form4: the splash form on screen while the main window is created. Borderless, centred
// on the screen, on top; the user can neither move nor close it.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QLabel* Image1() const { return image1_; }
    QProgressBar* ProgressBar1() const { return progressBar1_; }

    // Shows the form in front and returns once it has been painted on screen (or after a
    // short while when the window system never reports it exposed).
    void showAndPaint();

private:
    QLabel* image1_;
    QProgressBar* progressBar1_;
};

} // namespace quillbox
