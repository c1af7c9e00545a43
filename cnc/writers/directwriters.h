#pragma once
// Start-up registration of the woodWOP writers ("HOMAG WoodWop", "BHX500",
// "BHX50/55") and the GannoMat writer: their factories and the BHX500's table choice.

namespace kastro {

void RegisterDirectWriters();

} // namespace kastro
