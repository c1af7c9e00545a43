#pragma once
// Pictures on a page: a raster picture (kept as JPEG in documents) or a vector drawing,
// each with a caption drawn over it.

#include "foundation/vectordrawing.h"
#include "plugins/plotnik/printable.h"

#include <QImage>

namespace kastro {

// The content of a picture.
class _TAPrintablePic {
public:
    virtual ~_TAPrintablePic() = default;
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value) { FTransparent = Value; }
    virtual void Kopiraj(const _TAPrintablePic& source) = 0;
    virtual std::unique_ptr<_TAPrintablePic> CreateSelf() const = 0;
    virtual void LoadFromFile(const std::string& FileName) = 0;
    virtual void SaveToStream(TPkpWriter& stream) const = 0;
    virtual void LoadFromStream(TPkpReader& stream) = 0;
    // 0: height, 1: width.
    virtual int GetHW(int index) const = 0;

protected:
    bool FTransparent = false;
};

class TAPic : public _TAPrintablePic {
public:
    const QImage& Picture() const { return Apic; }
    // A new picture; it is encoded as JPEG when saved.
    void SetPicture(const QImage& Value);
    void Kopiraj(const _TAPrintablePic& source) override;
    std::unique_ptr<_TAPrintablePic> CreateSelf() const override;
    // Any format Qt reads, when the file exists.
    void LoadFromFile(const std::string& FileName) override;
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    int GetHW(int index) const override;

private:
    QImage Apic;
    std::string jpeg_; // the JPEG bytes the picture came from, written back unchanged
};

class TAVec : public _TAPrintablePic {
public:
    const TVMObjects& Picture() const { return AVec; }
    // Drawing it sets the drawing's scales.
    TVMObjects& Drawing() { return AVec; }
    // Copies the faces of the drawing and measures it.
    void SetVec(const TVMObjects& Value);
    void Kopiraj(const _TAPrintablePic& source) override;
    std::unique_ptr<_TAPrintablePic> CreateSelf() const override;
    // Only a .VEC file (any letter case) that exists.
    void LoadFromFile(const std::string& FileName) override;
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    int GetHW(int index) const override;

private:
    TVMObjects AVec;
};

class TPrintablePic : public TplotPrintableObject {
public:
    explicit TPrintablePic(TPlotNode* Aparent);
    static std::unique_ptr<TPrintablePic> CreatePic(TPlotNode* Aparent);
    static std::unique_ptr<TPrintablePic> CreateVec(TPlotNode* Aparent);

    _TAPrintablePic* Picture() const { return Apic.get(); }
    // Same kind: copied into the present content; otherwise replaced by a copy.
    void SetPic(const _TAPrintablePic* value);
    Ttext& Text() const { return *Atext; }
    void SetText(const Ttext& value) { Atext->Kopiraj(value); }
    int DeFHeight() const { return GetHW(0); }
    int DeFWidth() const { return GetHW(1); }
    int GetHW(int index) const { return Apic ? Apic->GetHW(index) : 0; }

    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    void Kopiraj(const TplotPrintableObject& source) override;
    std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const override;
    // A .VEC file becomes vector content, any other file raster content.
    void LoadPicFromFile(const std::string& FileName) override;
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    std::unique_ptr<TplotPrintableObject> RemoveSelf() override;

private:
    std::unique_ptr<_TAPrintablePic> Apic;
    std::unique_ptr<Ttext> Atext;
};

// Whether the file name ends in ".VEC", in any letter case.
bool IsVecFile(const std::string& FileName);

} // namespace kastro
