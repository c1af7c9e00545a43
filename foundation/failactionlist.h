#pragma once
// What to do with a hardware item that a file being read names but the catalogue
// lacks. The answers are remembered per item key for one load; the question itself
// is asked by a window that registers itself through IWhatToDoQuestion.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

// One remembered question.
struct TfailActionObj {
    enum : uint8_t { Replace = 0, GenerateNew = 1, Remove = 2 };

    uint8_t Action = Replace;
    bool AskAgain = true;
    uint8_t DataType = 0; // 0 length item, 1 piece item
    std::string Opis;     // the description shown
    int TmpIndex = 0;     // the index chosen in the replacement list
    std::string StaTrazim;   // key (GUID) of the unknown item
    std::string UstaMjenjam; // key (GUID) of the replacement
};

// The window that asks. It edits the entry in place and answers whether the
// answer is to apply to every further item of this load ("apply to all").
class IWhatToDoQuestion {
public:
    virtual ~IWhatToDoQuestion() = default;
    virtual bool AskWhatToDo(TfailActionObj& entry) = 0;
};

class TMyActionList {
public:
    // Forgets every answer; readers call it before each file.
    void Clear();
    // The entry of that key (exact comparison), appended when there is none.
    TfailActionObj& Find(const std::string& AStaTrazim);
    // Asks unless told not to; returns the action and puts the replacement key, cut
    // to maxLength characters, into text.
    uint8_t StartAction(uint8_t dataType, const std::string& key, std::size_t maxLength, std::string& text);
    void DoAskWhatToDo();

    // Not owned; without a question nothing is asked and the remembered answers hold.
    void SetQuestion(IWhatToDoQuestion* question) { question_ = question; }

    const std::vector<std::unique_ptr<TfailActionObj>>& MyActionList() const { return items_; }
    TfailActionObj* Current = nullptr;
    // The answer given when "apply to all" was ticked; new keys start from it.
    uint8_t MainAction = TfailActionObj::Replace;
    std::string MainReplacement;
    bool DontAsk = false;
    uint8_t XDataType = 0;

private:
    bool MainAnswerUsable() const;

    std::vector<std::unique_ptr<TfailActionObj>> items_;
    IWhatToDoQuestion* question_ = nullptr;
};

// The program-wide list: made at start-up, freed at the end; readers skip the
// question when it does not exist.
extern std::unique_ptr<TMyActionList> FailActionList;

} // namespace kastro
