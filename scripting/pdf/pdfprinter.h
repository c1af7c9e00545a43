#pragma once
// A PDF document a script writes page by page. Scripts place things with the origin
// at the top-left corner of the current page and Y growing downward; the document's
// own origin is bottom-left, so every Y becomes page height minus Y on the way in.
// Drawing, or reading the page's size, before the first NewPage raises
// EInvalidOperation "GetPage".

#include "scripting/pdf/pdffonts.h"

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

class QImage;

struct _HPDF_Doc_Rec;
struct _HPDF_Dict_Rec;

namespace kastro {

// Raised for a page operation before the first page.
class EInvalidOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Font style bits, as TFontStyles holds them.
enum TPdfFontStyle { pfsBold = 1, pfsItalic = 2, pfsUnderline = 4, pfsStrikeOut = 8 };

class TpdfPrinter {
public:
    // The code page (1250, 1252, 65001, ...) chooses how texts are encoded; unknown
    // ones write UTF-8.
    explicit TpdfPrinter(int codePage);
    ~TpdfPrinter();
    TpdfPrinter(const TpdfPrinter&) = delete;
    TpdfPrinter& operator=(const TpdfPrinter&) = delete;

    void EndDoc();
    void NewPage();
    void DrawLine(float x1, float y1, float x2, float y2);
    void DrawRectangle(float x1, float y1, float x2, float y2);
    void TextOut(float x, float y, const std::string& text);
    void Textbox(float x, float y, float w, TAlignment alignment, const std::string& text);
    void BitmapOut(float x, float y, float w, float h, const std::string& fileName);
    // Nothing for a null picture.
    void PrintBitmap(float x, float y, float w, float h, const QImage* bitmap);
    void SetRGBColor(float r, float g, float b);
    void SetFont(const std::string& name, float size);
    // Opens the file EndDoc last wrote in the desktop's viewer, when it is still there.
    void ShowPdf();

    const std::string& FileName() const { return fFileName; }
    void SetFileName(const std::string& value) { fFileName = value; }
    int PageNumber() const { return fPageNumber; }
    int PageWidth() const;
    void SetPageWidth(int value);
    int PageHeight() const;
    void SetPageHeight(int value);
    bool PageLandscape() const;
    void SetPageLandscape(bool value);
    float LineWidth() const { return fLineWidth; }
    void SetLineWidth(float value);
    void SetAuthor(const std::string& value);
    void SetCreator(const std::string& value);
    void SetSubject(const std::string& value);
    void SetTitle(const std::string& value);
    void SetCompress(bool value);
    int FontStyles() const { return fFontStyle; }
    void SetFontStyles(int value);
    int FontOrjentation() const { return fFontOrjentation; }
    void SetFontOrjentation(int value);

    // The stroke and fill colour last set, 0 to 255 each.
    const std::array<int, 3>& Color() const { return fColor; }
    // The width of a text in the current font, in points.
    float TextWidth(const std::string& text);

private:
    _HPDF_Dict_Rec* Page() const;
    void SelectFont();
    std::string Encoding() const;
    std::string Encoded(const std::string& text) const;
    // Underline and strike-out as lines under and through a text just shown.
    void DrawTextLines(_HPDF_Dict_Rec* page, float x, float baseline, const std::string& encoded);
    void PlaceImage(float x, float y, float w, float h, const QImage& image);
    void CheckLibrary(const char* what);

    _HPDF_Doc_Rec* FDoc = nullptr;
    std::string fFileName;
    int fPageNumber = 0;
    float fLineWidth = 0;
    float fFontSize = 0;
    int fFontStyle = 0;
    std::string fFontName;
    int fFontOrjentation = 0;

    int fCodePage;
    std::array<int, 3> fColor{0, 0, 0};
    std::string fWrittenFile;
    std::map<std::string, std::string> fLoadedFonts; // font file -> name in the document
    TPdfTextLines fTextLines;                         // of the font selected
    unsigned long fError = 0;
    friend void PdfLibraryError(unsigned long, unsigned long, void*);
};

// The desktop's opener ShowPdf hands the file to (tests put their own here).
std::function<bool(const std::string&)>& PdfViewerOpener();

} // namespace kastro
