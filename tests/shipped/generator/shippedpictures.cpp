/*
 * Draws small pictures with QPainter and per-pixel shading and writes them to the program folder,
 * together with a JSON file for each decor's render material. One entry point walks the hardware
 * catalogue, draws a symbol chosen by group and code, and stores the file name back in the item.
 * The other walks the shipped decors and writes a shaded sphere and a material statement for each.
 * Both empty their target folder first and save through the same helper, which throws when a
 * picture cannot be written, so a failed run leaves a partly filled folder.
 */
#include "shippedpictures.h"

#include "shippedmaterials.h"

#include "catalogues/potdataobj.h"
#include "catalogues/potrosnidata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kastro::shipped {

namespace {

namespace fs = std::filesystem;

// Side of both picture kinds in pixels. The shapes in DrawItem use fixed coordinates for a 96
// pixel canvas, so changing this alone does not scale them.
constexpr int kPictureSize = 96;

void SavePicture(const QImage& picture, const fs::path& file)
{
    // QImage::save does not create folders, so they are made first. Only the exact extension
    // ".jpg" gives JPEG at quality 88; anything else is written as PNG with the default quality,
    // -1.
    fs::create_directories(file.parent_path());
    if (!picture.save(QString::fromStdString(file.string()), file.extension() == ".jpg" ? "JPG" : "PNG", file.extension() == ".jpg" ? 88 : -1))
        throw std::runtime_error("cannot write " + file.string());
}

// A steel part: light from the top left.
QBrush Steel(const QRectF& area)
{
    // The gradient is fixed to the canvas, not to the shape drawn with it, so callers pass a
    // rectangle near the part. Beyond its ends the end colours continue.
    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0, QColor(236, 238, 240));
    gradient.setColorAt(1, QColor(130, 134, 140));
    return gradient;
}

// One picture per kind of item, told by the item's group file.
void DrawItem(QPainter& p, const std::string& group, const std::string& code)
{
    const QPen outline(QColor(60, 62, 66), 1.5);
    p.setPen(outline);
    if (group == "Sarniri") {
        // Cup, arm and plate of a concealed hinge.
        p.setBrush(Steel({10, 30, 36, 36}));
        p.drawEllipse(QRectF(10, 30, 36, 36));
        p.drawRoundedRect(QRectF(40, 40, 46, 16), 4, 4);
        p.setBrush(QColor(90, 92, 96));
        p.drawEllipse(QRectF(68, 44, 8, 8));
        // Drawn last, so this plate covers the middle of the hinge and the dot on its arm.
        if (code.find("PP") != std::string::npos) {
            p.setBrush(Steel({20, 20, 56, 56}));
            p.drawRoundedRect(QRectF(20, 34, 56, 28), 6, 6);
        }
    } else if (group == "Rucke") {
        // A bar on two posts, wider for longer hole distances.
        const double length = code == "RU-320" ? 84 : code == "RU-192" ? 70 : 56;
        // Centres the bar: length 84 starts at 6 and ends at 90, length 56 starts at 20.
        const double left = (kPictureSize - length) / 2;
        p.setBrush(Steel({left, 38, length, 10}));
        p.drawRoundedRect(QRectF(left, 38, length, 10), 5, 5);
        p.drawRect(QRectF(left + 6, 48, 6, 14));
        p.drawRect(QRectF(left + length - 12, 48, 6, 14));
    } else if (group == "Nogice") {
        p.setBrush(QColor(40, 40, 44));
        p.drawRect(QRectF(34, 14, 28, 10));
        p.drawRect(QRectF(42, 24, 12, 46));
        p.drawEllipse(QRectF(30, 68, 36, 12));
    } else if (group == "Vodilice") {
        p.setBrush(Steel({6, 36, 84, 24}));
        p.drawRect(QRectF(6, 36, 84, 12));
        p.drawRect(QRectF(14, 48, 76, 10));
        p.setBrush(QColor(90, 92, 96));
        for (double x : {22.0, 48.0, 74.0})
            p.drawEllipse(QRectF(x, 40, 4, 4));
    } else if (group == "Police") {
        p.setBrush(Steel({30, 40, 40, 16}));
        p.drawRect(QRectF(24, 44, 30, 8));
        p.drawRect(QRectF(54, 36, 18, 24));
    } else if (group == "Spojni") {
        // rfind with position 0 matches only at the start of the code, so a "TI" further in does
        // not count.
        p.setBrush(code.rfind("TI", 0) == 0 ? QBrush(QColor(214, 180, 130)) : Steel({20, 20, 56, 56}));
        if (code.rfind("TI", 0) == 0) {
            p.drawRoundedRect(QRectF(14, 40, 68, 16), 6, 6);
            // Seven slanted grooves, at x = 22, 30 and so on to 70.
            for (double x = 22; x < 78; x += 8)
                p.drawLine(QPointF(x, 41), QPointF(x + 4, 55));
        } else if (code.rfind("EX", 0) == 0) {
            p.drawEllipse(QRectF(22, 22, 52, 52));
            p.drawLine(QPointF(36, 48), QPointF(60, 48));
        } else {
            p.drawRect(QRectF(20, 44, 52, 8));
            p.drawEllipse(QRectF(66, 38, 16, 20));
        }
    } else if (group == "Ugradbeni") {
        p.setBrush(Steel({8, 20, 80, 56}));
        p.drawRoundedRect(QRectF(8, 20, 80, 56), 6, 6);
        p.setBrush(QColor(60, 62, 66));
        if (code.rfind("SU", 0) == 0)
            p.drawRoundedRect(QRectF(18, 28, 44, 40), 8, 8);
        else
            for (const QPointF& c : {QPointF(30, 36), QPointF(64, 36), QPointF(30, 62), QPointF(64, 62)})
                p.drawEllipse(c, 9, 9);
    } else if (group == "Ovjes") {
        p.setBrush(Steel({6, 30, 84, 36}));
        QPainterPath rail;
        rail.moveTo(6, 30);
        rail.lineTo(90, 30);
        rail.lineTo(90, 44);
        rail.lineTo(20, 44);
        rail.lineTo(20, 56);
        rail.lineTo(6, 56);
        rail.closeSubpath();
        p.drawPath(rail);
    } else {
        // Edge bands and anything else: a roll.
        p.setBrush(QColor(236, 230, 214));
        // The hole is a white disc painted over the roll; it looks open because the canvas is
        // filled with white.
        p.drawEllipse(QRectF(14, 14, 68, 68));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(36, 36, 24, 24));
    }
}

