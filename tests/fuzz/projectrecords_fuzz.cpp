// libFuzzer target for the small project records read from outside: the model
// catalogue's XML (Model.dat) and the project description's property-stream record,
// both as raw bytes and as the hexadecimal text a project keeps. Any input must load
// or fail cleanly, and whatever loaded must save again. The first byte picks the
// reader. Build and run with tests/fuzz/run_projectrecords.sh.
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/projectopisdata.h"

#include "foundation/streams.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        TmodelList models;
        if (models.LoadFromText(bytes, "fuzz")) {
            for (int i = 0; i < models.Count(); ++i)
                models.GetModelByIndex(i)->MatFolderList().isTipVrsteExist(1);
            models.FillWorkModelTab(0, 0);
        }
        break;
    }
    case 1: {
        TProjectOpisData description;
        MemoryStream stream;
        stream.Write(bytes.data(), bytes.size());
        stream.Seek(0);
        try {
            description.LoadFromStream(stream);
        } catch (const std::exception&) {
            return 0;  // a record that is not one is refused; the description stays usable
        }
        description.SaveToString();
        break;
    }
    default: {
        TProjectOpisData description;
        try {
            description.LoadVarString(bytes);
        } catch (const std::exception&) {
        }
        description.SaveToString();
        break;
    }
    }
    return 0;
}
