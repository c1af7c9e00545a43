/*
 * Builds a PDF document with libharu and writes it to a file. Callers measure y downwards from the
 * top of the page, while PDF measures upwards from the bottom, so the drawing methods subtract y
 * from the page height. Library errors arrive in a callback that stores them in fError, and
 * CheckLibrary turns them into exceptions afterwards. Font name, size, styles and character set
 * are kept in fields and applied to the current page by SelectFont, also for each new page. EndDoc
 * must have written the file before ShowPdf opens it.
 */
#include "scripting/pdf/pdfprinter.h"

#include "foundation/shellopen.h"
#include "scripting/pdf/pdffonts.h"

#include <QBuffer>
#include <QImage>

#include <hpdf.h>
#include <iconv.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kastro {

// Only records the code: an exception thrown here would have to pass through the C library's
// frames. CheckLibrary throws once the library has returned.
void HPDF_STDCALL PdfLibraryError(HPDF_STATUS error, HPDF_STATUS detail, void* data)
{
    static_cast<TpdfPrinter*>(data)->fError = error;
}

namespace {

// The writer's single-byte encodings by Windows code page; the others write UTF-8.
const char* EncodingOfCodePage(int codePage)
{
    switch (codePage) {
    case 874: return "CP874";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "WinAnsiEncoding";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    default: return "UTF-8";
    }
}

// A Windows character set chooses the code page of its script; the default and
// ANSI sets keep the document's.
int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 238: return 1250; // EASTEUROPE_CHARSET
    case 204: return 1251; // RUSSIAN_CHARSET
    case 161: return 1253; // GREEK_CHARSET
    case 162: return 1254; // TURKISH_CHARSET
    case 177: return 1255; // HEBREW_CHARSET
    case 178: return 1256; // ARABIC_CHARSET
    case 186: return 1257; // BALTIC_CHARSET
    case 163: return 1258; // VIETNAMESE_CHARSET
    case 222: return 874;  // THAI_CHARSET
    // Zero means that the set chooses nothing, and Encoding then falls back to the document's code
    // page.
    default: return 0;
    }
}

// UTF-8 text in a single-byte code page; what the page lacks becomes "?".
std::string FromUtf8(const std::string& text, const std::string& iconvName)
{
    // The target comes first, the source second. TRANSLIT lets iconv pick a similar character
    // before it gives up on one.
    iconv_t cd = iconv_open((iconvName + "//TRANSLIT").c_str(), "UTF-8");
    if (cd == iconv_t(-1))
        return text;
    std::string out;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::vector<char> buffer(text.size() * 4 + 16);
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        // E2BIG only means that the buffer is full, so the loop goes round with the rest of the
        // text. Other failures stop at a character that cannot be converted: a three-byte sequence
        // with no place in the page becomes one "?", and its two continuation bytes, of the form
        // 10xxxxxx, are skipped with it.
        if (rc == std::size_t(-1) && errno != E2BIG) {
            out += '?';
            // Skips the whole UTF-8 sequence that has no place in the page.
            do {
                ++in;
                --inLeft;
            } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
    }
    iconv_close(cd);
    return out;
}

// Pictures are forced into JPEG with the value 200, beyond the top of the quality
// scale: the best quality.
constexpr int kPictureJpegQuality = 100;

} // namespace

// Returned by reference so that a host can put in its own opener; an empty one makes ShowPdf open
// nothing.
std::function<bool(const std::string&)>& PdfViewerOpener()
{
    static std::function<bool(const std::string&)> opener = [](const std::string& path) { return ShellOpen(path); };
    return opener;
}

TpdfPrinter::TpdfPrinter(int codePage) : fCodePage(codePage)
{
    // The library keeps this pointer for its error callback, so the object must stay at its
    // address as long as the document lives.
    FDoc = HPDF_New(PdfLibraryError, this);
    if (!FDoc)
        throw std::bad_alloc();
    // The UTF-8 encoder has to be registered before it can be selected by name below.
    HPDF_UseUTFEncodings(FDoc);
    HPDF_NewDoc(FDoc);
    HPDF_SetCurrentEncoder(FDoc, Encoding().c_str());
    CheckLibrary("Create");
}

