#pragma once
// Spreadsheet price lists: tables whose header rows and columns hold sizes and whose
// body holds prices. An element asks with a price code such as F1S2A600B720 (file,
// sheet, then letters with the values to look up); GridPr.dat in the Config folder
// names the spreadsheets and where their headers are.

#include "costing/oxdocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

enum TRangeType : std::uint8_t { rtEQ, rtGTEQ, rtLTEQ };

// A configured header line: a letter and the 0-based row or column of its headers.
struct TPParam {
    char32_t Name = 0;
    std::int32_t Value = 0;
};

// One value of a price code.
struct TTempParamRec {
    char32_t Name = 0;
    long double Value = 0;
};

// One lookup: the 0-based row or column to search in and the number to find.
struct TLookRec {
    std::int32_t RC = 0;
    long double Value = 0;
};

class TpriceList : public TOxDocument {
public:
    // The price where the chosen column and row cross; 0 when none is found.
    long double GetCellValue(int sheet) const;

    std::int32_t MaxR = 0;
    std::int32_t MaxC = 0;
    TRangeType RangeType = rtEQ;
    std::vector<TLookRec> ColumnLook, RowLook;

private:
    int FindColumn(const TOxSheet& sheet) const;
    int FindRow(const TOxSheet& sheet) const;
};

class TPriceCfg {
public:
    // Loads the spreadsheet and reads its configuration from the INI file.
    void Initialize(const std::string& iniFile);
    long double GetCellValue(const std::vector<TTempParamRec>& values, int sheet);

    std::int32_t SHeetIndex = 0;
    std::string FileName;
    std::string FValue;
    std::int32_t Index = 0;
    TpriceList PriceList;
    std::vector<TPParam> ColumnsCfg, RowsCfg;
};

class TpriceFiles {
public:
    // Forgets every spreadsheet and configures one per accepted [FILES] line.
    void Initialize(const std::string& iniFile);
    long double GetPriceValue(const std::string& code);
    int Count() const { return static_cast<int>(Files.size()); }

    std::vector<std::unique_ptr<TPriceCfg>> Files;
    std::vector<TTempParamRec> TempParamRecList;
    std::int32_t F = 1, S = 1;
};

// The program-wide price files, made by InstallPriceFiles.
TpriceFiles* PriceFiles();
// Makes the program-wide price files and gives the element holder their entries.
void InstallPriceFiles();
void FreePriceFiles();

} // namespace kastro
