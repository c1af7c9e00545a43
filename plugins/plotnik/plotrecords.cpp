#include "plugins/plotnik/plotrecords.h"

#include "plugins/plotnik/pkpbytes.h"

namespace kastro {

void Put(TPkpWriter& w, const TCoordinates& r)
{
    w.I32(r.XTop);
    w.I32(r.YTop);
    w.I32(r.Width);
    w.I32(r.Height);
    w.U32(r.Shading);
    w.U32(r.LineColor);
    w.U16(r.LineWidth);
    w.U8(r.FFrame);
}

void Get(TPkpReader& r, TCoordinates& out)
{
    out.XTop = r.I32();
    out.YTop = r.I32();
    out.Width = r.I32();
    out.Height = r.I32();
    out.Shading = r.U32();
    out.LineColor = r.U32();
    out.LineWidth = r.U16();
    out.FFrame = r.U8();
}

void Put(TPkpWriter& w, const TFontRec& r)
{
    w.ShortString(r.Name, 151);
    w.I32(r.Charset);
    w.U32(r.Color);
    w.U8(r.Pitch);
    w.I32(r.Size);
    w.U8(r.Style);
}

void Get(TPkpReader& r, TFontRec& out)
{
    out.Name = r.ShortString(151);
    out.Charset = r.I32();
    out.Color = r.U32();
    out.Pitch = r.U8();
    out.Size = r.I32();
    out.Style = r.U8();
}

void Put(TPkpWriter& w, const TPagedef& r)
{
    w.F32(r.Margine.lijevo);
    w.F32(r.Margine.desno);
    w.F32(r.Margine.Gore);
    w.F32(r.Margine.dolje);
    w.U8(r.Papir.Orjentacija);
    w.F32(r.Papir.visina);
    w.F32(r.Papir.sirina);
    w.ShortString(r.Papir.APaper.Name, 66);
    w.U16(r.Papir.APaper.Paper);
    w.I32(r.Papir.APaper.SizeX);
    w.I32(r.Papir.APaper.SizeY);
    w.U8(r.ImaZaglavlje);
    w.U8(r.ImaPodnozje);
}

void Get(TPkpReader& r, TPagedef& out)
{
    out.Margine.lijevo = r.F32();
    out.Margine.desno = r.F32();
    out.Margine.Gore = r.F32();
    out.Margine.dolje = r.F32();
    out.Papir.Orjentacija = r.U8();
    out.Papir.visina = r.F32();
    out.Papir.sirina = r.F32();
    out.Papir.APaper.Name = r.ShortString(66);
    out.Papir.APaper.Paper = r.U16();
    out.Papir.APaper.SizeX = r.I32();
    out.Papir.APaper.SizeY = r.I32();
    out.ImaZaglavlje = r.U8() != 0;
    out.ImaPodnozje = r.U8() != 0;
}

void Put(TPkpWriter& w, const TNumeracija& r)
{
    w.U8(r.Dane);
    w.U8(r.NaZag);
    w.U8(r.NaPod);
    w.U8(r.Align);
    Put(w, r.Font);
    w.I32(r.OdStrane);
    w.I32(r.OdBroja);
    w.ShortString(r.Formula, 151);
}

void Get(TPkpReader& r, TNumeracija& out)
{
    out.Dane = r.U8() != 0;
    out.NaZag = r.U8() != 0;
    out.NaPod = r.U8() != 0;
    out.Align = r.U8();
    Get(r, out.Font);
    out.OdStrane = r.I32();
    out.OdBroja = r.I32();
    out.Formula = r.ShortString(151);
}

template <class Record>
void GetSized(TPkpReader& r, Record& out)
{
    // A block of another size would overrun the record or leave it half read.
    if (r.U32() != Record::kSize)
        throw EPkpInvalid();
    Get(r, out);
}

template void GetSized(TPkpReader&, TCoordinates&);
template void GetSized(TPkpReader&, TFontRec&);
template void GetSized(TPkpReader&, TPagedef&);
template void GetSized(TPkpReader&, TNumeracija&);

} // namespace kastro
