/*
 * Checks the replacement of one hardware article by another throughout an element, including its
 * boards, their handles and its child elements. The fixture registers an old and a new article in
 * the shared hardware catalogue, AddPiece puts quantities of them into hardware lists, and Pieces
 * turns a list into pairs of code and quantity for comparison.
 */
#include "costing/hardwarechange.h"

#include "model/daska.h"
#include "model/element.h"
#include "support/hardware.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class HardwareChangeTest : public ::testing::Test {
protected:
    HardwareChangeTest()
    {
        PotrosniData().ClearAll();
        oldArticle = test::AddItem(Komadni, test::Item(Komadni, "Sarka", "S1"));
        newArticle = test::AddItem(Komadni, test::Item(Komadni, "Sarka 2", "S2"));
    }
    ~HardwareChangeTest() override { PotrosniData().ClearAll(); }

    static TKomadni* AddPiece(Tpotrosni& list, const TPotDataRef& article, float quantity)
    {
        auto piece = std::make_unique<TKomadni>(article);
        piece->SetKolicina(quantity);
        // The raw pointer is taken before the move, since the list owns the piece afterwards and
        // the unique pointer is empty.
        TKomadni* raw = piece.get();
        list.Add(std::move(piece));
        return raw;
    }

    // Items that are not TKomadni are skipped, and a piece without an article shows an empty code.
    static std::vector<std::pair<std::string, float>> Pieces(const Tpotrosni& list)
    {
        std::vector<std::pair<std::string, float>> pieces;
        for (int i = 0; i < list.Count(); ++i)
            if (auto* p = dynamic_cast<TKomadni*>(list.GetItem(i)))
                pieces.emplace_back(p->Data() ? p->Data()->UserSifra() : "", p->StoredKolicina());
        return pieces;
    }

    TPotDataRef oldArticle, newArticle;
};

TEST_F(HardwareChangeTest, FirstItemPerListIsReplacedKeepingItsQuantity)
{
    TElement element;
    AddPiece(*element.Potrosni(), oldArticle, 2);
    AddPiece(*element.Potrosni(), oldArticle, 3);
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 500, 18);
    AddPiece(*board->Potrosni(), oldArticle, 4);
    Tdaska* handle = Tdaska::CreateRucka(board);
    AddPiece(*handle->Potrosni(), oldArticle, 1);
    auto* child = new TElement(&element);
    AddPiece(*child->Potrosni(), oldArticle, 5);
    // The callback is expected once, for the element passed in, although its child's list changes
    // too.
    int recalcs = 0;
    ReplaceHardwareArticle({&element}, oldArticle.get(), newArticle, [&](TElement& e) {
        EXPECT_EQ(&e, &element);
        ++recalcs;
    });
    using P = std::vector<std::pair<std::string, float>>;
    // Only the first S1 in a list is exchanged; the second keeps its article and its quantity of
    // 3.
    EXPECT_EQ(Pieces(*element.Potrosni()), (P{{"S2", 2}, {"S1", 3}}));
    EXPECT_EQ(Pieces(*board->Potrosni()), (P{{"S2", 4}}));
    EXPECT_EQ(Pieces(*handle->Potrosni()), (P{{"S2", 1}})) << "a handle fixed to a board too";
    EXPECT_EQ(Pieces(*child->Potrosni()), (P{{"S2", 5}}));
    EXPECT_EQ(recalcs, 1);
}

TEST_F(HardwareChangeTest, AnArticleAlreadyPresentSumsTheQuantities)
{
    TElement element;
    AddPiece(*element.Potrosni(), newArticle, 2);
    AddPiece(*element.Potrosni(), oldArticle, 3);
    ReplaceHardwareArticle({&element}, oldArticle.get(), newArticle);
    // The old piece is merged into the one already there, 2 + 3 = 5, and no second S2 line
    // remains.
    EXPECT_EQ(Pieces(*element.Potrosni()), (std::vector<std::pair<std::string, float>>{{"S2", 5}}));
    // Replacing an article by itself must not add the quantity to itself, which would give 10.
    ReplaceHardwareArticle({&element}, newArticle.get(), newArticle);
    EXPECT_EQ(Pieces(*element.Potrosni()), (std::vector<std::pair<std::string, float>>{{"S2", 5}}));
}

} // namespace
} // namespace kastro
