#pragma once
// The CNC framework's program-wide objects: the writer registry with the built-in
// writers, then the collector-driven writers in their start-up order, the job
// record and the NC log. Start-up runs StartCnc once; shutdown runs FinishCnc.

namespace kastro {

void StartCnc();
void FinishCnc();

} // namespace kastro