// Pages, fonts and images belong to the document and go with it.
TpdfPrinter::~TpdfPrinter() { HPDF_Free(FDoc); }

// Throws the last recorded error, if there is one, under the name of the operation: code 0x1025 in
// TextOut reads "PDF error 1025 in TextOut".
void TpdfPrinter::CheckLibrary(const char* what)
{
    if (!fError)
        return;
    char code[24];
    std::snprintf(code, sizeof code, "%04lX", fError);
    // Both error states are cleared before the throw; otherwise the next checked operation would
    // report this error again.
    fError = 0;
    HPDF_ResetError(FDoc);
    throw std::runtime_error(std::string("PDF error ") + code + " in " + what);
}

// For operations that need a page. Settings that may come before the first page ask the library
// for the current page themselves and accept null.
HPDF_Page TpdfPrinter::Page() const
{
    HPDF_Page page = HPDF_GetCurrentPage(FDoc);
    if (!page)
        throw EInvalidOperation("GetPage");
    return page;
}

// A known character set wins over the code page: 238 in a 1252 document gives CP1250.
std::string TpdfPrinter::Encoding() const
{
    const int fromCharset = CodePageOfCharset(fFontOrjentation);
    return EncodingOfCodePage(fromCharset ? fromCharset : fCodePage);
}

std::string TpdfPrinter::Encoded(const std::string& text) const
{
    const std::string encoding = Encoding();
    if (encoding == "UTF-8")
        return text;
    // The library and iconv know the same code page by different names.
    return FromUtf8(text, encoding == "WinAnsiEncoding" ? "CP1252" : encoding);
}

// Has to run after any change of name, size, style or character set. Without a page it does
// nothing; the fields keep the choice and NewPage applies it.
void TpdfPrinter::SelectFont()
{
    HPDF_Page page = HPDF_GetCurrentPage(FDoc);
    if (!page)
        return;
    // Only bold and italic choose the file. Underline and strike-out are drawn by DrawTextLines.
    const std::string file = MatchPdfFontFile(fFontName, fFontStyle & pfsBold, fFontStyle & pfsItalic);
    const std::string encoding = Encoding();
    HPDF_Font font = nullptr;
    if (!file.empty()) {
        // Each file is loaded into the document once; later selections reuse the name the library
        // gave it, whatever the encoding.
        auto loaded = fLoadedFonts.find(file);
        if (loaded == fLoadedFonts.end()) {
            const char* name = HPDF_LoadTTFontFromFile(FDoc, file.c_str(), HPDF_TRUE);
            CheckLibrary("SetFont");
            loaded = fLoadedFonts.emplace(file, name ? name : "").first;
        }
        if (!loaded->second.empty())
            font = HPDF_GetFont(FDoc, loaded->second.c_str(), encoding.c_str());
    }
    // Kept in step with the font really used: the empty name stands for the Helvetica fallback and
    // gives its default lines.
    fTextLines = PdfTextLinesOf(font ? file : std::string());
    if (!font) {
        // No TrueType font installed: the writer's own Helvetica, which has no UTF-8.
        HPDF_ResetError(FDoc);
        // A failed lookup of the first font may have left an error, which would make the check
        // below throw although the fallback worked.
        fError = 0;
        font = HPDF_GetFont(FDoc, "Helvetica", encoding == "UTF-8" ? "WinAnsiEncoding" : encoding.c_str());
    }
    CheckLibrary("SetFont");
    // Until a size is set, text has the writer's usual 12 points.
    HPDF_Page_SetFontAndSize(page, font, fFontSize > 0 ? fFontSize : 12);
    CheckLibrary("SetFont");
}

