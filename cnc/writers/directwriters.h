#pragma once
// Start-up registration of the woodWOP writers ("HOMAG WoodWop", "BHX500",
// "BHX50/55"), the GannoMat writer, the Masterwood TLF writer ("T MasterWood") and
// the XNC template writer ("CNI XNC"): their factories, the BHX500's table choice and
// the dispatch's XNC entry; the Xilog, Cyflex and Maestro writers with the Xilog
// tables and the Maestro batch conversion.

namespace kastro {

void RegisterDirectWriters();

} // namespace kastro
