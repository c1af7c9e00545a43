#pragma once
// The page-layout editor window: thumbnails on the left, the current page in the
// middle, the menus and the toolbar over one document.
#include "plugins/plotnik/pagedata.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QPrinter;
class QLabel;
class QScrollArea;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace kastro {

class TpageEditor;
class TPicDrawGrid;
class TRectBox;
class Ttext;

// Set by every change of the open document, cleared by a successful save.
extern bool DocumentChangedFlag;
// The Save question; 1 yes, 7 no, 2 cancel. Replaceable for tests.
extern std::function<int(const std::string& question, const std::string& caption)> PlotAskSaveHandler;
// The host language folder ("English\"), empty until a host hands one over.
extern std::string PlotHostLanguage;

class TPlotEditForm : public QMainWindow {
    Q_OBJECT
public:
    // `printer` (not owned) replaces the system's default printer, for tests.
    explicit TPlotEditForm(QWidget* parent = nullptr, QPrinter* printer = nullptr);
    ~TPlotEditForm() override;

    TpageEditor& Editor() const { return *FEditor; }
    TPageSList& MyPages() const { return *FMyPages; }
    TpageData* NPage() const { return FNPage; }
    void SetNPage(TpageData* Value) { FNPage = Value; }
    TRectBox* SelRect() const;
    int chgcnt() const { return Fchgcnt; }
    // The language folder the window's texts come from ("Hrvatski\").
    const std::string& CurrentLanguage() const { return FLanguage; }
    void SetCurrentLanguage(const std::string& Value) { FLanguage = Value; }

    void NewReportProject();
    void FreeReportProject();
    void DoTranslate();
    void LoadToolImages();
    int AskSave();

    // Commands.
    void NoviDokument();
    void Otvori();
    // The file in place of the document, as Open loads the file it asks for.
    void OtvoriDatoteku(const QString& name);
    void Dodaj();
    bool Spremi();
    bool SpremiKao();
    void SpremiDefiniciju(int tag);
    void Ispisi();
    void ZaglavljePodnozje(int tag);
    void Obnovi();
    void Automatski();
    void DodajStranicu();
    void DodajSliku();
    void DodajTekst();
    void DeleteSelected();
    void Zapamti(bool cut);
    void Postavi();
    void DuplicirajObjekt();
    void UrediObjekt();
    void Sastavnica();
    void PoravnanjeObjekta(int tag);
    void PoravnanjeTeksta(int tag);
    void Font();
    void PostavaStranice();
    // Page and object operations with the dialog's answer already known.
    void Operacija(int tag, int choice, int Poc, int Kraj);
    void Uredi(int tag);

    void SelectRect(TRectBox* box);
    void ClearSelection();
    void PageMouseDown(TRectBox* box, QMouseEvent* event);
    void CurEditChanged(TpageData* page);
    void DocumentChanged();
    // Saves to a name without a dialog, as the save commands do after theirs.
    bool SaveAs(const std::string& name);
    // Whether the window hides when it loses the focus with the application in `state`:
    // only for another application, and only beside a host's window that can bring it back.
    bool HidesOnDeactivation(Qt::ApplicationState state) const;

    // Called when the window goes; the entry points forget it.
    std::function<void()> OnDestroyed;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeMenus();
    void MakeToolBar();
    void ChangesSaved();
    // As saved, with no count shown: the document as it was made or read.
    void Unchanged();
    void ReadLanguageSettings();
    // The selected text object, none once its box has gone.
    Ttext* SelectedText() const;
    void FitPageHost();

    std::unique_ptr<TPageSList> FMyPages;
    std::unique_ptr<TpageEditor> FEditor;
    TpageData* FNPage = nullptr;
    // The selected box and its in-place editor go when the page view is rebuilt (a
    // page key deleting or cutting the object, a paste): then nothing is selected.
    QPointer<TRectBox> FSelRect;
    Ttext* FSeltext = nullptr;
    QPointer<QTextEdit> FSelRich;
    int Fchgcnt = 0;
    std::string FLanguage = "Hrvatski\\";
    QToolBar* ToolBar4 = nullptr;
    TPicDrawGrid* PicDrawGrid1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* pageHost = nullptr;
    QLabel* changeCount = nullptr;
    QAction *ZaglavljeItem = nullptr, *PodnozjeItem = nullptr, *AutomatskiItem = nullptr;
    QAction* SaveAction = nullptr;
    std::vector<QToolButton*> toolButtons;
};

} // namespace kastro