// Without a file name nothing is written and no error is raised.
void TpdfPrinter::EndDoc()
{
    if (fFileName.empty())
        return;
    // The document is first built in memory, so a library error is thrown before the target file
    // is opened and truncated.
    HPDF_SaveToStream(FDoc);
    CheckLibrary("EndDoc");
    std::vector<HPDF_BYTE> data(HPDF_GetStreamSize(FDoc));
    HPDF_UINT32 size = HPDF_UINT32(data.size());
    // Rewinds the stream for reading. The size goes in as the room in the buffer and comes back as
    // the number of bytes read, which is what gets written.
    HPDF_ResetStream(FDoc);
    HPDF_ReadFromStream(FDoc, data.data(), &size);
    fError = 0;
    HPDF_ResetError(FDoc);
    std::ofstream file(fFileName, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("Cannot create file \"" + fFileName + "\"");
    file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(size));
    // Closed before the test, because the last buffered bytes are written only then and a full
    // disk may show up here.
    file.close();
    if (!file)
        throw std::runtime_error("Cannot write file \"" + fFileName + "\"");
    // The viewer is handed this file: it is a document, never a program.
    std::error_code ec;
    std::filesystem::permissions(fFileName,
                                 std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec
                                     | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::remove, ec);
    // Set only after a successful write. The absolute path still finds the file if the working
    // directory changes before ShowPdf.
    fWrittenFile = std::filesystem::absolute(fFileName, ec).string();
}

void TpdfPrinter::NewPage()
{
    ++fPageNumber;
    HPDF_Page page = HPDF_AddPage(FDoc);
    CheckLibrary("NewPage");
    // A4 in whole points, as scripts measure their pages.
    HPDF_Page_SetWidth(page, 595);
    HPDF_Page_SetHeight(page, 842);
    // A new page starts without a font, and showing text needs one.
    SelectFont();
}

void TpdfPrinter::DrawLine(float x1, float y1, float x2, float y2)
{
    HPDF_Page page = Page();
    const float h = HPDF_Page_GetHeight(page);
    // On a page 842 high, y = 100 becomes 742.
    HPDF_Page_MoveTo(page, x1, h - y1);
    HPDF_Page_LineTo(page, x2, h - y2);
    HPDF_Page_Stroke(page);
    CheckLibrary("DrawLine");
}

// Four separate strokes make an outline without filling, so the two corners may be given in either
// order.
void TpdfPrinter::DrawRectangle(float x1, float y1, float x2, float y2)
{
    DrawLine(x1, y1, x1, y2);
    DrawLine(x1, y2, x2, y2);
    DrawLine(x2, y2, x2, y1);
    DrawLine(x2, y1, x1, y1);
}

// y is the baseline of the text, not its top edge.
void TpdfPrinter::TextOut(float x, float y, const std::string& text)
{
    HPDF_Page page = Page();
    const float h = HPDF_Page_GetHeight(page);
    const std::string encoded = Encoded(text);
    HPDF_Page_BeginText(page);
    HPDF_Page_MoveTextPos(page, x, h - y);
    HPDF_Page_ShowText(page, encoded.c_str());
    HPDF_Page_EndText(page);
    // Drawn after the text object is closed, since PDF allows no path operators inside one. It
    // gets the encoded bytes because the width must be measured on what was shown.
    DrawTextLines(page, x, h - y, encoded);
    CheckLibrary("TextOut");
}

void TpdfPrinter::DrawTextLines(HPDF_Page page, float x, float baseline, const std::string& encoded)
{
    if (!(fFontStyle & (pfsUnderline | pfsStrikeOut)))
        return;
    const float width = HPDF_Page_TextWidth(page, encoded.c_str());
    // Turns thousandths of the font size into points: at 12 points a position of -100 is 1.2 below
    // the baseline and a thickness of 50 is 0.6.
    const float size = HPDF_Page_GetCurrentFontSize(page) / 1000;
    // In the text's colour; the script's line width stays as it was.
    HPDF_Page_GSave(page);
    const auto line = [&](float position, float thickness) {
        HPDF_Page_SetLineWidth(page, thickness * size);
        HPDF_Page_MoveTo(page, x, baseline + position * size);
        HPDF_Page_LineTo(page, x + width, baseline + position * size);
        HPDF_Page_Stroke(page);
    };
    if (fFontStyle & pfsUnderline)
        line(fTextLines.underlinePosition, fTextLines.underlineThickness);
    if (fFontStyle & pfsStrikeOut)
        line(fTextLines.strikeOutPosition, fTextLines.strikeOutThickness);
    // Brings back the line width saved above.
    HPDF_Page_GRestore(page);
}

