#pragma once
// Showing a hardware catalogue (a PDF file) at a page: a viewer named by absolute
// path is started with a page argument and the file as one argument each; when it
// cannot start, the desktop opens the file.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

// Section [PDF] of Kastro.ini: "Viewer" and "PageArgument".
struct TPdfViewerSetting {
    std::string Program = "/usr/bin/evince";
    // Followed directly by the page number.
    std::string PageArgument = "--page-index=";
};
// The keys of the settings file; missing ones keep the defaults.
TPdfViewerSetting ReadPdfViewerSetting(const std::string& iniFileName);
// The program-wide setting, read from the program settings' file on first use.
TPdfViewerSetting& PdfViewerSetting();

// How the viewer is started (a command line, no shell) and how the desktop opens a
// file; each false when it could not start. Tests replace them.
struct TPdfOpeners {
    std::function<bool(const std::vector<std::string>& command)> StartViewer;
    std::function<bool(const std::string& fileName)> OpenFile;
};
TPdfOpeners& PdfOpeners();

// False when neither the viewer nor the desktop opener could start.
bool OpenPdfAtPage(const std::string& fileName, int page);

} // namespace kastro
