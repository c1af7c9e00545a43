/*
 * Picks the boards out of a selection, condenses their remarks into one view and writes edits back
 * to all of them. BoardsAmong builds the list that the other functions take; they dereference its
 * pointers, so it must hold no null. RemarkView measures every board against the first, and the
 * setters change the boards directly.
 */
#include "editor/boardremarks.h"

#include "model/daska.h"

namespace kastro {

namespace {

std::string LineOf(const Tdaska& board, std::size_t index)
{
    return index < board.PrimjedbaList.size() ? board.PrimjedbaList[index] : std::string();
}

} // namespace

std::vector<Tdaska*> BoardsAmong(const std::vector<TKastroObject*>& objects)
{
    std::vector<Tdaska*> boards;
    for (TKastroObject* object : objects)
        if (auto* board = dynamic_cast<Tdaska*>(object))
            boards.push_back(board);
    return boards;
}

TRemarkView RemarkView(const std::vector<Tdaska*>& boards)
{
    TRemarkView view;
    if (boards.empty())
        return view;
    const Tdaska& first = *boards.front();
    view.hasBoard = true;
    view.remark = first.Primjedba;
    view.lines = first.PrimjedbaList;
    // Only ever grows the list: a first board with 12 lines keeps all 12 here, though just the
    // first ten are compared.
    if (view.lines.size() < std::size_t(RemarkLineCount))
        view.lines.resize(RemarkLineCount);
    for (const Tdaska* board : boards) {
        view.remarkDiffers = view.remarkDiffers || board->Primjedba != view.remark;
        for (std::size_t i = 0; i < std::size_t(RemarkLineCount); ++i)
            view.lineDiffers[i] = view.lineDiffers[i] || LineOf(*board, i) != view.lines[i];
    }
    return view;
}

void SetRemark(const std::vector<Tdaska*>& boards, const std::string& text)
{
    for (Tdaska* board : boards)
        board->Primjedba = text;
}

void SetRemarkLine(const std::vector<Tdaska*>& boards, int number, const std::string& text)
{
    if (number < 1 || number > RemarkLineCount)
        return;
    for (Tdaska* board : boards) {
        if (board->PrimjedbaList.size() < std::size_t(number))
            board->PrimjedbaList.resize(std::size_t(number));
        board->PrimjedbaList[std::size_t(number - 1)] = text;
    }
}

} // namespace kastro
