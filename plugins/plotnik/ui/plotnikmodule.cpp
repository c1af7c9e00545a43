/*
 * Keeps the library's single editor window and carries out the host's calls on it. Calls that need
 * a window create it on first use, while showing and closing do nothing without one. A sent
 * drawing or picture goes to a page, gets its size and cell from the space between header and
 * footer, and then the last page is opened in front. The language text and the printer are shared
 * state that has to be set before the call that reads it.
 */
#include "plugins/plotnik/ui/plotnikmodule.h"

#include "foundation/vectordrawing.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/pageeditor.h"
#include "plugins/plotnik/ui/ploteditform.h"

#include <QPointer>

namespace kastro {

// Fits the picture into a cell keeping its proportions, then centres it there. A negative Kind
// uses the whole area, others a quarter: 0 lower left, 1 upper left, 2 upper right, 3 lower right.
// In an area of 1000 by 1400 at the origin, a 200 by 100 picture with Kind 2 has a 500 by 700
// cell, becomes 500 by 250 and lands at Left 500, Top 225.
TSentPlace PlaceSent(const TPlotRect& area, int w, int h, int Kind)
{
    // A zero width counts as a square, which avoids dividing by zero.
    const float ratio = w > 0 ? float(h) / float(w) : 1.0f;
    const int divisor = Kind < 0 ? 1 : 2;
    const int cellH = (area.Bottom - area.Top) / divisor, cellW = (area.Right - area.Left) / divisor;
    TSentPlace place;
    if (ratio >= 1) {
        place.Height = cellH;
        place.Width = RoundToIntHalfEven(cellH / double(ratio));
        if (place.Width > cellW) {
            place.Width = cellW;
            place.Height = RoundToIntHalfEven(cellW * double(ratio));
        }
    } else {
        place.Width = cellW;
        place.Height = RoundToIntHalfEven(double(ratio) * cellW);
        if (place.Height > cellH) {
            place.Height = cellH;
            place.Width = RoundToIntHalfEven(cellH / double(ratio));
        }
    }
    if (place.Width > cellW)
        place.Width = cellW - 10;
    if (place.Height > cellH)
        place.Height = cellH - 10;
    const int dx = RoundToIntHalfEven((cellW - place.Width) / 2.0), dy = RoundToIntHalfEven((cellH - place.Height) / 2.0);
    // A Kind below -1 or above 3 still gets a size, but the caller must leave the position alone.
    place.Positioned = Kind >= -1 && Kind <= 3;
    const bool right = Kind == 2 || Kind == 3, lower = Kind == 0 || Kind == 3;
    place.Left = area.Left + (right ? cellW : 0) + dx;
    place.Top = area.Top + (lower ? cellH : 0) + dy;
    return place;
}

namespace plotnik {
namespace {

// Becomes null by itself when the window is destroyed, so a window deleted elsewhere is not
// reached through a stale pointer.
QPointer<TPlotEditForm> window;
QPrinter* windowPrinter = nullptr;
void* hostApplication = nullptr;

// Shown and in front: brought forward when visible, else shown.
void ShowInFront(TPlotEditForm& form)
{
    if (!form.isVisible())
        form.show();
    form.raise();
    form.activateWindow();
}

// The area of the current page that sent pictures share: the margins less the header
// and the footer bands of the document.
TPlotRect SendArea(TPlotEditForm& form)
{
    TPageSList& document = form.MyPages();
    // An index of -1, no current page, falls back to the first page.
    TpageData* page = document.GetPageData(std::max(0, form.Editor().CurIndex()));
    TPlotRect area = page ? page->GetmarginRect(3) : TPlotRect{};
    // Header and footer are placed on this page's margins before their height and top are read
    // below.
    document.Header().PlaceOnPage(area);
    document.Footer().PlaceOnPage(area);
    const TPlotRect margin = area;
    area.Top = margin.Top + document.Header().Height();
    area.Bottom = document.Footer().YTop() - 100;
    return area;
}

// Places the picture made for the target page and opens the last page.
void PlaceAndShow(TPlotEditForm& form, TpageData& target, std::unique_ptr<TPrintablePic> pic, int w, int h,
                  std::int32_t kind)
{
    const TSentPlace place = PlaceSent(SendArea(form), w, h, kind);
    if (place.Positioned) {
        pic->SetXTop(place.Left);
        pic->SetYTop(place.Top);
    }
    pic->SetWidth(place.Width);
    pic->SetHeight(place.Height);
    TpageEditor& editor = form.Editor();
    // The editor forgets its page before the page's contents change, and EditPage opens it afresh.
    editor.Forget();
    target.Add(std::move(pic));
    const int last = form.MyPages().Count() - 1;
    editor.EditPage(last);
    editor.RefreshPrev(last);
    ShowInFront(form);
}

} // namespace

TPlotEditForm* EditorWindow()
{
    return window.data();
}

TPlotEditForm& EnsureEditorWindow()
{
    if (!window) {
        window = new TPlotEditForm(nullptr, windowPrinter);
        window->OnDestroyed = [] { window = nullptr; };
    }
    return *window;
}

void SetWindowPrinter(QPrinter* printer)
{
    // Read only when a window is created, so a window that already exists keeps its printer.
    windowPrinter = printer;
}

void InitPlotnik(void* application)
{
    hostApplication = application;
    if (window)
        PlotVisible(1);
    else
        EnsureEditorWindow();
}

void OtvoriDokument(const std::string& fileName)
{
    EnsureEditorWindow().OtvoriDatoteku(QString::fromStdString(fileName));
}

void InitPlotnikK4(void* application, const std::string& language)
{
    // Stored first, because PlotVisible compares it with the window's language and retranslates on
    // a difference.
    PlotHostLanguage = language;
    InitPlotnik(application);
}

void PlotVisible(std::int32_t show)
{
    if (!window)
        return;
    // Only the low byte counts: 0x101 shows the window, 0x100 hides it.
    if ((show & 0xFF) != 1) {
        window->hide();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    if (!PlotHostLanguage.empty() && PlotHostLanguage != window->CurrentLanguage()) {
        window->SetCurrentLanguage(PlotHostLanguage);
        window->DoTranslate();
    }
    ShowInFront(*window);
}

void ClosePlotnik()
{
    // Deleting directly sends no close event, so no save question can come from closeEvent.
    delete window.data();
    window = nullptr;
}

void PostavkePlot(std::int32_t mode)
{
    if (!window || mode != 1)
        return;
    TPageSList& document = window->MyPages();
    TpageData& page = document.NewPage(-1);
    TpageEditor& editor = window->Editor();
    editor.Forget();
    editor.SetCurEdit(&page);
    editor.EditPage(document.IndexOf(&page));
}

void SendVector(const TVMObjects* drawing, std::int32_t kind)
{
    TPlotEditForm& form = EnsureEditorWindow();
    TpageEditor& editor = form.Editor();
    if (!drawing) {
        ShowInFront(form);
        editor.RefreshPrev(-1);
        return;
    }
    TpageData* target = editor.CurEdit();
    // Kinds 3 and -1 start a new page; the others use the current one.
    if (kind == 3 || kind == -1)
        target = editor.NewPage();
    if (!target)
        return;
    form.SetNPage(target);
    std::unique_ptr<TPrintablePic> pic = TPrintablePic::CreateVec(target);
    TVMObjects copy;
    copy.Kopiraj(*drawing);
    copy.SetDimension();
    static_cast<TAVec*>(pic->Picture())->SetVec(copy);
    PlaceAndShow(form, *target, std::move(pic), drawing->Width(), drawing->Height(), kind);
}

void SendBitmap(const QImage* picture, std::int32_t kind)
{
    TPlotEditForm& form = EnsureEditorWindow();
    TpageEditor& editor = form.Editor();
    if (!picture) {
        ShowInFront(form);
        editor.RefreshPrev(-1);
        return;
    }
    TpageData* target = editor.CurEdit();
    if (!target)
        return;
    form.SetNPage(target);
    std::unique_ptr<TPrintablePic> pic = TPrintablePic::CreatePic(target);
    // The deep copy keeps the pixels valid after the host frees its image.
    static_cast<TAPic*>(pic->Picture())->SetPicture(picture->copy());
    PlaceAndShow(form, *target, std::move(pic), picture->width(), picture->height(), kind);
}

bool SendSastavnica(const std::vector<std::string>& lines)
{
    TPlotEditForm& form = EnsureEditorWindow();
    TpageData* page = form.Editor().CurEdit();
    if (!page)
        return false;
    // Only the first table on the current page is filled; false means there is no page or no table
    // on it.
    for (int i = 0; i < page->Count(); ++i)
        if (auto* table = dynamic_cast<Tsastavnica*>(page->GetElement(i))) {
            table->FillFromList(lines);
            return true;
        }
    return false;
}

void Unload()
{
    ClosePlotnik();
    hostApplication = nullptr;
    PlotHostLanguage.clear();
}

} // namespace plotnik
} // namespace kastro
