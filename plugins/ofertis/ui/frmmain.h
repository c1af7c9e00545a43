#pragma once
// The offer document window: the cost groups of the open document, each with a heading,
// a grid of its cost lines and a grid of its corrections; the fixed panel of other
// costs and the document total; the title editor on top and the project pictures
// below. Documents open, save, print and preview from here, and the options and item
// lists open from its menus.

#include "plugins/ofertis/ofertiscall.h"
#include "plugins/ofertis/ui/frmispis.h"
#include "plugins/ofertis/ui/novistringgrid.h"

#include <QDialog>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTextEdit;
class QVBoxLayout;

namespace kastro::ofertis {

class TLittleEditorForm;

class TfrmMain : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMain(TOfertisCall& call, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Steps of a call up to showing: the host's data copied, data files loaded, the
    // template chosen with its corrections added, menus, panels and title built. False
    // (after "Exit Ofertis") when that fails.
    bool Pripremi(const TKalkDataClass* kalk, int templateIndex, const std::string& putPodataka);
    // Pripremi, then the window modally; a document file given is opened first, as
    // "Otvori" opens it.
    void Pokreni(const TKalkDataClass* kalk, int templateIndex, const std::string& putPodataka,
                 const QString& dokument = QString());

    void NapraviTablice(bool loaded);
    void NapuniValute();
    void UcitajSlike();
    void postavinaslov(const std::string& naziv, const std::string& adresa, const std::string& adresa1,
                       const std::string& adresa2, const std::string& puninaziv);
    // The file's document replaces the open one only when it reads; else a message.
    bool OtvoriDokument(const QString& fileName);
    bool SpremiDokument(const QString& fileName);

    // Commands of the menus, acting on AktivnaTablica.
    void UbaciTrosak(std::unique_ptr<TTrosak> line);
    void DodajRed();
    void DodajTrosak();
    void DodajKorekciju();
    void IzbrisiRed();
    void DodajGrupu();
    void IzbaciGrupu();
    void SakrijTroskove(QLabel* heading);
    void OdaberiValutu(int index);
    // The document's currency for every amount of the window.
    void PostaviValutu(Tvaluta* valuta);
    // Whether the document differs from what was last opened or saved.
    bool Promijenjen() const;
    // Closing asks to save unsaved changes: yes saves, cancel keeps the window.
    void reject() override;

    // A press in a grid as the mouse gives it: the grid becomes the active one and
    // goes to row or cell mode.
    void PritisakNaTablicu(TNoviStringGrid* grid, int row, int column);

    TIspisPodaci IspisPodaci() const;

    const std::vector<QLabel*>& ListaNaslova() const { return fNaslovi; }
    const std::vector<TNoviStringGrid*>& ListaTablica() const { return fTablice; }
    TNoviStringGrid* AktivnaTablica() const { return fAktivna; }
    TLittleEditorForm* TitleEditor() const { return fTitleEditor; }
    QMenu* UredivanjeMenu() const { return fUredivanje; }

    // The item picker; replaceable for checks. Gets the list and the caption.
    std::function<TTrosak*(Tgrupa*, const char*)> Odaberi;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct GroupPanel {
        QWidget* panel;
        QLabel* heading;
        TNoviStringGrid* costs;
        TNoviStringGrid* corrections;
    };

    void BuildMenus();
    void NapraviGrupu(int index, const std::string& name, int role, Tgrupa* group);
    void NapraviOstaleTroskove();
    TNoviStringGrid* NewGrid(QWidget* panel, int role, bool hasHeader, const QString& name);
    QLabel* NewHeading(QWidget* panel, const QString& text, int number, const QString& name);
    void PostaviRedove(TNoviStringGrid& grid, Tgrupa& group, int rows, const TKalkRowObject* last);
    void OsvjeziGrupu(Tgrupa& group);
    void UkloniPanele();
    void UredivanjeOtvoren();
    void GridContextMenu(TNoviStringGrid* grid, int row, const QPoint& at);
    void HeadingContextMenu(QLabel* heading, const QPoint& at);
    GroupPanel* PanelOf(const QWidget* control);
    void Naredba(const std::function<void()>& command);
    void Otvori();
    bool Spremi(bool askName);
    void ZapamtiSpremljeno();
    void PrikaziValutu();
    void Ispisi();
    void OpcijeDokumenta(int page);
    void Troskovi(int page);

    TOfertisCall& fCall;
    TLittleEditorForm* fTitleEditor = nullptr;
    QScrollArea* fScroll;
    QWidget* fContainer;
    QVBoxLayout* fStack;
    QWidget* fFixedPanel = nullptr;
    TNoviStringGrid* fExtraGrid = nullptr;
    TNoviStringGrid* fTotalGrid = nullptr;
    std::array<QLabel*, 2> fFixedHeadings{};
    std::vector<GroupPanel> fPanels;
    std::vector<QLabel*> fNaslovi;
    std::vector<TNoviStringGrid*> fTablice;
    TNoviStringGrid* fAktivna = nullptr;
    int fRow = -1, fCol = -1;
    QString fFileName;
    std::string fSpremljeno;  // the document's text when last opened or saved
    std::array<QLabel*, 3> fSlike{};
    QMenu* fUredivanje = nullptr;
    QMenu* fPodesavanje = nullptr;
    QMenu* fValute = nullptr;
    QAction* fIzbaciGrupu = nullptr;
    QAction* fDodajKorekciju = nullptr;
    QAction* fIzbrisiRed = nullptr;
};

} // namespace kastro::ofertis
