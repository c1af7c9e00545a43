// The file cache image (Kocache.dat) and the order service's SOAP replies: whatever the
// bytes, reading ends in records or an empty cache, or in a reply or ESoapError, with
// no over-read and no unbounded allocation. The first byte picks the reader.

#include "projectfiles/filestack.h"
#include "projectfiles/soapkastro.h"
#include "projectfiles/soapmessage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size == 0)
        return 0;
    if (data[0] & 1) {
        TFileStack stack;
        if (stack.LoadFromBytes(std::vector<std::uint8_t>(data + 1, data + size)))
            stack.SaveToBytes();
        return 0;
    }
    try {
        const SoapValue reply =
            ParseSoapReply(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), "dostupneNarudzbe");
        ReadSoapStruct<TKastroNarudzbeListaRezultat>(reply.Member("lista_narudzbi_rezultat"));
        ReadSoapArray<TKastroNarudzbe>(reply.Member("lista_narudzbi_arr"));
    } catch (const ESoapError&) {
    }
    return 0;
}
