#pragma once
// Small spreadsheet files written by the tests: zip containers with the parts given,
// and plain text files.

#include "foundation/tempdir.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kastro::test {

// One folder per process, since test programs run side by side; removed when the program ends.
inline std::string SpreadsheetTempFolder()
{
    static const TempDir folder;
    return folder.Folder();
}

// A zip archive of the named parts ("/" between folders, as zip files hold them).
inline std::string WriteZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parts)
{
    const std::string path = SpreadsheetTempFolder() + name;
    std::filesystem::remove(path);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open");
    for (const auto& [part, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        zip_file_add(archive, part.c_str(), source, ZIP_FL_OVERWRITE);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close");
    return path;
}

inline std::string WriteFileText(const std::string& name, const std::string& bytes)
{
    const std::string path = SpreadsheetTempFolder() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// An .ods content part holding the given table XML.
inline std::string OdsContent(const std::string& tables)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"><office:body><office:spreadsheet>)" +
           tables + "</office:spreadsheet></office:body></office:document-content>";
}

inline std::string WriteOds(const std::string& name, const std::string& tables)
{
    return WriteZip(name, {{"content.xml", OdsContent(tables)}});
}

} // namespace kastro::test