QImage HardwarePicture(const std::string& group, const std::string& code)
{
    QImage picture(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawItem(painter, group, code);
    return picture;
}

// The decor's picture on a lit sphere: the preview of its render material.
QImage PreviewSphere(const ShippedDecor& decor)
{
    // Woods come as 256 pixel tiles and uni colours as 64, so the texture is brought to the
    // preview's size and both can be read at the same x and y.
    const QImage texture = DrawTexture(decor.look).scaled(kPictureSize, kPictureSize);
    QImage preview(kPictureSize, kPictureSize, QImage::Format_RGB32);
    const double r = kPictureSize / 2.0 - 4;
    const double c = kPictureSize / 2.0;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            // Pixel centre in sphere units, with r = 44 and c = 48: x = 0 gives about -1.08,
            // outside the sphere, and x = 47 about -0.01.
            const double dx = (x + 0.5 - c) / r, dy = (y + 0.5 - c) / r;
            const double d2 = dx * dx + dy * dy;
            // Background, slightly lighter towards the bottom. Leaving here also keeps the square
            // root below from getting a negative number.
            if (d2 > 1) {
                preview.setPixel(x, y, qRgb(72 + y / 4, 76 + y / 4, 84 + y / 4));
                continue;
            }
            // Height of the unit sphere above this pixel, so (dx, dy, dz) is the surface normal.
            const double dz = std::sqrt(1 - d2);
            // Light from the upper left, towards the viewer.
            const double light = std::max(0.0, (-0.45 * dx - 0.55 * dy + 0.7 * dz) / 1.0);
            // A quarter of the brightness remains where no light falls. At the centre light is
            // 0.7, which gives a shade of 0.775.
            const double shade = 0.25 + 0.75 * light;
            // The high power keeps the gloss spot small and bright; matt decors get a wider one of
            // at most 0.15.
            const double highlight = decor.gloss ? std::pow(light, 40) : std::pow(light, 12) * 0.15;
            const QColor t = texture.pixelColor(x, y);
            // The highlight is added on top of the shaded tone and can pass 255, hence the clamp.
            const auto channel = [&](int v) { return std::clamp(int(v * shade + 255 * highlight), 0, 255); };
            preview.setPixel(x, y, qRgb(channel(t.red()), channel(t.green()), channel(t.blue())));
        }
    return preview;
}

QJsonObject Param(const char* type, const char* name, const QJsonValue& value)
{
    return QJsonObject{{"type", type}, {"name", name}, {"value", value}};
}

