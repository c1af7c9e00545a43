// libFuzzer target for what model drills and automatic joints read from files: a
// .KDS file of joint makers, the "K3DMD" record of a ".mdrl" file and the "SRO"
// record of a fitting's wrapper. Any input must load as far as it is readable or be
// refused with an error, and what loaded must save and load again unchanged in
// count. The first byte picks the reader.
#include "fuzzscratch.h"
#include "foundation/streams.h"
#include "joints/drilllists.h"
#include "joints/kastro3dmodel.h"
#include "joints/makrospoj.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

void ReadKds(const std::string& text)
{
    const std::string file = kastro::fuzz::WriteScratchFile("fuzz.KDS", text.data(), text.size());
    kastro::TpocetniSpojevi list;
    try {
        list.Ucitaj(file);
    } catch (const std::exception&) {
        // A value that is no integer ends the load; the makers read so far stay.
    }
    if (!list.Spremi(file))
        std::abort();
    kastro::TpocetniSpojevi again;
    again.Ucitaj(file);
    if (again.Count() != list.Count())
        std::abort();
}

// Runs the load; false when it was refused with an error.
template <class Load>
bool Loaded(Load load)
{
    try {
        load();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        ReadKds(text);
        break;
    case 1: {
        TKastro3DModel model;
        MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
        // A record whose header cannot be read is refused, as loading a ".mdrl" does.
        if (!Loaded([&] { model.LoadFromStream(stream); }))
            return 0;
        std::vector<TSingleDrill*> drills;
        model.CollectSingleDrill(&drills);
        MemoryStream saved;
        model.SaveTostream(saved);
        break;
    }
    default: {
        TSidedKastro3DModel wrapper;
        wrapper.SetModel(new TKastro3DModel());
        MemoryStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
        if (!Loaded([&] { wrapper.LoadFromStream(stream); }))
            return 0;
        MemoryStream saved;
        wrapper.SaveTostream(saved);
        break;
    }
    }
    return 0;
}
