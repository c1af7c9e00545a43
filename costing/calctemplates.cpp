/*
 * Computes price and time for each kind of production work and stores, loads and copies its
 * settings. A costing run fills in the measured counts, lengths or areas; the getters then
 * multiply them by the prices and by the norm's times, and most kinds pass the sum through
 * WithFixedPrice and WithFixedTime. Kopiraj, WriteMyProperties and ReadMyProperty work as chains:
 * a kind handles its own fields and leaves the rest to its base class. A tag must therefore match
 * between the write and the read of a kind. The class descriptions tie each kind to its factory
 * and to the parents it may be inserted under.
 */
#include "costing/calctemplates.h"

#include "foundation/numtext.h"

namespace kastro {

// Shared by the ToString methods, which read it at call time, so a changed caption shows in the
// next text built and not in texts already made.
TCalcResultCaptions CalcResultCaptions;

namespace {

// printf's "%<width>.<decimals>f" with the program's decimal point whatever the locale.
std::string Fixed(double value, int width, int decimals = 2)
{
    // Rounding and the decimal point come from FloatToFixed; only the padding is done here. With
    // two decimals, 1.5 becomes "1.50", which width 3 leaves alone and width 5 turns into " 1.50".
    std::string text = FloatToFixed(value, decimals);
    // The size is cast to int so that the comparison with the signed width is not done unsigned.
    // Text longer than the width is kept whole.
    if (int(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

std::string Count(std::int32_t value)
{
    return std::to_string(value);
}

// Placement rule for kinds that may sit directly in a group as well as under a material, weight or
// surface filter.
bool UnderAnyFilterOrGroup(TCalcItemClass parent)
{
    return CalcParentIsOneOf(parent, {&TcalcGroup::Info, &TcalcFilterMaterial::Info, &TcalcFilterTezina::Info,
                                      &TcalcFilterPovrsina::Info});
}

// Like UnderAnyFilterOrGroup but without the group, so an item with this rule needs a filter above
// it.
bool UnderAnyFilter(TCalcItemClass parent)
{
    return CalcParentIsOneOf(parent, {&TcalcFilterMaterial::Info, &TcalcFilterTezina::Info, &TcalcFilterPovrsina::Info});
}

bool UnderMaterial(TCalcItemClass parent)
{
    return CalcParentIsOneOf(parent, {&TcalcFilterMaterial::Info});
}

// The name has to go out immediately before its value, since the reader hands that name to
// ReadMyProperty to choose the field. The two helpers below keep the same pairing.
void WriteFloat(TcWriter& writer, const char* tag, double value)
{
    writer.WritePropertyName(tag);
    writer.WriteFloat(value);
}

void WriteBool(TcWriter& writer, const char* tag, bool value)
{
    writer.WritePropertyName(tag);
    writer.WriteBoolean(value);
}

void WriteText(TcWriter& writer, const char* tag, const std::string& value)
{
    writer.WritePropertyName(tag);
    writer.WriteString(value);
}

// A stored quantity type; one that does not exist leaves the template's own.
void ReadQuantityType(TcReader& reader, TQuantityType& type)
{
    // The integer is consumed before it is checked, so a rejected value still leaves the reader at
    // the next property. The range check also keeps the later lookup in QuantityTypeNames within
    // the known types.
    const std::int32_t value = reader.ReadInteger();
    if (value >= 0 && value < kQuantityTypeCount)
        type = static_cast<TQuantityType>(value);
}

// The type is stored as its enum number, so reordering the enum would change the meaning of data
// already saved.
void WriteQuantityType(TcWriter& writer, TQuantityType type)
{
    writer.WritePropertyName("qtt");
    writer.WriteInteger(std::int32_t{type});
}

} // namespace

// The null in place of a factory means this common base is not created through its description;
// the concrete kinds below supply NewCalcItem. Each description names its parent by address, which
// does not depend on the order in which these objects are initialised.
const TCalcItemClassInfo TcalcTemplate::Info{"TcalcTemplate", &TCalcItem::Info, nullptr, CalcInsertableAnywhere};
const TCalcItemClassInfo TCalcCuting::Info{"TCalcCuting", &TcalcTemplate::Info, NewCalcItem<TCalcCuting>,
                                           UnderMaterial};
const TCalcItemClassInfo TCalcEdgeing::Info{"TCalcEdgeing", &TcalcTemplate::Info, NewCalcItem<TCalcEdgeing>,
                                            UnderAnyFilterOrGroup};
const TCalcItemClassInfo TCalcDrilling::Info{"TCalcDrilling", &TcalcTemplate::Info, NewCalcItem<TCalcDrilling>,
                                             UnderAnyFilterOrGroup};
// TCalcLengthTemplate has no description of its own, so the kinds derived from it name
// TcalcTemplate as their parent here.
const TCalcItemClassInfo TCalcMilling::Info{"TCalcMilling", &TcalcTemplate::Info, NewCalcItem<TCalcMilling>,
                                            UnderAnyFilterOrGroup};
const TCalcItemClassInfo TCalcNutanje::Info{"TCalcNutanje", &TcalcTemplate::Info, NewCalcItem<TCalcNutanje>,
                                            UnderAnyFilterOrGroup};
const TCalcItemClassInfo TCalcGlueing::Info{"TCalcGlueing", &TcalcTemplate::Info, NewCalcItem<TCalcGlueing>,
                                            UnderAnyFilterOrGroup};
const TCalcItemClassInfo TCalcConnecting::Info{"TCalcConnecting", &TcalcTemplate::Info,
                                               NewCalcItem<TCalcConnecting>, CalcUnderGroupOrMaterial};
const TCalcItemClassInfo TCalcMounting::Info{"TCalcMounting", &TcalcTemplate::Info, NewCalcItem<TCalcMounting>,
                                             CalcUnderGroupOrMaterial};
const TCalcItemClassInfo TCalcPainting::Info{"TCalcPainting", &TcalcTemplate::Info, NewCalcItem<TCalcPainting>,
                                             UnderAnyFilter};
const TCalcItemClassInfo TCalcObradaRuba::Info{"TCalcObradaRuba", &TcalcTemplate::Info,
                                               NewCalcItem<TCalcObradaRuba>, UnderAnyFilterOrGroup};

// ---------------------------------------------------------------- TcalcTemplate

TcalcTemplate::TcalcTemplate(TFileWorker* aOwner)
    : TCalcItem(aOwner), FTimeTemplate(std::make_unique<TTimeTemplate>(this))
{
}

TcalcTemplate::~TcalcTemplate() = default;

// Takes ownership and destroys the previous norm, so a reference obtained earlier from
// TimeTemplate() dangles afterwards. The norm must not be null, because TimeTemplate() and the
// time calculations dereference it unchecked.
void TcalcTemplate::UseTimeTemplate(std::unique_ptr<TTimeTemplate> norm)
{
    FTimeTemplate = std::move(norm);
}

// Change is called only for a real difference, so writing back the same price does not mark the
// item as changed. Kopiraj and ReadMyProperty assign the field directly and do not go through this
// notification.
void TcalcTemplate::SetTemplatePrice(double value)
{
    if (value == fTemplatePrice)
        return;
    fTemplatePrice = value;
    Change();
}

void TcalcTemplate::SetCijenaPoKomadu(double value)
{
    if (value == fcijenaPoKomadu)
        return;
    fcijenaPoKomadu = value;
    Change();
}

// With a fixed price of 5, a job worth 10 gives 15, while a job worth 0 stays 0. The test looks at
// the money and not at the quantity: measured work whose prices are all 0 gets no fixed price
// either.
double TcalcTemplate::WithFixedPrice(double x) const
{
    return x > 0 ? x + FixnaCijena : x;
}

// Expects x in seconds already; only the fixed time is still in the norm's unit and is converted
// here. If it converts to 120 seconds, x = 30 gives 150 and x = 0 stays 0.
double TcalcTemplate::WithFixedTime(double x) const
{
    return x > 0 ? x + Seconds(FTimeTemplate->FixedTime()) : x;
}

// The default for a kind that does not override it: counted parts times the price per piece,
// without the fixed price. TCalcConnecting uses this and the matching GetTimeUsed.
double TcalcTemplate::GetCalculatedPrice() const
{
    return BasePrice();
}

double TcalcTemplate::GetTimeUsed() const
{
    return BaseTime();
}

// The derived versions call this first and then add their own fields. A source that is not an
// operation template passes on only what TCalcItem copies.
void TcalcTemplate::Kopiraj(const TCalcItem& asource)
{
    TCalcItem::Kopiraj(asource);
    const auto* source = dynamic_cast<const TcalcTemplate*>(&asource);
    if (!source)
        return;
    fTemplatePrice = source->fTemplatePrice;
    fcijenaPoKomadu = source->fcijenaPoKomadu;
    FixnaCijena = source->FixnaCijena;
    // The part count is a result, yet it is copied, so a fresh copy shows the source's count until
    // it is set again.
    Komada = source->Komada;
    // Group and printing travel with the copy, so that it prints where its source does.
    Group = source->Group;
    Printable = source->Printable;
    // The values go into this item's own norm object; the two items never share one, so editing
    // the copy's times leaves the source alone.
    FTimeTemplate->Kopiraj(*source->FTimeTemplate);
}

// Komada is left out because it is a result; a loaded template starts with the count 0. The norm
// is written as a nested object under "tim".
void TcalcTemplate::WriteMyProperties(TcWriter& writer)
{
    TCalcItem::WriteMyProperties(writer);
    WriteFloat(writer, "tpri", fTemplatePrice);
    WriteFloat(writer, "cjpk", fcijenaPoKomadu);
    WriteFloat(writer, "fxpr", FixnaCijena);
    writer.WritePropertyName("grp");
    writer.WriteInteger(Group);
    WriteBool(writer, "prn", Printable);
    writer.WritePropertyName("tim");
    FTimeTemplate->WriteMyObject(writer);
}

// End of the chain for template properties: the kinds try their own tags first, and a name unknown
// here goes on to TCalcItem. Properties may come in any order, and one that is absent keeps its
// present value.
void TcalcTemplate::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "tpri")
        fTemplatePrice = reader.ReadFloat();
    else if (name == "cjpk")
        fcijenaPoKomadu = reader.ReadFloat();
    else if (name == "fxpr")
        FixnaCijena = reader.ReadFloat();
    else if (name == "grp")
        Group = reader.ReadInteger();
    else if (name == "prn")
        Printable = reader.ReadBoolean();
    else if (name == "tim") {
        // Into the norm the constructor made, whatever class name it was stored under.
        if (!reader.ReadObjectName().empty())
            FTimeTemplate->ReadMyObjectProperties(reader);
    } else
        TCalcItem::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- cutting

TCalcCuting::TCalcCuting(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opCuting;
    // Replaces the default norm made by the base constructor, which has already run at this point.
    // The edge banding and painting constructors do the same with their own norm classes.
    UseTimeTemplate(std::make_unique<TcutTimeTemplate>(this));
}

// Only the measured quantity counts here; the price per piece and Komada have no part in it. A
// price of 2.5 for 4 units with a fixed price of 3 gives 2.5 * 4 + 3 = 13.
double TCalcCuting::GetCalculatedPrice() const
{
    return WithFixedPrice(TemplatePrice() * Qty);
}

double TCalcCuting::GetTimeUsed() const
{
    return WithFixedTime(Seconds(TimeTemplate().TimePerUnit() * Qty));
}

std::string TCalcCuting::ToString() const
{
    // The 3 is the minimum width and not the number of decimals, which stays at two: 12.5 shows as
    // "12.50".
    return QuantityTypeNames[QuantityType] + ": " + Fixed(Qty, 3);
}

// The quantity type is a setting and is copied; the measured Qty is not.
void TCalcCuting::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcCuting*>(&asource))
        QuantityType = source->QuantityType;
}

void TCalcCuting::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    WriteQuantityType(writer, QuantityType);
}

