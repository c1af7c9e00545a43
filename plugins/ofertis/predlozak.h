#pragma once
// Offer templates: how an offer document looks (header picture and text blocks, the
// title with customer placeholders, page header and footer, title page, standard
// currency) and the correction lines each cost group of a new document receives; and
// the template list with its file predlosci.ofd.

#include "costing/kalkdata.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro::ofertis {

// A block of the header layout, in pixels.
struct TPicpos {
    std::int32_t top = 0, left = 0, width = 0, height = 0;
    bool operator==(const TPicpos&) const = default;
};

class t_predlozak {
public:
    // A template reading its currency through the call's currency list (none outside a call).
    explicit t_predlozak(TListaValuta* listaValuta = nullptr);
    // Throws std::runtime_error on a malformed whole number.
    static std::unique_ptr<t_predlozak> CreateFromList(TListaValuta* listaValuta,
                                                       const std::vector<std::string>& lines);

    // Six empty correction groups "Elementi" … "UKUPNO" of group types 0 to 5.
    void CreateGrp();
    // Replaces the correction groups; they come back only from a "PREPOD" line.
    void FillData(const std::vector<std::string>& lines);
    // The template's block, lines joined by CR LF, none after the last.
    std::string getsaveString() const;
    // Appends copies of the matching correction lines to the document's groups.
    void NapuniGrupe(TKalkDataClass* document) const;

    std::string v_naziv;
    std::string v_slika;
    bool v_prikaz = false;
    TPicpos v_poz_sl;
    TPicpos V_poz_text;
    std::array<std::string, 7> v_richedit;
    bool v_naslovna_ispis = false;
    std::array<std::string, 6> v_kolona_naziv;
    std::array<std::string, 5> v_grupa_naziv;
    bool v_prikaz_poreza = false;
    Tvaluta* v_standardna_valuta = nullptr;
    TKalkDataClass DodatniPodaci;

private:
    TListaValuta* fListaValuta;
};

class TPredlozak {
public:
    explicit TPredlozak(TListaValuta* listaValuta = nullptr) : fListaValuta(listaValuta) {}

    int Count() const { return static_cast<int>(fItems.size()); }
    int ItemIndex() const { return fItemIndex; }
    // Values outside the list are ignored.
    void SetItemIndex(int index);
    std::int32_t v_standardni_predlozak = 0;

    // The template at index; one past the last makes a template "standard" that becomes
    // the standard one. Other indexes throw std::out_of_range.
    t_predlozak* getPredlosci(int index);
    t_predlozak* Predlozak() { return getPredlosci(fItemIndex); }

    // A new template (shown header picture, first listed currency), appended and current.
    t_predlozak* NoviPredlozak();
    // A new current template named so, with the previous current template's looks but
    // six empty correction groups.
    t_predlozak* Kopiraj(const std::string& naziv);
    void DeletePredlozak(int index);
    void Ocisti();

    // Replaces the list with the file's; a missing file gives one template "standard".
    // Throws std::runtime_error on a malformed whole number, leaving the list unchanged.
    void LoadFromFile(const std::string& fileName);
    // Written whole or not at all; false with the reason in error.
    bool SavetoFile(const std::string& fileName, std::string* error = nullptr) const;
    std::string SaveText() const;
    // Names only ("PREVN" lines); none found gives one template "Standard".
    void LoadNamesFromFile(const std::string& fileName);

private:
    void AddStandard(const char* naziv);

    TListaValuta* fListaValuta;
    std::vector<std::unique_ptr<t_predlozak>> fItems;
    int fItemIndex = 0;
};

} // namespace kastro::ofertis
