#pragma once
// Operation templates: one kind of production work each, with its prices and its
// working-time norm. A costing run writes the measured quantities (the results, never
// stored) into the template, which turns them into a price and a time in seconds.
// A fixed price or time is added only to a job that measured something.

#include "costing/calcitems.h"
#include "costing/timetemplate.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kastro {

class TcalcTemplate : public TCalcItem {
public:
    static const TCalcItemClassInfo Info;
    explicit TcalcTemplate(TFileWorker* aOwner = nullptr);
    ~TcalcTemplate() override;
    TCalcItemClass ItemClass() const override { return &Info; }

    double TemplatePrice() const { return fTemplatePrice; }
    void SetTemplatePrice(double value);
    double CijenaPoKomadu() const { return fcijenaPoKomadu; }
    void SetCijenaPoKomadu(double value);
    double FixnaCijena = 0;
    std::int32_t Group = 0;
    bool Printable = true;
    // Counted parts: a result of the costing run.
    std::int32_t Komada = 0;

    TTimeTemplate& TimeTemplate() const { return *FTimeTemplate; }
    double TimeUsed() const { return GetTimeUsed(); }
    virtual double GetTimeUsed() const;
    double GetCalculatedPrice() const override;

    // Settings and norm of a template of the same class; results are not copied
    // except where a kind says so.
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    // The kind's norm in place of the default one.
    void UseTimeTemplate(std::unique_ptr<TTimeTemplate> norm);
    // x plus the fixed price when x > 0, else x.
    double WithFixedPrice(double x) const;
    // Norm values to seconds, and x plus the fixed time when x > 0.
    double Seconds(double v) const { return FTimeTemplate->AsSecond(v); }
    double WithFixedTime(double x) const;
    double BasePrice() const { return Komada * fcijenaPoKomadu; }
    double BaseTime() const { return Seconds(Komada * FTimeTemplate->TimePerPart()); }

private:
    double fTemplatePrice = 0;
    double fcijenaPoKomadu = 0;
    std::unique_ptr<TTimeTemplate> FTimeTemplate;
};

// Cutting, measured in the unit of its quantity type (sheets, parts, m², m of cut).
class TCalcCuting : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcCuting(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    TQuantityType QuantityType = qtPartCount;
    double Qty = 0;

    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TCalcEdgeing : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcEdgeing(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    TItemMinMax EdgeThickness;     // band thickness, mm
    double CijenaProlaza = 0;      // per banded edge
    double CijenaIzmjene = 0;      // per band change
    double EdgeLength = 0;         // m
    std::int32_t EdgeCount = 0;
    std::int32_t TrakaCount = 0;

    bool DoFilter(float aValue) const { return EdgeThickness.Accepts(aValue); }
    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TCalcDrilling : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcDrilling(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    TItemMinMax DrillDiameter;  // mm
    bool Vertical = true;       // holes on the faces (planes 0 and 1)
    bool Horizontal = true;     // holes in the edges (planes 2 and above)
    std::int32_t HoleQty = 0;

    bool DoFilter(double Fi, std::int32_t side) const;
    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

// The kinds priced per metre of their measured length: milling, grooving, edge processing.
class TCalcLengthTemplate : public TcalcTemplate {
public:
    using TcalcTemplate::TcalcTemplate;
    double Length = 0;  // m
    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
};

class TCalcMilling : public TCalcLengthTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcMilling(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    // Milling service values; 0 stands for pockets, -1 for curves without a service.
    std::string MillTypes;
    bool DoFilter(std::int32_t aTip) const { return TypeListAccepts(MillTypes, aTip); }
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TCalcNutanje : public TCalcLengthTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcNutanje(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    bool Vertical = true;
    bool Horizontal = true;
    bool DoFilter(std::int32_t side) const { return (Vertical && side < 2) || (Horizontal && side > 1); }
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TCalcGlueing : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcGlueing(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    TQuantityType QuantityType = qtPartCount;
    double GlueQty = 0;

    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

// Has no collector: its price and time stay 0.
class TCalcConnecting : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcConnecting(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    std::int32_t ConnectionType = 0;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TCalcMounting : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcMounting(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    // Mounting service values; -1 for curves without a service.
    std::string MountingTypes;
    bool DoFilter(std::int32_t aTip) const { return TypeListAccepts(MountingTypes, aTip); }
    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

// Side A is priced with TemplatePrice.
class TCalcPainting : public TcalcTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcPainting(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    double CijenaRuba = 0, CijenaB = 0, BrusenjeA = 0, BrusenjeB = 0, BrusenjeRub = 0;  // per m²
    double PovrsinaAB = 0;    // m² of faces
    double PovrsinaRuba = 0;  // m² of edges
    std::int32_t PartQTY = 0;

    TPaintTimeTemplate& PaintTimes() const { return static_cast<TPaintTimeTemplate&>(TimeTemplate()); }
    double GetCalculatedPrice() const override;
    double GetTimeUsed() const override;
    std::string ToString() const override;
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

class TCalcObradaRuba : public TCalcLengthTemplate {
public:
    static const TCalcItemClassInfo Info;
    explicit TCalcObradaRuba(TFileWorker* aOwner = nullptr);
    TCalcItemClass ItemClass() const override { return &Info; }

    // Edge-processing ids.
    std::string ObradaTypes;
    bool DoFilter(std::int32_t aTip) const { return TypeListAccepts(ObradaTypes, aTip); }
    void Kopiraj(const TCalcItem& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

// The result captions of ToString; the costing template editor translates them.
struct TCalcResultCaptions {
    std::string Duljina = "Duljina";
    std::string BrojRubova = "Broj rubova";
    std::string BrojIzmjena = "Broj izmjena";
    std::string BrojRupa = "Broj rupa";
    std::string Povrsina = "Površina";
    std::string PovrsinaRuba = "Površina ruba";
};
extern TCalcResultCaptions CalcResultCaptions;

} // namespace kastro