void TCalcCuting::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "qtt")
        ReadQuantityType(reader, QuantityType);
    else
        TcalcTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- edge banding

TCalcEdgeing::TCalcEdgeing(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opEdgeing;
    UseTimeTemplate(std::make_unique<TEdgeingTimeTemplate>(this));
}

// Three parts are summed before the fixed price: length, edges and band changes. With 2 per metre
// over 10 m, 4 edges at 0.5 and 1 change at 3, the sum is 20 + 2 + 3 = 25, and a fixed price of 5
// makes it 30.
double TCalcEdgeing::GetCalculatedPrice() const
{
    return WithFixedPrice(TemplatePrice() * EdgeLength + EdgeCount * CijenaProlaza + TrakaCount * CijenaIzmjene);
}

double TCalcEdgeing::GetTimeUsed() const
{
    // The cast holds because the constructor installs a TEdgeingTimeTemplate and loading fills
    // that same object instead of replacing it. Giving this class another kind of norm would break
    // it.
    const auto& norm = static_cast<const TEdgeingTimeTemplate&>(TimeTemplate());
    return WithFixedTime(
        Seconds(norm.TimePerUnit() * EdgeLength + EdgeCount * norm.TimePoRubu() + TrakaCount * norm.TimePoIzmjeni()));
}

