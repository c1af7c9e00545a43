// A stand-in for the offer plug-in: it writes what it was called with (entry point,
// template index, language record and the cost data as text) to the file named by
// KASTRO_TEST_OFERTIS_OUT. It reads the cost data through the host's own classes.

#include "costing/kalkdata.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void Record(const char* entry, kastro::TKalkDataClass* data, std::int32_t templateIndex, const unsigned char* language)
{
    const char* out = std::getenv("KASTRO_TEST_OFERTIS_OUT");
    if (!out)
        return;
    kastro::StringList text;
    data->MakeSaveList(text);
    std::ofstream file(out, std::ios::binary);
    file << entry << "\n" << templateIndex << "\n"
         << (language ? std::string(reinterpret_cast<const char*>(language) + 1, language[0]) : std::string("-"))
         << "\n"
         << text.Text();
}

} // namespace

extern "C" {

#ifdef KASTRO_TEST_WITH_STAROFERTIS
void StarOfertis(std::uint32_t, kastro::TKalkDataClass* data, std::int32_t templateIndex)
{
    Record("StarOfertis", data, templateIndex, nullptr);
}
#endif

void StarOfertisK4(std::uint32_t, kastro::TKalkDataClass* data, std::int32_t templateIndex,
                   const unsigned char* language)
{
    Record("StarOfertisK4", data, templateIndex, language);
}

}
