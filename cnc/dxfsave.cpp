// The drawing, its layers and entity list, and the file text.

#include "cnc/dxfsave.h"

#include "cnc/programtext.h"
#include "foundation/numformat.h"

#include <cstdio>

namespace kastro {
namespace {

// The extents: the plain float-to-text of 15 significant digits, so a Single shows
// its own precision (18.3 gives 18.2999992370605).
std::string G15(float v)
{
    return FloatGeneral(double(v), 15);
}

} // namespace

void DxfGroup(std::string& out, int code, const std::string& value)
{
    // Code 8 with value "0" appends "8", CR LF, "0", CR LF. The value is copied as it stands, so
    // it must not contain a line break, which would put later codes and values out of step.
    out += std::to_string(code);
    out += "\r\n";
    out += value;
    out += "\r\n";
}

TDXF_Layer& LayerByName(TdxfEntities& list, const std::string& name)
{
    auto& layers = list.Parent.LayerList;
    for (const auto& layer : layers)
        if (layer->layer_name == name)
            return *layer;
    // Layers are held by pointer, so the references given out here, and the Layer pointers kept in
    // entities, survive growth of the list.
    return *layers.emplace_back(std::make_unique<TDXF_Layer>(name));
}

template <class T>
T& TdxfEntities::Append(std::unique_ptr<T> entity)
{
    // The reference is taken before the move, which leaves the parameter null; it stays valid
    // because the list moves pointers, not entities.
    T& ref = *entity;
    items_.push_back(std::move(entity));
    return ref;
}

TDxfPolyline& TdxfEntities::NewPolyLine(const std::string& layerName)
{
    return Append(std::make_unique<TDxfPolyline>(*this, layerName));
}

TDxfLine& TdxfEntities::NewLine(Vec3f start, Vec3f end, const std::string& layerName)
{
    return Append(std::make_unique<TDxfLine>(*this, start, end, layerName));
}

TDxfCircle& TdxfEntities::NewCircle(Vec3f centre, Vec3f extrusion, const std::string& layerName, float depth,
                                    float radius)
{
    return Append(std::make_unique<TDxfCircle>(*this, centre, extrusion, layerName, depth, radius));
}

TDxfArc& TdxfEntities::NewArc(Vec3f centre, const std::string& layerName, float endAngle, float startAngle,
                              float radius)
{
    return Append(std::make_unique<TDxfArc>(*this, centre, layerName, endAngle, startAngle, radius));
}

TDxfText& TdxfEntities::NewText(Vec3f position, const std::string& text, const std::string& layerName)
{
    return Append(std::make_unique<TDxfText>(*this, position, text, layerName));
}

TdxfBase* TdxfEntities::GetEntiti(int index) const
{
    return index >= 0 && index < Count() ? items_[std::size_t(index)].get() : nullptr;
}

std::string TDxfHeader::GetSaveString() const
{
    // The box starts inverted so that the first point sets both corners. If no entity contributes
    // a point, these starting values are what gets written.
    Vec3f min{1E10f, 1E10f, 1E10f}, max{-1E10f, -1E10f, -1E10f};
    // Going through the layers reaches polyline vertices as well, since each registers itself
    // there; a point met again through its polyline changes nothing.
    for (const auto& layer : Parent.LayerList)
        for (const TdxfBase* entity : layer->entity_List)
            entity->extents(max, min);
    std::string out;
    DxfGroup(out, 0, "SECTION");
    DxfGroup(out, 2, "HEADER");
    DxfGroup(out, 9, "$EXTMIN");
    DxfGroup(out, 10, G15(min.x));
    DxfGroup(out, 20, G15(min.y));
    DxfGroup(out, 30, G15(min.z));
    DxfGroup(out, 9, "$EXTMAX");
    DxfGroup(out, 10, G15(max.x));
    DxfGroup(out, 20, G15(max.y));
    DxfGroup(out, 30, G15(max.z));
    DxfGroup(out, 0, "ENDSEC");
    return out;
}

TdxfSave::TdxfSave(int acadVer) : AcadVer(acadVer) {}

std::string DxfHandle(int number)
{
    // An unsigned 32-bit number needs at most 8 hex digits, so the buffer has room to spare; 26
    // gives "1A".
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(number));
    return text;
}

std::string TdxfSave::NextHandle() const
{
    return DxfHandle(NextHandleNumber());
}

std::string TdxfSave::Text() const
{
    // Starting again from zero gives repeated calls on an unchanged drawing the same handles. The
    // counter is shared by the whole drawing, so two texts must not be built from it at once.
    handles_ = 0;
    std::string out = Header.GetSaveString();
    DxfGroup(out, 0, "SECTION");
    DxfGroup(out, 2, "TABLES");
    DxfGroup(out, 0, "TABLE");
    DxfGroup(out, 2, "VPORT");
    DxfGroup(out, 0, "VPORT");
    DxfGroup(out, 2, "*ACTIVE");
    DxfGroup(out, 41, "1");
    DxfGroup(out, 0, "ENDTAB");
    DxfGroup(out, 0, "TABLE");
    DxfGroup(out, 2, "LAYER");
    // The newest layer comes first: layers made as "0" and then "A" are listed as "A", "0".
    for (auto layer = LayerList.rbegin(); layer != LayerList.rend(); ++layer) {
        DxfGroup(out, 0, "LAYER");
        DxfGroup(out, 2, (*layer)->layer_name);
        DxfGroup(out, 62, std::to_string((*layer)->layer_colinx));
    }
    DxfGroup(out, 0, "ENDTAB");
    DxfGroup(out, 0, "ENDSEC");
    DxfGroup(out, 0, "SECTION");
    DxfGroup(out, 2, "ENTITIES");
    // The entity's handle is drawn before its text is built, so a polyline's own number precedes
    // those its vertices and SEQEND take during the call.
    for (int k = 0; k < Entities.Count(); ++k)
        out += Entities.GetEntiti(k)->GetSaveString(NextHandleNumber());
    DxfGroup(out, 0, "ENDSEC");
    out += "0\r\nEOF";
    return out;
}

bool TdxfSave::SaveFile(const std::string& fileName, std::string* error) const
{
    return SaveProgramText(fileName, {Text()}, error);
}

} // namespace kastro
