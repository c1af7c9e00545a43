#pragma once
// The hole model as the cabinet model reaches it: a board's hole-group list (its
// ListaRupa, a hidden child of the board made on first use) and the registration of
// the model's hole-group and drill-collection entries.

namespace kastro {

class TGrupaList;
class Tdaska;

TGrupaList& ListaRupa(Tdaska& board);
// None while the board has no list yet.
TGrupaList* FindListaRupa(const Tdaska& board);

// Fills the hole-model entries of ModelServices(); start-up calls it once.
void RegisterHoleModel();

} // namespace kastro