std::string TCalcEdgeing::ToString() const
{
    const TCalcResultCaptions& c = CalcResultCaptions;
    return c.Duljina + ": " + Fixed(EdgeLength, 3) + "\r\n" + c.BrojRubova + ": " + Count(EdgeCount) + "\r\n" +
           c.BrojIzmjena + ": " + Count(TrakaCount);
}

void TCalcEdgeing::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    const auto* source = dynamic_cast<const TCalcEdgeing*>(&asource);
    if (!source)
        return;
    EdgeThickness = source->EdgeThickness;
    CijenaProlaza = source->CijenaProlaza;
    CijenaIzmjene = source->CijenaIzmjene;
    // The base copy handled both norms as plain TTimeTemplate; here both are passed as the edge
    // banding type, so that its own Kopiraj is chosen.
    static_cast<TEdgeingTimeTemplate&>(TimeTemplate())
        .Kopiraj(static_cast<const TEdgeingTimeTemplate&>(source->TimeTemplate()));
}

void TCalcEdgeing::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    writer.WritePropertyName("eth");
    EdgeThickness.Write(writer);
    WriteFloat(writer, "cpr", CijenaProlaza);
    WriteFloat(writer, "cizm", CijenaIzmjene);
}

void TCalcEdgeing::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "eth")
        EdgeThickness.Read(reader);
    else if (name == "cpr")
        CijenaProlaza = reader.ReadFloat();
    else if (name == "cizm")
        CijenaIzmjene = reader.ReadFloat();
    else
        TcalcTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- drilling

