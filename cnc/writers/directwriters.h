#pragma once
// Start-up registration of the woodWOP writers ("HOMAG WoodWop", "BHX500",
// "BHX50/55"), the GannoMat writer, the Masterwood TLF writer ("T MasterWood") and
// the XNC template writer ("CNI XNC"), the Biesse CID and CIX writers and the bSolid
// CIX writers: their factories, the BHX500's and the bSolid nesting writer's table
// choice and the dispatch's XNC entry.
// the XNC template writer ("CNI XNC"): their factories, the BHX500's table choice and
// the dispatch's XNC entry; the Albatros writers of Busellato, Felder and Vitap, the
// InfoTec writers and the Holz-Her HOPS writer.
// the dispatch's XNC entry; the Xilog, Cyflex and Maestro writers with the Xilog
// tables and the Maestro batch conversion.

namespace kastro {

void RegisterDirectWriters();

} // namespace kastro
