// The render materials and hardware pictures of the shipped program folder: every
// board decor names a render material of the library, the library's materials load
// with their previews and show in the library browser reached from the material
// property window, and every hardware item shows its picture in the hardware picker.

#include "shippedprogram.h"

#include "catalogues/luxmaterial.h"
#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "catalogues/potdataobj.h"
#include "catalogues/potrosnidata.h"
#include "catalogues/ui/luxlbm2form.h"
#include "catalogues/ui/materialpropertyform.h"
#include "editor/ui/odaberiopremuform.h"
#include "support/screenshot.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace kastro::shipped {
namespace {

using ShippedPictures = ShippedProgram;

// Follows the chain from decor to picture: each decor's material name must be found in the
// library, and each library material must have a preview that loads. The second half goes through
// the windows with a single decor.
TEST_F(ShippedPictures, EveryDecorRendersWithALibraryMaterialThatShowsInTheBrowser)
{
    Start();
    const std::unique_ptr<TLuxMaterialDataBase> library = CreateLuxDataBase();
    ASSERT_GE(library->Flist().size(), 10u);
    for (const auto& material : library->Flist()) {
        SCOPED_TRACE(material->fname);
        // QImage is null both for a missing file and for one it can't read, so this one check
        // covers either case.
        EXPECT_FALSE(QImage(QString::fromStdString(material->fpreview_image)).isNull()) << material->fpreview_image;
        // The exported text must define the material under its own name, quotes included, as in
        // MakeNamedMaterial "oak" for one called oak.
        EXPECT_NE(material->ToLXM().find("MakeNamedMaterial \"" + material->fname + "\""), std::string::npos)
            << material->ToLXM();
    }
    for (int id = 0; id < Materijali().Count(); ++id) {
        const TMatTex& decor = *Materijali().GetMatTex(id);
        EXPECT_TRUE(library->FindMatByName(decor.Materijal().FLuxMatName)) << decor.Materijal().Naziv;
    }

    // The property window's "Odaberi" opens the browser on the library; showing a
    // material puts its name into the window.
    TMatTex& oak = *Materijali().GetMatTex(Materijali().GetIdFromUID("ffd7a8d34961ef203320d1321c3a7cca", true));
    QWidget owner;
    TMaterialPropertyEditForm* form = TMaterialPropertyEditForm::PopUpMaterijal({200, 200}, &oak, &owner, nullptr);
    ASSERT_TRUE(form);
    int categories = 0;
    bool previewShown = false;
    // The handler is registered before the click below, which returns only when the browser is
    // closed. Any other window is just rejected, leaving the count at zero and the flag false, so
    // the expectations fail.
    OnShippedModal([&](QWidget* window) {
        auto* browser = qobject_cast<TLuxLBM2Form*>(window);
        if (browser) {
            QTreeWidget* tree = browser->findChild<QTreeWidget*>("VTS");
            categories = tree ? tree->topLevelItemCount() : 0;
            // Selecting the first entry under the first category is what brings up the preview
            // read below; the child count is checked first because child(0) of an empty category
            // is null.
            if (categories > 0 && tree->topLevelItem(0)->childCount() > 0)
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            auto* picture = browser->findChild<QLabel*>("WebBrowser1");
            previewShown = picture && !picture->pixmap().isNull();
            SaveScreenshot(*browser, "render_material_browser.png");
        }
        static_cast<QDialog*>(window)->reject();
    });
    form->findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(categories, 5);
    EXPECT_TRUE(previewShown);
    // The browser was rejected and not accepted, so the name must have reached the window when the
    // material was shown.
    EXPECT_FALSE(form->LuxEdit->text().isEmpty());
    // Deleted by hand while its owner still exists, since owner is a local that goes away at the
    // end of the test.
    delete TMaterialPropertyEditForm::Instance();
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
}

TEST_F(ShippedPictures, EveryHardwareItemHasAPictureThatThePickerShows)
{
    Start();
    TPotrosniData& catalogue = PotrosniData();
    int items = 0;
    for (int tip : {Duzni, Komadni})
        for (int i = 0; i < catalogue.GetCount(tip); ++i) {
            TPotDataObj& item = *catalogue.GetData(tip, i);
            SCOPED_TRACE(item.GetNaziv());
            ++items;
            // Two separate conditions: the picture's name leads to a full path, and the picture
            // itself is there as a bitmap.
            EXPECT_FALSE(item.data->MainPicFullPath().empty()) << item.data->MainPic();
            EXPECT_TRUE(item.data->Bmp()) << item.data->MainPic();
        }
    EXPECT_GT(items, 20);

    TOdaberiOpremuForm picker;
    picker.resize(700, 420);
    // The order matters: the groups are handed over first, and articles are counted only after a
    // group is chosen. The window is shown before that because isVisible() is false for a child of
    // a hidden window.
    picker.SetListaGrupaPotrosnog(&catalogue.ListaGrupaPotrosnog());
    picker.show();
    ASSERT_GT(picker.lbGrupa->count(), 0);
    picker.ChooseGroup(0);
    ASSERT_GT(picker.lbArtikl->count(), 0);
    picker.ChooseArticle(0);
    EXPECT_TRUE(picker.Image1->isVisible());
    EXPECT_FALSE(picker.Image1->pixmap().isNull());
    SaveScreenshot(picker, "hardware_picker.png");
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(LogErrors(), std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
