/*
 * Cuts a strip bitmap into square tiles and hands each row to its own image list. The tile size
 * comes from the height and the list count, the column count from the width and that size, so no
 * sizes are passed in.
 */
#include "foundation/ui/imagelists.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"

#include <QBitmap>
#include <QImage>
#include <cmath>
#include <filesystem>

namespace kastro {

// Appends without comparing the image's size with Width and Height; the caller keeps them in step.
void TImageList::AddMasked(const QImage& image, QRgb maskColor)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(maskColor)));
    images_.push_back(std::move(pixmap));
}

bool LoadImageListFromBitmap(const std::string& fileName, TImageList* first, TImageList* second, TImageList* third)
{
    TImageList* const lists[] = {first, second, third};
    const int n = third ? 3 : second ? 2 : first ? 1 : 0;
    if (n == 0)
        return false;
    const std::string path = FindPathNoCase(SystemFolder, fileName);
    std::error_code ec;
    if (SystemFolder.empty() || !std::filesystem::is_regular_file(path, ec)) {
        ShowMessage(TranslateText("Nema datoteke") + " " + fileName);
        return false;
    }
    QImage strip;
    if (!strip.load(QString::fromStdString(path))) {
        LogWarning("Image strip " + path + " cannot be read");
        return false;
    }
    // Rounding makes a gap after the last row optional: two rows of 16 give 16 for a height of 34
    // and, from 15.5, also for 33.
    const int s = static_cast<int>(std::lround(static_cast<double>(strip.height() - n) / n));
    if (s <= 0) {
        LogWarning("Image strip " + path + " is too small for one tile");
        return false;
    }
    // With s = 16, a width of 170 gives 9.96 and so 10 columns. The check above keeps s from being
    // 0 here.
    const int columns = static_cast<int>(std::lround((strip.width() - static_cast<double>(strip.width()) / s) / s));
    const QRgb mask = strip.pixel(0, 0);
    for (TImageList* list : lists)
        if (list) {
            list->Width = s;
            list->Height = s;
        }
    // Column a is added to the lists in order, so tiles of one column share an index if the lists
    // started equally long. Images already in a list stay in front.
    for (int a = 0; a < columns; ++a)
        for (int i = 0; i < n; ++i)
            if (lists[i])
                lists[i]->AddMasked(strip.copy(a * (s + 1), i * (s + 1), s, s), mask);
    return true;
}

} // namespace kastro
