// The catalogues at the size of a large installation.
// Materials: 40 group folders of 100 materials with 6 price rows each. Targets: the
// load under 0.3 s, and the lookups of all 4,000 materials by key and by UID under 5 ms.
// Hardware: 200 group files of 100 piece items (price rows, parameters, equivalents
// by space and by variable, sets) and 2,000 edge bands of 6 rows. Targets: the load
// (files, groups, equivalents resolved) under 2 s, and GetDataByGUID of all 22,000
// items under 50 ms.

#include "catalogues/matcatalogue.h"
#include "catalogues/potrosnidata.h"
#include "foundation/languagefiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

constexpr int kBenchGroups = 40, kBenchMaterialsPerGroup = 100, kBenchRows = 6;

// Gives 30 hex digits, which fit the buffer with their terminator. Group 1, material 10 becomes
// 00000001, the fixed middle part, then 00000a, so no two materials share a UID.
std::string BenchUid(int group, int material)
{
    char uid[33];
    std::snprintf(uid, sizeof uid, "%08x0000400080000000%06x", group, material);
    return uid;
}

// The folder layout, written once per run and removed at its end.
struct TBenchCatalogueFolder {
    fs::path dir;
    // Runs when the static that holds the folder is destroyed at normal exit; a crashed run leaves
    // its folder behind.
    ~TBenchCatalogueFolder() { fs::remove_all(dir); }
};

const fs::path& BenchCatalogueRoot()
{
    // The static runs the lambda on the first call only. The lambda returns a path, not a
    // TBenchCatalogueFolder, so no temporary is destroyed that would delete the folder just
    // written.
    static const TBenchCatalogueFolder root{[] {
        // The process id keeps two runs at the same time from writing to, or removing, each
        // other's folder.
        const fs::path dir = fs::temp_directory_path() / ("kastro_bench_matcat_" + std::to_string(::getpid()));
        for (int g = 0; g < kBenchGroups; ++g) {
            fs::create_directories(dir / ("Grupa" + std::to_string(g)));
            // Binary mode keeps the written \r\n pairs as they are on any platform. The stream
            // closes at the end of each group, so the files are complete before a catalogue reads
            // them.
            std::ofstream out(dir / ("Grupa" + std::to_string(g)) / "MatDat.MXC", std::ios::binary);
            out << "VER=12\r\nMATCOUNT=" << kBenchMaterialsPerGroup << "\r\nORDER=" << g << "\r\n";
            for (int m = 0; m < kBenchMaterialsPerGroup; ++m) {
                out << "<MAT>\r\nNAZIV=Dekor " << g << "-" << m << "\r\nMUID=" << BenchUid(g, m)
                    << "\r\nPICFILE=D" << m << ".jpg\r\nTEXX=2000\r\nTEXY=2000\r\nTEXZ=2000\r\nTIPMAT=0\r\n"
                    << "MV=2800\r\nMS=2070\r\nUSE_MV_MS=-1\r\nGOD=-1\r\nAMB0=0.5\r\nAMB1=0.5\r\nAMB2=0.5\r\n"
                    << "AMB3=1\r\nDIFU0=0.8\r\nDIFU1=0.8\r\nDIFU2=0.8\r\nDIFU3=1\r\nEMPRMA1=-1.000\r\n"
                    << "SHININESS=20\r\nTWOSIDE=-1\r\nFULLNAME=Dekor iverica\r\nPRODUCER=Egger\r\n";
                // The six rows differ in every material: DEB runs from 10 to 20 in steps of 2 and
                // CIJENA from 12.5 to 17.5.
                for (int r = 0; r < kBenchRows; ++r)
                    out << "<DATA>\r\nDEB=" << 10 + 2 * r << "\r\nCIJENA=" << 12.5 + r << "\r\nSIFRA=S" << g << "-"
                        << m << "-" << r << "\r\nSIRINA=2070\r\nDUZINA=2800\r\nAKTIVAN=-1\r\n<ENDDATA>\r\n";
                out << "<ENDMAT>\r\n";
            }
        }
        return dir;
    }()};
    return root.dir;
}

