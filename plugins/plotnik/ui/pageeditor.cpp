/*
 * Shows a document page as a view full of boxes, one per printable object, and rebuilds those
 * boxes from the page data after each edit. Boxes and the selection hold plain pointers to objects
 * owned elsewhere, so they have to be dropped before an object or page is freed. EditPage is the
 * centre: most commands change the data and then call it, and it first renews the thumbnail of the
 * page being left. Thumbnails and printing both draw through Paintto, with a 96 dpi print object
 * for the former and the real printer for the latter.
 */
#include "plugins/plotnik/ui/pageeditor.h"

#include "foundation/streams.h"
#include "foundation/useralerts.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/newprintobject.h"
#include "plugins/plotnik/ui/picdrawgrid.h"
#include "plugins/plotnik/ui/plotpage.h"
#include "plugins/plotnik/ui/plotpaint.h"
#include "plugins/plotnik/ui/rectbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>

namespace kastro {

TpageEditor::TpageEditor(QWidget* owner, QPrinter* printer)
    : FOwner(owner), FPrintObject(std::make_unique<TNewPrintObject>(printer))
{
    FPageEdit = new TplotPage(owner);
    FPageEdit->SetPageEditor(this);
    FPageEdit->OnKeyDown = [this](QKeyEvent* event) { PageKeyDown(event); };
    // OnBoxMouseDown is looked up at each press, so it can be set after construction.
    FPageEdit->OnPageMouseDown = [this](TRectBox* box, QMouseEvent* event) {
        if (OnBoxMouseDown)
            OnBoxMouseDown(box, event);
    };
    FPageEdit->SetPrintObject(FPrintObject.get());
}

TpageEditor::~TpageEditor()
{
    ClearBoxes();
}

void TpageEditor::SetCurEdit(TpageData* Value)
{
    if (Value == FCurEdit)
        return;
    FCurEdit = Value;
    if (OnCurEditChange)
        OnCurEditChange(Value);
}

int TpageEditor::CurIndex() const
{
    // Worked out each time: pages inserted before the current page move it on.
    return FCurEdit && FPages ? FPages->IndexOf(FCurEdit) : -1;
}

// Changes the current page and reports it, but builds no boxes; EditPage does that.
void TpageEditor::SetCurIndex(int Value)
{
    if (!FPages || Value < 0 || Value >= FPages->Count() || Value == CurIndex())
        return;
    FCurEdit = FPages->GetPageData(Value);
    if (OnCurEditChange)
        OnCurEditChange(FCurEdit);
}

void TpageEditor::DoneEdit()
{
    if (const int index = CurIndex(); index >= 0)
        RefreshPrev(index);
}

void TpageEditor::ClearBoxes()
{
    if (!FPageEdit)
        return;
    // findChildren returns a separate list, so deleting while looping is fine. Only direct
    // children are deleted here, because each box takes its nested boxes with it.
    for (TRectBox* box : FPageEdit->findChildren<TRectBox*>(Qt::FindDirectChildrenOnly))
        delete box;
}

void TpageEditor::Forget()
{
    ClearBoxes();
    Deselect();
    FCurEdit = nullptr;
}

TRectBox& TpageEditor::MakeBox(QWidget& parent, TplotPrintableObject& object)
{
    auto* box = new TRectBox(&parent);
    box->SetSnap(FPageEdit->Snap());
    box->SetPrintableObject(&object);
    box->OnMouseDown = [this](TRectBox& pressed, QMouseEvent* event) {
        if (OnBoxMouseDown)
            OnBoxMouseDown(&pressed, event);
    };
    box->Onselect = [this](TRectBox& pressed) { SelectBox(pressed); };
    if (dynamic_cast<Tsastavnica*>(&object))
        box->OnADblClick = [this](TRectBox& pressed) {
            if (OnSastEdit)
                OnSastEdit(pressed);
        };
    box->show();
    return *box;
}

// Element boxes are children of the band's box, so they go when it goes. They are aligned once all
// of them exist.
void TpageEditor::MakeBandBoxes(TPlotPrintableHeader& band)
{
    TRectBox& bandBox = MakeBox(*FPageEdit, band);
    for (int i = 0; i < band.Count(); ++i)
        MakeBox(bandBox, *band.GetElement(i));
    if (TPageCounter* counter = band.PageCounter())
        MakeBox(bandBox, *counter);
    bandBox.AlignChildren();
}

void TpageEditor::EditPage(int index)
{
    // Runs while FCurEdit is still the old page, so that page's thumbnail picks up its last
    // changes.
    DoneEdit();
    if (!FPages)
        return;
    // An index past the end opens the first page; a negative index or an empty document stops at
    // the next check, leaving the view as it is.
    if (index >= FPages->Count())
        index = 0;
    if (index < 0 || index >= FPages->Count())
        return;
    if (!FPageEdit) {
        FPageEdit = new TplotPage(FOwner);
        FPageEdit->SetPageEditor(this);
        FPageEdit->OnKeyDown = [this](QKeyEvent* event) { PageKeyDown(event); };
        FPageEdit->SetPrintObject(FPrintObject.get());
    }
    ClearBoxes();
    TpageData* page = FPages->GetPageData(index);
    FPageEdit->SetPage(page);
    FPages->PageCounter().SetPage(page);
    for (int i = 0; i < page->Count(); ++i)
        MakeBox(*FPageEdit, *page->GetElement(i));
    if (page->HasHeader())
        MakeBandBoxes(FPages->Header());
    if (page->HasFooter())
        MakeBandBoxes(FPages->Footer());
    FPageEdit->AlignBoxes();
    FPageEdit->show();
    // Comes last, so OnCurEditChange finds the new page's boxes already in place.
    SetCurEdit(page);
}

void TpageEditor::RefreshPrev(int index)
{
    if (!FPages)
        return;
    QPrinter screenPrinter(QPrinter::ScreenResolution);
    screenPrinter.setOutputFormat(QPrinter::PdfFormat);
    TNewPrintObject screen(&screenPrinter);
    // Set after the constructor, which has just measured the real values; another
    // CalculateMeasurements on this object would overwrite them.
    screen.PixelsPerInchHorizontal = screen.PixelsPerInchVertical = 96;
    screen.GutterLeft = screen.GutterTop = screen.GutterRight = screen.GutterBottom = 0;
    const int first = index < 0 ? 0 : index;
    // An index past the last page makes last smaller than first, so nothing is drawn.
    const int last = index < 0 ? FPages->Count() - 1 : std::min(index, FPages->Count() - 1);
    for (int i = first; i <= last; ++i) {
        TpageData& page = *FPages->GetPageData(i);
        if (i >= static_cast<int>(FPagePrevList.size()))
            FPagePrevList.resize(i + 1);
        QPicture metafile;
        {
            // The inner block ends the painter, which completes the recording before the picture
            // is used.
            QPainter canvas(&metafile);
            Paintto(page, &screen, 3, canvas);
        }
        // Millimetres to pixels at 96 dpi: a 210 mm wide page gives 794.
        metafile.setBoundingRect(QRect(0, 0, RoundToIntHalfEven(page.Pagedef().Papir.sirina / 25.4 * 96),
                                       RoundToIntHalfEven(page.Pagedef().Papir.visina / 25.4 * 96)));
        FPagePrevList[i] = metafile;
    }
    // Drops thumbnails of pages that have left the document.
    if (static_cast<int>(FPagePrevList.size()) > FPages->Count())
        FPagePrevList.resize(FPages->Count());
    if (FPagesviewer)
        FPagesviewer->SetPicList(&FPagePrevList);
    // The document has a single page counter, so it is set back to the current page whichever
    // pages were drawn.
    FPages->PageCounter().SetPage(FCurEdit);
}

TpageData* TpageEditor::NewPage()
{
    if (!FPages)
        return nullptr;
    TpageData& page = FPages->NewPage(-1);
    RefreshPrev(FPages->Count() - 1);
    return &page;
}

void TpageEditor::SelectBox(TRectBox& box)
{
    TplotPrintableObject* object = box.PrintableObject();
    if (!object)
        return;
    FSelObj = object;
    if (auto* pic = dynamic_cast<TPrintablePic*>(object)) {
        FSelPic = pic;
        // A picture carries its own text, so selecting it selects both.
        FSelText = &pic->Text();
    } else if (auto* text = dynamic_cast<Ttext*>(object)) {
        FSelText = text;
        FSelPic = nullptr;
    }
}

void TpageEditor::Deselect()
{
    FSelObj = nullptr;
    FSelText = nullptr;
    FSelPic = nullptr;
}

void TpageEditor::ObrisiObjekt(TplotPrintableObject* object)
{
    if (object) {
        object->RemoveSelf(); // freed here; bands and the counter stay
        return;
    }
    if (!FSelObj)
        return;
    // Boxes point at the object: take them down before it goes.
    ClearBoxes();
    // RemoveSelf hands over ownership, and the unnamed result is freed as soon as the condition is
    // tested. A null result means the object stayed, so the selection stays too.
    if (FSelObj->RemoveSelf())
        Deselect();
    EditPage(CurIndex());
}

void TpageEditor::Zapamti(bool DoCut)
{
    if (!FSelObj || dynamic_cast<TPageCounter*>(FSelObj) || dynamic_cast<TPlotPrintableHeader*>(FSelObj))
        return;
    if (DoCut) {
        // The boxes go first because the object is about to leave the page for the clipboard.
        ClearBoxes();
        FCopyWork.CUt(*FSelObj);
        Deselect();
        EditPage(CurIndex());
    } else {
        FCopyWork.Copy(*FSelObj);
    }
}

void TpageEditor::Postavi(TPlotNode* target)
{
    FCopyWork.Paste(target);
    EditPage(CurIndex());
}

void TpageEditor::Changed(bool hf)
{
    // A header or footer shows on many pages, so a change there redraws every thumbnail.
    RefreshPrev(hf ? -1 : CurIndex());
    EditPage(CurIndex());
}

void TpageEditor::PageKeyDown(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Delete && !ctrl) {
        ObrisiObjekt(nullptr);
        return;
    }
    if (!ctrl || event->key() == Qt::Key_Control)
        return;
    switch (event->key()) {
    case Qt::Key_C:
        Zapamti(false);
        break;
    case Qt::Key_X:
        Zapamti(true);
        break;
    case Qt::Key_V:
        // Without a selection the copy goes to the current page, with a band selected into that
        // band, otherwise into the parent of the selected object, next to it.
        if (!FSelObj)
            Postavi(FCurEdit);
        else if (dynamic_cast<TPlotPrintableHeader*>(FSelObj))
            Postavi(FSelObj);
        else if (FSelObj->Parent())
            Postavi(FSelObj->Parent());
        break;
    default:
        break; // swallowed
    }
}

