#pragma once
// The library's one editor window and what the entry points do with it: opening,
// showing, hiding and closing it, appending pages and placing sent drawings, pictures
// and part-list lines.
#include "plugins/plotnik/plotheader.h"

#include <QImage>
#include <string>
#include <vector>

class QPrinter;

namespace kastro {

class TPlotEditForm;
class TVMObjects;

// Where a sent drawing or picture of w by h goes in the area (page units).
struct TSentPlace {
    int Width = 0, Height = 0;
    bool Positioned = false; // false: the Kind names no cell, the position stays
    int Left = 0, Top = 0;
};
TSentPlace PlaceSent(const TPlotRect& area, int w, int h, int Kind);

namespace plotnik {

// The window, none until an entry point makes it and again after it goes.
TPlotEditForm* EditorWindow();
// The window, made (hidden, on a new document) when there is none.
TPlotEditForm& EnsureEditorWindow();
// Tests print to a file instead of the system's printer.
void SetWindowPrinter(QPrinter* printer);

void InitPlotnik(void* hostApplication);
// Language: the host's language folder name ("English\").
void InitPlotnikK4(void* hostApplication, const std::string& language);
void PlotVisible(std::int32_t show);
void ClosePlotnik();
void PostavkePlot(std::int32_t mode);
void SendVector(const TVMObjects* drawing, std::int32_t kind);
void SendBitmap(const QImage* picture, std::int32_t kind);
bool SendSastavnica(const std::vector<std::string>& lines);
// The document file in the window (made when there is none), as "Učitaj..." opens it.
void OtvoriDokument(const std::string& fileName);
// At unload: the window goes without asking, the host language is forgotten.
void Unload();

} // namespace plotnik
} // namespace kastro
