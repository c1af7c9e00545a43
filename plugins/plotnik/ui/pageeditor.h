#pragma once
// The editing engine under the editor window: the page view with one box per object,
// the page thumbnails, the current page and selection, the clipboard, printing, loading
// and saving.
#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/ui/copywork.h"

#include <QPicture>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QPrinter;
class QMouseEvent;
class QWidget;

namespace kastro {

class TNewPrintObject;
class TPicDrawGrid;
class TplotPage;
class TPrintablePic;
class TRectBox;
class Ttext;

// The pages a print covers: all, the current one, or from and to (1-based).
struct TPlotPrintRange {
    enum Kind { AllPages, Selection, PageRange } kind = AllPages;
    int from = 1, to = 1;
};

class TpageEditor {
public:
    // The page view goes on `owner`; the print object runs on the system's default printer
    // unless one is given (not owned).
    explicit TpageEditor(QWidget* owner, QPrinter* printer = nullptr);
    ~TpageEditor();

    TplotPage* PageEdit() const { return FPageEdit; }
    TPageSList* Pages() const { return FPages; }
    void SetPages(TPageSList* Value) { FPages = Value; }
    TPicDrawGrid* Pagesviewer() const { return FPagesviewer; }
    void SetPagesviewer(TPicDrawGrid* Value) { FPagesviewer = Value; }
    const std::vector<QPicture>& PagePrevList() const { return FPagePrevList; }
    TNewPrintObject& PrintObject() const { return *FPrintObject; }
    const std::string& Filename() const { return FFilename; }
    void SetFilename(const std::string& Value) { FFilename = Value; }
    TpageData* CurEdit() const { return FCurEdit; }
    void SetCurEdit(TpageData* Value);
    int CurIndex() const;
    void SetCurIndex(int Value);
    TplotPrintableObject* SelObj() const { return FSelObj; }
    Ttext* SelText() const { return FSelText; }
    TPrintablePic* SelPic() const { return FSelPic; }
    TcopyWork& CopyWork() { return FCopyWork; }

    std::function<void(TpageData*)> OnCurEditChange;
    std::function<void(TRectBox&)> OnSastEdit;
    std::function<void(TRectBox*, QMouseEvent*)> OnBoxMouseDown;

    void EditPage(int index);
    // -1: every page.
    void RefreshPrev(int index);
    void DoneEdit();
    // Appended with its thumbnail; the current page stays. None without a document.
    TpageData* NewPage();
    // None: the selected object, then the selection is cleared and the page reopened.
    void ObrisiObjekt(TplotPrintableObject* object);
    void Zapamti(bool DoCut);
    void Postavi(TPlotNode* target);
    void Changed(bool hf);
    void Deselect();
    void SelectBox(TRectBox& box);
    void PageKeyDown(QKeyEvent* event);
    void ClearBoxes();
    // No current page, no selection and no boxes: before pages leave the document.
    void Forget();
    void PrintCurrent();
    void PrintAll(const TPlotPrintRange& range);
    // Index -1 replaces the document and names its file. A file that cannot be read or
    // is damaged is refused with a message and changes nothing; the answer is false.
    bool LoadFromFile(const std::string& name, int index);
    // False when the file was not written (the user is told).
    bool SavetoFile(const std::string& name);
    void Ocistipgl() { FPagePrevList.clear(); }

private:
    TRectBox& MakeBox(QWidget& parent, TplotPrintableObject& object);
    void MakeBandBoxes(TPlotPrintableHeader& band);
    bool CanPrint() const;

    QWidget* FOwner;
    TplotPage* FPageEdit = nullptr;
    TPageSList* FPages = nullptr;
    TPicDrawGrid* FPagesviewer = nullptr;
    std::vector<QPicture> FPagePrevList;
    std::unique_ptr<TNewPrintObject> FPrintObject;
    std::string FFilename;
    TpageData* FCurEdit = nullptr;
    TplotPrintableObject* FSelObj = nullptr;
    Ttext* FSelText = nullptr;
    TPrintablePic* FSelPic = nullptr;
    TcopyWork FCopyWork{this};
};

} // namespace kastro