TCalcDrilling::TCalcDrilling(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opDrilling;
}

// The plane is checked first, then the diameter. With Vertical off and Horizontal on, a hole on
// plane 1 is refused whatever its diameter, and one on plane 2 is accepted if DrillDiameter
// accepts it. With both flags off nothing passes.
bool TCalcDrilling::DoFilter(double Fi, std::int32_t side) const
{
    if (!((Vertical && side < 2) || (Horizontal && side >= 2)))
        return false;
    return DrillDiameter.Accepts(Fi);
}

// Parts and holes are charged together: 20 parts at 0.1 and 100 holes at 0.05 give 2 + 5 = 7.
// Since the parts alone can make the sum positive, the fixed price can apply even when HoleQty is
// 0.
double TCalcDrilling::GetCalculatedPrice() const
{
    return WithFixedPrice(BasePrice() + HoleQty * TemplatePrice());
}

double TCalcDrilling::GetTimeUsed() const
{
    return WithFixedTime(Seconds(HoleQty * TimeTemplate().TimePerUnit()) + BaseTime());
}

std::string TCalcDrilling::ToString() const
{
    // "CNT" is a literal and not one of the translatable captions; it shows the counted parts.
    return CalcResultCaptions.BrojRupa + ": " + Count(HoleQty) + "\r\nCNT: " + Count(Komada);
}

void TCalcDrilling::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcDrilling*>(&asource)) {
        DrillDiameter = source->DrillDiameter;
        Vertical = source->Vertical;
        Horizontal = source->Horizontal;
    }
}

void TCalcDrilling::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    writer.WritePropertyName("dia");
    DrillDiameter.Write(writer);
    WriteBool(writer, "drv", Vertical);
    WriteBool(writer, "drh", Horizontal);
}

void TCalcDrilling::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "dia")
        DrillDiameter.Read(reader);
    else if (name == "drv")
        Vertical = reader.ReadBoolean();
    else if (name == "drh")
        Horizontal = reader.ReadBoolean();
    else
        TcalcTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- kinds priced by length

double TCalcLengthTemplate::GetCalculatedPrice() const
{
    // For 3 parts at 2 each and 10 m at 1.5 per metre this gives 6 + 15 = 21 before the fixed
    // price.
    return WithFixedPrice(BasePrice() + TemplatePrice() * Length);
}

double TCalcLengthTemplate::GetTimeUsed() const
{
    // Both terms are in seconds before they are added, as BaseTime converts its own part and
    // WithFixedTime expects seconds.
    return WithFixedTime(Seconds(TimeTemplate().TimePerUnit() * Length) + BaseTime());
}

