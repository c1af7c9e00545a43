#pragma once
// The template designer: the template's text in the code editor beside a live
// picture of its first page prepared over the print run's tables, with Save and
// Save as in the template folder. A template that does not read or run shows the
// engine's message in place of the picture.

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QTimer;
class QsciScintilla;

namespace kastro {

class TPrintSourceList;

class TFRPrintDesigner : public QDialog {
    Q_OBJECT
public:
    TFRPrintDesigner(const QString& fileName, const QString& templateFolder, TPrintSourceList& tables,
                     QWidget* parent = nullptr);

    const QString& FileName() const { return fFileName; }
    QString Text() const;
    void SetText(const QString& text);
    // Prepares the text now; the first page's picture, or a null picture and the
    // message in MessageText.
    void UpdatePreview();
    const QImage& FirstPage() const { return fFirstPage; }
    QString MessageText() const;
    // Writes the text to the file; false (with the message shown) when it cannot.
    bool SaveTo(const QString& fileName);

private:
    void SaveAsClick();

    QString fFileName;
    QString fTemplateFolder;
    TPrintSourceList& fTables;
    QImage fFirstPage;
    QsciScintilla* TemplateEditor;
    QLabel* PagePreview;
    QLabel* MessageL;
    QTimer* fRefresh;
};

} // namespace kastro
