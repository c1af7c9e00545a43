// The plug-in loaded by its file name as the host loads it: only its three entry
// points are exported, the template names come without a data file, and a start runs
// the document window over the host's data without changing it.
#include "costing/kalkdata.h"
#include "costing/ofertismodule.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <gmock/gmock.h>

namespace kastro {
namespace {

class OfertisLibrary : public ::testing::Test {
protected:
    OfertisLibrary() : module(dlopen(OFERTIS_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~OfertisLibrary() override
    {
        if (module)
            dlclose(module);
    }
    template <typename T>
    T Entry(const char* name) { return reinterpret_cast<T>(dlsym(module, name)); }

    void* module;
};

TEST_F(OfertisLibrary, ExportsOnlyItsEntryPoints)
{
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(Entry<void*>("ListaPredlozaka"), nullptr);
    EXPECT_NE(Entry<void*>("StarOfertis"), nullptr);
    EXPECT_NE(Entry<void*>("StarOfertisK4"), nullptr);
    EXPECT_EQ(Entry<void*>("_ZN6kastro14TKalkDataClass7KopirajERKS0_"), nullptr) << "the cost model stays inside";

    // No data file beside this program: one template "Standard".
    unsigned char names[101][256];
    std::memset(names, 0xAB, sizeof names);
    ASSERT_EQ(Entry<TListaPredlozaka>("ListaPredlozaka")(names), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(names[0]) + 1, names[0][0]), "Standard");
    EXPECT_EQ(names[0][9], 0xAB) << "bytes after the name are not written";
    EXPECT_EQ(names[1][0], 0xAB);
}

TEST_F(OfertisLibrary, StartLeavesTheHostDataAsItWas)
{
    ASSERT_NE(module, nullptr) << dlerror();
    TKalkDataClass host;
    Tgrupa& group = host.AddGrupa();
    group.SetTipGrupe(1);
    group.SetOpisGrupe("Iveral");
    group.AddNew().SetOpis("Ploča");
    host.Naslov = "{\\rtf1 host}";
    StringList before;
    host.MakeSaveList(before);

    // Every window the call opens (its messages, then the document window) is closed.
    int closed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            ++closed;
        }
    });
    closer.start(50);
    QWidget hostWindow;
    hostWindow.show();
    const TLanguageRecord language = MakeLanguageRecord("Hrvatski\\");
    Entry<TStarOfertisK4>("StarOfertisK4")(0, &host, -1, language.data());
    closer.stop();
    EXPECT_GE(closed, 1);

    StringList after;
    host.MakeSaveList(after);
    EXPECT_EQ(after.Lines(), before.Lines());
}

} // namespace
} // namespace kastro
