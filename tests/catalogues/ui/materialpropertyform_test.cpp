/*
 * Covers two material windows. The property editor is a single shared pop-up: PopUpMaterijal
 * places it, fills it from a material and writes each edit straight back, calling the change
 * callback. The library browser groups parsed materials by category and reports the selected one.
 * Dialogs are replaced by callbacks, so no test waits for a user.
 */
#include "catalogues/ui/luxlbm2form.h"
#include "catalogues/ui/materialpropertyform.h"

#include "catalogues/luxmaterial.h"
#include "catalogues/mattex.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(MaterialPropertyEditForm, TransparencyIsTheInverseOfTheDiffuseAlpha)
{
    TMatTex material("G");
    material.Materijal().Naziv = "Hrast";
    material.Materijal().MatProp.Diffuse = {1.0f, 0.5f, 0.0f, 1.0f};
    QWidget owner;
    int changes = 0;
    TMaterialPropertyEditForm* form =
        TMaterialPropertyEditForm::PopUpMaterijal({300, 300}, &material, &owner, [&](TMatTex*) { ++changes; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    for (const char* name : {"edTranparecy", "Reflekt", "edFacinaRefleksije", "shpAmbient", "shpDiffuse",
                             "edShininess", "LuxEdit", "Button1", "ToolBar2"})
        EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form->windowTitle(), "Hrast");
    // The field runs against the alpha: alpha 1.0 shows as 0, and entering 255 below stores alpha
    // 0.0.
    EXPECT_EQ(form->edTranparecy->value(), 0);
    EXPECT_FALSE(form->ToolBar2->isVisible());
    EXPECT_TRUE(SaveScreenshot(*form, "materialproperty.png"));
    form->edTranparecy->setValue(255);
    EXPECT_EQ(material.Materijal().MatProp.Diffuse[3], 0.0f);
    EXPECT_EQ(changes, 1);
    form->edShininess->setValue(40);
    EXPECT_EQ(material.Materijal().MatProp.Shininess, 40);

    form->ChooseColor = [](const QColor&) { return std::optional<QColor>(QColor(255, 0, 0)); };
    // Swatch 2 edits the specular colour. The 0 to 255 channels are stored as 0.0 to 1.0, so red
    // arrives as 1, 0 in the first two places.
    form->SwatchClicked(2);
    EXPECT_EQ(material.Materijal().MatProp.Specular[0], 1.0f);
    EXPECT_EQ(material.Materijal().MatProp.Specular[1], 0.0f);
    form->ChooseColor = [](const QColor&) { return std::optional<QColor>(); };
    form->SwatchClicked(0);
    // The four are the transparency, the shininess, the confirmed colour and the cancelled one.
    EXPECT_EQ(changes, 4) << "the callback runs whether or not the dialog was confirmed";

    // A second owner frees the first window.
    QPointer<TMaterialPropertyEditForm> first(form);
    QWidget other;
    TMaterialPropertyEditForm::PopUpMaterijal({10, 10}, nullptr, &other, nullptr);
    EXPECT_TRUE(first.isNull());
    // Opened without a material, the window has nothing to write to, so its fields are disabled.
    EXPECT_FALSE(TMaterialPropertyEditForm::Instance()->edTranparecy->isEnabled());
    delete TMaterialPropertyEditForm::Instance();
}

TEST(MaterialPropertyEditForm, OpensLeftOfAPointNearTheRightEdge)
{
    // From x 1800 a window 300 wide would reach 2100, past 1920, so it opens at 1800 - 300 = 1500,
    // and its top at 500 - 200 = 300. From 100 it ends at 400 and stays where asked.
    EXPECT_EQ(TMaterialPropertyEditForm::PopUpPlace({1800, 500}, {300, 200}, 1920), QPoint(1500, 300));
    EXPECT_EQ(TMaterialPropertyEditForm::PopUpPlace({100, 50}, {300, 200}, 1920), QPoint(100, 50));
}

TEST(LuxLBM2Form, CategoriesGroupTheLibraryAndShowingSelects)
{
    // Declared before the form, which keeps a pointer to it, so the library is destroyed last.
    TLuxMaterialDataBase library;
    const TLuxLBM2Parser parser;
    // The raw string needs its own delimiter j because the text contains a closing bracket
    // followed by a quote, which would end a plain one early.
    library.Add(parser.ParseLuxLBM2(R"j({"name": "Oak", "category_name": "Wood",
        "preview_image": "javascript:alert(1)", "metadata": {"interior": "da"}})j"));
    library.Add(parser.ParseLuxLBM2(R"({"name": "Glass", "category_name": "Clear"})"));
    library.Add(parser.ParseLuxLBM2(R"({"name": "Pine", "category_name": "Wood",
        "preview_image": "https://example.org/pine.png"})"));
    TLuxLBM2Form form;
    form.SetLuxMaterialDataBase(&library);
    std::vector<std::string> shown;
    form.fOnSelect = [&](TLuxLBM2Form& f) { shown.push_back(f.SelectedMat()); };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_NE(form.findChild<QTreeWidget*>("VTS"), nullptr);
    ASSERT_EQ(form.VTS->topLevelItemCount(), 2);
    // Categories are sorted by name: Clear comes first although the Wood entry Oak was added
    // before it.
    EXPECT_EQ(form.VTS->topLevelItem(0)->text(0), "Clear");
    ASSERT_EQ(form.VTS->topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(form.VTS->topLevelItem(1)->child(1)->text(0), "Pine");
    form.VTS->setCurrentItem(form.VTS->topLevelItem(1)->child(0));
    // One entry only, so filling and showing the tree reported no selection before the user's.
    EXPECT_EQ(shown, std::vector<std::string>{"Oak"});
    EXPECT_TRUE(form.Memo1->toPlainText().contains("Interior :da"));
    EXPECT_FALSE(form.WebBrowser1->text().contains("href")) << "only web addresses become links";
    form.VTS->setCurrentItem(form.VTS->topLevelItem(1)->child(1));
    EXPECT_TRUE(form.WebBrowser1->text().contains("href=\"https://example.org/pine.png\""));
    EXPECT_TRUE(SaveScreenshot(form, "luxlbm2.png"));
    form.Button1->click();
    EXPECT_EQ(form.width(), 900);
}

} // namespace
} // namespace kastro
