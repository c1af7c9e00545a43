#pragma once
// Binary program defaults of older versions (.set files, versions 2 to 8): one
// little-endian record whose length the version gives. They are only read: each is
// converted into the defaults record and written out as a .KPO text file.

#include "foundation/defaultdata.h"
#include "foundation/outlineinfo.h"
#include "shell/programdefaultsfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kastro {

// The legacy record as it lies in the file, with only nine roles of each kind.
struct Tdefold {
    std::int32_t ver = 0;
    std::array<std::int32_t, 9> DefElmTex{};
    std::array<std::int32_t, 9> DefWalTex{};
    struct {
        std::array<std::string, 9> DefElmName;
        std::array<std::string, 9> DefWalName;
    } TexNames;
    Tdefkorpdim defkocka, defkut;
    Tdefsobadim defSobaDim;
    TdefElm PodniKO, PodniKU, ViseciKO, ViseciKU;
    TdefNog DefNogice;
    TdefUrez DefUrPO, DefUrVI;
    TDefLedja DefLedja;
    TDefOstalo DefOstalo;
    TDefGornja DefGornja;
    TdefVrata DefVrata;
    TDefRuckice DefRuckice;
    TDefKant DefKantKorpus, DefKantFronta;
    TdefPot DefPotRuckica, DefPotNogica, DefpotPant;
    TdefPoliceRp DefPolice; // without the worktop code
    TnadmjeraDasaka NadmjeraDaske, NadmjeraTrake;
    bool Freza = false;
    TDefLedja DefLedjaViseci;
    TDefuklada DefUklada;
    TpotFiles PotFileNames;
};

constexpr std::size_t LegacyRecordSize = 4307;

// Bytes of the record that a version holds; none for an unknown version.
std::optional<std::size_t> LegacyRecordLength(std::int32_t version);

// Reads the first `size` bytes of a record over `record`: a field whose bytes lie
// beyond `size` keeps what `record` held (a short text is taken when its length
// byte and its characters are there).
void ReadLegacyRecord(const unsigned char* bytes, std::size_t size, Tdefold& record);

// Copies the legacy fields the current record keeps; fields the legacy record has
// no value for get their fixed values, all others stay as they are.
void ConvertLegacyDefaults(const Tdefold& record, Tdefaultdata& data);

// Reads a .set file into the record (factory values first) and writes the result
// as a .KPO file of the same name. An unreadable file or an unknown version leaves
// the factory values, which are written out all the same.
DefaultsLoadResult LoadLegacyDefaults(const std::string& fileName, Tdefaultdata& data,
                                      const TOutlineInfo& outline, const DefaultsLinks& links = {});

} // namespace kastro