// Measures in the page's current font, so the result holds only until the next SelectFont.
float TpdfPrinter::TextWidth(const std::string& text)
{
    const float width = HPDF_Page_TextWidth(Page(), Encoded(text).c_str());
    CheckLibrary("Textbox");
    return width;
}

// The width serves alignment only; text is neither wrapped nor cut. With w = 200 and text 80 wide,
// right alignment starts at x + 120 and centring at x + 60. Text wider than the box starts left of
// x: w = 50 centres it at x - 15.
void TpdfPrinter::Textbox(float x, float y, float w, TAlignment alignment, const std::string& text)
{
    const float width = TextWidth(text);
    switch (alignment) {
    case TAlignment::taRightJustify: TextOut(x + w - width, y, text); break;
    case TAlignment::taCenter: TextOut(x + (w - width) / 2, y, text); break;
    default: TextOut(x, y, text); break;
    }
}

void TpdfPrinter::PlaceImage(float x, float y, float w, float h, const QImage& picture)
{
    HPDF_Page page = Page();
    // Drawn onto a bitmap of its own size: transparent parts become white.
    QImage bitmap(picture.size(), QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    for (int row = 0; row < picture.height(); ++row)
        for (int col = 0; col < picture.width(); ++col) {
            // Blends each channel with white by its alpha: 0 at alpha 128 gives 255 * 127 / 255 =
            // 127, and alpha 0 gives 255. JPEG has no transparency, so this must happen before the
            // compression.
            const QRgb p = picture.pixel(col, row);
            const int a = qAlpha(p);
            bitmap.setPixel(col, row,
                            qRgb((qRed(p) * a + 255 * (255 - a)) / 255, (qGreen(p) * a + 255 * (255 - a)) / 255,
                                 (qBlue(p) * a + 255 * (255 - a)) / 255));
        }
    // Into the document JPEG-compressed, whatever the picture's own format.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buffer, "JPG", kPictureJpegQuality))
        throw std::runtime_error("Cannot compress the picture as JPEG");
    HPDF_Image image = HPDF_LoadJpegImageFromMem(FDoc, reinterpret_cast<const HPDF_BYTE*>(jpeg.constData()),
                                                 HPDF_UINT(jpeg.size()));
    CheckLibrary("BitmapOut");
    // A zero width or height takes the picture's pixel count as points, each on its own, so giving
    // only one of them does not keep the proportions.
    if (w == 0)
        w = float(bitmap.width());
    if (h == 0)
        h = float(bitmap.height());
    // The library wants the lower left corner: on a page 842 high, y = 100 and a height of 50 give
    // 692. The zero height must be replaced before this.
    HPDF_Page_DrawImage(page, image, x, HPDF_Page_GetHeight(page) - y - h, w, h);
    CheckLibrary("BitmapOut");
}

// A missing file is skipped silently, even without a page, while a file that exists but cannot be
// read as a picture throws.
void TpdfPrinter::BitmapOut(float x, float y, float w, float h, const std::string& fileName)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return;
    // Called for its exception alone, so that a missing page is reported before the picture is
    // loaded.
    Page();
    QImage picture;
    if (!picture.load(QString::fromStdString(fileName)) || picture.isNull())
        throw std::runtime_error("Cannot read the picture \"" + fileName + "\"");
    PlaceImage(x, y, w, h, picture);
}

// A null picture returns before the page is looked at, so it raises nothing even without a page.
void TpdfPrinter::PrintBitmap(float x, float y, float w, float h, const QImage* bitmap)
{
    if (!bitmap)
        return;
    PlaceImage(x, y, w, h, *bitmap);
}

void TpdfPrinter::SetRGBColor(float r, float g, float b)
{
    // Halves go to the even neighbour (the default rounding mode).
    auto byte = [](float v) { return int(std::nearbyint(double(v) * 255.0)); };
    fColor = {byte(r), byte(g), byte(b)};
    if (HPDF_Page page = HPDF_GetCurrentPage(FDoc)) {
        // Stroke colours the lines and fill the text. Setting both together is what gives
        // underlines the colour of their text.
        HPDF_Page_SetRGBStroke(page, float(fColor[0]) / 255, float(fColor[1]) / 255, float(fColor[2]) / 255);
        HPDF_Page_SetRGBFill(page, float(fColor[0]) / 255, float(fColor[1]) / 255, float(fColor[2]) / 255);
        CheckLibrary("SetRGBColor");
    }
}

