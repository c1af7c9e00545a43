#pragma once
// Reading a writer's section of CncSetup.ini from a table of its keys: each key
// with its kind, default and the field it fills. A Boolean is read as an integer,
// 0 false and anything else true; numbers use ".". A missing key or a value that
// does not read as its kind gives the default.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class IniFile;
class TCcnPredlozak;

struct TCncIniKey {
    enum TKind { Integer, Byte, Boolean, Single, Double, Text, List };
    TCncIniKey(const char* key, int& target, int fallback) : Key(key), Kind(Integer), Target(&target), Int(fallback) {}
    TCncIniKey(const char* key, std::uint8_t& target, int fallback)
        : Key(key), Kind(Byte), Target(&target), Int(fallback) {}
    TCncIniKey(const char* key, bool& target, bool fallback) : Key(key), Kind(Boolean), Target(&target), Int(fallback) {}
    TCncIniKey(const char* key, float& target, double fallback)
        : Key(key), Kind(Single), Target(&target), Real(fallback) {}
    TCncIniKey(const char* key, double& target, double fallback)
        : Key(key), Kind(Double), Target(&target), Real(fallback) {}
    TCncIniKey(const char* key, std::string& target, const char* fallback)
        : Key(key), Kind(Text), Target(&target), Str(fallback) {}
    // A ";"-delimited list (empty items kept).
    TCncIniKey(const char* key, std::vector<std::string>& target, const char* fallback)
        : Key(key), Kind(List), Target(&target), Str(fallback) {}

    const char* Key;
    TKind Kind;
    void* Target;
    long long Int = 0;
    double Real = 0;
    const char* Str = "";
};

void ReadCncSection(const IniFile& ini, std::string_view section, std::initializer_list<TCncIniKey> keys);

// The defaults of the keys every writer shares; a writer changes the ones its
// format needs and switches off the keys it does not read.
struct TCncBaseKeys {
    bool barpos = true, barSigns = true, barkodStol = true, stripTable = true, tables = true, ignoreSaw = true,
         passTypes = true, saw = true, templates = true;
    int Barpos = 1;
    std::string BarSignLeft = "0", BarSighRight = "1";
    bool BarkodStol = false, StripTable = false, IgnoreSaw = false;
    int Vert0 = 1, Vert1 = 5, Hor0 = 4, Hor1 = 8;
    std::string PassType[10];
    double SawR = 0, SawStartOffset = 0;
};

// Fills the writer's shared fields: BARPOS (section "MAIN", then the writer's),
// BLEFT and BRIGHT of "MAIN", BARKODSTOL, STRIPTABLEFROMFILENAME, VERT0, VERT1, HOR0,
// HOR1, IGNORESAW, TP0 to TP9, SAWR, SAWSTARTOOFFSET, CSVTEMPLATENAMES and
// PDFTEMPLATENAMES.
void ReadCncBaseKeys(const IniFile& ini, std::string_view section, TCcnPredlozak& writer,
                     const TCncBaseKeys& defaults = {});

} // namespace kastro
