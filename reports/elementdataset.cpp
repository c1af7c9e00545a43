/*
 * Supplies the pictures of element rows to the report engine. A request for a view column renders
 * that view for the whole table, leaves the JPEG names in the cells, and later requests just read
 * the files. Cells that already hold a picture stream bypass this and go to the base class.
 */
#include "reports/elementdataset.h"

#include "model/element.h"
#include "reports/reportfolder.h"
#include "scene/scene.h"
#include "scene/scenetools.h"

#include <QFile>
#include <QIODevice>
#include <QImage>

#include <stdexcept>

namespace kastro {

void TfrxElementDataSet::AssignBlobTo(const QString& name, QIODevice* obj)
{
    if (!obj || !IsBlobField(name))
        return;
    const int col = FieldIndex(name);
    auto* cell = static_cast<TmyBlobField*>(CurrentCell(col));
    const TKastroObject* source = cell ? Row(RecNo()).Source : nullptr;
    if (!cell || cell->stm || col < FirstImageColumn || col > LastImageColumn || !dynamic_cast<const TElement*>(source)) {
        TfrxMyDataSet::AssignBlobTo(name, obj);
        return;
    }
    // An empty value means not rendered yet. One call fills the column for the other rows too.
    if (cell->Value.toString().isEmpty())
        MakeElementImages(col);
    const QString file = cell->Value.toString();
    // Still empty when there is no printer or the image could not be made or saved; the picture
    // then stays blank without an error.
    if (file.isEmpty())
        return;
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the picture " + file.toStdString() + ": " +
                                 picture.errorString().toStdString());
    obj->write(picture.readAll());
}

void TfrxElementDataSet::MakeElementImages(int aCol)
{
    const auto& make = SceneToolWindows().NewImagePrinter;
    if (!make)
        return;
    std::unique_ptr<IElementImagePrinter> printer = make(512, 512);
    if (!printer)
        return;
    const QString folder = ReportTempFolder();
    for (int i = 0; i < RecordCount(); ++i) {
        TmyRow& row = Row(i);
        auto* element = dynamic_cast<TElement*>(row.Source);
        // Rows without an element, or too short to have this column, keep what they have.
        if (!element || int(row.List.size()) <= aCol)
            continue;
        printer->SetElement(element);
        printer->ShowProgress(i + 1, RecordCount());
        auto* cell = dynamic_cast<TmyBlobField*>(row.List[aCol].get());
        if (!cell || cell->stm)
            continue;
        TSceneBitmap bmp;
        // Views count from 0, so column 12 asks for view 1; for row 3 its file is "12_3.jpg".
        printer->Print(bmp, aCol - FirstImageColumn);
        const QString file = folder + QString::number(aCol) + "_" + QString::number(i) + ".jpg";
        // QImage uses the bitmap's memory without copying it, so the buffer must hold all rows:
        // 512 x 512 x 3 is 786432 bytes. The stride is passed because the rows are packed, while
        // QImage would otherwise expect them aligned to 4 bytes.
        if (bmp.width > 0 && bmp.height > 0 && bmp.rgb.size() >= std::size_t(bmp.width) * bmp.height * 3) {
            const QImage image(bmp.rgb.data(), bmp.width, bmp.height, bmp.width * 3, QImage::Format_RGB888);
            if (image.save(file, "JPG", 95))
                cell->Value = file;
        }
    }
}

} // namespace kastro
