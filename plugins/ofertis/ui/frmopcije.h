#pragma once
// The options window: the offer templates (add, copy, rename, delete, standard) and,
// for the current template, its title page, header layout with picture and text
// block, title, page header, closing text and footer, column names and correction
// lines; and the currencies. Templates are written only on "U redu"; currencies at
// every change.

#include "plugins/ofertis/ofertiscall.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QVBoxLayout;

namespace kastro::ofertis {

class TNoviStringGrid;
class TResizeBox;
class TRichToolbar;

class TfrmOpcije : public QDialog {
    Q_OBJECT
public:
    enum Stranica { StranicaNaslovna, StranicaZaglavlje, StranicaTablica, StranicaPodnozje, StranicaValute,
                    StranicaKorekcije, StranicaOpcije1 };

    TfrmOpcije(TOfertisCall& call, Stranica stranica, QWidget* parent = nullptr);
    ~TfrmOpcije() override;

    void PrikaziPredlozak();
    void OsvjeziGumbe();
    void NapuniNazive();
    void NapuniValute();
    void NapuniKorekcije();

    // Template commands; a name that is already listed is refused with a message.
    bool DodajNovi(const QString& name);
    void Kopiraj();
    bool PromijeniIme(const QString& name);
    // After the question is answered Yes.
    void Obrisi();
    void PostaviStandard();
    void URedu();
    void Odustani();

    // Header layout: a picture put into the picture block, or taken out.
    void UbaciSliku(const QString& file);
    void IzbaciSliku();
    // The place of the block the mouse was released over, as the template stores it;
    // the other block's stored place stays.
    void SpremiPolozaje(const TResizeBox* block);

    // Asked for a template name; replaceable for checks. Empty: cancelled.
    std::function<QString(const QString& current)> PitajIme;
    // The yes/no question; replaceable for checks.
    std::function<bool(const QString&)> Pitaj;

    TResizeBox* TextBlock() const { return fTextBlock; }
    TResizeBox* PictureBlock() const { return fPictureBlock; }
    TResizeBox* LayoutArea() const { return fLayout; }
    QTextEdit* Editor(int slot) const;
    QListWidget* Lista() const { return fLista; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct CorrectionPanel {
        QWidget* panel;
        TNoviStringGrid* upper;
        TNoviStringGrid* lower;
        int group;
    };

    QWidget* BuildNaslovna();
    QWidget* BuildZaglavlje();
    QWidget* BuildTablica();
    QWidget* BuildPodnozje();
    QWidget* BuildValute();
    QWidget* BuildKorekcije();
    QTextEdit* NewEditor(QWidget* parent, int slot, TRichToolbar* toolbar);
    bool NazivZauzet(const QString& name) const;
    t_predlozak* Predlozak();
    void ObrisiRedKorekcije();
    void DodajStavku(bool trosak);
    // The line goes into the active grid's group below the last pressed row (at the
    // end when that row lies past the lines).
    void UbaciTrosak(std::unique_ptr<TTrosak> line);
    void GridRowsChanged();

    TOfertisCall& fCall;
    QListWidget* fLista;
    QTabWidget* fPages;
    std::array<QPushButton*, 5> fTemplateButtons{};
    std::array<QTextEdit*, 7> fEditors{};
    QCheckBox* fNaslovna;
    TResizeBox* fLayout;
    TResizeBox* fTextBlock;
    TResizeBox* fPictureBlock;
    QLabel* fPicture;
    QPushButton* fIzbaciSliku;
    QTableWidget* fKolone;
    QTableWidget* fGrupe;
    QTableWidget* fValute;
    std::array<QPushButton*, 4> fValuteButtons{};
    QVBoxLayout* fKorekcijeStack;
    std::vector<CorrectionPanel> fKorekcije;
    TNoviStringGrid* fAktivna = nullptr;
    int fRow = -1;
};

} // namespace kastro::ofertis
