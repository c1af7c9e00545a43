#pragma once
// Pictures of sheet layouts: the small overview of a sheet, the printed layout with part
// labels, sizes and remnants, and the cut lines or saw path. A picture is kept as recorded
// painter commands and written as PNG or SVG.

#include <QPicture>
#include <QSize>
#include <QString>

#include <memory>
#include <string>
#include <utility>

class QPainter;

namespace kastro {

class TCoCut;
class TCoLines;
class Tcd;

class TSheetPicture {
public:
    QSize Size() const { return size_; }
    QPicture& Picture() { return picture_; }
    void SetSize(QSize size) { size_ = size; }

    QImage ToImage() const;
    bool SavePng(const QString& fileName) const;
    bool SaveSvg(const QString& fileName) const;

private:
    QPicture picture_;
    QSize size_;
};

// The sheet scaled to Ph pixels high (or to a third of Pw wide when that is narrower),
// parts of the board ColoredObj (or the free cell ColoredObj) shaded.
std::unique_ptr<TSheetPicture> GetSmallpic(const TCoCut& sheet, const void* ColoredObj, int Ph, int Pw);
// The printed layout at 0.6 pixel per millimetre.
std::unique_ptr<TSheetPicture> GetLayoutPicture(const TCoCut& sheet);

// Cell outlines, parts in grey (darker for ColoredObj's board) and ColoredObj hatched.
void CrtajSliku(QPainter& painter, const TCoCut& cell, double scale, const void* ColoredObj);
// Parts with their names, sizes and numbers, remnants when the settings show them.
void DrawCut(QPainter& painter, const TCoCut& sheet, double scale, bool cellOutlines);
// Cut lines in blue, or the saw path coloured by how often each piece is travelled.
void DrawCoLines(QPainter& painter, const TCoLines& lines, double scale);

// The printed width and length of a part ("0.###", " !" behind both when turned).
std::pair<std::string, std::string> PartSizeLabels(const Tcd& part);
// The label of a remnant: its length and width, "%6.1f x %6.1f".
std::string RemnantLabel(const TCoCut& cell);

} // namespace kastro