std::string TCalcLengthTemplate::ToString() const
{
    return CalcResultCaptions.Duljina + ": " + Fixed(Length, 3) + "\r\nCNT: " + Count(Komada);
}

TCalcMilling::TCalcMilling(TFileWorker* aOwner) : TCalcLengthTemplate(aOwner)
{
    fOperationType = oPmilling;
}

// Only the list of accepted types is added to the base copy; the measured Length stays behind.
void TCalcMilling::Kopiraj(const TCalcItem& asource)
{
    TCalcLengthTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcMilling*>(&asource))
        MillTypes = source->MillTypes;
}

void TCalcMilling::WriteMyProperties(TcWriter& writer)
{
    TCalcLengthTemplate::WriteMyProperties(writer);
    WriteText(writer, "milt", MillTypes);
}

void TCalcMilling::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "milt")
        MillTypes = reader.ReadString();
    else
        TCalcLengthTemplate::ReadMyProperty(name, reader);
}

TCalcNutanje::TCalcNutanje(TFileWorker* aOwner) : TCalcLengthTemplate(aOwner)
{
    fOperationType = opNutanje;
}

void TCalcNutanje::Kopiraj(const TCalcItem& asource)
{
    TCalcLengthTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcNutanje*>(&asource)) {
        Vertical = source->Vertical;
        Horizontal = source->Horizontal;
    }
}

void TCalcNutanje::WriteMyProperties(TcWriter& writer)
{
    TCalcLengthTemplate::WriteMyProperties(writer);
    // These tags are also used by drilling. They do not clash, because each item reads its
    // properties through its own class.
    WriteBool(writer, "drv", Vertical);
    WriteBool(writer, "drh", Horizontal);
}

void TCalcNutanje::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "drv")
        Vertical = reader.ReadBoolean();
    else if (name == "drh")
        Horizontal = reader.ReadBoolean();
    else
        TCalcLengthTemplate::ReadMyProperty(name, reader);
}

TCalcObradaRuba::TCalcObradaRuba(TFileWorker* aOwner) : TCalcLengthTemplate(aOwner)
{
    fOperationType = opObradaRuba;
}

void TCalcObradaRuba::Kopiraj(const TCalcItem& asource)
{
    TCalcLengthTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcObradaRuba*>(&asource)) {
        ObradaTypes = source->ObradaTypes;
        // Unlike milling and grooving, this kind takes the measured length along, so a copy has a
        // length-based price before any new measurement.
        Length = source->Length;
    }
}

void TCalcObradaRuba::WriteMyProperties(TcWriter& writer)
{
    TCalcLengthTemplate::WriteMyProperties(writer);
    WriteText(writer, "orty", ObradaTypes);
}

void TCalcObradaRuba::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "orty")
        ObradaTypes = reader.ReadString();
    else
        TCalcLengthTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- gluing

TCalcGlueing::TCalcGlueing(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opGluing;
}

// Unlike cutting, gluing adds the price per piece to the price of the measured quantity. With 4
// parts at 1 and a GlueQty of 2.5 at 6, the sum is 4 + 15 = 19 before the fixed price.
double TCalcGlueing::GetCalculatedPrice() const
{
    return WithFixedPrice(BasePrice() + TemplatePrice() * GlueQty);
}

double TCalcGlueing::GetTimeUsed() const
{
    return WithFixedTime(Seconds(TimeTemplate().TimePerUnit() * GlueQty) + BaseTime());
}

std::string TCalcGlueing::ToString() const
{
    return QuantityTypeNames[QuantityType] + ": " + Fixed(GlueQty, 3);
}

// GlueQty is a result and is not copied, while the unit it is measured in is.
void TCalcGlueing::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcGlueing*>(&asource))
        QuantityType = source->QuantityType;
}

void TCalcGlueing::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    WriteQuantityType(writer, QuantityType);
}

void TCalcGlueing::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "qtt")
        ReadQuantityType(reader, QuantityType);
    else
        TcalcTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- connecting

TCalcConnecting::TCalcConnecting(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opConnecting;
}

// Price and time are not overridden in this class, so beyond the base only ConnectionType needs
// copying and storing.
void TCalcConnecting::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcConnecting*>(&asource))
        ConnectionType = source->ConnectionType;
}

void TCalcConnecting::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    writer.WritePropertyName("cot");
    writer.WriteInteger(ConnectionType);
}

void TCalcConnecting::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "cot")
        ConnectionType = reader.ReadInteger();
    else
        TcalcTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- mounting

