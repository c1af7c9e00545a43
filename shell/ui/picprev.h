#pragma once
// A window that shows a picture: at its own size, stretched or centred.

#include <QWidget>

#include <string>

class QImage;
class QLabel;

namespace kastro {

class TPicprevForm : public QWidget {
    Q_OBJECT
public:
    explicit TPicprevForm(QWidget* parent = nullptr);

    // Each opens a new preview that frees itself when closed; nullptr when there is
    // nothing to show.
    static TPicprevForm* ShowPicture(const std::string& fileName);
    static TPicprevForm* ShowPicture(const QImage& picture);
    static TPicprevForm* ShowPictureStrethcable(const QImage& picture);
    static TPicprevForm* ShowPictureCentered(const QImage& picture);
    // Reuses one kept preview, made on first use.
    static TPicprevForm* ShowPictureKeep(const QImage& picture);

    // Shows the picture at its size with the size as the caption.
    void ShowPrew(const QImage& picture);

    QLabel* Fslikazapokazat;

private:
    enum class Fit { AutoSize, Stretch, Centre };
    static TPicprevForm* Open(const QImage& picture, Fit fit);
    void SetPicture(const QImage& picture, Fit fit);
};

} // namespace kastro