void BM_LoadFolderLayout(benchmark::State& state)
{
    // Fetched before the loop so that writing the files is not timed. Destroying the catalogue at
    // the end of an iteration is timed along with the load.
    const std::string root = BenchCatalogueRoot().string();
    for (auto _ : state) {
        Tmaterijal catalogue(root);
        benchmark::DoNotOptimize(catalogue.Materijali().Count());
    }
}
BENCHMARK(BM_LoadFolderLayout)->Unit(benchmark::kMillisecond);

void BM_LookupsByKeyAndUid(benchmark::State& state)
{
    Tmaterijal catalogue(BenchCatalogueRoot().string());
    std::vector<std::string> uids;
    for (int g = 0; g < kBenchGroups; ++g)
        for (int m = 0; m < kBenchMaterialsPerGroup; ++m)
            uids.push_back(BenchUid(g, m));
    const TMatTexList& list = catalogue.Materijali();
    for (auto _ : state) {
        int found = 0;
        // The UID serves as the key too, so both lookups get the same string. A material counts as
        // 1 only if both find it, and 4,000 is the full result.
        for (const std::string& uid : uids)
            found += list.GetIdFromName(uid, false) >= 0 && list.GetIdFromUID(uid, false) >= 0;
        if (found != int(uids.size()))
            state.SkipWithError("a material was not found");
    }
}
BENCHMARK(BM_LookupsByKeyAndUid)->Unit(benchmark::kMillisecond);

constexpr int kBenchHardwareGroups = 200, kBenchPiecesPerGroup = 100, kBenchBands = 2000;

// For n = 255 this gives {000000FF-0000-4000-8000-0000000000FF}: 38 characters, which with the
// terminator fit the buffer of 40.
std::string BenchPieceGuid(int n)
{
    char guid[40];
    std::snprintf(guid, sizeof guid, "{%08X-0000-4000-8000-%012X}", n, n);
    return guid;
}

