#pragma once
// Lists of allowed values typed as text ("600, 720,900") with nearest, next-up and
// next-down search; a cabinet owns one limiter with a list per axis. Also the unit
// text of shelf layouts ("300 20CM 50% +16").

#include "foundation/persistent.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

enum TCNSerchType { cnDontCare, cnFloor, cnCeil };

class TClosestNumber {
public:
    void Add(double value);
    const std::vector<double>& Data() const { return fData; }
    void SetData(const std::vector<double>* data);
    TCNSerchType SearchType() const { return fType; }
    void SetSearchType(TCNSerchType value);
    // The reference itself for an empty list.
    double FindClosest(double areference);
    double GetMinimim();
    double GetMaximum();
    void Kopiraj(const TClosestNumber& source);

private:
    void SortWhenChanged();
    std::vector<double> fData;
    TCNSerchType fType = cnDontCare;
    bool fchanged = false;
};

class TNuberExtractor {
public:
    const std::string& DataString() const { return fData; }
    void SetDataString(const std::string& value);
    // Parses the text into the list; items that are no number are skipped and clear ParseOK.
    void DoParse(std::vector<double>* aList);
    bool Changed() const { return fChanged; }
    bool ParseOK() const { return fParseOK; }
    void Kopiraj(const TNuberExtractor& source);

private:
    std::string fData;
    bool fChanged = false;
    bool fParseOK = true;
};

class TParsedNumberList : public TOnChangePersistent {
public:
    TParsedNumberList();
    const char* ClassName() const override { return "TParsedNumberList"; }

    TCNSerchType SearchType() const { return fClosestNumber.SearchType(); }
    void SetSearchType(TCNSerchType value) { fClosestNumber.SetSearchType(value); }
    const std::string& DataString() const { return fNuberExtractor.DataString(); }
    void SetDataString(const std::string& value) { fNuberExtractor.SetDataString(value); }
    bool ShowMessageOnRound() const { return fShowMessageOnRound; }
    void SetShowMessageOnRound(bool value) { fShowMessageOnRound = value; }

    double FindClosest(double areference);
    // At least one number and no bad item in the text.
    bool isActive();
    double GetMinimim() { return fClosestNumber.GetMinimim(); }
    double GetMaximum() { return fClosestNumber.GetMaximum(); }
    bool Empty() const { return DataString().empty(); }
    void Kopiraj(const TParsedNumberList& source);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void ParseWhenChanged();
    TClosestNumber fClosestNumber;
    TNuberExtractor fNuberExtractor;
    bool fShowMessageOnRound = true;
};

class TXyzLimiter : public TOnChangePersistent {
public:
    TXyzLimiter();
    const char* ClassName() const override { return "TXyzLimiter"; }

    TParsedNumberList& getLimiter(int index) { return *fdata.at(index); }
    bool Empty() const;
    void Kopiraj(const TXyzLimiter& source);

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    std::array<std::unique_ptr<TParsedNumberList>, 3> fdata;
};

enum TComplexParseType { fmm, fcm, fpercent, fadd };

struct TComplexParseRec {
    TComplexParseType ParseType;
    long double Value;
};
using TComplexParseArray = std::vector<TComplexParseRec>;

class TComplexNumberExtractor {
public:
    void Parse(const std::string& aDataString);
    const std::string& DataString() const { return fDataString; }
    void SetDataString(const std::string& value);
    int Count() const { return static_cast<int>(fdata.size()); }
    // Past the end: the last item; negative or empty: fmm and 0.
    TComplexParseType getItemType(int index) const;
    long double getItemValue(int index) const;
    bool ParseOK() const { return fParseOK; }

private:
    TComplexParseArray fdata;
    bool fParseOK = true;
    std::string fDataString;
};

} // namespace kastro
