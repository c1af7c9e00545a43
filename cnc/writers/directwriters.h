#pragma once
// Start-up registration of the woodWOP writers ("HOMAG WoodWop", "BHX500",
// "BHX50/55"), the GannoMat writer, the Masterwood TLF writer ("T MasterWood") and
// the XNC template writer ("CNI XNC"), the Biesse CID and CIX writers and the bSolid
// CIX writers: their factories, the BHX500's and the bSolid nesting writer's table
// choice and the dispatch's XNC entry.

namespace kastro {

void RegisterDirectWriters();

} // namespace kastro
