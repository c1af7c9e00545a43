#pragma once
// The view picture window ("Ispis"): saves a picture of the active view to a JPEG or
// bitmap file, or hands it to the page-layout plug-in. The main window's commands make
// it for one operation and free it without showing it.
#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;

namespace kastro {

class TForm2;

// What the window asks of the active view.
struct TViewPicture {
    std::function<QImage()> BufferBitmap;     // the current picture
    std::function<QImage(int w, int h)> PrintImage;
    std::function<bool()> IsPerspective;
    int Width = 0, Height = 0;
};
// The project window's active view; empty functions without a window.
TViewPicture ViewPictureOf(TForm2* window);

// The count question of the perspective picture: the answer, or none when cancelled.
// Replaceable for tests.
extern std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt,
                                                const std::string& value)>
    IspisInputHandler;

class TIspisForma : public QDialog {
    Q_OBJECT
public:
    explicit TIspisForma(TViewPicture view, QWidget* owner = nullptr);

    // The save dialog, then SaveViewPicture with the chosen name.
    void SaveImageClick();
    // The perspective view asks for a count (1 to 6) first; the picture goes to the name
    // with "1" before its extension, JPEG at quality 90 or a bitmap by that extension.
    void SaveViewPicture(const std::string& fileName);
    // The view's picture handed to Plotnik's current page; closes the window.
    void PrintPlotnik();

    int w = 0, h = 0;
    int ColorDepth = 0;

private:
    TViewPicture view_;
};

// The main window's commands.
void SpremiSliku(TForm2* window);
void PlotnikPicture(TForm2* window);
// "Trenutni pogled": the view's picture to Plotnik; nothing without a view or a binding.
void TrenutniPogled(const TViewPicture* view);
// "Pokreni report": Plotnik's window shown; nothing while Plotnik is not bound.
void PokreniReport();
// Gives the commands to the main window's services.
void RegisterPlotnikCommands();

} // namespace kastro
