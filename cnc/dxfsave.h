#pragma once
// A small in-memory drawing written as an ASCII DXF file of Release 12 structure
// (HEADER, TABLES and ENTITIES sections). The machine software that reads these
// drawings is the first consumer, so the text is written as it always was, its
// irregularities included (layers listed last first, thickness groups carrying the
// negated stored depth), but as any DXF reader loads it: every entity, vertex and
// SEQEND has a handle of its own, every layer has a name (a vertex lies on its
// polyline's) and the VPORT table's aspect is a number. Coordinates are millimetres in Single.

#include "foundation/vectormath.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TdxfEntities;
class TdxfSave;
class TDXF_Layer;

enum Tpointtype { DPVertex, DPLine, DpArc, DPCircle };

// An entity of the drawing; the drawing's entity list owns it (a vertex its polyline).
class TdxfBase {
public:
    TdxfBase(TdxfEntities& list, TdxfBase* parentEntity, const std::string& layerName);
    virtual ~TdxfBase() = default;
    TdxfBase(const TdxfBase&) = delete;
    TdxfBase& operator=(const TdxfBase&) = delete;

    // The entity's group-code and value lines, each ended by CR LF; index is its handle
    // (a polyline's vertices and SEQEND take the drawing's next ones).
    virtual std::string GetSaveString(int index) const = 0;
    // Widens the box by the entity's points; most entities have none that count.
    virtual void extents(Vec3f& max, Vec3f& min) const {}

    TdxfEntities& List() const { return *list_; }
    TDXF_Layer* Layer = nullptr;
    // The polyline of a vertex, none for a top-level entity.
    TdxfBase* const Aparent;
    bool Mode2D = false;

private:
    TdxfEntities* list_;
};

class TdxfVertex : public TdxfBase {
public:
    TdxfVertex(TdxfEntities& list, TdxfBase* polyline, Vec3f point, const std::string& layerName);
    std::string GetSaveString(int index) const override;
    void extents(Vec3f& max, Vec3f& min) const override;
    Vec3f Apoint;
    float Aradius = 0;
    Tpointtype Atype = DPVertex;
};

class TDxfPolyline : public TdxfBase {
public:
    TDxfPolyline(TdxfEntities& list, const std::string& layerName);
    std::string GetSaveString(int index) const override;
    void extents(Vec3f& max, Vec3f& min) const override;
    // Appends a vertex at a copy of the point.
    TdxfVertex& NewVertex(Vec3f point, const std::string& layerName = {});
    // Appends an arc vertex whose radius goes out as group 42.
    TdxfVertex& NewArc(Vec3f point, const std::string& layerName, float radius);
    // Splines are not written: no entity is made.
    TdxfBase* New4Spline() { return nullptr; }

    std::vector<std::unique_ptr<TdxfVertex>> VertList;
    int color = 1;
    Vec3f extrude{};
    float depth = 0;
    int Gr70 = 1;
    bool Closed = true;
    bool UseLwPoly = false;

private:
    std::string PolylineText(int index) const;
    std::string LwPolylineText(int index) const;
};

class TDxfLine : public TdxfBase {
public:
    TDxfLine(TdxfEntities& list, Vec3f start, Vec3f end, const std::string& layerName);
    std::string GetSaveString(int index) const override;
    void extents(Vec3f& max, Vec3f& min) const override;
    Vec3f StartP, EndP;
    int color = 7;
    float depth = 0;
};

class TDxfCircle : public TdxfBase {
public:
    TDxfCircle(TdxfEntities& list, Vec3f centre, Vec3f extrusion, const std::string& layerName, float depth,
               float radius);
    std::string GetSaveString(int index) const override;
    Vec3f Centar, extrude;
    float Depth = 0, radius = 0;
    int color = 5;
};

class TDxfArc : public TdxfBase {
public:
    TDxfArc(TdxfEntities& list, Vec3f centre, const std::string& layerName, float endAngle, float startAngle,
            float radius);
    std::string GetSaveString(int index) const override;
    Vec3f Acentar;
    float r = 0, skt = 0, enk = 0;
};

class TDxfText : public TdxfBase {
public:
    TDxfText(TdxfEntities& list, Vec3f position, const std::string& text, const std::string& layerName);
    std::string GetSaveString(int index) const override;
    Vec3f Acentar;
    std::string Ftext;
    int Size = 30;
};

// A spline stand-in that writes nothing.
class TDxf4Spline : public TdxfBase {
public:
    TDxf4Spline(TdxfEntities& list, Vec3f start, const std::string& layerName);
    std::string GetSaveString(int) const override { return {}; }
    Vec3f StartP;
    int color = 7;
};

class TDXF_Layer {
public:
    explicit TDXF_Layer(std::string name) : layer_name(std::move(name)) {}
    void add_entity_to_layer(TdxfBase* entity) { entity_List.push_back(entity); }
    std::string layer_name;
    int layer_colinx = 0;
    // Not owned.
    std::vector<TdxfBase*> entity_List;
};

// The drawing's entities in creation order; it owns them.
class TdxfEntities {
public:
    explicit TdxfEntities(TdxfSave& parent) : Parent(parent) {}
    TDxfPolyline& NewPolyLine(const std::string& layerName);
    TDxfLine& NewLine(Vec3f start, Vec3f end, const std::string& layerName);
    TDxfCircle& NewCircle(Vec3f centre, Vec3f extrusion, const std::string& layerName, float depth, float radius);
    TDxfArc& NewArc(Vec3f centre, const std::string& layerName, float endAngle, float startAngle, float radius);
    TDxfText& NewText(Vec3f position, const std::string& text, const std::string& layerName);
    // None outside the list.
    TdxfBase* GetEntiti(int index) const;
    int Count() const { return int(items_.size()); }

    TdxfSave& Parent;

private:
    template <class T>
    T& Append(std::unique_ptr<T> entity);
    std::vector<std::unique_ptr<TdxfBase>> items_;
};

class TDxfHeader {
public:
    explicit TDxfHeader(TdxfSave& parent) : Parent(parent) {}
    // The HEADER section with the drawing's extents.
    std::string GetSaveString() const;
    TdxfSave& Parent;
};

class TdxfSave {
public:
    explicit TdxfSave(int acadVer = 0);
    TdxfSave(const TdxfSave&) = delete;
    TdxfSave& operator=(const TdxfSave&) = delete;

    // The whole file text: HEADER, TABLES, ENTITIES and "EOF" (without its line end).
    std::string Text() const;
    // The handles of one text, from 1 up, each given once.
    int NextHandleNumber() const { return ++handles_; }
    std::string NextHandle() const;
    // Writes the text over any file of that name; false with the reason in error.
    bool SaveFile(const std::string& fileName, std::string* error = nullptr) const;

    int AcadVer = 0;
    // Copied into every entity made afterwards: circles and light-weight polylines
    // then never write their extrusion.
    bool Mode2D = false;
    std::vector<std::unique_ptr<TDXF_Layer>> LayerList;
    TDxfHeader Header{*this};
    TdxfEntities Entities{*this};

private:
    mutable int handles_ = 0;
};

// A handle as DXF writes it: upper-case hexadecimal.
std::string DxfHandle(int number);

// Appends one group: its code line and its value line, each ended by CR LF.
void DxfGroup(std::string& out, int code, const std::string& value);

// The drawing's layer of exactly that name (letter case counts), made and appended
// when there is none.
TDXF_Layer& LayerByName(TdxfEntities& list, const std::string& name);
// The entity's layer name; without a layer its polyline's; else empty.
std::string EntityLayerName(const TdxfBase& entity);

} // namespace kastro