// The fields are stored before SelectFont reads them; a size of zero or less ends up as 12 points
// there.
void TpdfPrinter::SetFont(const std::string& name, float size)
{
    fFontName = name;
    fFontSize = size;
    SelectFont();
}

// Opens the file last written by EndDoc, even if the file name has been changed since. It does
// nothing when no name is set, nothing was written, the file is gone or its extension is not .pdf.
void TpdfPrinter::ShowPdf()
{
    if (fFileName.empty() || fWrittenFile.empty())
        return;
    std::error_code ec;
    const std::filesystem::path path(fWrittenFile);
    std::string extension = path.extension().string();
    // Lowercased so that "Plan.PDF" passes too.
    for (char& ch : extension)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (extension != ".pdf" || !std::filesystem::is_regular_file(path, ec))
        return;
    if (PdfViewerOpener())
        PdfViewerOpener()(fWrittenFile);
}

int TpdfPrinter::PageWidth() const { return int(std::lround(HPDF_Page_GetWidth(Page()))); }
void TpdfPrinter::SetPageWidth(int value) { HPDF_Page_SetWidth(Page(), float(value)); CheckLibrary("PageWidth"); }
int TpdfPrinter::PageHeight() const { return int(std::lround(HPDF_Page_GetHeight(Page()))); }
void TpdfPrinter::SetPageHeight(int value) { HPDF_Page_SetHeight(Page(), float(value)); CheckLibrary("PageHeight"); }

// A square page counts as portrait.
bool TpdfPrinter::PageLandscape() const
{
    HPDF_Page page = Page();
    return HPDF_Page_GetWidth(page) > HPDF_Page_GetHeight(page);
}

void TpdfPrinter::SetPageLandscape(bool value)
{
    HPDF_Page page = Page();
    const float w = HPDF_Page_GetWidth(page), h = HPDF_Page_GetHeight(page);
    // Swaps the sides only when the orientation differs: true turns 595 x 842 into 842 x 595, and
    // a second true changes nothing.
    if ((w > h) != value) {
        HPDF_Page_SetWidth(page, h);
        HPDF_Page_SetHeight(page, w);
    }
    CheckLibrary("PageLandscape");
}

void TpdfPrinter::SetLineWidth(float value)
{
    // Stored even without a page, when there is nothing to apply it to.
    fLineWidth = value;
    if (HPDF_Page page = HPDF_GetCurrentPage(FDoc)) {
        HPDF_Page_SetLineWidth(page, value);
        CheckLibrary("LineWidth");
    }
}

// The four document details need no page. They are converted like drawn text, and an error is only
// recorded in fError for a later check.
void TpdfPrinter::SetAuthor(const std::string& value) { HPDF_SetInfoAttr(FDoc, HPDF_INFO_AUTHOR, Encoded(value).c_str()); }
void TpdfPrinter::SetCreator(const std::string& value) { HPDF_SetInfoAttr(FDoc, HPDF_INFO_CREATOR, Encoded(value).c_str()); }
void TpdfPrinter::SetSubject(const std::string& value) { HPDF_SetInfoAttr(FDoc, HPDF_INFO_SUBJECT, Encoded(value).c_str()); }
void TpdfPrinter::SetTitle(const std::string& value) { HPDF_SetInfoAttr(FDoc, HPDF_INFO_TITLE, Encoded(value).c_str()); }

void TpdfPrinter::SetCompress(bool value)
{
    HPDF_SetCompressionMode(FDoc, value ? HPDF_COMP_ALL : HPDF_COMP_NONE);
    CheckLibrary("Compress");
}

// Bold and italic live in separate font files, so a change of style means selecting the font
// again.
void TpdfPrinter::SetFontStyles(int value)
{
    fFontStyle = value;
    SelectFont();
}

// The encoding is part of the library's font handle, so a new character set needs the font fetched
// again.
void TpdfPrinter::SetFontOrjentation(int value)
{
    fFontOrjentation = value;
    SelectFont();
}

} // namespace kastro
