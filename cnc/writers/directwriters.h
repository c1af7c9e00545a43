#pragma once
// Start-up registration of the machine writers that are not registered with their
// own family: woodWOP ("HOMAG WoodWop", "BHX500", "BHX50/55"), GannoMat, Masterwood
// TLF ("T MasterWood"), the XNC template writer ("CNI XNC"), Biesse CID and CIX, the
// bSolid CIX writers, the Homag woodWOP, Weeke ABD and IMA WOOP collectors, the
// Albatros writers of Busellato, Felder and Vitap, InfoTec, Holz-Her HOPS, Xilog,
// Cyflex and Maestro: their factories, the table choices, the dispatch's XNC entry
// and the Maestro batch conversion.

namespace kastro {

void RegisterDirectWriters();

} // namespace kastro
