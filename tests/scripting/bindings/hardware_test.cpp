// Hardware lists, their items and the catalogue as scripts see them.
#include "bindingsfixture.h"

#include "support/hardware.h"

namespace kastro::testing {
namespace {

// Puts two pieces in the program's catalogue and makes an element with one board for the scripts
// to fill.
class HardwareScript : public BindingScript {
protected:
    HardwareScript()
    {
        // The catalogue is shared by the whole program, so it is emptied before and after. The
        // order of adding fixes the indices the rows use: 0 is Sarka with code K1, 1 is Nogica
        // with code K2.
        PotrosniData().ClearAll();
        hinge = test::AddItem(Komadni, test::Item(Komadni, "Sarka", "K1"));
        leg = test::AddItem(Komadni, test::Item(Komadni, "Nogica", "K2"));
        element = MakeBindingElement({"Bok"});
    }
    ~HardwareScript() override
    {
        // The element goes first, while the catalogue entries its hardware items refer to still
        // exist.
        element.reset();
        PotrosniData().ClearAll();
    }

    TPotDataRef hinge, leg;
    std::unique_ptr<TElement> element;
};

// The rows share one element, so hardware a row leaves on it is there for the next. The Cleardata
// calls matter for that reason: the row on default hardware expects a count of 0. The word refused
// in a row's name also has an effect, as ExpectRow then checks that the script did compile.
const ScriptRow kHardwareRows[] = {
    {"an integer quantity of pieces adds that many; the mark is the code",
     "var P: Tpotrosni; K: TKomadni; begin P := E.Potrosni; P.AddKomadni(0, 3); K := TKomadni(P.GetItem(0));\n"
     "Writeln(FloatToStr(K.Komada) + ' ' + K.Oznaka + ' ' + K.Sifra + ' ' + K.Ozni + ' ' + K.Naziv); end.",
     {"3 K1 K1 {K1} Sarka"}},
    {"a replacing item keeps the quantity it is given",
     "var P: Tpotrosni; K, L: TKomadni; D: TPotDataObj; begin P := E.Potrosni; P.AddKomadni(0, 3); P.AddKomadni(1, 1);\n"
     "L := TKomadni(P.GetItem(1)); D := L.Data; P.RemoveItem(1); K := TKomadni(P.GetItem(0));\n"
     "P.ReplaceKomadni(D, 2, K); Writeln(IntToStr(P.Count) + ' ' + FloatToStr(K.Komada) + ' ' + K.Sifra); P.Cleardata; end.",
     {"1 2 K2"}},
    {"an item the list removed is a run-time error, not a crash",
     "var P: Tpotrosni; K: TKomadni; begin P := E.Potrosni; P.AddKomadni(0, 1); K := TKomadni(P.GetItem(0));\n"
     "P.RemoveItem(0); K.Komada := 4; end.",
     {}, "Access violation"},
    {"a catalogue entry the catalogue deleted is a run-time error, not a crash",
     "var C: TPotrosniData; D: TPotDataObj; begin C := TPotrosniData.Create;\n"
     "D := C.MakeNewFromName(Komadni, '{X}', 'Novi', 0); Writeln(IntToStr(C.GetCount(Komadni)));\n"
     "C.ClearAll; Writeln(IntToStr(D.Index)); end.",
     {"1"}, "Access violation"},
    {"the left band is band 0", "var P: Tpotrosni; begin P := E.Potrosni; if P.Lijeva = P.GetTraka(0) then Writeln('same'); end.",
     {"same"}},
    {"an item's colour is written although no writer is bound",
     "var P: Tpotrosni; K: TKomadni; begin P := E.Potrosni; P.AddKomadni(0, 1); K := TKomadni(P.GetItem(0));\n"
     "K.Boja := 77; Writeln(IntToStr(K.Boja)); P.Cleardata; end.",
     {"77"}},
    {"default hardware with the option off changes nothing",
     "begin DodajPotrosni(E, nil, PoElement); DodajPotrosni(E, E.ChildDaska[0], PoBokLijevi); Writeln(IntToStr(E.Potrosni.Count)); end.",
     {"0"}},
    {"reading the catalogue file compiles and is refused at load",
     "var C: TPotrosniData; begin C := nil; C.CitajPot; end.", {}, "CitajPot"},
    {"the entry's own price lookup is not there",
     "var D: TPotDataObj; x: Double; begin D := nil; x := D.GetCijena(1, 2); end.", {}, "Compiler: "},
};

TEST_F(HardwareScript, HardwareListsItemsAndTheCatalogueAsScriptsSeeThem)
{
    for (const ScriptRow& row : kHardwareRows) {
        SCOPED_TRACE(row.what);
        const bool ran = Run(row.script, element.get());
        ExpectRow(row, ran);
    }
    // The catalogue row adds an entry to its own TPotrosniData and clears it. The two entries made
    // in the constructor are still there, so neither call reached the shared catalogue.
    EXPECT_EQ(PotrosniData().GetCount(Komadni), 2) << "the script's own catalogue is not the program's";
}

} // namespace
} // namespace kastro::testing
