#pragma once
// Lists of equal-sized images (tool and tree icons) and cutting a strip bitmap into
// them.

#include <QPixmap>
#include <string>
#include <vector>

namespace kastro {

class TImageList {
public:
    int Width = 16, Height = 16;
    int Count() const { return static_cast<int>(images_.size()); }
    const QPixmap& Image(int index) const { return images_[index]; }
    void Clear() { images_.clear(); }
    // Adds the image with its pixels of the mask colour transparent.
    void AddMasked(const QImage& image, QRgb maskColor);

private:
    std::vector<QPixmap> images_;
};

// Cuts a bitmap of the System folder into up to three image lists: with n lists
// (the last one given decides n), tiles of s = round((height - n) / n) pixels with a
// one-pixel gap, row i going to list i (rows of missing lists skipped); the top-left
// pixel's colour is transparent. A missing file is shown to the user; a bitmap too
// small for one tile adds nothing and is logged. False when nothing was loaded.
bool LoadImageListFromBitmap(const std::string& fileName, TImageList* first, TImageList* second = nullptr,
                             TImageList* third = nullptr);

} // namespace kastro