TCalcMounting::TCalcMounting(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opMounting;
}

// The price per piece is the only rate used; TemplatePrice has no effect on mounting.
double TCalcMounting::GetCalculatedPrice() const
{
    return WithFixedPrice(BasePrice());
}

double TCalcMounting::GetTimeUsed() const
{
    // The counted part is itself the unit of work here, so the norm's time per unit is multiplied
    // by Komada and the time per part is not used.
    return WithFixedTime(Seconds(Komada * TimeTemplate().TimePerUnit()));
}

std::string TCalcMounting::ToString() const
{
    return "CNT: " + Count(Komada);
}

void TCalcMounting::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TCalcMounting*>(&asource))
        MountingTypes = source->MountingTypes;
}

void TCalcMounting::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    WriteText(writer, "mots", MountingTypes);
}

void TCalcMounting::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "mots")
        MountingTypes = reader.ReadString();
    else
        TcalcTemplate::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- painting

TCalcPainting::TCalcPainting(TFileWorker* aOwner) : TcalcTemplate(aOwner)
{
    fOperationType = opPainting;
    UseTimeTemplate(std::make_unique<TPaintTimeTemplate>(this));
}

double TCalcPainting::GetCalculatedPrice() const
{
    return WithFixedPrice(BasePrice() + (TemplatePrice() + CijenaB + BrusenjeA + BrusenjeB) * PovrsinaAB +
                          (CijenaRuba + BrusenjeRub) * PovrsinaRuba);
}

// Mirrors the price formula with times in place of rates. The area terms are summed in the norm's
// unit and converted once; BaseTime is already in seconds and so stays outside that conversion.
double TCalcPainting::GetTimeUsed() const
{
    const TPaintTimeTemplate& t = PaintTimes();
    return WithFixedTime(
        Seconds((t.TimePerUnit() + t.TimeSurfaceB() + t.TimeBrusenjeA() + t.TimeBrusenjeB()) * PovrsinaAB +
                (t.TimeSurfaceRub() + t.TimeBrusenjeRub()) * PovrsinaRuba) +
        BaseTime());
}

std::string TCalcPainting::ToString() const
{
    const TCalcResultCaptions& c = CalcResultCaptions;
    // Width 5 pads a short area, so 1.25 shows as " 1.25". The count shown is PartQTY, whereas
    // price and time use Komada.
    return c.Povrsina + ": " + Fixed(PovrsinaAB, 5) + "\r\n" + c.PovrsinaRuba + ": " + Fixed(PovrsinaRuba, 5) +
           "\r\nCNT: " + Count(PartQTY);
}

namespace {

// One row per extra painting price, pairing its stored tag with the field it belongs to. Copying,
// writing and reading all loop over this table, so a new row is enough for all three. Changing a
// tag would leave values saved under the old one unrecognised here.
constexpr std::pair<const char*, double TCalcPainting::*> kPaintPrices[] = {
    {"cjr", &TCalcPainting::CijenaRuba}, {"cjb", &TCalcPainting::CijenaB},   {"cbra", &TCalcPainting::BrusenjeA},
    {"cbrb", &TCalcPainting::BrusenjeB}, {"cbrr", &TCalcPainting::BrusenjeRub},
};

} // namespace

void TCalcPainting::Kopiraj(const TCalcItem& asource)
{
    TcalcTemplate::Kopiraj(asource);
    const auto* source = dynamic_cast<const TCalcPainting*>(&asource);
    if (!source)
        return;
    for (const auto& [tag, price] : kPaintPrices)
        this->*price = source->*price;
    // Goes through the painting norm's type on both sides, for the same reason as in edge banding.
    PaintTimes().Kopiraj(source->PaintTimes());
}

void TCalcPainting::WriteMyProperties(TcWriter& writer)
{
    TcalcTemplate::WriteMyProperties(writer);
    for (const auto& [tag, price] : kPaintPrices)
        WriteFloat(writer, tag, this->*price);
}

void TCalcPainting::ReadMyProperty(const std::string& name, TcReader& reader)
{
    for (const auto& [tag, price] : kPaintPrices)
        if (name == tag) {
            this->*price = reader.ReadFloat();
            // The value has been consumed, so the method must leave here; falling through would
            // make the base class handle a property that is already read.
            return;
        }
    TcalcTemplate::ReadMyProperty(name, reader);
}

} // namespace kastro