bool TpageEditor::CanPrint() const
{
    return FPrintObject && FPrintObject->Printer().isValid() &&
           FPrintObject->Printer().printerState() != QPrinter::Active;
}

void TpageEditor::PrintCurrent()
{
    if (!CanPrint() || !FCurEdit)
        return;
    QPrinter& printer = FPrintObject->Printer();
    TPagedef def = FCurEdit->Pagedef();
    // Must precede the margin fitting, which works against the geometry measured for this
    // orientation.
    FPrintObject->SetOrientation(def.Papir.Orjentacija);
    FitMarginsToPrinter(def, *FPrintObject);
    // The fitted margins are stored in the page itself, so printing can change the document.
    FCurEdit->SetPagedef(def);
    printer.setDocName("PlotnikTest");
    QPainter canvas;
    if (!canvas.begin(&printer))
        return;
    Paintto(*FCurEdit, FPrintObject.get(), 3, canvas);
    canvas.end();
}

void TpageEditor::PrintAll(const TPlotPrintRange& range)
{
    if (!CanPrint() || !FPages || FPages->Count() == 0)
        return;
    if (range.kind == TPlotPrintRange::Selection) {
        PrintCurrent();
        return;
    }
    int from = 0, to = FPages->Count() - 1;
    if (range.kind == TPlotPrintRange::PageRange) {
        // Turns 1-based pages into indexes and clips them: 2 to 9 in a five-page document gives 1
        // to 4, while 7 to 9 gives 6 to 4 and prints nothing.
        from = std::max(0, range.from - 1);
        to = std::min(to, range.to - 1);
    }
    if (from > to)
        return;
    QPrinter& printer = FPrintObject->Printer();
    printer.setDocName("PlotnikTest");
    // The first page starts with begin, so its orientation has to be set before that.
    FPrintObject->SetOrientation(FPages->GetPageData(from)->Pagedef().Papir.Orjentacija);
    QPainter canvas;
    if (!canvas.begin(&printer))
        return;
    const QFont font = canvas.font();
    const QPen pen = canvas.pen();
    const QBrush brush = canvas.brush();
    for (int i = from; i <= to; ++i) {
        TpageData& page = *FPages->GetPageData(i);
        TPagedef def = page.Pagedef();
        FitMarginsToPrinter(def, *FPrintObject);
        if (!(def == page.Pagedef()))
            page.SetPagedef(def);
        Paintto(page, FPrintObject.get(), 3, canvas);
        // Leaving before newPage avoids a blank sheet at the end.
        if (i == to)
            break;
        const int next = FPages->GetPageData(i + 1)->Pagedef().Papir.Orjentacija;
        // Orientation takes effect with the next newPage, so it is set before that call, and the
        // geometry is measured again for the next page's margins.
        printer.setPageOrientation(next == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        FPrintObject->CalculateMeasurements();
        if (!printer.newPage())
            break;
        // Every page starts with the painter's initial font, pen and brush, whatever the page
        // before left set.
        canvas.setFont(font);
        canvas.setPen(pen);
        canvas.setBrush(brush);
    }
    canvas.end();
}

bool TpageEditor::LoadFromFile(const std::string& name, int index)
{
    if (!FPages)
        return false;
    // Read before Forget, which clears the current page and would make this -1.
    const int former = CurIndex();
    Forget();
    bool loaded = false;
    try {
        loaded = FPages->LoadFromFile(name, index);
    } catch (const FileOpenError& error) {
        // Told here: a command's error must not reach the window system's event loop.
        ShowMessage(error.what());
    }
    // A file that was not read names nothing: Save keeps writing the document's own file.
    if (loaded && index == -1)
        FFilename = name;
    // Returns to the former position if it still exists, otherwise to the first page: position 4
    // in a new three-page document becomes 0.
    EditPage(former >= 0 && former < FPages->Count() ? former : 0);
    RefreshPrev(-1);
    return loaded;
}

bool TpageEditor::SavetoFile(const std::string& name)
{
    // An empty name saves under the name already in use.
    if (!name.empty())
        FFilename = name;
    return FPages && FPages->SaveToFile(FFilename);
}

} // namespace kastro
