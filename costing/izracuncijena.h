#pragma once
// The price callbacks through which the cabinet model asks the take-off for an
// element's price variables, prices, board area and edge-band prices and lengths.
// Each call builds and frees its own take-offs.

#include <memory>

namespace kastro {

class TKastroObject;

class IIzracunCijena {
public:
    virtual ~IIzracunCijena() = default;
    // The computed variables 6 to 16, 31 to 36 and 40 to 47 of an element; 0 otherwise.
    virtual double GetGlobalVarsValueProc(TKastroObject* Obj, int Varcnt) = 0;
    // Kind 1 the take-off's price, 2 the costing-template total, 3 the accessories.
    virtual double PGetElementCijena(TKastroObject* obj, int Tip) = 0;
    virtual double PGetElementPovrsina(TKastroObject* obj) = 0;
    // Over the length items of that band kind: price, and metres.
    virtual double PGeCijenaTrakePoTipu(TKastroObject* obj, int Tip) = 0;
    virtual double PGeDuljinaTrakePoTipu(TKastroObject* obj, int Tip) = 0;
};

class TIzracunCijena : public IIzracunCijena {
public:
    double GetGlobalVarsValueProc(TKastroObject* Obj, int Varcnt) override;
    double PGetElementCijena(TKastroObject* obj, int Tip) override;
    double PGetElementPovrsina(TKastroObject* obj) override;
    double PGeCijenaTrakePoTipu(TKastroObject* obj, int Tip) override;
    double PGeDuljinaTrakePoTipu(TKastroObject* obj, int Tip) override;
};

// The program-wide callbacks the model reads; none until installed.
std::shared_ptr<IIzracunCijena>& IzracunCijena();

} // namespace kastro