QJsonArray Colour(const QColor& colour)
{
    // Turns 0..255 into 0..1 with two decimals: 128 / 2.55 is 50.2, rounded to 50, giving 0.5.
    const auto part = [](int value) { return std::round(value / 2.55) / 100; };
    return QJsonArray{part(colour.red()), part(colour.green()), part(colour.blue())};
}

// The renderer's material statement: glass, metal, lacquer or a matt board.
QJsonArray RenderObjects(const ShippedDecor& decor)
{
    QJsonArray params;
    // Only the light tone enters the statement; the grain colour and the texture picture do not.
    const QColor tone = decor.look.light;
    if (decor.kind == Staklo) {
        params = {Param("string", "type", QJsonArray{"glass"}), Param("color", "Kr", Colour(tone)),
                  Param("color", "Kt", Colour(tone)), Param("float", "index", 1.52)};
    } else if (decor.kind == Metal) {
        params = {Param("string", "type", QJsonArray{"metal2"}), Param("color", "Kr", Colour(tone)),
                  Param("float", "uroughness", 0.05), Param("float", "vroughness", 0.05)};
    } else {
        // Gloss is tested first, so a glossy wood gets 0.002 and not 0.08.
        const double roughness = decor.gloss ? 0.002 : decor.look.kind == TextureKind::Wood ? 0.08 : 0.15;
        params = {Param("string", "type", QJsonArray{"glossy"}), Param("color", "Kd", Colour(tone)),
                  Param("color", "Ks", Colour(QColor(decor.gloss ? 60 : 20, decor.gloss ? 60 : 20, decor.gloss ? 60 : 20))),
                  Param("float", "uroughness", roughness), Param("float", "vroughness", roughness),
                  Param("bool", "multibounce", false)};
    }
    return QJsonArray{QJsonObject{{"type", "MakeNamedMaterial"}, {"name", decor.name}, {"extra_tokens", ""},
                                  {"paramset", params}}};
}

// Names both the material file and its preview: the decor picture's name without folder and
// extension, or the uid when it has no picture. Stems must differ between decors, or a later one
// overwrites an earlier one's files.
std::string FileStem(const ShippedDecor& decor)
{
    std::string stem = decor.picture ? fs::path(decor.picture).stem().string() : std::string(decor.uid);
    return stem;
}

} // namespace

void AddHardwarePictures(TPotrosniData& catalogue, const std::string& programFolder)
{
    const fs::path folder = fs::path(programFolder) / "Katalog";
    // Drops pictures of items no longer in the catalogue, along with anything else kept in this
    // folder. SavePicture makes the folder again.
    fs::remove_all(folder);
    for (int tip : {Duzni, Komadni})
        for (int i = 0; i < catalogue.GetCount(tip); ++i) {
            TPotDataObj& item = *catalogue.GetData(tip, i);
            const std::string code = item.data->oznakaP;
            if (code.empty())
                continue;
            // The code is the whole file name, so items sharing a code share one file and the last
            // one drawn stays.
            const std::string file = code + ".png";
            SavePicture(HardwarePicture(item.NazivGrupe(), code), folder / file);
            // Set only after the save succeeded, and as a bare name without the folder.
            item.data->SetMainPic(file);
        }
}

void WriteRenderMaterials(const std::string& programFolder)
{
    const fs::path folder = fs::path(programFolder) / "System" / "Media" / "Lux" / "Lbm2";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Ids follow the decor order from 1, so inserting a decor shifts the ids of those after it.
    int id = 1;
    for (const ShippedDecor& decor : ShippedDecors()) {
        const std::string stem = FileStem(decor);
        // Relative to the material folder, because the same text is stored in the material file as
        // its preview image.
        const std::string preview = "previews/" + stem + ".jpg";
        SavePicture(PreviewSphere(decor), folder / preview);
        // QJsonObject sorts its keys, so the order written here does not affect the file.
        const QJsonObject material{
            {"id", id++},
            {"name", decor.name},
            {"type", "material"},
            {"version", "2"},
            {"category_name", decor.group},
            {"preview_image", QString::fromStdString(preview)},
            {"metadata", QJsonObject{{"interior", decor.fullName}, {"exterior", ""}}},
            {"objects", RenderObjects(decor)},
        };
        // Binary mode keeps line ends the same on every platform.
        std::ofstream out(folder / (stem + ".lbm2"), std::ios::binary);
        out << QJsonDocument(material).toJson(QJsonDocument::Indented).toStdString();
        if (!out)
            throw std::runtime_error("cannot write " + (folder / (stem + ".lbm2")).string());
    }
}

} // namespace kastro::shipped
