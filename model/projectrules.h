#pragma once
// The rules a project applies after every change: sinks and built-in appliances cut
// their hole into the worktop below them and sit level with its top, and wall strips
// follow the top of the worktop below them. Also the customer data of a project.

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;

// The sink rule: every cut-out it made before (creator mark 1) is removed, then each
// sink or appliance marked WTH = 1 inside a lower cabinet cuts its outline into the
// worktop it stands over.
class TscanElmList {
public:
    static void NapraviRupuZaSudoper(TElementHolder& holder);
};

// The strip rule: each wall strip takes the top of the overlapping worktop nearest
// to its current height.
class TSetVisinaZidneLetve {
public:
    static void UpdateLajsne(TElementHolder& holder);
};

// The curve creator mark of the cut-outs the sink rule makes.
constexpr int SinkCutoutCreator = 1;

class TProject_Creator {
public:
    void kopiraj(const TProject_Creator& source) { *this = source; }

    int Id = 0;
    std::string Grupa, Naziv, Prezime, Zemlja, oib, ziroracun, adresa, grad, kontakt, tel, mob, email,
        poslovnajedinica, mjestoisporuke;
    int vrsta_kupca = 0;  // 1 private customer, 2 and 3 dealer
    float rabat = 0, tecaj = 0, marza = 0, rabat1 = 0, rabat2 = 0, marza1 = 0, marza2 = 0;
};

// The program-wide customer or user data; each project keeps its own copy.
extern std::unique_ptr<TProject_Creator> CurrentUser;

} // namespace kastro
