#pragma once
// The script side of TpdfPrinter: its declarations (a compile step of the host) and
// their bindings (a run step).

#include <functional>

class QImage;

namespace kastro::script {
class Registry;
}

namespace kastro {

void DeclarePdfPrinter(script::Registry& r);
void BindPdfPrinter(script::Registry& r);

// The picture of a script's Tbitmap object, filled by the window classes that make
// such objects; empty (or null answers) make PrintBitmap draw nothing.
std::function<const QImage*(void* bitmapHost)>& PdfBitmapImage();

} // namespace kastro
