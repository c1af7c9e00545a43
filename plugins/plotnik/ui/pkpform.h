#pragma once
// The page set-up dialog ("Postava"): paper, frame, numbering, header and footer
// definitions and the part-list template on five pages, and whole definition sets.
#include "plugins/plotnik/plotrecords.h"

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace kastro {

class TIntegerEdit;
class TNewPrintObject;

// The header and footer choices of the last dialog, each unset or an item index (0 on,
// 1 off): header on all pages, header on the current page, footer on all pages, footer
// on the current page.
extern std::array<std::optional<int>, 4> PkpHeaderFooterChoices;

// The format with "%bs%" as 2 and "%us%" as 12.
std::string PkpSampleText(const std::string& format);

class TPKP_form : public QDialog {
    Q_OBJECT
public:
    explicit TPKP_form(QWidget* parent = nullptr);

    // All pages, "Stranica" active; the records written back when confirmed.
    bool PostaviPapir(TPagedef& pagedef, TNewPrintObject& print, TCoordinates& coordinates, TNumeracija& numbering);
    // Only the listed pages (2 "Okvir", 3 "Numeracija"), the first active.
    bool PostaviSve(TCoordinates& coordinates, TNumeracija& numbering, const std::vector<int>& pages);
    // Fills the pages without showing the dialog (PostaviPapir and PostaviSve do it too).
    void ShowPaper(const TPagedef& pagedef, TNewPrintObject* print);
    void ShowFrame(const TCoordinates& coordinates);
    void ShowNumbering(const TNumeracija& numbering);
    void ShowOnly(const std::vector<int>& pages);

    const TPagedef& papir() const { return Fpapir; }
    const TCoordinates& koord() const { return Fkoord; }
    const TNumeracija& Numeracija() const { return FNumeracija; }
    bool SasChange() const { return FSasChange; }
    bool NewDefHeader() const { return FNewDefHeader; }
    bool NewDefFooter() const { return FNewDefFooter; }

    void SetOrientation(int orientation);
    void ChoosePaper(int index);
    void ToggleSide(int tag);
    void InsertPlaceholder(int tag);
    // The whole set to a file; false, with the user told "nije zapisano", when not written.
    bool SaveDefinition(const std::string& file) const;
    void LoadDefinition(const std::string& file);
    void VratiNaIzvorne();
    void Primijeni();
    QImage DrawFramePreview() const;

private:
    QWidget* MakePaperPage();
    QWidget* MakeFramePage();
    QWidget* MakeNumberingPage();
    QWidget* MakeHeaderFooterPage();
    QWidget* MakeSastPage();
    void UpdatePaperSize();
    void SetMarginLimits();
    void ShowSizes();
    void ShowAll();
    void ChooseColour(bool line);
    void LoadImages();

    TPagedef Fpapir;
    TCoordinates Fkoord;
    TNumeracija FNumeracija;
    TNewPrintObject* kojipapir = nullptr;
    bool FSasChange = false, FNewDefHeader = false, FNewDefFooter = false;
    int FCaret = 0;
    int gutterLeft = 0, gutterRight = 0, gutterTop = 0, gutterBottom = 0;
    bool filling = false;

    QTabWidget* Pages = nullptr;
    std::vector<QWidget*> pageWidgets;
    QComboBox* PaperList = nullptr;
    TIntegerEdit *Sirina = nullptr, *Visina = nullptr;
    std::array<TIntegerEdit*, 4> Margins{};
    QRadioButton *Portret = nullptr, *Pejzaz = nullptr;
    QLabel *SampleTall = nullptr, *SampleWide = nullptr;
    QComboBox* PrinterList = nullptr;
    QPushButton* OstalePostavke = nullptr;
    TIntegerEdit* Debljina = nullptr;
    QPushButton *BojaOkvira = nullptr, *Ispuna = nullptr;
    QLabel* FramePreview = nullptr;
    QRadioButton *NumDa = nullptr, *NumNe = nullptr;
    QComboBox* Polozaj = nullptr;
    QPushButton* FontNumeracije = nullptr;
    TIntegerEdit *NaStrani = nullptr, *OdBroja = nullptr;
    QLineEdit* Format = nullptr;
    QLabel* Sample = nullptr;
    QLineEdit *HeaderFile = nullptr, *FooterFile = nullptr, *SastFile = nullptr;
    QCheckBox* SvakaNova = nullptr;
};

// Where a page or object operation applies.
enum TUredi_komb { TUAddPage, TUDelPage, TUCopyPage, TUMovePage, TUCopyObject, TUMoveObject };

struct TUredi_Rezultat {
    int Tip = 0;
    int Poc = 1, Kraj = 1;
};

class TUrediForm : public QDialog {
    Q_OBJECT
public:
    explicit TUrediForm(QWidget* parent = nullptr);
    // Sets the dialog up for the operation (without showing it).
    void Prepare(TUredi_komb operation, const TUredi_Rezultat& result);
    // The result read back from the chosen option.
    TUredi_Rezultat Result() const;
    // Modal; whether confirmed, the result then written back.
    static bool StartDialog(TUredi_komb operation, TUredi_Rezultat& result, QWidget* parent = nullptr);

private:
    QButtonGroup* options = nullptr;
    QRadioButton *NaPocetak, *IspredStranice, *IzaStranice, *OdStranice, *NaKraj;
    TIntegerEdit *IE_IspredStranice, *IE_IzaStranice, *IE_OdStranice, *IE_DoStranice;
    QLabel* L_DoStranice;
    TUredi_Rezultat FResult;
};

} // namespace kastro