// The program folder with the hardware catalogue, written once per run through the
// catalogue itself and removed at its end.
const fs::path& BenchHardwareProgram()
{
    static const TBenchCatalogueFolder root{[] {
        const fs::path dir = fs::temp_directory_path() / ("kastro_bench_potrosni_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The user's overrides of the run's own, never the user's.
        ::setenv("XDG_DATA_HOME", (dir / "appdata").c_str(), 1);
        TPotrosniData catalogue(dir.string() + "/");
        std::vector<TPotDataObj*> pieces;
        for (int n = 0; n < kBenchHardwareGroups * kBenchPiecesPerGroup; ++n) {
            TPotDataHandle item = TPotrosniData::NoviPotrosni(Komadni);
            item->SetGUID(BenchPieceGuid(n));
            // Integer division puts a hundred consecutive items in a group: item 250 goes to
            // "Grupa2".
            item->SetNazivGrupe("Grupa" + std::to_string(n / kBenchPiecesPerGroup));
            item->data->fnaziv = "Okov " + std::to_string(n);
            item->data->oznakaP = "K" + std::to_string(n);
            item->data->fDPKSExtraData.SifraProizvodjaca = "P" + std::to_string(n);
            // A new item already has row 0, which takes the price, from 1 to 50; NewItem on the
            // next line adds a second row.
            item->data->GetSirdata(0)->cijena = 1 + n % 50;
            item->data->NewItem()->sirina = 100;
            item->data->FParameterList.Dodaj("Dubina", float(n % 40));
            item->data->FParameterList.Dodaj("Kut", 110);
            pieces.push_back(catalogue.Add(item));
        }
        // The links need a second pass, since items refer to ones made after them. The modulo
        // closes the ring: item 19,999 gets items 0 and 6 as equivalents.
        for (std::size_t n = 0; n < pieces.size(); ++n) {
            TPotDataObj& item = *pieces[n];
            item.AddToEQ(pieces[(n + 1) % pieces.size()]);
            item.AddToEQ(pieces[(n + 7) % pieces.size()]);
            // Every tenth item, 2,000 in all, becomes a set of the three items after it: item 10
            // holds items 11, 12 and 13 in quantities 1, 2 and 3.
            if (n % 10 == 0) {
                item.data->IsSetP = true;
                for (std::size_t m = 1; m <= 3; ++m) {
                    TpColItem* member = item.FSetList.Add();
                    member->FPot = pieces[(n + m) % pieces.size()];
                    member->FKol = float(m);
                }
            }
            // Every fifth item gets a table for "Vrata": for item 5, value "1" leads to item 7 and
            // "2" to item 8.
            if (n % 5 == 0) {
                TVarEKvivalenti* table = item.TVEQL.NewEQL("Vrata");
                table->AddEntry("1", pieces[(n + 2) % pieces.size()]);
                table->AddEntry("2", pieces[(n + 3) % pieces.size()]);
            }
        }
        for (int b = 0; b < kBenchBands; ++b) {
            TPotDataHandle band = TPotrosniData::NoviPotrosni(Duzni);
            band->SetGUID("{BAND-" + std::to_string(b) + "}");
            band->SetNazivGrupe("Trake");
            band->data->fnaziv = "ABS " + std::to_string(b);
            band->data->debljina = 2;
            for (int r = 0; r < 6; ++r) {
                // Row 0 exists from the start, so only five are added to make six, with widths
                // from 19 to 39 in steps of 4.
                TCjPotobj& row = r == 0 ? *band->data->GetSirdata(0) : *band->data->NewItem();
                row.sirina = 19 + 4 * r;
                row.cijena = 0.5 + r;
                row.Sifra = "T" + std::to_string(b) + "-" + std::to_string(r);
                row.ima = true;
            }
            catalogue.Add(band);
        }
        // Each group takes every 200th item from its own number on: group 3 holds 3, 203 and so on
        // to 19,803. That is 100 items a group, and none is in two groups.
        for (int g = 0; g < 50; ++g) {
            TGrupaPostrosnog* group = catalogue.ListaGrupaPotrosnog().NapraviNovuGrupu("Skupina " + std::to_string(g));
            for (int n = g; n < int(pieces.size()); n += 200)
                group->AddNewPotrosni(pieces[std::size_t(n)]);
        }
        catalogue.PisiPot();
        // Waits for the translator's work while the catalogue still exists, and before a benchmark
        // reads the folder.
        ThreadTranslator::WaitForAll();
        return dir;
    }()};
    return root.dir;
}

void BM_HardwareCatalogueLoad(benchmark::State& state)
{
    const std::string program = BenchHardwareProgram().string() + "/";
    for (auto _ : state) {
        TPotrosniData catalogue(program);
        // Checks the counts and that item 0 has its two equivalents, items 1 and 7, so a partial
        // load is reported as an error and not as a fast time.
        if (catalogue.GetCount(Komadni) != kBenchHardwareGroups * kBenchPiecesPerGroup ||
            catalogue.GetCount(Duzni) != kBenchBands || catalogue.GetData(Komadni, 0)->EQCount() != 2)
            state.SkipWithError("the catalogue did not load whole");
        // The wait is kept out of the timing but inside the iteration, before the catalogue is
        // destroyed.
        state.PauseTiming();
        ThreadTranslator::WaitForAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HardwareCatalogueLoad)->Unit(benchmark::kMillisecond);

void BM_HardwareGetDataByGUID(benchmark::State& state)
{
    TPotrosniData catalogue(BenchHardwareProgram().string() + "/");
    ThreadTranslator::WaitForAll();
    std::vector<std::pair<std::string, int>> guids;
    // The type is stored beside the GUID because GetDataByGUID asks for both. The list is filled
    // before the loop, so only the lookups are timed.
    for (int tip : {int(Duzni), int(Komadni)})
        for (int i = 0; i < catalogue.GetCount(tip); ++i)
            guids.emplace_back(catalogue.GetData(tip, i)->GUID(), tip);
    for (auto _ : state) {
        int found = 0;
        for (const auto& [guid, tip] : guids)
            found += catalogue.GetDataByGUID(guid, tip) != nullptr;
        if (found != int(guids.size()))
            state.SkipWithError("an item was not found");
    }
}
BENCHMARK(BM_HardwareGetDataByGUID)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kastro
