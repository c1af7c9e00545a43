#include "foundation/failactionlist.h"

#include "foundation/utf8.h"

namespace kastro {
namespace {

// The first maxLength characters of a UTF-8 text.
std::string CutToCharacters(const std::string& text, std::size_t maxLength)
{
    std::size_t i = 0;
    char32_t cp = 0;
    for (std::size_t n = 0; n < maxLength && i < text.size(); ++n)
        DecodeUtf8(text, i, cp);
    return text.substr(0, i);
}

} // namespace

std::unique_ptr<TMyActionList> FailActionList;

void TMyActionList::Clear()
{
    DontAsk = false;
    MainAction = TfailActionObj::Replace;
    MainReplacement.clear();
    Current = nullptr;
    items_.clear();
}

TfailActionObj& TMyActionList::Find(const std::string& AStaTrazim)
{
    for (const auto& item : items_)
        if (item->StaTrazim == AStaTrazim)
            return *(Current = item.get());
    auto item = std::make_unique<TfailActionObj>();
    item->StaTrazim = AStaTrazim;
    item->DataType = XDataType;
    if (DontAsk) {
        // After "apply to all" a key met for the first time takes the answer given then.
        item->Action = MainAction;
        item->UstaMjenjam = MainReplacement;
    }
    Current = item.get();
    items_.push_back(std::move(item));
    return *Current;
}

bool TMyActionList::MainAnswerUsable() const
{
    // A replacement without a chosen item would hand the reader an empty key.
    return MainAction != TfailActionObj::Replace || !MainReplacement.empty();
}

uint8_t TMyActionList::StartAction(uint8_t dataType, const std::string& key, std::size_t maxLength,
                                   std::string& text)
{
    XDataType = dataType;
    TfailActionObj& entry = Find(key);
    entry.Opis = text;
    const bool answered = DontAsk ? MainAnswerUsable() : !entry.AskAgain;
    if (!answered)
        DoAskWhatToDo();
    text = CutToCharacters(entry.UstaMjenjam, maxLength);
    return entry.Action;
}

void TMyActionList::DoAskWhatToDo()
{
    if (!question_ || !Current)
        return;
    DontAsk = question_->AskWhatToDo(*Current);
    if (DontAsk) {
        MainAction = Current->Action;
        MainReplacement = Current->UstaMjenjam;
    }
}

} // namespace kastro
