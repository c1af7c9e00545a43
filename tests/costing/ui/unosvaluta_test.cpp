/*
 * Tests the currency dialog, the way a currency list uses it, and the grid that shows cost rows.
 * The dialog is filled from a currency, checked when accepted, and writes back only when Store is
 * called. Messages to the user and the list's editor are program-wide hooks, which the tests set
 * at the start and clear at the end.
 */
#include "costing/kalkdata.h"
#include "costing/ui/kalkgridtable.h"
#include "costing/ui/unosvaluta.h"
#include "foundation/useralerts.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A missing child is reported as a failure but still returned as null, so the caller must stop
// before using it.
template <typename T>
T* ValutaChild(QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(UnosValutaForm, ChecksFieldsInOrderAndStoresTheRoundedValue)
{
    std::vector<std::string> messages;
    // The handler holds a reference to the local vector, so it has to be removed before the test
    // returns.
    SetMessageHandler([&](const std::string& message) { messages.push_back(message); });
    Tvaluta valuta;
    valuta.SetNaziv("Euro");
    valuta.SetOznaka("EUR");
    valuta.vrijednost = 1234.5f;
    TfrmUnosValuta form;
    form.Fill(valuta);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "Unos valuta");
    auto* naziv = ValutaChild<QLineEdit>(form, "edNaziv");
    auto* oznaka = ValutaChild<QLineEdit>(form, "edOznaka");
    auto* vrijednost = ValutaChild<QLineEdit>(form, "edVrijednost");
    auto* prihvati = ValutaChild<QPushButton>(form, "btnPrihvati");
    auto* odustani = ValutaChild<QPushButton>(form, "btnOdustani");
    ASSERT_TRUE(naziv && oznaka && vrijednost && prihvati && odustani);
    EXPECT_EQ(prihvati->text(), "Prihvati");
    EXPECT_EQ(odustani->toolTip(), "Povratak na prethodni ekran");
    // Shown without grouping, so that an unchanged value reads back as it was.
    EXPECT_EQ(vrijednost->text(), "1234.50");
    EXPECT_TRUE(SaveScreenshot(form, "unosvaluta.png"));

    naziv->clear();
    oznaka->clear();
    vrijednost->clear();
    const std::pair<QLineEdit*, const char*> steps[] = {
        {naziv, "Nepotpuni podaci! Morate unijeti naziv valute"},
        {oznaka, "Nepotpuni podaci! Morate unijeti oznaku valute"},
        {vrijednost, "Nepotpuni podaci! Morate unijeti vrijednost valute"}};
    // Accepting stops at the first empty field, which gives one message and moves the focus there.
    // Filling that field lets the next click reach the following one, so the table must be in the
    // order of the checks.
    for (const auto& [field, message] : steps) {
        messages.clear();
        QTest::mouseClick(prihvati, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], message);
        EXPECT_EQ(form.focusWidget(), field);
        EXPECT_TRUE(form.isVisible());
        // The value field drops the "x", the comma and the second point, so "2x,1.2.5" leaves
        // 21.25.
        QTest::keyClicks(field, field == vrijednost ? "2x,1.2.5" : "Kuna");
    }
    // Only digits and one decimal point reach the value field.
    EXPECT_EQ(vrijednost->text(), "21.25");
    QTest::keyClick(naziv, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), oznaka);
    messages.clear();
    QTest::mouseClick(prihvati, Qt::LeftButton);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.result(), 1);
    form.Store(valuta);
    EXPECT_EQ(valuta.naziv(), "Kuna");
    EXPECT_EQ(valuta.vrijednost, 21.25f);

    // Hundredths round to the nearest, halves to even.
    const std::pair<const char*, float> rounding[] = {{"2.125", 2.12f}, {"2.375", 2.38f}, {"0.004", 0}};
    // 2.125 and 2.375 are exact in binary, so they are true halves: 212.5 hundredths go to 212 and
    // 237.5 to 238. 0.004 is 0.4 hundredths and becomes 0.
    for (const auto& [text, value] : rounding) {
        vrijednost->setText(text);
        form.Store(valuta);
        EXPECT_EQ(valuta.vrijednost, value) << text;
    }
    SetMessageHandler(nullptr);
}

TEST(UnosValutaForm, NewCurrencyOfAListIsAddedOnlyWhenAccepted)
{
    RegisterValutaEditor();
    TListaValuta list;
    for (const bool accept : {false, true}) {
        // Queued before NewValuta, which blocks in the modal dialog; the timer then fires inside
        // that dialog's event loop and finds it as the active modal widget.
        QTimer::singleShot(0, [accept] {
            auto* form = qobject_cast<TfrmUnosValuta*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            form->edNaziv->setText("Euro");
            form->edOznaka->setText("EUR");
            form->edVrijednost->setText("7.534");
            QTest::mouseClick(accept ? form->btnPrihvati : form->btnOdustani, Qt::LeftButton);
        });
        list.NewValuta();
    }
    ValutaEditor() = nullptr;
    // The cancelled round leaves nothing behind, so two rounds give one entry, with 7.534 stored
    // as 7.53.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetValuta(0)->oznaka(), "EUR");
    EXPECT_EQ(list.GetValuta(0)->vrijednost, 7.53f);
    EXPECT_EQ(list.GetValuta(0)->Parent, &list);
}

TEST(KalkGridTableTest, CostDataFillsTheRowsOfItsObjects)
{
    QTableWidget table;
    TKalkGridTable grid(table);
    TKalkDataClass data;
    Tgrupa& group = data.AddGrupa();
    TTrosak& line = group.AddNew();
    line.SetOpis("Ploča");
    // The position in this list is the table row: 0 for the line, 1 for its group, 2 for the
    // whole. With the grid attached to all three, changing the line also refreshes both sums: 2 *
    // 1500 = 3000.
    grid.SetRows({&line, &group, &data});
    line.SetGrid(&grid);
    group.SetGrid(&grid);
    data.SetGrid(&grid);
    line.SetKolicina(2);
    line.SetJedCijena(1500);
    EXPECT_EQ(table.item(0, 1)->text(), "Ploča");
    EXPECT_EQ(table.item(0, 5)->text(), "3,000.00");
    EXPECT_EQ(table.item(1, 6)->text(), "3,000.00");
    EXPECT_EQ(table.item(2, 6)->text(), "3,000.00");
}

} // namespace
} // namespace kastro
