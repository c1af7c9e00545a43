#pragma once
// The spreadsheet file classes, one per kind of file, and the registry that picks one
// by the file name's extension.

#include "costing/oxdocument.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TXfile;
class TZipParts;

// A file class of the registry: its name, its base and how to make one.
struct TXFileClass {
    const char* Name;
    const TXFileClass* Parent;
    std::unique_ptr<TXfile> (*Create)(TOxworkbook* workbook);
    bool InheritsFrom(const TXFileClass& other) const;
};

class TXfile {
public:
    // The workbook to fill; one of its own is made when none is given.
    explicit TXfile(TOxworkbook* workbook);
    virtual ~TXfile();
    virtual void LoadFile(const std::string& fileName) = 0;
    static const TXFileClass& Class();
    TOxworkbook& Workbook() { return *fOxworkbook; }

protected:
    TOxworkbook* fOxworkbook;

private:
    std::unique_ptr<TOxworkbook> fOwnWorkbook;
};

// The zip-based kinds: the archive is opened, its parts read, and closed again.
class TOxFile : public TXfile {
public:
    using TXfile::TXfile;
    ~TOxFile() override;
    void LoadFile(const std::string& fileName) override;
    static const TXFileClass& Class();

protected:
    virtual void ReadContent() {}
    // The unpacked part, looked up without regard to letter case with "\" between
    // folders; false when the archive has no such part.
    bool ReadPart(const std::string& name, std::string& content) const;

private:
    std::unique_ptr<TZipParts> aFile;
};

class TOxXLSXFile : public TOxFile {
public:
    using TOxFile::TOxFile;
    static const TXFileClass& Class();

protected:
    void ReadContent() override;

private:
    std::vector<std::string> fSharedStrings;
};

// OpenOffice 1.0 and ODF spreadsheets: the part "content.xml".
class TOxSXCFile : public TOxFile {
public:
    using TOxFile::TOxFile;
    static const TXFileClass& Class();

protected:
    void ReadContent() override;
};

class TOxCSVFile : public TXfile {
public:
    using TXfile::TXfile;
    void LoadFile(const std::string& fileName) override;
    static const TXFileClass& Class();
};

struct TXFileFormat {
    const TXFileClass* XClass;
    std::string Extension;
    std::string Description;
};

class TXFileFormatsList {
public:
    void Add(const std::string& extension, const std::string& description, const TXFileClass& xclass);
    // The class of the last entry of that extension (any case); none when absent.
    const TXFileClass* FindExt(const std::string& extension) const;
    const TXFileClass* FindClassName(const std::string& className) const;
    // Every entry whose class is that class or derives from it.
    void Remove(const TXFileClass& xclass);
    // The two texts of a file dialog over the entries of the class and its derivatives.
    void BuildFilterStrings(const TXFileClass& xclass, std::string& Descriptions, std::string& Filters) const;
    int Count() const { return static_cast<int>(fItems.size()); }
    const TXFileFormat& operator[](int index) const { return fItems[index]; }

private:
    std::vector<TXFileFormat> fItems;
};

// The program-wide registry: csv, xlsx, sxc, ods.
TXFileFormatsList& XFileFormats();

} // namespace kastro
