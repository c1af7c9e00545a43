// libFuzzer target for the default-hardware file and the two handle records: the
// JSON text of the five start types, the front's handle placement record and the
// handle setup record. Any input must load or be refused without harm, and what
// loaded must place a handle and write again. The first byte picks the reader.
#include "construction/carcass/handleplacement.h"
#include "tests/support/hardware.h"
#include "construction/carcass/handlesetup.h"
#include "foundation/streams.h"
#include "joints/defaulthardware.h"
#include "joints/defaulthardwarejson.h"
#include "catalogues/potrosnidata.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (PotrosniData().GetCount(Komadni) == 0) {
        TPotDataHandle piece = test::Item();
        piece->SetGUID("{P}");
        test::AddItem(Komadni, piece);
        TPotDataHandle band = test::Item();
        band->SetGUID("{B}");
        test::AddItem(Duzni, band);
    }
    switch (data[0] % 3) {
    case 0: {
        static TDefinicijaPotrosnog store;
        try {
            TDefaultPotrosniParser::FromJSON(text, store.PotArrayData);
        } catch (const std::runtime_error&) {
        }
        (void)TDefaultPotrosniWriter::ToJSON(store.PotArrayData);
        break;
    }
    default: {
        TRuckicaNaFronti front;
        TRuckicaSetup setup;
        MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
        try {
            if (data[0] % 3 == 1)
                front.LoadFromStream(stream);
            else
                setup.LoadFromStream(stream);
        } catch (const std::exception&) {
            // A record cut before its header is refused by the stream.
        }
        setup.aSize = {128, 20, 10};
        front.SetRuckicaSetup(&setup);
        Vec3f place{};
        front.CalcPosition({600, 700, 19}, setup, place);
        front.SetOtvaranjeFronte(TotvaranjeFronte(data[0] % 5));
        (void)front.GetMogucaOtvaranja(&setup);
        MemoryStream out;
        front.SaveTostream(out);
        setup.SaveTostream(out);
        break;
    }
    }
    return 0;
}
