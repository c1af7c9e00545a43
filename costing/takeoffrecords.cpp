/*
 * Converts the cutting data of a piece between its form in memory, with UTF-8 strings, and the
 * fixed file record of Windows-1250 short strings. Two lists pair the text fields of both forms,
 * and both directions walk the same lists, so writing and reading cannot drift apart. Numbers and
 * the remark lines are copied beside them. Text that was cut on the way into the record does not
 * come back.
 */
#include "costing/takeoffrecords.h"

#include "foundation/codepage.h"

#include <algorithm>
#include <cstring>

namespace kastro {

std::string TShortString::Get() const
{
    return Cp1250ToUtf8(Bytes());
}

void TShortString::Set(std::string_view utf8)
{
    const std::string bytes = Utf8ToCp1250(utf8);
    // A converted text of 300 bytes gets len 255. With one byte per character the cut cannot split
    // a character.
    len = std::uint8_t(std::min<std::size_t>(bytes.size(), sizeof(chars)));
    std::memcpy(chars, bytes.data(), len);
    // The unused tail is zeroed, so no remains of a longer earlier text reach the file; reading
    // goes by len alone.
    std::memset(chars + len, 0, sizeof(chars) - len);
}

namespace {

// Each text field paired with its record field.
template <class Visit>
void VisitTexts(Visit visit)
{
    using D = TPodaciPovrsine;
    using R = TBasedataPovrsine;
    // All these members have the same type on each side, so a crossed pair would still compile and
    // would store a text under the wrong field.
    visit(&D::ImeE, &R::ImeE);
    visit(&D::Ime, &R::Ime);
    visit(&D::SifraD, &R::SifraD);
    visit(&D::SifraEl, &R::SifraEl);
    visit(&D::Projekt, &R::Projekt);
    visit(&D::Primjedba, &R::Primjedba);
    visit(&D::Bprogram, &R::Bprogram);
    visit(&D::Bprogram1, &R::Bprogram1);
    visit(&D::OpisElementa, &R::OpisElementa);
    visit(&D::NapomenaElementa, &R::NapomenaElementa);
}

// The same pairing for texts kept once per band slot; here the visitor receives whole arrays and
// loops over the slots itself.
template <class Visit>
void VisitSlotTexts(Visit visit)
{
    using D = TPodaciPovrsine;
    using R = TBasedataPovrsine;
    visit(&D::TrakaNaziv, &R::TrakaNaziv);
    visit(&D::TrNaz, &R::TrNaz);
    visit(&D::NazMatTrake, &R::NazMatTrake);
    visit(&D::UpisanaSifraTrake, &R::UpisanaSifraTrake);
    visit(&D::SifraTrake, &R::SifraTrake);
}

} // namespace

void TPodaciPovrsine::ToRecord(TBasedataPovrsine& r) const
{
    r = TBasedataPovrsine();
    VisitTexts([&](auto text, auto field) { (r.*field).Set(this->*text); });
    VisitSlotTexts([&](auto texts, auto fields) {
        for (std::size_t i = 0; i < (this->*texts).size(); ++i)
            (r.*fields)[i].Set((this->*texts)[i]);
    });
    for (std::size_t i = 0; i < Primjedbaarray.size(); ++i)
        r.Primjedbaarray[i].Set(Primjedbaarray[i]);
    r.ElementId = ElementId;
    r.TrakaDeb = TrakaDeb;
    r.TrakaSirina = TrakaSirina;
    r.TrTip = TrTip;
    r.TrIndex = TrIndex;
    r.MatIndex = MatIndex;
    r.TrakaColor = TrakaColor;
}

TPodaciPovrsine TPodaciPovrsine::FromRecord(const TBasedataPovrsine& r)
{
    TPodaciPovrsine d;
    VisitTexts([&](auto text, auto field) { d.*text = (r.*field).Get(); });
    VisitSlotTexts([&](auto texts, auto fields) {
        for (std::size_t i = 0; i < (d.*texts).size(); ++i)
            (d.*texts)[i] = (r.*fields)[i].Get();
    });
    for (std::size_t i = 0; i < d.Primjedbaarray.size(); ++i)
        d.Primjedbaarray[i] = r.Primjedbaarray[i].Get();
    d.ElementId = r.ElementId;
    d.TrakaDeb = r.TrakaDeb;
    d.TrakaSirina = r.TrakaSirina;
    d.TrTip = r.TrTip;
    d.TrIndex = r.TrIndex;
    d.MatIndex = r.MatIndex;
    d.TrakaColor = r.TrakaColor;
    return d;
}

} // namespace kastro
