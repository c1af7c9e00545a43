/*
 * Reads records of the two older generations into a project or a single element. A record source
 * hands out one line at a time, ReadItems splits it into fields, and ReadLevel follows the nesting
 * by calling itself, taking element records itself and passing most others to ApplyRecord. The
 * records that follow an element or a board belong to it, so the order of lines carries the
 * structure. Comma records come from the line list in ReadingContext, which must be filled before
 * a read starts.
 */
#include "projectfiles/olderrecords.h"

#include "foundation/codepage.h"
#include "foundation/costrowtemplates.h"
#include "foundation/streams.h"
#include "foundation/texthelpers.h"
#include "foundation/variables.h"
#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"
#include "projectfiles/curvekeys.h"
#include "projectfiles/dimensionrecords.h"
#include "projectfiles/elementrecords.h"
#include "projectfiles/fileversion.h"
#include "projectfiles/projectrecords.h"
#include "projectfiles/readingcontext.h"
#include "projectfiles/xmlprojectdocument.h"
#include "projectfiles/xmlvalues.h"

#include <set>

namespace kastro {

namespace {

// One length byte and up to 255 bytes of text make 256, so no value of the length byte can point
// outside the record.
constexpr std::size_t RecordSize = 256;

// The lines of one read: the comma-record line list or the 256-byte record file.
class TRecordSource {
public:
    virtual ~TRecordSource() = default;
    virtual bool Next(std::string& line) = 0;
    // Undoes the last successful Next, so that another level of ReadLevel gets the same record
    // again.
    virtual void StepBack() = 0;
    virtual int LineNumber() const = 0;
};

// Keeps its position in ReadingContext and not in itself, so a new source goes on from where
// LineIndex stands.
class TLineSource : public TRecordSource {
public:
    bool Next(std::string& line) override
    {
        TFileReadingContext& context = ReadingContext();
        if (context.LineIndex < 0 || context.LineIndex >= int(context.LineList.size()))
            return false;
        line = context.LineList[std::size_t(context.LineIndex++)];
        return true;
    }
    void StepBack() override { --ReadingContext().LineIndex; }
    // Next has already moved the index on, so the number counts from one: after LineList[0] it
    // gives 1.
    int LineNumber() const override { return ReadingContext().LineIndex; }
};

class TFixedRecordSource : public TRecordSource {
public:
    explicit TFixedRecordSource(Stream& records) : records_(records) {}
    bool Next(std::string& line) override
    {
        unsigned char record[RecordSize];
        // A shorter rest at the end of the stream is dropped and ends the read like an empty one.
        if (records_.Read(record, RecordSize) != RecordSize)
            return false;
        // The first byte is the length: with 5, the text is bytes 1 to 5 and the remainder of the
        // record is ignored.
        line = Cp1250ToUtf8(std::string_view(reinterpret_cast<const char*>(record) + 1, record[0]));
        return true;
    }
    // Goes back one whole record, for example from position 512 to 256, which Next then reads
    // again.
    void StepBack() override { records_.Seek(records_.Position() - std::int64_t(RecordSize)); }
    int LineNumber() const override { return int(records_.Position() / std::int64_t(RecordSize)); }

private:
    Stream& records_;
};

enum class TReaderKind { ProjectText, ProjectComma, ElementText, ElementComma };

// What one read remembers beside the reading context.
struct TRecordRead {
    // Borrowed: the source has to live as long as the read.
    TRecordSource& source;
    TReaderKind kind;
    TscenaGL* scene;
    std::set<std::string> tags;
    // A "Ver" line or a record of a known tag was met: the file is of this generation.
    bool recognised = false;
    // Elements of the element readers that no parent owns; the last is the result.
    std::vector<std::unique_ptr<TElement>> topElements;
    bool project() const { return kind == TReaderKind::ProjectText || kind == TReaderKind::ProjectComma; }
};

// The tags a reader accepts. A tag that is not listed is skipped before ApplyRecord sees it, so
// VAR has no effect in a ProjectText read although a branch for it exists. A new tag needs an
// entry here as well as its branch.
std::set<std::string> TagsOf(TReaderKind kind)
{
    switch (kind) {
    case TReaderKind::ProjectText:
        return {"I", "S", "L", "P", "R", "A", "B", "K", "D", "E"};
    case TReaderKind::ProjectComma:
        return {"I", "S", "C", "L", "F", "G", "P", "R", "A", "H", "B", "K", "VAR", "EFC", "MAK", "EEX", "D", "KD",
                "KO", "E"};
    case TReaderKind::ElementText:
        return {"G", "P", "R", "A", "B", "K", "VAR", "EFC", "MAK", "EEX", "D", "E"};
    case TReaderKind::ElementComma:
        return {"G", "P", "R", "A", "H", "B", "K", "VAR", "EFC", "MAK", "EEX", "D", "KD", "KO", "E"};
    }
    return {};
}

// The current targets of one nesting level, as borrowed pointers. Each E record replaces the
// element and clears the board.
struct TLevel {
    TElement* parent = nullptr;
    TElement* element = nullptr;
    Tdaska* board = nullptr;
};


// ---- The reading loop ----

void ApplyRecord(TRecordRead& read, TLevel& level, const std::string& tag, const TItems& items)
{
    // Branches that use the element or board directly test it first, so such a record coming
    // before its owner is dropped without an error.
    if (tag == "D") {
        level.board = ReadBoardRecord(items, level.element);
    } else if (tag == "R") {
        Tdaska* handle = ReadHandleRecord(items, level.board);
        // Outside ProjectText the handle becomes the current board, so the P and A records after
        // it apply to the handle. In ProjectText they still apply to the board before it.
        if (read.kind != TReaderKind::ProjectText)
            level.board = handle;
    } else if (tag == "P") {
        ReadEffectRecord(items, level.board);
    } else if (tag == "A") {
        ReadHardwareRecord(items, level.board);
    } else if (tag == "B") {
        ReadHardwareRecord(items, level.element);
    } else if (tag == "G") {
        ReadCurveSystemLines(level.board, items, true);
    } else if (tag == "I") {
        ReadProjectInfoRecord(items);
    } else if (tag == "S") {
        ReadRoomRecord(items, read.scene);
    } else if (tag == "L") {
        ReadLightRecord(items, read.scene);
    } else if (tag == "C") {
        ReadCameraLines(read.scene, items);
    } else if (tag == "F") {
        ReadPathLines(ProjectCameraPath(), items);
    } else if (tag == "EEX") {
        ReadElementExtraRecord(items, level.element);
    } else if (tag == "K" && level.element && items.size() >= 3) {
        // Fields 0 and 1 are the level and the tag; each later field is one variable, so
        // "0,K,a=1,b=2" adds two.
        for (std::size_t i = 2; i < items.size(); ++i)
            level.element->Varijable().Add(items[i]);
    } else if (tag == "VAR" && level.element) {
        level.element->Varijable().SetKastroLoadString(RestAsCommaText(items));
    } else if (tag == "H" && level.board) {
        ListaRupa(*level.board).SetLoadKastroString(RestAsCommaText(items), true);
    } else if (tag == "KD" && level.board) {
        ReadDimensionLine(*level.board, "DKOTE", items);
    } else if (tag == "MAK" && level.element) {
        ReadJointRecord(*level.element, items);
    } else if (tag == "EFC" && level.element) {
        level.element->FormuleToKalk().SetKastroLoadString(RestAsCommaText(items));
    }
}

// Gives the fields of the next record, or false at the end. A "Ver" line is passed over and the
// line after it is returned in the same call. A file holding only a "Ver" line therefore counts as
// recognised and reads as empty.
bool ReadItems(TRecordRead& read, TItems& items)
{
    std::string line;
    if (!read.source.Next(line))
        return false;
    items.clear();
    SplitQuotedText(items, line, ',');
    if (!items.empty() && items[0] == "Ver") {
        read.recognised = true;
        if (!read.source.Next(line))
            return false;
        items.clear();
        SplitQuotedText(items, line, ',');
    }
    return true;
}

// Reads the records of one level until an outer one begins. With element levels 0, 1, 1, 0 the
// second record opens a nested call whose parent is the first element; that call reads both level
// 1 elements, puts the last record back and returns, and the outer call reads it.
void ReadLevel(TRecordRead& read, int levelNumber, TElement* parent)
{
    TElementDepthGuard depth("zapisi elemenata");
    TLevel level{parent};
    TItems items;
    while (ReadItems(read, items)) {
        if (items.empty())
            continue;
        // Taken now because StepBack and nested calls move the source before the catch below
        // builds its message.
        const int line = read.source.LineNumber();
        try {
            if (items.size() < 2)
                throw ProjectFileError("fewer than two items");
            const int n = IntField(items, 0);
            const std::string& tag = items[1];
            if (!read.tags.count(tag))
                continue;  // tags this reader does not know are ignored
            // Set only after the tag test, so a file of nothing but unknown tags is still refused.
            read.recognised = true;
            if (tag == "E") {
                if (n < levelNumber) {
                    read.source.StepBack();
                    return;
                }
                if (n > levelNumber) {
                    read.source.StepBack();
                    ReadLevel(read, levelNumber + 1, level.element);
                    continue;
                }
                level.element = ReadElementRecord(items, parent, read.project(), read.topElements);
                // Without this, records between the new element and its first board would land on
                // a board of the element before.
                level.board = nullptr;
            } else if (tag == "KO") {
                // A KO line can follow the children of its element. A level 0 KO met inside level
                // 1 is put back, so that the outer call gives it to its own element.
                if (n != levelNumber) {
                    read.source.StepBack();
                    return;
                }
                if (level.element)
                    ReadDimensionLine(*level.element, "EKOTE", items);
            } else {
                ApplyRecord(read, level, tag, items);
            }
        } catch (const ProjectFileError& e) {
            // While nothing known has been met, the file is refused as a whole instead of blaming
            // one line.
            if (!read.recognised)
                RefuseUnrecognisedFile();
            const std::string tag = items.size() > 1 ? items[1] : std::string();
            // An error from a nested level already names its line and passes unchanged. The test
            // relies on the wording of the message built below, so change both together.
            if (std::string_view(e.what()).starts_with("line "))
                throw;
            throw ProjectFileError("line " + std::to_string(line) + ", record \"" + tag + "\": " + e.what());
        }
    }
}

void ReadProject(TRecordSource& source, TReaderKind kind, TscenaGL* scene)
{
    ReadingContext().ProjectLoading = true;
    TRecordRead read{source, kind, scene, TagsOf(kind), false, {}};
    ReadLevel(read, 0, nullptr);
    if (!read.recognised)
        RefuseUnrecognisedFile();
    // Reached only when the whole read succeeds; an exception leaves the switch to the caller.
    RecalcEnabled = true;
}

std::unique_ptr<TElement> ReadElement(TRecordSource& source, TReaderKind kind)
{
    // The scene can be null because the element tag sets hold none of the tags that use it.
    TRecordRead read{source, kind, nullptr, TagsOf(kind), false, {}};
    ReadLevel(read, 0, nullptr);
    if (!read.recognised)
        RefuseUnrecognisedFile();
    if (read.topElements.empty())
        return nullptr;
    // Earlier top elements are destroyed together with read; only the last one is handed to the
    // caller.
    return std::move(read.topElements.back());
}

} // namespace

void ReadProjectCommaRecordsInto(TscenaGL* scene)
{
    TLineSource source;
    ReadProject(source, TReaderKind::ProjectComma, scene);
}

void ReadProjectTextRecordsFrom(Stream& records, TscenaGL* scene)
{
    // Reading starts at the stream's present position, as nothing here rewinds it.
    TFixedRecordSource source(records);
    ReadProject(source, TReaderKind::ProjectText, scene);
}

std::unique_ptr<TElement> ReadElementCommaRecordsFrom()
{
    TLineSource source;
    return ReadElement(source, TReaderKind::ElementComma);
}

std::unique_ptr<TElement> ReadElementTextRecordsFrom(Stream& records)
{
    TFixedRecordSource source(records);
    return ReadElement(source, TReaderKind::ElementText);
}

} // namespace kastro

